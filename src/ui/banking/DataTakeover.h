#pragma once

#include "ui/banking/FormImport.h"

#include <QString>

class QWidget;
class TAccFileModel;

// Copies the bank connection or the contact of another invoice of the file
// into an invoice, as if the user had typed each field: through the model,
// so that the changed flag is set and the data panes show the new texts.
// Nothing else of the invoice changes.
void CopyAccData(TAccFileModel &model, int fromSlot, int toSlot, TImportMode mode);

// Asks with TFormImport which invoice to take the data from and copies it
// into the invoice in slot. False when the user cancelled.
bool RunDataTakeover(TAccFileModel &model, int slot, TImportMode mode, const QString &helpFile,
                     QWidget *parent);

// A takeover needs an invoice to take into and another one to take from:
// an invoice is selected and the file holds at least two.
bool CanTakeOver(int selectedSlot, int invoiceCount);

// The tabs of the data panes that have a takeover.
inline constexpr int BankTab = 0;
inline constexpr int ContactTab = 1;

// The entry of the data tab strip's pop-up menu for the tab shown: on the
// bank tab (0) "&Bankverbindung übernehmen aus...", on the contact tab (1)
// "&Kontakt übernehmen aus..."; empty on the note tab, where it is hidden.
QString ImportMenuCaption(int tab);

// The takeover that entry runs for the tab; meaningful for tabs 0 and 1.
TImportMode ImportModeOfTab(int tab);
