#pragma once

#include <QFont>
#include <QString>

class QPainter;

// Writing on the print pages. A text written at (x, y) has the top of its
// character cell at y, as every position on the pages is given.

// The family page texts are written in: Tahoma, loaded from Wine's fonts on
// first use where the system has none of its own, since the page layout was
// measured with its widths; otherwise the substitute the system gives.
QString PageFontFamily();

// The page font whose character cell (ascent + descent) is the given
// height in page units, as the page layout measures its lines.
QFont PageFont(int height, bool bold = false);

// Width of the text in the font, in page units.
int PageTextWidth(const QFont &font, const QString &text);

// The text's cell with its top-left corner at (x, y), in the painter's font
// and pen.
void WritePageText(QPainter &painter, int x, int y, const QString &text);

// The text ending at x = right.
void WritePageTextRightAligned(QPainter &painter, int right, int y, const QString &text);

// The text centred on a page of the given width: it starts at
// pageWidth / 2 − text width / 2, both halves rounded down.
void WritePageTextCentred(QPainter &painter, int pageWidth, int y, const QString &text);

// The text from (x, y), condensed horizontally to the given width where it
// is wider; never cut. Positions may lie between units.
void WritePageTextCondensed(QPainter &painter, qreal x, qreal y, const QString &text, qreal width);
