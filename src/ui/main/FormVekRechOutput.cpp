// The main window's commands that hand the invoice file to the output,
// documents, banking and maintenance windows. Each window gets what it
// needs through its constructor; the model keeps the panes current.
#include "ui/main/FormVekRech.h"

#include "ui/banking/DataTakeover.h"
#include "ui/banking/FormImport.h"
#include "ui/banking/FormOwnBank.h"
#include "ui/banking/FormTransfer.h"
#include "ui/documents/DocuCommands.h"
#include "ui/documents/DocumentsPane.h"
#include "ui/files/MaintenanceCommands.h"
#include "ui/output/PrintWindow.h"
#include "ui/scan/FormScan.h"
#include "ui/terms/AccListPane.h"

void TFormVekRech::OpenPrintWindow(TPrintMode mode)
{
    ShowPrintWindow(m_state, mode, this);
}

void TFormVekRech::mAusgabe_TransferClick()
{
    const int slot = SelectedInvoice();
    if (slot < 0)
        return;
    const TAccRecord &invoice = m_state.Acc.Record(slot);
    const int term = SelectedTerm();
    const QString amount =
        term >= 0 && term < MaxTerms ? invoice.TermAmount[static_cast<std::size_t>(term)].Text() : QString();
    TFormTransfer transfer(invoice, amount, m_state.OwnAccounts, m_state.Settings.PrinterIndex,
                           m_state.Paths.HelpFile, this);
    transfer.exec();
    // The printer chosen here is the one later prints of this run use.
    if (transfer.PrinterChosen()) {
        m_state.Settings.PrinterIndex = transfer.PrinterIndex();
        m_state.ChosenPrinter = transfer.PrinterName();
    }
}

void TFormVekRech::ScanDocument()
{
    const TDocuCommands &docs = m_documents->Commands();
    const QString key = docs.SelectedKey();
    if (key.isEmpty() || docs.DocuPath().isEmpty())
        return;
    TFormScan scan({docs.DocuPath(), key, m_state.Paths.HelpFile}, this);
    if (scan.exec() == QDialog::Accepted)
        m_documents->ShowSelected();
}

void TFormVekRech::mVerwalten_OwnBankClick()
{
    TFormOwnBank(m_state.OwnAccounts, m_state.Paths.OwnBankFile, m_state.Paths.HelpFile, this).exec();
}

void TFormVekRech::TakeOverData(bool contact)
{
    const int slot = SelectedInvoice();
    if (!CanTakeOver(slot, m_accList->Count()))
        return;
    RunDataTakeover(m_state.Acc, slot, contact ? TImportMode::Contact : TImportMode::Bank, m_state.Paths.HelpFile,
                    this);
}

void TFormVekRech::mDatei_BackupClick()
{
    // A restore replaced the files under the program: it ends without
    // writing the table or the notes over them.
    if (RunBackup(m_state, this).EndProgram)
        EndProgram();
}

void TFormVekRech::mDatei_DataPathClick()
{
    // The new directory takes effect at the next start.
    if (RunDataPathDialog(m_state, this).EndProgram)
        EndProgram();
}
