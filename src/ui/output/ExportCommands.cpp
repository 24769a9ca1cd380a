/*
 * Runs the export commands on the open account file: file exports through one shared sequence, and
 * clipboard copies of the selected invoice, the note box and the next-terms box. RunFileExport
 * takes a TFileExport that holds only what differs between exports: the dialog texts, the
 * extension, and a Write callback. Save dialog and file opener are std::function members, so both
 * can be swapped. Every command body runs inside RunCommand with the parent widget. ClipEnabled
 * reports which clipboard commands would copy anything, using the same checks the commands use.
 */
#include "ui/output/ExportCommands.h"

#include "ui/common/CommandGuard.h"
#include "ui/common/MessageDialogs.h"
#include "core/model/AccSelection.h"
#include "core/model/AppState.h"
#include "core/model/ReminderSettings.h"
#include "core/output/CalendarExport.h"
#include "core/output/ClipboardTexts.h"
#include "core/output/ExcelExport.h"
#include "core/output/ExportPath.h"
#include "core/output/TextExport.h"
#include "core/storage/AccFileStore.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTextDocument>
#include <QUrl>

// What the two file exports differ in; the steps are the same.
struct TExportCommands::TFileExport
{
    QString Title;
    QString Filter;
    // A view, so the extension constant it is built from must outlive the export.
    QStringView Extension;
    QString ShowQuestion;
    // Receives the final path with the extension and the account file's title, which names the
    // export.
    std::function<void(const QString &path, const QString &accFileTitle)> Write;
};

namespace {

void PutOnClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

} // namespace

TExportCommands::TExportCommands(TAppState &state, QWidget *parent, const TAccSelection &selection,
                                 std::function<QString()> noteText,
                                 std::function<const QTextDocument *()> nextTerms)
    : m_state(state),
      m_parent(parent),
      m_selection(selection),
      m_noteText(std::move(noteText)),
      m_nextTerms(std::move(nextTerms)),
      m_saveDialog(&TExportCommands::AskSavePath),
      m_openFile(&TExportCommands::OpenWithDesktop)
{
}

QString TExportCommands::AskSavePath(QWidget *parent, const QString &title, const QString &filter,
                                     const QString &proposedName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Without a documents folder, the proposal is the bare account file title.
    const QString proposal = folder.isEmpty() ? proposedName : QDir(folder).filePath(proposedName);
    // The command adds the extension first and then asks about an existing
    // file itself; Qt's question would ask about the name without it.
    return QFileDialog::getSaveFileName(parent, title, proposal, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

bool TExportCommands::OpenWithDesktop(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void TExportCommands::RunFileExport(const TFileExport &kind)
{
    RunCommand(m_parent, [&] {
        const QString accFileTitle = AccFileNameOf(m_state.Acc().FileName());
        const QString chosen = m_saveDialog(m_parent, kind.Title, kind.Filter, accFileTitle);
        // An empty result means the dialog was cancelled, and nothing is written or asked.
        if (chosen.isEmpty())
            return;
        const QString path = ExportFilePath(chosen, kind.Extension);
        if (QFileInfo::exists(path)
            && MessageDlg(m_parent,
                          QStringLiteral("Es existiert bereits eine Datei unter diesem Namen!\n"
                                         "Soll diese Datei überschrieben werden?"),
                          TMsgSymbol::Warning, QMessageBox::Yes | QMessageBox::No)
                   != QMessageBox::Yes)
            return;
        // A failed write throws before the question below and leaves an
        // existing file as it was.
        kind.Write(path, accFileTitle);
        // The question about showing the file comes only after a write that returned.
        if (MessageDlg(m_parent, kind.ShowQuestion, TMsgSymbol::Question, QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
        if (!m_openFile(path))
            MessageDlg(m_parent, QStringLiteral("Das externe Programm konnte nicht gestartet werden!"),
                       TMsgSymbol::Error);
    });
}

void TExportCommands::mExport_ExcelClick()
{
    RunFileExport({QStringLiteral("Excel-Tabelle speichern unter..."), QStringLiteral("Excel-Tabelle (*.xls)"),
                   XlsExtension, QStringLiteral("Soll die Exel-Tabelle jetzt angezeigt werden?"),
                   [this](const QString &path, const QString &title) { ExportExcel(path, m_state.Acc().Table(), title); }});
}

void TExportCommands::mExport_TextClick()
{
    RunFileExport({QStringLiteral("Textdatei speichern unter..."), QStringLiteral("Textdatei (*.rtf)"),
                   RtfExtension, QStringLiteral("Soll die Textdatei jetzt angezeigt werden?"),
                   [this](const QString &path, const QString &title) { ExportText(path, m_state.Acc().Table(), title); }});
}

void TExportCommands::mExport_KalenderClick()
{
    RunFileExport({QStringLiteral("Kalenderdatei speichern unter..."), QStringLiteral("Kalenderdateien (*.ics)"),
                   IcsExtension, QStringLiteral("Soll die Kalenderdatei jetzt geöffnet werden?"),
                   [this](const QString &path, const QString &title) {
                       // The reminder settings are read from the settings file on every export, so
                       // the current days-ahead value is used.
                       const TCalendarExportOptions options{
                           title, m_state.Clock().Now(), ReadReminderSettings(m_state.Paths().SettingsFile).DaysAhead};
                       ExportCalendar(path, m_state.Acc().Table(), m_state.AppFormatSettings(), options);
                   }});
}

int TExportCommands::SelectedUsedInvoice() const
{
    const int slot = m_selection.Invoice();
    // Range-checked before Record is called, so a selection of -1 or past MaxAccSlots never
    // reaches the table.
    if (slot < 0 || slot >= MaxAccSlots || !m_state.Acc().Record(slot).IsUsed())
        return -1;
    return slot;
}

void TExportCommands::mExport_Clip_BankClick()
{
    RunCommand(m_parent, [this] {
        const int slot = SelectedUsedInvoice();
        if (slot >= 0)
            PutOnClipboard(BankClipText(m_state.Acc().Record(slot)));
    });
}

void TExportCommands::mExport_Clip_KontaktClick()
{
    RunCommand(m_parent, [this] {
        const int slot = SelectedUsedInvoice();
        if (slot >= 0)
            PutOnClipboard(ContactClipText(m_state.Acc().Record(slot)));
    });
}

void TExportCommands::mExport_Clip_NotizClick()
{
    RunCommand(m_parent, [this] {
        // An empty box leaves the clipboard as it is.
        const QString note = m_noteText ? m_noteText() : QString();
        if (!note.isEmpty())
            PutOnClipboard(NoteClipText(note));
    });
}

void TExportCommands::mExport_Clip_TermineClick()
{
    RunCommand(m_parent, [this] {
        const QTextDocument *document = m_nextTerms ? m_nextTerms() : nullptr;
        if (document && !document->isEmpty())
            PutOnClipboard(NextTermsClipText(*document));
    });
}

TExportCommands::TClipEnabling TExportCommands::ClipEnabled() const
{
    TClipEnabling enabling;
    enabling.Bank = SelectedUsedInvoice() >= 0;
    // Both entries copy from the same selected invoice, so one check serves both.
    enabling.Kontakt = enabling.Bank;
    // The provider is called here on every query, so the result follows the box's current text.
    enabling.Notiz = m_noteText && !m_noteText().isEmpty();
    const QTextDocument *document = m_nextTerms ? m_nextTerms() : nullptr;
    enabling.Termine = document && !document->isEmpty();
    return enabling;
}
