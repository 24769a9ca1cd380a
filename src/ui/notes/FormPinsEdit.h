#pragma once

#include "core/storage/PinBoardFile.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QTimer;
class TTesselButton;
class TTesselPinBox;

// The note dialog: a new note (pin and text, placed at 10, 10) or an edit of
// a note line (pin and text, the place kept). The text cannot take a "#",
// which separates the fields of a note line; OK turns "€" into "EUR" and
// other characters the notes file cannot hold into "?", shows the result
// and waits for a second OK. A hint under the text says why either happens.
class TFormPinsEdit : public QDialog
{
    Q_OBJECT

public:
    static constexpr int NewMode = 1;
    static constexpr int EditMode = 2;
    // What the user may type; a longer stored text is shown whole.
    static constexpr int MaxTextLength = 200;

    // mode: NewMode or EditMode; line: the note line to edit (EditMode).
    TFormPinsEdit(int mode, const QString &line, const QString &helpFile, QWidget *parent = nullptr);

    int PinBoardMode() const { return m_mode; }
    // After exec() returned Accepted: the resulting note line.
    const QString &PinBoardString() const { return m_pinBoardString; }
    // The note line's fields the dialog started from.
    const TPinFields &SData() const { return m_sData; }

    QPlainTextEdit *MemoPin() const { return m_memo; }
    TTesselPinBox *PinBox() const { return m_pinBox; }
    QLabel *Hint() const { return m_hint; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void TextEdited();
    void SetMemoText(const QString &text);
    void ShowHint(const QString &text);
    void UpdateButtons();

    int m_mode;
    QString m_helpFile;
    QString m_pinBoardString;
    TPinFields m_sData;
    QPlainTextEdit *m_memo;
    TTesselPinBox *m_pinBox;
    QLabel *m_hint;
    TTesselButton *m_btnOK;
    QTimer *m_timer;
    // The text before the change being looked at, and whether the dialog
    // is changing the text itself.
    QString m_lastText;
    bool m_fixing = false;
};
