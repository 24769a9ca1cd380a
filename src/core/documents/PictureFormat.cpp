/*
 * Converts any picture to the opaque RGB32 form, painting transparent pictures over white.
 */
#include "core/documents/PictureFormat.h"

#include <QPainter>

#include <new>

QImage ToDocuPixels(const QImage &picture)
{
    if (picture.isNull() || picture.format() == QImage::Format_RGB32)
        return picture;
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);

    QImage opaque(picture.size(), QImage::Format_RGB32);
    // A null image here means the pixel buffer could not be allocated, which is reported as
    // bad_alloc.
    if (opaque.isNull())
        throw std::bad_alloc();
    // Keeps the resolution so the physical size stays the same.
    opaque.setDotsPerMeterX(picture.dotsPerMeterX());
    opaque.setDotsPerMeterY(picture.dotsPerMeterY());
    opaque.fill(Qt::white);
    QPainter painter(&opaque);
    painter.drawImage(0, 0, picture);
    return opaque;
}
