#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QtGlobal>

// JPEG through libjpeg(-turbo). A failure of the codec throws EPictureError
// with libjpeg's own description; the codec never ends the program and
// leaves nothing allocated behind.

// Every document is stored with this quality.
inline constexpr int DocuJpegQuality = 90;

// The largest picture the decoder takes on, in pixels of the coded picture:
// room for an A4 page scanned at 600 dpi, while a few forged header bytes
// cannot make it reserve gigabytes.
inline constexpr qint64 MaxJpegPixels = 40'000'000;

enum class TJpegScale {
    Full,
    // Half the width and height (rounded up), decoded directly by the
    // scaled DCT: much cheaper than a full decode and a scale.
    Half,
};

// A JFIF, baseline, 4:2:0 JPEG of the picture. Transparent parts, if any,
// are put on white first. Throws EPictureError for an empty picture or a
// picture the codec refuses (a side over 65500 pixels).
QByteArray EncodeJpeg(const QImage &picture, int quality = DocuJpegQuality);

// The decoded picture in QImage::Format_RGB32. Damage in the coded data
// that libjpeg can live with (a cut-off end) decodes as far as it goes and
// leaves the rest grey; anything else throws EPictureError, also a picture
// over maxPixels or with more than a few hundred progressive scans.
QImage DecodeJpeg(QByteArrayView data, TJpegScale scale, qint64 maxPixels = MaxJpegPixels);
