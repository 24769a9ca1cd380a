#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QTransform>

class QPainter;
class TControlPicture;

// Which device pixel row or column of a logical pixel a line takes when a
// logical pixel spans more than one: the first for top and left edges, the
// last for bottom and right edges, so that a frame lies on the outermost
// device pixels of its rectangle.
enum class TPixelSide
{
    First,
    Last
};

// How logical pixels of a painter lie on its target's device pixels: the
// ratio comes from the painter's whole transform, so a widget rendered into
// a picture of another ratio is drawn for that picture, not for the screen.
class TDeviceGrid
{
public:
    explicit TDeviceGrid(const QPainter &painter);

    // Device pixels per logical pixel.
    qreal Ratio() const { return m_ratio; }

    // The device pixels that a fill of the logical rectangle covers.
    QRect Map(const QRect &logical) const;
    QPoint Map(const QPoint &logical) const;

private:
    QTransform m_toDevice;
    qreal m_ratio;
};

// Device pixels per logical pixel of the painter's target.
qreal PaintRatio(const QPainter &painter);

// While it lives, the painter draws on device pixels, unsmoothed: lines one
// device pixel wide that fall on whole pixels at any ratio (no line of two
// half-bright rows at 150 %), and pictures placed without resampling. The
// painter's state comes back when it ends.
class TDevicePixels
{
public:
    explicit TDevicePixels(QPainter &painter);
    ~TDevicePixels();
    TDevicePixels(const TDevicePixels &) = delete;
    TDevicePixels &operator=(const TDevicePixels &) = delete;

    const TDeviceGrid &Grid() const { return m_grid; }

    // A horizontal line over the logical pixels left … right of row y.
    void HLine(int left, int right, int y, const QColor &color, TPixelSide side = TPixelSide::First);
    // A vertical line over the logical pixels top … bottom of column x.
    void VLine(int x, int top, int bottom, const QColor &color, TPixelSide side = TPixelSide::First);
    // A frame on the outermost device pixels of the logical rectangle, its
    // corners rounded with a radius of logical pixels.
    void Frame(const QRect &logical, const QColor &color, int radius = 0);
    // The picture with its top-left corner at a logical point.
    void Picture(const TControlPicture &picture, const QPoint &topLeft, bool grey = false);

private:
    QPainter &m_painter;
    TDeviceGrid m_grid;
};
