/*
 * Routes the main window's banking commands to their dialogs. Each slot reads the selected invoice
 * and term from the selection and works on the invoice file and own accounts that the application
 * state holds. Each slot also passes on the state's help file and the parent widget. The takeover
 * uses the same CanTakeOver check that decides whether the entry is offered. The transfer slip may
 * change the printer stored in the state.
 */
#include "ui/banking/BankCommands.h"

#include "core/model/AccSelection.h"
#include "core/model/AppState.h"
#include "ui/banking/DataTakeover.h"
#include "ui/banking/FormOwnBank.h"
#include "ui/banking/FormTransfer.h"

TBankCommands::TBankCommands(TAppState &state, const TAccSelection &selection, QWidget *parent)
    : QObject(parent), m_state(state), m_selection(selection), m_parent(parent)
{
}

bool TBankCommands::CanTakeOver() const
{
    return ::CanTakeOver(m_selection.Invoice(), m_state.Acc().Count());
}

void TBankCommands::TakeOverOfTab(int tab)
{
    if (!CanTakeOver())
        return;
    // The tab only picks the mode: tab 1 copies the contact, and every other tab copies the bank
    // connection.
    RunDataTakeover(m_state.Acc(), m_selection.Invoice(), ImportModeOfTab(tab), m_state.Paths().HelpFile, m_parent);
}

void TBankCommands::mVerwalten_OwnBankClick()
{
    TFormOwnBank(m_state.OwnAccounts(), m_state.Paths().HelpFile, m_parent).exec();
}

void TBankCommands::mAusgabe_TransferClick()
{
    const int slot = m_selection.Invoice();
    // Without a selected invoice there is no slip to fill, so nothing opens.
    if (slot < 0)
        return;
    const TAccRecord &invoice = m_state.Acc().Record(slot);
    const int term = m_selection.Term();
    // A term outside 0 to MaxTerms-1, such as -1 when no term is selected, gives the slip an empty
    // amount instead of reading past the term array.
    const QString amount =
        term >= 0 && term < MaxTerms ? invoice.TermAmount[static_cast<std::size_t>(term)].Text() : QString();
    TFormTransfer transfer(invoice, amount, m_state.OwnAccounts().Accounts(), m_state.Settings().PrinterIndex,
                           m_state.Paths().HelpFile, m_parent);
    transfer.exec();
    // The printer chosen here is the one later prints of this run use.
    if (transfer.PrinterChosen())
        m_state.ChoosePrinter(transfer.PrinterIndex(), transfer.PrinterName());
}
