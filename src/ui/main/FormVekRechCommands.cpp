// The main window's commands on the invoice file: selection, the manager,
// invoices and payment terms. They change the file only through the model;
// the panes redraw themselves from its signals.
#include "ui/main/FormVekRech.h"

#include "core/calendar/DateUtils.h"
#include "core/storage/AccFileLock.h"
#include "core/storage/AccFileStore.h"
#include "core/terms/AccOperations.h"
#include "ui/common/CommandGuard.h"
#include "ui/common/MessageDialogs.h"
#include "ui/files/AccFileQuestions.h"
#include "ui/files/FormAccManager.h"
#include "ui/terms/AccDialog.h"
#include "ui/terms/AccListPane.h"
#include "ui/terms/TermDialog.h"
#include "ui/terms/TermListPane.h"

#include <QFileInfo>

#include <stdexcept>

namespace {

const QString DuplicateInvoice = QStringLiteral(
    "Es existiert bereits eine gleichnamige Rechnung!\nBenutzen Sie bitte einen anderen Namen.");

// A stored due date that is no date, reported like any failed command.
class EInvalidDate : public std::runtime_error
{
public:
    explicit EInvalidDate(const QString &text)
        : std::runtime_error(QStringLiteral("'%1' ist kein gültiges Datum").arg(text).toStdString())
    {
    }
};

} // namespace

// ---------------------------------------------------------------- selection and file

int TFormVekRech::SelectedInvoice() const
{
    return m_accList->Selected();
}

int TFormVekRech::SelectedTerm() const
{
    return m_termList->Selected();
}

void TFormVekRech::SelectInvoice(int slot)
{
    if (slot < 0 || slot >= m_accList->Count())
        return;
    // The table is written before an invoice is shown; a failed write is
    // reported and the selection still moves (the table keeps the change).
    RunCommand(this, [this] { m_state.Acc.SaveIfModified(); });
    m_accList->Select(slot);
}

TFormVekRech::TManagerResult TFormVekRech::RunAccManager()
{
    TFormAccManager manager({m_state.Paths.DataDirectory, m_state.Acc.FileName(), m_state.Paths.HelpFile,
                             m_state.Clock.Today()},
                            this);
    TManagerResult result;
    result.Opened = manager.exec() == QDialog::Accepted;
    result.ChosenFile = manager.ChosenFile();
    result.AccFileName = manager.AccFileName();
    return result;
}

bool TFormVekRech::OpenChosenFile(const QString &path)
{
    // Read first: a file that cannot be read never becomes current, and the
    // table of the file that was current stays as it is.
    try {
        if (!QFileInfo::exists(path))
            CreateAccFile(path);
        // Another computer sharing the data directory may have it open.
        TAccFileAccess access = LockAccFileForOpening(this, path);
        if (!access.Open)
            return false;
        m_state.Acc.Open(path, std::move(access.Lock), access.ReadOnly);
    } catch (...) {
        ReportCommandFailure(this, std::current_exception());
        return false;
    }
    // The notes come with the file; notes that cannot be read are reported
    // and left alone (nothing is written over them), the invoices stay open.
    m_state.Pins.SetNotesPath(CompanionPaths(path).Notes);
    RunCommand(this, [&] { m_state.Pins.ReadPinBoardFile(CompanionPaths(path).Notes); });
    return true;
}

void TFormVekRech::mDatei_AccManagerClick()
{
    m_state.Acc.SaveIfModified();
    m_state.Pins.SavePinsIfModified();
    for (;;) {
        const QString remembered = m_state.Acc.FileName();
        const TManagerResult result = RunAccManager();
        // The current file may have been renamed in the manager: follow it.
        const bool renamed = result.AccFileName != remembered;
        if (renamed) {
            m_state.Acc.SetFileName(result.AccFileName);
            m_state.Pins.SetNotesPath(CompanionPaths(result.AccFileName).Notes);
        }
        const QString toOpen = result.Opened ? result.ChosenFile : (renamed ? m_state.Acc.FileName() : QString());
        // A file that cannot be read sends the user back to the manager.
        if (toOpen.isEmpty() || OpenChosenFile(toOpen))
            break;
    }
    const QString current = m_state.Acc.FileName();
    if (current.trimmed().isEmpty() || !QFileInfo::exists(current))
        EndProgram();
}

// ---------------------------------------------------------------- invoices

