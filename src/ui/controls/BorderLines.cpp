/*
 * Draws the chosen edges of a rectangle of the given size as lines one device pixel wide, through
 * TDevicePixels.
 */
#include "ui/controls/BorderLines.h"

#include "ui/controls/DevicePixels.h"

#include <QPainter>

void TBorderLines::Draw(QPainter &painter, const QSize &size, const QColor &color) const
{
    // With no edge set, no TDevicePixels is built.
    if (!Left && !Right && !Top && !Bottom)
        return;
    // The last pixel column and row sit at width−1 and height−1: a 100×20 size gives right 99 and
    // bottom 19.
    const int right = size.width() - 1;
    const int bottom = size.height() - 1;
    // One device pixel on the outermost pixels of the edge, at any ratio.
    TDevicePixels device(painter);
    if (Left)
        device.VLine(0, 0, bottom, color, TPixelSide::First);
    if (Right)
        device.VLine(right, 0, bottom, color, TPixelSide::Last);
    if (Top)
        device.HLine(0, right, 0, color, TPixelSide::First);
    if (Bottom)
        device.HLine(0, right, bottom, color, TPixelSide::Last);
}
