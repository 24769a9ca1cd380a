#pragma once

#include <QFont>
#include <QString>

class QPainter;

// Writing on the print pages. A text written at (x, y) has the top of its
// character cell at y, as every position on the pages is given.

// Tahoma of the given character height in page units.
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
