#pragma once

#include <QString>

#include <functional>

class QTextDocument;
class QWidget;
class TAccSelection;
class TAppState;

// The export commands of the main window: the payment terms of all
// invoices as a worksheet (.xls) or a rich-text file (.rtf), and the bank
// connection, contact, note and next terms as text on the clipboard. Each
// command reports its own failures to the user; nothing is thrown out.
class TExportCommands
{
public:
    // Returns the chosen path, or an empty text when the user cancelled.
    using TSaveDialog = std::function<QString(QWidget *parent, const QString &title, const QString &filter,
                                              const QString &proposedName)>;
    // Opens the file with the program the desktop associates with it; false
    // when no program could be started.
    using TFileOpener = std::function<bool(const QString &path)>;

    // noteText gives the note box's text as shown; nextTerms the next-terms
    // box's document (or nullptr while there is none).
    TExportCommands(TAppState &state, QWidget *parent, const TAccSelection &selection,
                    std::function<QString()> noteText, std::function<const QTextDocument *()> nextTerms);

    // The save dialog and the opener, replaceable so that no desktop is
    // needed to drive the commands.
    void SetSaveDialog(TSaveDialog dialog) { m_saveDialog = std::move(dialog); }
    void SetFileOpener(TFileOpener opener) { m_openFile = std::move(opener); }

    // Defaults: Qt's save dialog in the documents folder with its own
    // overwrite question off (the command asks after adding the extension),
    // and QDesktopServices.
    static QString AskSavePath(QWidget *parent, const QString &title, const QString &filter,
                               const QString &proposedName);
    static bool OpenWithDesktop(const QString &path);

    void mExport_ExcelClick();
    void mExport_TextClick();
    void mExport_Clip_BankClick();
    void mExport_Clip_KontaktClick();
    void mExport_Clip_NotizClick();
    void mExport_Clip_TermineClick();

    // Which clipboard entries can run now.
    struct TClipEnabling
    {
        bool Bank = false;     // mExport_Clip_Bank: an invoice is selected
        bool Kontakt = false;  // mExport_Clip_Kontakt: an invoice is selected
        bool Notiz = false;    // mExport_Clip_Notiz: the note box is not empty
        bool Termine = false;  // mExport_Clip_Termine: the next-terms box is not empty

        bool operator==(const TClipEnabling &) const = default;
    };
    TClipEnabling ClipEnabled() const;

private:
    struct TFileExport;

    void RunFileExport(const TFileExport &kind);
    // The selected invoice's slot when it holds an invoice, else -1.
    int SelectedUsedInvoice() const;

    TAppState &m_state;
    QWidget *m_parent;
    const TAccSelection &m_selection;
    std::function<QString()> m_noteText;
    std::function<const QTextDocument *()> m_nextTerms;
    TSaveDialog m_saveDialog;
    TFileOpener m_openFile;
};
