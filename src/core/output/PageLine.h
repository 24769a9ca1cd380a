#pragma once

#include <QString>

#include <vector>

class QPainter;

// One line of texts in columns on a print page, in the painter's font and
// pen, with the top of the character cells at y.
struct TPageColumn
{
    int X = 0;                   // where the text starts, or ends when right-aligned
    bool RightAligned = false;
    QString Text;
};

// The room left between two texts of a line.
inline constexpr int PageColumnGap = 12;

// Writes the columns, given left to right. No two texts overlap and none
// passes lineEnd: a text that would run into its right-hand neighbour is
// condensed horizontally to fit, never cut. A left-aligned text followed by
// a right-aligned one share the room between their two x in proportion to
// their widths.
void WritePageLine(QPainter &painter, int y, const std::vector<TPageColumn> &columns, int lineEnd);
