#include "core/documents/FitBitmap.h"

#include <QPainter>

#include <new>

namespace {

// value × numerator / denominator, rounded half up; every factor is a
// positive picture side, so 64 bits cannot overflow.
int ScaledSide(int value, int numerator, int denominator)
{
    const qint64 product = qint64(value) * numerator;
    return static_cast<int>((2 * product + denominator) / (2 * qint64(denominator)));
}

} // namespace

QRect FittedRect(QSize picture, QSize area)
{
    const int w = picture.width();
    const int h = picture.height();
    const int W = area.width();
    const int H = area.height();
    if (w <= 0 || h <= 0 || W <= 0 || H <= 0)
        return {};

    QSize drawn;
    if (w < W && h < H)
        drawn = picture;
    else if (w >= h)
        drawn = QSize(W, ScaledSide(h, W, w));
    else
        drawn = QSize(ScaledSide(w, H, h), H);
    // A picture thousands of times longer than wide would round to nothing.
    drawn = drawn.expandedTo(QSize(1, 1));
    return QRect(QPoint(W / 2 - drawn.width() / 2, H / 2 - drawn.height() / 2), drawn);
}

void FitBitmap(const QImage &source, QPainter &target, int W, int H)
{
    const QRect drawn = FittedRect(source.size(), QSize(W, H));
    if (drawn.isEmpty())
        return;

    // QImage's smooth scaling averages all source pixels under each target
    // pixel when it shrinks, where the painter's own filter would only
    // interpolate between neighbours and alias fine print.
    const QImage scaled = drawn.size() == source.size()
                              ? source
                              : source.scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull())
        throw std::bad_alloc();

    target.save();
    target.setClipRect(QRect(0, 0, W, H), Qt::IntersectClip);
    target.drawImage(drawn.topLeft(), scaled);
    target.restore();
}

QImage FittedPicture(const QImage &source, QSize area)
{
    QImage picture(area, QImage::Format_RGB32);
    if (picture.isNull())
        throw std::bad_alloc();
    picture.fill(Qt::white);
    QPainter painter(&picture);
    FitBitmap(source, painter, area.width(), area.height());
    return picture;
}
