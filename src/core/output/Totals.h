#pragma once

#include "core/calendar/FormatSettings.h"
#include "core/storage/AccFile.h"

#include <QString>

class TPrintPages;

// Draws the totals page onto the current page (made when there is none): the title in height 60,
// bold, centred at y = 200; from y = 400, one line of 50 per used invoice
// (every used slot; the overview's selection does not apply) with its name
// at x = 200 and its sum as money text ending at b = 450 + the larger of
// 200 and the widest name; a #808080 rule, "Gesamt:" in bold with the grand
// total 5 lower, a rule 55 below the first, and 70 below it
// "(Monatliche Ausgaben: <total / 12>)".
void DrawTotals(TPrintPages &pages, const TAccTable &table, const QString &title, const TFormatSettings &format);
