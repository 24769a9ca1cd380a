/*
 * Turns an icon or a fixed image into the device pixels of a given ratio, with the top-left colour
 * taken out and greyed when asked. Each result goes into QPixmapCache under a key made of the
 * source's cache key, the pixel size, the grey flag and the key mode, so a second request for the
 * same form is a cache lookup. Draw hands the picture to TDevicePixels, which asks Rendered for
 * the painter's ratio and places the pixmap on whole device pixels. A null icon or image gives
 * size 0×0, so isNull holds and nothing is rendered or drawn.
 */
#include "ui/controls/ControlPicture.h"

#include "core/drawing/Painting.h"
#include "ui/controls/DeferredIconEngine.h"
#include "ui/controls/DevicePixels.h"

#include <QPainter>
#include <QPixmapCache>

#include <algorithm>

// A null icon makes the size 0×0 whatever was asked, which is what isNull tests.
TControlPicture::TControlPicture(const QIcon &icon, QSize size, TKey key)
    : m_icon(icon),
      m_size(icon.isNull() ? QSize(0, 0) : size),
      m_key(key)
{
}

// For example, a 32×32 image of ratio 2 is 16×16 logical.
TControlPicture::TControlPicture(const QImage &image)
    : m_image(image),
      m_size(image.isNull() ? QSize(0, 0) : image.deviceIndependentSize().toSize())
{
}

TControlPicture TControlPicture::FromResource(const QString &resource, int size)
{
    return TControlPicture(TDeferredIconEngine::Icon(resource), QSize(size, size));
}

QPixmap TControlPicture::Rendered(qreal ratio, bool grey) const
{
    if (isNull())
        return QPixmap();
    // For example, 16×16 at ratio 1.5 gives 24×24; each side is kept at one pixel or more, so a
    // tiny ratio still renders something.
    const QSize pixels(std::max(1, qRound(m_size.width() * ratio)), std::max(1, qRound(m_size.height() * ratio)));
    // The "m" and "i" prefixes keep an image's and an icon's cache keys apart.
    const QString source = m_icon.isNull() ? QStringLiteral("m%1").arg(m_image.cacheKey())
                                           : QStringLiteral("i%1").arg(m_icon.cacheKey());
    const QString key = QStringLiteral("zandivo-picture:%1:%2x%3:%4%5")
                            .arg(source)
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .arg(grey ? QLatin1Char('g') : QLatin1Char('n'))
                            .arg(m_key == TKey::AsIs ? QLatin1Char('a') : QLatin1Char('k'));
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QImage image = RenderImage(pixels);
    if (grey)
        image = GreyImage(image);
    // Ratio 1, so the pixmap's pixels map one to one onto the device pixels of a painter set up by
    // TDevicePixels.
    image.setDevicePixelRatio(1.0);
    pixmap = QPixmap::fromImage(image);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QImage TControlPicture::RenderImage(QSize devicePixels) const
{
    // An image is always keyed: its constructor takes no key mode, so m_key keeps its default.
    if (m_icon.isNull()) {
        // Keyed before scaling, so that the transparent colour does not
        // bleed into the edges of what remains.
        const QImage keyed = WithTopLeftTransparent(m_image);
        if (keyed.size() == devicePixels)
            return keyed;
        return keyed.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // Asked for at ratio 1, a scalable icon answers with exactly these
    // pixels whatever the screen's ratio; a picture of other proportions is
    // centred.
    QImage drawn = m_icon.pixmap(devicePixels, 1.0).toImage();
    QImage canvas(devicePixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    if (!drawn.isNull()) {
        // An icon of fixed pixels answers with its own size; it is fitted.
        if (drawn.size() != devicePixels)
            drawn = drawn.scaled(devicePixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        drawn.setDevicePixelRatio(1.0);
        QPainter painter(&canvas);
        painter.drawImage(QPoint((devicePixels.width() - drawn.width()) / 2, (devicePixels.height() - drawn.height()) / 2),
                          drawn);
    }
    // An icon is keyed only after centring on the transparent canvas, and only when asked to.
    return m_key == TKey::AsIs ? canvas : WithTopLeftTransparent(canvas);
}

void TControlPicture::Draw(QPainter &painter, const QPoint &topLeft, bool grey) const
{
    if (isNull())
        return;
    TDevicePixels device(painter);
    device.Picture(*this, topLeft, grey);
}
