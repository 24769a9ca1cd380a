#pragma once

#include "core/calendar/FormatSettings.h"
#include "core/storage/AccFile.h"

#include <QColor>
#include <QString>

class QPainter;
class TPrintPages;

struct TDiagramOptions
{
    int Height = 600;     // H: the tallest bar, in page units
    bool Colors = true;   // false: every bar #EDEDED
};

// The bar colour of an invoice slot 0 … 30.
QColor DiagramBarColour(int slot);

// Round half to even, as the bar heights round.
double RoundHalfEven(double value);

// (round(sum) × height) div round(largest), both rounded half to even. 0
// when the largest sum rounds to 0 or a value is not finite.
qint64 DiagramBarHeight(double sum, double largest, int height);

// Writes text with its cell's top-left corner at (x, y), turned by angle
// degrees counter-clockwise about that point, in the face of the painter's
// font, character height 32, normal weight. At 270 degrees the text runs
// downwards and its lines extend to the left of x. Nothing for an empty text.
void DrawRotatedText(QPainter &painter, int x, int y, int angle, const QString &text);

// Draws the bar diagram onto the current (landscape) page, made when there
// is none: the title in height 60, bold, centred at y = 200; with y = 400, a
// #808080 axis from (200, y) down to (200, y + H + 1) and right for 100 per
// bar but at least 200; one bar per invoice whose sum is above 0, in slot
// order from x = 220, 80 apart and 75 wide, standing on y + H, with a
// #C0C0C0 shadow from a height of 4 on; under each bar its name (x + 75) and
// sum (x + 40) written downwards from y + H + 10. When the largest sum
// rounds to 0, every bar is 0 high and only the axes and the texts show. A
// height outside 0 … 100000 is clamped, as no page is that tall.
void DrawDiagram(TPrintPages &pages, const TAccTable &table, const QString &title, const TFormatSettings &format,
                 const TDiagramOptions &options);
