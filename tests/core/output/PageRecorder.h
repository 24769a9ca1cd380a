#pragma once

#include "core/output/PrintPages.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>

#include <vector>

// What a page shows, read back from the recorded pages themselves: every
// text with the place the page puts it, and the page as a picture.

struct TPageText
{
    int Page = 0;           // 1 …
    QString Text;
    QPointF TopLeft;        // the top-left corner of the text's cell on the page
    qreal Width = 0;        // advance along the text's direction
    qreal Angle = 0;        // degrees clockwise on the page; 90 runs downwards
    int Height = 0;         // height of the character cell, ascent + descent
    bool Bold = false;
    QColor Colour;

    qreal Left() const { return TopLeft.x(); }
    qreal Top() const { return TopLeft.y(); }
    qreal Right() const { return TopLeft.x() + Width; }
};

// Every text of every page, in drawing order.
std::vector<TPageText> RecordPageTexts(const TPrintPages &pages);

// The texts of one page, or every text equal to text.
std::vector<TPageText> TextsOfPage(const std::vector<TPageText> &texts, int page);
std::vector<TPageText> TextsEqualTo(const std::vector<TPageText> &texts, const QString &text);

// The page drawn one picture pixel per page unit, without smoothing.
QImage RenderPage(const TPrintPages &pages, int number);
