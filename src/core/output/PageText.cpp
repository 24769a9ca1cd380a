#include "core/output/PageText.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

const QString Tahoma = QStringLiteral("Tahoma");

// Debian's fonts-wine puts its Tahoma outside fontconfig's folders. Only
// the regular face is taken: Wine's bold face has the bold widths but the
// regular strokes, so bold is drawn thicker from the regular face instead.
QString LoadTahoma()
{
    if (QFontDatabase::hasFamily(Tahoma))
        return Tahoma;
    const QString path = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFile::exists(path))
        QFontDatabase::addApplicationFont(path);
    // Without it the name stays, and the font substitution picks the nearest.
    return Tahoma;
}

} // namespace

QString PageFontFamily()
{
    // Loaded when the first page is drawn, not at start-up.
    static const QString family = LoadTahoma();
    return family;
}

QFont PageFont(int height, bool bold)
{
    QFont font(PageFontFamily());
    font.setBold(bold);
    font.setPixelSize(std::max(height, 1));
    // Measured at the wanted size, the cell's share of the em scales it.
    const QFontMetricsF metrics(font);
    const qreal cell = metrics.ascent() + metrics.descent();
    if (cell > 0)
        font.setPixelSize(std::max(1, qRound(height * height / cell)));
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

void WritePageTextCondensed(QPainter &painter, qreal x, qreal y, const QString &text, qreal width)
{
    const qreal natural = QFontMetricsF(painter.font()).horizontalAdvance(text);
    const qreal ascent = QFontMetrics(painter.font()).ascent();
    if (natural <= width || natural <= 0 || width <= 0) {
        painter.drawText(QPointF(x, y + ascent), text);
        return;
    }
    painter.save();
    painter.translate(x, y + ascent);
    painter.scale(width / natural, 1);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}
