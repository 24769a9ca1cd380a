#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

class QLabel;

// What the user chose in a picture file dialog: the path (empty when the
// dialog was cancelled) and the number of the chosen filter, from 1.
struct TPictureFileChoice
{
    QString Path;
    int FilterIndex = 0;
};

// Qt's own file dialog with a small preview of the picture under the
// cursor, for documents opened from and saved to picture files.
class TPictureFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    // filters in the form "Name|*.a;*.b|Name|*.c", as the commands list
    // them; filterIndex counts from 1.
    TPictureFileDialog(QWidget *parent, const QString &title, const QString &filters, int filterIndex);

    // The file dialog's form of "Name|*.a;*.b|…": "Name (*.a *.b)", one per filter.
    static QStringList DialogFilters(const QString &filters);

    // An existing picture file to open: a typed name of a file that does
    // not exist is refused by the dialog itself.
    static TPictureFileChoice AskOpen(QWidget *parent, const QString &title, const QString &filters, int filterIndex);
    // A name to save under, proposed in the documents folder. The caller
    // adds the extension and asks about an existing file.
    static TPictureFileChoice AskSave(QWidget *parent, const QString &title, const QString &filters, int filterIndex,
                                      const QString &proposedName);

    // After exec(): the chosen filter's number from 1.
    int ChosenFilterIndex() const;

private:
    void ShowPreview(const QString &path);

    QStringList m_filters;
    QLabel *m_preview;
};
