/*
 * Places one line of column texts: it measures each text's natural width in the painter's font,
 * gives each column a left edge and a width, then draws each non-empty text condensed to that
 * width. A left-aligned text directly before a right-aligned one is placed together with it. Any
 * other column is capped by its neighbour's x less PageColumnGap, or by lineEnd for the last one.
 */
#include "core/output/PageLine.h"

#include "core/output/PageText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

struct TPlacedText
{
    qreal Left = 0;
    qreal Width = 0;
};

} // namespace

void WritePageLine(QPainter &painter, int y, const std::vector<TPageColumn> &columns, int lineEnd)
{
    const QFontMetricsF metrics(painter.font());
    std::vector<qreal> natural;
    natural.reserve(columns.size());
    for (const TPageColumn &column : columns)
        natural.push_back(metrics.horizontalAdvance(column.Text));

    std::vector<TPlacedText> placed(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const TPageColumn &column = columns[i];
        const bool hasNext = i + 1 < columns.size();
        if (!column.RightAligned && hasNext && columns[i + 1].RightAligned) {
            // This text and the next share the room between their two x.
            const qreal room = std::max<qreal>(columns[i + 1].X - column.X - PageColumnGap, 1);
            const qreal both = natural[i] + natural[i + 1];
            const qreal scale = both > room ? room / both : 1;
            placed[i] = {qreal(column.X), natural[i] * scale};
            placed[i + 1] = {columns[i + 1].X - natural[i + 1] * scale, natural[i + 1] * scale};
            ++i;
            continue;
        }
        if (column.RightAligned) {
            // A right-aligned text may reach back to the previous column's start plus the gap, or
            // to x = 0 when it comes first.
            const qreal left = i > 0 ? columns[i - 1].X + PageColumnGap : 0;
            const qreal width = std::min(natural[i], std::max<qreal>(column.X - left, 1));
            placed[i] = {column.X - width, width};
            continue;
        }
        const int right = hasNext ? columns[i + 1].X - PageColumnGap : lineEnd;
        placed[i] = {qreal(column.X), std::min(natural[i], std::max<qreal>(right - column.X, 1))};
    }

    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (!columns[i].Text.isEmpty())
            WritePageTextCondensed(painter, placed[i].Left, y, columns[i].Text, placed[i].Width);
    }
}