void TFormVekRech::mRechnung_AddClick()
{
    if (m_state.Acc.IsFull()) {
        MessageDlg(this,
                   QStringLiteral("Es können keine Rechnungen mehr hinzugefügt werden!\n"
                                  "Bitte erstellen Sie eine neue Rechnungsdatei."),
                   TMsgSymbol::Error);
        return;
    }
    TAccDialog dialog(QStringLiteral("Neue Rechnung hinzufügen..."), QString(), QString(), m_state.Paths.HelpFile, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (m_state.Acc.HasName(dialog.Name())) {
        MessageDlg(this, DuplicateInvoice, TMsgSymbol::Error);
        return;
    }
    // The selection step writes a table changed before; the new invoice
    // itself reaches the file at the next save moment.
    RunCommand(this, [this] { m_state.Acc.SaveIfModified(); });
    const int slot = m_state.Acc.AddInvoice(dialog.Name(), dialog.Legend());
    m_accList->Select(slot);
}

void TFormVekRech::mRechnung_EditClick()
{
    const int k = SelectedInvoice();
    if (k < 0)
        return;
    const TAccRecord &record = m_state.Acc.Record(k);
    TAccDialog dialog(QStringLiteral("Rechnung bearbeiten..."), record.AccName.Text(), record.AccLegend.Text(),
                      m_state.Paths.HelpFile, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The invoice itself counts: confirming without a change is refused too.
    if (m_state.Acc.HasListEntry(dialog.Name(), dialog.Legend())) {
        MessageDlg(this, DuplicateInvoice, TMsgSymbol::Error);
        return;
    }
    m_state.Acc.EditInvoice(k, dialog.Name(), dialog.Legend());
}

void TFormVekRech::mRechnung_DeleteClick()
{
    const int k = SelectedInvoice();
    if (k < 0)
        return;
    if (MessageDlg(this, QStringLiteral("Soll die Rechnung gelöscht werden?"), TMsgSymbol::Question,
                   QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    m_state.Acc.DeleteInvoice(k);
    // A delete reaches the file at once; a failed write keeps the flag, so
    // the next save moment tries again.
    RunCommand(this, [this] { m_state.Acc.Save(); });
}

void TFormVekRech::mRechnung_MoveClick(int step)
{
    const int k = SelectedInvoice();
    if (k < 0)
        return;
    // The list pane keeps the moved invoice selected at its new place.
    m_state.Acc.MoveInvoice(k, step);
}

// ---------------------------------------------------------------- terms

void TFormVekRech::mTermin_AddClick()
{
    const int k = SelectedInvoice();
    if (k < 0 || m_termList->Rows() >= MaxTerms)
        return;
    const TTermValues start{DateText(m_state.Clock.Today()), QStringLiteral("0.00"), QString(), QString(), false};
    TTermDialog dialog(QStringLiteral("Zahlungstermin hinzufügen..."), start, m_state.Clock.Today(),
                       m_state.Paths.HelpFile, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_state.Acc.AddTerm(k, dialog.Values());
}

void TFormVekRech::mTermin_EditClick()
{
    const int k = SelectedInvoice();
    const int row = SelectedTerm();
    if (k < 0 || row < 0)
        return;
    const TTermValues values = TermValuesOf(m_state.Acc.Record(k), row);
    if (!ParseDateText(values.Payable).isValid())
        throw EInvalidDate(values.Payable);
    TTermDialog dialog(QStringLiteral("Zahlungstermin bearbeiten..."), values, m_state.Clock.Today(),
                       m_state.Paths.HelpFile, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_state.Acc.EditTerm(k, row, dialog.Values());
}

void TFormVekRech::mTermin_DeleteClick()
{
    const int k = SelectedInvoice();
    const int row = SelectedTerm();
    if (k < 0 || row < 0)
        return;
    if (MessageDlg(this, QStringLiteral("Soll der Zahlungstermin gelöscht werden?"), TMsgSymbol::Question,
                   QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    m_state.Acc.DeleteTerm(k, row);
    m_termList->Select(-1);
}

void TFormVekRech::mTermin_MoveClick(int step)
{
    const int k = SelectedInvoice();
    const int row = SelectedTerm();
    if (k < 0 || row < 0)
        return;
    const int moved = m_state.Acc.MoveTerm(k, row, step);
    m_termList->Select(moved);
}
