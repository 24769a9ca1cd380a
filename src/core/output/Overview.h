#pragma once

#include "core/storage/AccFile.h"

#include <QString>

#include <array>

class TPrintPages;

// Which invoice slots the overview prints; the window ticks all of them
// each time it opens.
using TPrintSelection = std::array<bool, MaxAccSlots>;
TPrintSelection AllInvoicesSelected();

// Draws the overview of the selected invoices with their terms onto the
// pages, from the last page on (page 1 is made when there is none). Page 1 gets the title in height 60, bold, centred at
// y = 200; the invoices start at y = 400. Each invoice: its name in bold
// #000080 at (200, y), the short description 46 lower if there is one, a
// #808080 rule 56 lower from x = 200 to 2300, the column heads "Termin",
// "Betrag" (ending at x = 550), "Bemerkung" (x = 600) and
// "Erledigungsvermerk" (x = 1400) 4 lower, a rule 46 lower; then one line of
// 46 per used term (the amount with a decimal comma, ending at x = 550), and
// 10 more after the invoice. After the header and after each of the sixteen
// term places, a line top past 3000 starts a new page at y = 200; at the
// tenth page the overview ends there instead.
void DrawOverview(TPrintPages &pages, const TAccTable &table, const QString &title,
                  const TPrintSelection &selection);

// The stored amount as printed: every full stop becomes a comma.
QString PrintedAmount(const QString &amountText);
