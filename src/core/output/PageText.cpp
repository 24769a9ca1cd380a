#include "core/output/PageText.h"

#include <QFontMetrics>
#include <QPainter>

QFont PageFont(int height, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    // The character height, without the internal leading, is the em size.
    font.setPixelSize(height);
    font.setBold(bold);
    return font;
}

int PageTextWidth(const QFont &font, const QString &text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

void WritePageText(QPainter &painter, int x, int y, const QString &text)
{
    painter.drawText(QPoint(x, y + QFontMetrics(painter.font()).ascent()), text);
}

void WritePageTextRightAligned(QPainter &painter, int right, int y, const QString &text)
{
    WritePageText(painter, right - PageTextWidth(painter.font(), text), y, text);
}

void WritePageTextCentred(QPainter &painter, int pageWidth, int y, const QString &text)
{
    WritePageText(painter, pageWidth / 2 - PageTextWidth(painter.font(), text) / 2, y, text);
}
