#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;

// Fitting a picture into an area of W × H pixels, as documents are stored
// and previewed:
//  - a picture smaller than the area in both directions keeps its size;
//  - otherwise a landscape or square picture (w ≥ h) takes the full width W,
//    a portrait picture the full height H, the other side in proportion,
//    rounded to the nearest pixel; a portrait picture may come out wider
//    than W and is then cut equally at both sides;
//  - the result is centred, each offset half the difference by integer
//    division.

// Where the picture lands, relative to the area's top-left corner; may
// reach outside the area. Empty for an empty picture.
QRect FittedRect(QSize picture, QSize area);

// Draws the picture into the area (0, 0, W, H) of the painter, scaled by
// averaging source pixels. Pixels outside the drawn part stay as they are.
void FitBitmap(const QImage &source, QPainter &target, int W, int H);

// A new white W × H picture (QImage::Format_RGB32) with the source fitted
// into it, as an imported document page or the preview of a document.
QImage FittedPicture(const QImage &source, QSize area);
