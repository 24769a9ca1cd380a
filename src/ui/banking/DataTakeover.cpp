/*
 * Copies the bank or contact fields of one invoice into another through the file model, after
 * TFormImport has let the user pick the source. The guard and the mapping from tab to mode are
 * shared with the main window's commands and menu.
 */
#include "ui/banking/DataTakeover.h"

#include "core/model/AccFileModel.h"

#include <span>

void CopyAccData(TAccFileModel &model, int fromSlot, int toSlot, TImportMode mode)
{
    const std::span<const TAccField> fields =
        mode == TImportMode::Bank ? std::span<const TAccField>(BankFields) : std::span<const TAccField>(ContactFields);
    // The source as it stood: listeners of each field's change run between
    // the fields.
    const TAccRecord from = model.Record(fromSlot);
    // Each field goes through SetField on its own. Choosing the target invoice itself as the
    // source writes its own texts back into it.
    for (const TAccField field : fields)
        model.SetField(toSlot, field, FieldText(from, field));
}

bool RunDataTakeover(TAccFileModel &model, int slot, TImportMode mode, const QString &helpFile, QWidget *parent)
{
    if (!CanTakeOver(slot, model.Count()))
        return false;
    TFormImport dialog(mode, model, helpFile, parent);
    // A cancelled dialog and an accept with nothing selected both count as no takeover, and the
    // model stays untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.ChosenIndex() < 0)
        return false;
    CopyAccData(model, dialog.ChosenIndex(), slot, mode);
    return true;
}

bool CanTakeOver(int selectedSlot, int invoiceCount)
{
    // Example: with one invoice in the file and slot 0 selected the result is false, since there
    // is nothing else to take from. With slot -1 the result is false whatever the count.
    return selectedSlot >= 0 && selectedSlot < invoiceCount && invoiceCount >= 2;
}

QString ImportMenuCaption(int tab)
{
    switch (tab) {
    case 0:
        return QStringLiteral("&Bankverbindung übernehmen aus...");
    case 1:
        return QStringLiteral("&Kontakt übernehmen aus...");
    default:
        return QString();
    }
}

TImportMode ImportModeOfTab(int tab)
{
    // Any tab but 1, the note tab included, maps to Bank.
    return tab == 1 ? TImportMode::Contact : TImportMode::Bank;
}
