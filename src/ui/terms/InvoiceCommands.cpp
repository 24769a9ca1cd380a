/*
 * Runs the invoice and term menu commands against the invoice file in the app state, reading the
 * current invoice and term from the selection. Each command returns early when nothing suitable is
 * selected, asks through a dialog or a confirmation, then calls one model operation. The list
 * panes follow the resulting model signals. The Can methods give the enabled state of the same
 * commands from the same counts and limits.
 */
#include "ui/terms/InvoiceCommands.h"

#include "core/calendar/DateUtils.h"
#include "core/model/AccSelection.h"
#include "core/model/AppState.h"
#include "core/terms/AccOperations.h"
#include "ui/common/CommandGuard.h"
#include "ui/common/MessageDialogs.h"
#include "ui/terms/AccDialog.h"
#include "ui/terms/TermDialog.h"

#include <QWidget>

#include <stdexcept>

namespace {

const QString DuplicateInvoice = QStringLiteral(
    "Es existiert bereits eine gleichnamige Rechnung!\nBenutzen Sie bitte einen anderen Namen.");

// A stored due date that is no date, reported like any failed command.
class EInvalidDate : public std::runtime_error
{
public:
    // The bad text is put into the message, so the report names it.
    explicit EInvalidDate(const QString &text)
        : std::runtime_error(QStringLiteral("'%1' ist kein gültiges Datum").arg(text).toStdString())
    {
    }
};

} // namespace

TInvoiceCommands::TInvoiceCommands(TAppState &state, const TAccSelection &selection, QWidget *parent)
    : QObject(parent), m_state(state), m_selection(selection), m_parent(parent)
{
}

int TInvoiceCommands::TermCount() const
{
    const int k = m_selection.Invoice();
    // Checks the index against the file's count, so a selection left over from a smaller file
    // yields 0 terms.
    return k >= 0 && k < m_state.Acc().Count() ? m_state.Acc().Record(k).TermCount() : 0;
}

bool TInvoiceCommands::CanAddInvoice() const
{
    return m_state.Acc().Count() < MaxAccSlots;
}

bool TInvoiceCommands::CanAddTerm() const
{
    return m_selection.Invoice() >= 0 && TermCount() < MaxTerms;
}

bool TInvoiceCommands::CanMoveInvoice(int step) const
{
    // Example: invoice 2 of 3 with step +1 targets 3, which is past the end, so no move; step -1
    // targets 1 and is allowed.
    const int target = m_selection.Invoice() + step;
    return m_selection.Invoice() >= 0 && target >= 0 && target < m_state.Acc().Count();
}

bool TInvoiceCommands::CanMoveTerm(int step) const
{
    // The same bound, checked against the selected invoice's term count.
    const int target = m_selection.Term() + step;
    return m_selection.Term() >= 0 && target >= 0 && target < TermCount();
}

// ---------------------------------------------------------------- invoices

void TInvoiceCommands::mRechnung_AddClick()
{
    // Checked before the dialog opens, so the user does not type a name that cannot be added.
    if (m_state.Acc().IsFull()) {
        MessageDlg(m_parent,
                   QStringLiteral("Es können keine Rechnungen mehr hinzugefügt werden!\n"
                                  "Bitte erstellen Sie eine neue Rechnungsdatei."),
                   TMsgSymbol::Error);
        return;
    }
    TAccDialog dialog(QStringLiteral("Neue Rechnung hinzufügen..."), QString(), QString(), m_state.Paths().HelpFile,
                      m_parent);
    // Cancelling leaves the file untouched.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only the name is compared here, while editing compares name and legend together.
    if (m_state.Acc().HasName(dialog.Name())) {
        MessageDlg(m_parent, DuplicateInvoice, TMsgSymbol::Error);
        return;
    }
    // The selection step writes a table changed before; the new invoice
    // itself reaches the file at the next save moment. The invoice list
    // selects the new invoice.
    RunCommand(m_parent, [this] { m_state.Acc().SaveIfModified(); });
    m_state.Acc().AddInvoice(dialog.Name(), dialog.Legend());
}

