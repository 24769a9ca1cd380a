#pragma once

#include "ui/common/HelpSections.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;
class TTesselButton;

// The help file shown at one topic, with back and forward, the list of its
// sections and a search that finds words in the page and narrows the list
// to the sections that hold them. One window serves every request.
class THelpWindow : public QWidget
{
    Q_OBJECT

public:
    explicit THelpWindow(const QString &helpFile, QWidget *parent = nullptr);

    void ShowTopic(int topic);
    // Any anchor of the help file: a topic number or a part of a topic.
    void ShowAnchor(const QString &anchor);
    // The anchor the page was last sent to, without '#'.
    QString CurrentAnchor() const;

    // Marks every word of the text in the page, shows its first place
    // from the cursor on and lists only the sections that hold all words.
    void Search(const QString &text);
    // The next place of the search text, from the top again after the last.
    bool FindNext();

    // While a modal dialog is open, only its own windows take input: the
    // help window then lives as the dialog's window and goes back to the
    // dialog's owner when the dialog closes.
    void Rehome(QWidget *parent);

    QString HelpFile() const { return m_helpFile; }
    QTextBrowser *Browser() const { return m_browser; }
    QListWidget *SectionList() const { return m_sections; }
    QLineEdit *SearchField() const { return m_search; }
    const std::vector<THelpSection> &Sections() const { return m_sectionData; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SourceChanged(const QUrl &url);
    void FillSections();
    void MarkMatches(const QStringList &words);
    void SectionChosen();

    QString m_helpFile;
    QUrl m_loaded;
    QWidget *m_modalHost = nullptr;
    QTextBrowser *m_browser;
    QListWidget *m_sections;
    QLineEdit *m_search;
    QLabel *m_hits;
    TTesselButton *m_btnBack;
    TTesselButton *m_btnForward;
    std::vector<THelpSection> m_sectionData;
};

// Shows the topic in the help window, opening it when needed. Tells the
// user when the help file is missing.
void ShowHelp(QWidget *from, const QString &helpFile, int topic);
