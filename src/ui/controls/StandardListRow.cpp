/*
 * Paints one list row from a TStandardListRow: first the background, a gradient when selected that
 * differs with focus, then the text in one or two lines, then the separator lines through
 * TDevicePixels. The painter state is saved and restored around all of it.
 */
#include "ui/controls/StandardListRow.h"

#include "core/drawing/Painting.h"
#include "ui/controls/DevicePixels.h"

#include <QFontMetrics>
#include <QPainter>

void DrawStandardListRow(QPainter &painter, const QRect &rect, const TStandardListRow &row)
{
    painter.save();
    // Antialiasing is off so that fills and lines are not blended at their edges.
    painter.setRenderHint(QPainter::Antialiasing, false);

    QColor textColor(0x46, 0x51, 0x5E);
    QColor lineColor(0xCD, 0xD5, 0xDC);
    if (row.Selected) {
        if (row.ListHasFocus)
            FillVerticalGradient(painter, rect, QColor(0xDB, 0xEA, 0xE2), QColor(0xC2, 0xDA, 0xCB));
        else
            FillVerticalGradient(painter, rect, QColor(0xE2, 0xE7, 0xEB), QColor(0xD5, 0xDB, 0xE1));
        textColor = Qt::black;
        lineColor = QColor(0xA2, 0xAF, 0xBF);
    } else {
        painter.fillRect(rect, Qt::white);
    }

    painter.setPen(textColor);
    const QFontMetrics metrics(painter.font());
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    // The text sits 4 pixels in from the left, 2 below the top and 2 from the right; the bottom is
    // not inset.
    const QRect textRect = rect.adjusted(4, 2, -2, 0);
    if (row.TwoLines) {
        // With "Name#Info" the name is "Name" and the legend "Info"; without a "#" the whole text
        // is drawn bold and the legend line is empty.
        const qsizetype split = row.Text.indexOf(u'#');
        const QString name = split < 0 ? row.Text : row.Text.left(split);
        const QString legend = split < 0 ? QString() : row.Text.mid(split + 1);
        QFont bold = painter.font();
        bold.setBold(true);
        // One line of the list font lower.
        const int lineHeight = metrics.height();
        // The inner save and restore limit the bold font to the name.
        painter.save();
        painter.setFont(bold);
        painter.drawText(textRect, flags, name);
        painter.restore();
        painter.drawText(textRect.adjusted(0, lineHeight, 0, 0), flags, legend);
    } else {
        painter.drawText(textRect, flags, row.Text);
    }

    {
        TDevicePixels device(painter);
        // The first row gets no line above it; other rows draw one on the pixel row just above
        // rect, and every row draws one on its bottom edge.
        if (!row.FirstRow)
            device.HLine(rect.left(), rect.right(), rect.top() - 1, lineColor, TPixelSide::Last);
        device.HLine(rect.left(), rect.right(), rect.bottom(), lineColor, TPixelSide::Last);
    }
    painter.restore();
}