void TInvoiceCommands::mRechnung_EditClick()
{
    const int k = m_selection.Invoice();
    // Without a selection there is nothing to edit; the dialog is then filled from the record's
    // current texts.
    if (k < 0)
        return;
    const TAccRecord &record = m_state.Acc().Record(k);
    TAccDialog dialog(QStringLiteral("Rechnung bearbeiten..."), record.AccName.Text(), record.AccLegend.Text(),
                      m_state.Paths().HelpFile, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The invoice itself counts: confirming without a change is refused too.
    if (m_state.Acc().HasListEntry(dialog.Name(), dialog.Legend())) {
        MessageDlg(m_parent, DuplicateInvoice, TMsgSymbol::Error);
        return;
    }
    // k is still the selection read before the dialog opened.
    m_state.Acc().EditInvoice(k, dialog.Name(), dialog.Legend());
}

void TInvoiceCommands::mRechnung_DeleteClick()
{
    const int k = m_selection.Invoice();
    // The delete is confirmed first; any answer other than Yes leaves the file unchanged.
    if (k < 0)
        return;
    if (MessageDlg(m_parent, QStringLiteral("Soll die Rechnung gelöscht werden?"), TMsgSymbol::Question,
                   QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    m_state.Acc().DeleteInvoice(k);
    // A delete reaches the file at once; a failed write keeps the flag, so
    // the next save moment tries again.
    RunCommand(m_parent, [this] { m_state.Acc().Save(); });
}

void TInvoiceCommands::mRechnung_MoveClick(int step)
{
    const int k = m_selection.Invoice();
    if (k < 0)
        return;
    // The list pane keeps the moved invoice selected at its new place.
    m_state.Acc().MoveInvoice(k, step);
}

// ---------------------------------------------------------------- terms

void TInvoiceCommands::mTermin_AddClick()
{
    const int k = m_selection.Invoice();
    // Repeats the CanAddTerm check, so a call with a full term list does nothing.
    if (k < 0 || TermCount() >= MaxTerms)
        return;
    // A new term starts on today's date with a zero amount; the two empty strings and false are
    // the remaining term values.
    const TTermValues start{DateText(m_state.Clock().Today()), QStringLiteral("0.00"), QString(), QString(), false};
    TTermDialog dialog(QStringLiteral("Zahlungstermin hinzufügen..."), start, m_state.Clock().Today(),
                       m_state.Paths().HelpFile, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only an accepted dialog adds a term, using the values as the dialog returns them.
    m_state.Acc().AddTerm(k, dialog.Values());
}

void TInvoiceCommands::mTermin_EditClick()
{
    const int k = m_selection.Invoice();
    const int row = m_selection.Term();
    // Term commands need both an invoice and a term to be selected.
    if (k < 0 || row < 0)
        return;
    const TTermValues values = TermValuesOf(m_state.Acc().Record(k), row);
    // Checked before the dialog opens, so a stored due date that does not parse throws and is
    // reported instead of being handed to the dialog.
    if (!ParseDateText(values.Payable).isValid())
        throw EInvalidDate(values.Payable);
    TTermDialog dialog(QStringLiteral("Zahlungstermin bearbeiten..."), values, m_state.Clock().Today(),
                       m_state.Paths().HelpFile, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_state.Acc().EditTerm(k, row, dialog.Values());
}

void TInvoiceCommands::mTermin_DeleteClick()
{
    const int k = m_selection.Invoice();
    const int row = m_selection.Term();
    if (k < 0 || row < 0)
        return;
    if (MessageDlg(m_parent, QStringLiteral("Soll der Zahlungstermin gelöscht werden?"), TMsgSymbol::Question,
                   QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The term list drops its selection.
    m_state.Acc().DeleteTerm(k, row);
}

void TInvoiceCommands::mTermin_MoveClick(int step)
{
    const int k = m_selection.Invoice();
    const int row = m_selection.Term();
    if (k < 0 || row < 0)
        return;
    // The term list keeps the moved term selected at its new place.
    m_state.Acc().MoveTerm(k, row, step);
}
