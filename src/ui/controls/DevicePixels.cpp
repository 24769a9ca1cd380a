#include "ui/controls/DevicePixels.h"

#include "ui/controls/ControlPicture.h"

#include <QPainter>
#include <QPen>

#include <cmath>

TDeviceGrid::TDeviceGrid(const QPainter &painter)
    : m_toDevice(painter.deviceTransform()),
      m_ratio(std::sqrt(std::abs(m_toDevice.determinant())))
{
    if (!(m_ratio > 0))
        m_ratio = 1;
}

QRect TDeviceGrid::Map(const QRect &logical) const
{
    // The edges rounded as Qt's raster engine rounds the edges of an
    // unsmoothed rectangle fill, so that lines and fills meet.
    const QRectF mapped = m_toDevice.mapRect(QRectF(logical));
    const int left = qRound(mapped.left());
    const int top = qRound(mapped.top());
    const int right = qRound(mapped.right());
    const int bottom = qRound(mapped.bottom());
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

QPoint TDeviceGrid::Map(const QPoint &logical) const
{
    return Map(QRect(logical, QSize(1, 1))).topLeft();
}

qreal PaintRatio(const QPainter &painter)
{
    return TDeviceGrid(painter).Ratio();
}

TDevicePixels::TDevicePixels(QPainter &painter)
    : m_painter(painter),
      m_grid(painter)
{
    m_painter.save();
    // Whatever lies between the world and the device (the widget's offset
    // in its window, the device pixel ratio) is undone, so that painter
    // coordinates are device pixels.
    m_painter.setWorldTransform(m_painter.deviceTransform().inverted() * m_painter.worldTransform());
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.setBrush(Qt::NoBrush);
}

TDevicePixels::~TDevicePixels()
{
    m_painter.restore();
}

void TDevicePixels::HLine(int left, int right, int y, const QColor &color, TPixelSide side)
{
    if (right < left)
        return;
    const QRect d = m_grid.Map(QRect(QPoint(left, y), QPoint(right, y)));
    if (d.isEmpty())
        return;
    const int row = side == TPixelSide::First ? d.top() : d.bottom();
    m_painter.fillRect(QRect(d.left(), row, d.width(), 1), color);
}

void TDevicePixels::VLine(int x, int top, int bottom, const QColor &color, TPixelSide side)
{
    if (bottom < top)
        return;
    const QRect d = m_grid.Map(QRect(QPoint(x, top), QPoint(x, bottom)));
    if (d.isEmpty())
        return;
    const int column = side == TPixelSide::First ? d.left() : d.right();
    m_painter.fillRect(QRect(column, d.top(), 1, d.height()), color);
}

void TDevicePixels::Frame(const QRect &logical, const QColor &color, int radius)
{
    const QRect d = m_grid.Map(logical);
    if (d.isEmpty())
        return;
    QPen pen(color);
    pen.setCosmetic(true);
    pen.setWidth(0);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    // An unsmoothed one-pixel outline of a rectangle one pixel smaller
    // covers exactly the outer pixels.
    const QRectF outline = QRectF(d).adjusted(0, 0, -1, -1);
    if (radius > 0) {
        const qreal r = radius * m_grid.Ratio();
        m_painter.drawRoundedRect(outline, r, r);
    } else {
        m_painter.drawRect(outline);
    }
}

void TDevicePixels::Picture(const TControlPicture &picture, const QPoint &topLeft, bool grey)
{
    if (picture.isNull())
        return;
    m_painter.drawPixmap(m_grid.Map(topLeft), picture.Rendered(m_grid.Ratio(), grey));
}
