/*
 * Draws the bar diagram of invoice sums onto a print page, along with the helpers it uses.
 * DrawDiagram gets one sum per slot from InvoiceSums and finds the largest. For each slot with a
 * positive sum it writes two rotated labels and draws a bar, whose height DiagramBarHeight scales
 * against the largest sum after RoundHalfEven has rounded both values. Slot order fixes each bar's
 * x position and, through DiagramBarColour, its colour. DrawRotatedText saves and restores the
 * painter; DrawDiagram changes pen, brush and font in place.
 */
#include "core/output/Diagram.h"

#include "core/output/InvoiceSum.h"
#include "core/output/PageText.h"
#include "core/output/PrintPages.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// Indexed by slot number, one entry per slot.
constexpr std::array<QRgb, MaxAccSlots> BarColours = {
    0xFF5555, 0x4DE344, 0xFAEE12, 0x246FEA, 0xDB53EE, 0x39A6A6, 0xEE9B48, 0x8782E3,
    0x85A40B, 0x12D3DE, 0xB45A5C, 0x818FA0, 0xB4FFC8, 0xFFC8C8, 0xFFFF9F, 0xDCC8FF,
    0xAAFFFF, 0xFFFF33, 0xFFCC66, 0xFF99FF, 0x99FF99, 0x33FFFF, 0x99FF00, 0x66FF99,
    0x99CCFF, 0xE8D3AA, 0xC69737, 0xDF6F71, 0x647282, 0xD66920, 0x2255A2,
};
const QColor PlainBar(0xED, 0xED, 0xED);
const QColor Shadow(0xC0, 0xC0, 0xC0);
const QColor AxisGrey(0x80, 0x80, 0x80);

constexpr int Left = 200;
constexpr int FirstBarX = 220;
constexpr int BarWidth = 75;
constexpr int BarStep = 80;
constexpr int MaxDiagramHeight = 100000;
// Products below this fit a 64-bit integer with room to spare.
constexpr double ExactLimit = 9.0e18;

} // namespace

QColor DiagramBarColour(int slot)
{
    if (slot < 0 || slot >= MaxAccSlots)
        return PlainBar;
    return QColor(BarColours[static_cast<std::size_t>(slot)]);
}

double RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    const double lower = std::floor(value);
    const double rest = value - lower;   // exact: both lie in the same binade or value is whole
    if (rest > 0.5)
        return lower + 1;
    if (rest < 0.5)
        return lower;
    // Exactly halfway: the even neighbour wins, so 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(lower, 2) == 0 ? lower : lower + 1;
}

qint64 DiagramBarHeight(double sum, double largest, int height)
{
    const double s = RoundHalfEven(sum);
    const double m = RoundHalfEven(largest);
    if (!std::isfinite(s) || !std::isfinite(m) || m == 0)
        return 0;
    // Exact integer path with truncating division: sum 1250, largest 5000 and height 600 give 1250
    // × 600 / 5000 = 150.
    if (std::fabs(s) * std::abs(static_cast<double>(height)) < ExactLimit && std::fabs(m) < ExactLimit)
        return static_cast<qint64>(s) * height / static_cast<qint64>(m);
    // Too large for the integer path: the division is done in doubles and truncated toward zero,
    // then clamped to int range so the later cast cannot overflow.
    const double h = std::trunc(s / m * height);
    constexpr double limit = static_cast<double>(std::numeric_limits<int>::max());
    return static_cast<qint64>(std::clamp(h, -limit, limit));
}

void DrawRotatedText(QPainter &painter, int x, int y, int angle, const QString &text)
{
    if (text.isEmpty())
        return;
    painter.save();
    // Two texts stand 35 units apart under each bar: a cell of 32 keeps them clear.
    painter.setFont(PageFont(32));
    painter.translate(x, y);
    // Qt turns clockwise on the page, whose y axis points down.
    painter.rotate(-angle);
    WritePageText(painter, 0, 0, text);
    painter.restore();
}

void DrawDiagram(TPrintPages &pages, const TAccTable &table, const QString &title, const TFormatSettings &format,
                 const TDiagramOptions &options)
{
    // With no current page and no new one possible, nothing is drawn.
    if (!pages.HasCurrentPage() && !pages.NewPrintPage())
        return;
    const int H = std::clamp(options.Height, 0, MaxDiagramHeight);
    QPainter &painter = pages.Painter();
    QPen axisPen(AxisGrey, 2);
    axisPen.setCapStyle(Qt::FlatCap);
    axisPen.setJoinStyle(Qt::MiterJoin);

    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.setFont(PageFont(60, true));
    WritePageTextCentred(painter, pages.PageSize().width(), 200, title);
    painter.setFont(PageFont(42));
    const int y = 400;

    const TInvoiceSums sums = InvoiceSums(table);
    int bars = 0;
    double largest = sums[0];
    // Only positive sums count as bars; a diagram with none still draws an axis of length 200.
    for (const double s : sums) {
        if (s > 0)
            ++bars;
        largest = std::max(largest, s);
    }
    const int axisLength = std::max(100 * bars, 200);
    const int axisY = y + H + 1;
    painter.setPen(axisPen);
    const QPoint axis[] = {QPoint(Left, y), QPoint(Left, axisY), QPoint(Left + axisLength, axisY)};
    painter.drawPolyline(axis, 3);

    QPen outline(Qt::black, 1);
    int x = FirstBarX;
    for (int slot = 0; slot < MaxAccSlots; ++slot) {
        const double sum = sums[static_cast<std::size_t>(slot)];
        // The negated test also skips a NaN sum.
        if (!(sum > 0))
            continue;
        painter.setPen(Qt::black);
        DrawRotatedText(painter, x + 75, y + H + 10, 270, table[static_cast<std::size_t>(slot)].AccName.Text());
        DrawRotatedText(painter, x + 40, y + H + 10, 270, format.FormatMoney(sum));

        // A sum that rounds to 0, such as 0.4, gives height 0: it draws no bar, but its two texts
        // are still written.
        const int h = static_cast<int>(std::clamp<qint64>(DiagramBarHeight(sum, largest, H), 0, H));
        // The shadow sits 3 units right and 3 down, with height h − 3, so its bottom meets the
        // bar's base; from h = 4 on it is at least one unit tall.
        if (h >= 4)
            painter.fillRect(QRect(x + 3, y + H - h + 3, BarWidth, h - 3), Shadow);
        if (h > 0) {
            painter.setPen(outline);
            painter.setBrush(options.Colors ? DiagramBarColour(slot) : PlainBar);
            // A one-unit outline drawn on a rectangle one unit smaller
            // covers exactly the bar's 75 × h units.
            painter.drawRect(QRect(x, y + H - h, BarWidth - 1, h - 1));
            painter.setBrush(Qt::NoBrush);
        }
        x += BarStep;
    }
}
