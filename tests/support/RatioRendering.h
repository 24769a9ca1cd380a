#pragma once

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Pictures of widgets as screens of other device pixel ratios show them,
// rendered offscreen while the test's own screen stays at ratio 1.

// The widget and its children painted into a picture of the given ratio;
// the result addresses device pixels (its own ratio is 1).
inline QImage RenderAtRatio(QWidget &widget, qreal ratio)
{
    const QSize pixels(static_cast<int>(std::ceil(widget.width() * ratio)),
                       static_cast<int>(std::ceil(widget.height() * ratio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    widget.render(&image);
    image.setDevicePixelRatio(1.0);
    return image.convertToFormat(QImage::Format_RGB32);
}

// Every device pixel that a logical rectangle touches at the ratio.
inline QRect DeviceCover(const QRect &logical, qreal ratio)
{
    const int left = static_cast<int>(std::floor(logical.left() * ratio + 1e-9));
    const int top = static_cast<int>(std::floor(logical.top() * ratio + 1e-9));
    const int right = static_cast<int>(std::ceil((logical.right() + 1) * ratio - 1e-9));
    const int bottom = static_cast<int>(std::ceil((logical.bottom() + 1) * ratio - 1e-9));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// A scalable test picture that cannot be mistaken for anything a control
// paints, with a transparent top-left pixel. As a checkerboard of single
// device pixels in magenta and cyan: drawn at the wrong resolution and
// scaled, its pixels blend and lose both colours; cut, it loses pixels.
// Plain magenta, it looks the same at every resolution.
class TMarkerIconEngine : public QIconEngine
{
public:
    static constexpr QRgb First = 0xFF00FF;
    static constexpr QRgb Second = 0x00FFFF;

    explicit TMarkerIconEngine(bool checker) : m_checker(checker) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        for (int y = 0; y < rect.height(); ++y) {
            for (int x = 0; x < rect.width(); ++x) {
                if (x == 0 && y == 0)
                    continue;
                const bool second = m_checker && (x + y) % 2 == 1;
                painter->fillRect(QRect(rect.left() + x, rect.top() + y, 1, 1), QColor(second ? Second : First));
            }
        }
    }
    QIconEngine *clone() const override { return new TMarkerIconEngine(m_checker); }

private:
    bool m_checker;
};

inline QIcon CheckerMarker()
{
    return QIcon(new TMarkerIconEngine(true));
}

inline QIcon PlainMarker()
{
    return QIcon(new TMarkerIconEngine(false));
}

inline bool IsMarker(QRgb pixel)
{
    const QRgb rgb = pixel & 0xFFFFFF;
    return rgb == TMarkerIconEngine::First || rgb == TMarkerIconEngine::Second;
}

// Where the marker picture lies in a rendered picture, and how much of it.
struct TMarkerFound
{
    QRect Bounds;
    int Count = 0;
};

// Mostly magenta: a plain marker pixel, also one blended at an edge.
inline bool IsNearMarker(QRgb pixel)
{
    return qRed(pixel) > 200 && qBlue(pixel) > 200 && qGreen(pixel) < 100;
}

inline TMarkerFound FindMarker(const QImage &image, bool (*isMarker)(QRgb) = IsMarker)
{
    TMarkerFound found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (isMarker(image.pixel(x, y))) {
                found.Bounds |= QRect(x, y, 1, 1);
                ++found.Count;
            }
        }
    }
    return found;
}

// The pixels in which two renderings differ.
inline QRect DifferenceBounds(const QImage &a, const QImage &b)
{
    QRect bounds;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The pixels of a picture that are not wholly transparent.
inline QRect VisibleBounds(const QImage &picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    QRect bounds;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The share of pixels that differ by more than a quarter of the scale in
// some channel between the control at ratio 2 and the control at ratio 1,
// both looked at in half the logical size: a part out of place stays out
// of place there, while a line of one device pixel, thinner at ratio 2 by
// design, and the finer hinting of text fade into their surroundings.
inline double StrongDifferenceShare(const QImage &atTwo, const QImage &atOne)
{
    const QSize half = atOne.size() / 2;
    if (half.isEmpty())
        return 1.0;
    const auto look = [&](const QImage &image) {
        return image.scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    };
    const QImage a = look(atTwo);
    const QImage b = look(atOne);
    int strong = 0;
    for (int y = 0; y < half.height(); ++y) {
        for (int x = 0; x < half.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q))});
            if (d > 64)
                ++strong;
        }
    }
    return double(strong) / (half.width() * half.height());
}
