#pragma once

#include <QImage>

// The pixel form every document picture takes in the program: 24-bit colour
// held as QImage::Format_RGB32. Transparent parts are put on white, as on a
// sheet of paper; an opaque picture in that form is returned as it is.
QImage ToDocuPixels(const QImage &picture);
