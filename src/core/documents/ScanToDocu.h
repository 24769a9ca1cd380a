#pragma once

#include <QImage>

// A scanned page as a document: the whole scan stretched over the whole
// 880 × 1220 page, without keeping its proportions (a page scanned a little
// wider or as landscape still fills the sheet), by averaging the source
// pixels. Throws std::bad_alloc when there is no room for the page, and
// EPictureError for an empty scan.
QImage StretchToDocuPage(const QImage &scan);
