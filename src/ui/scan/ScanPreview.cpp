/*
 * Shows a scan fitted into a fixed picture area inside a drawn two-pixel sunken edge. SetScan
 * builds the picture once, at device pixels, and tags it with the device pixel ratio. paintEvent
 * only draws that picture at the bevel offset and then paints the edge, so the widget is always
 * the picture size plus one bevel on each side.
 */
#include "ui/scan/ScanPreview.h"

#include "core/documents/FitBitmap.h"

#include <QPainter>

TScanPreview::TScanPreview(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ImagePreview"));
    // For example, 340 × 475 plus 2 on each side gives a fixed widget of 344 × 479.
    setFixedSize(PictureSize + QSize(2 * Bevel, 2 * Bevel));
    setAccessibleName(QStringLiteral("Vorschau"));
    SetScan(QImage());
}

void TScanPreview::SetScan(const QImage &scan)
{
    // Fitted at the screen's pixels, so a high-resolution screen shows the
    // scan sharp.
    const qreal ratio = devicePixelRatioF();
    // At ratio 1.5 the picture is 510 × 713 pixels, because toSize rounds 712.5 to the nearest
    // integer.
    const QSize pixels = (QSizeF(PictureSize) * ratio).toSize();
    if (scan.isNull()) {
        m_picture = QImage(pixels, QImage::Format_RGB32);
        m_picture.fill(Qt::white);
    } else {
        m_picture = FittedPicture(scan, pixels);
    }
    // Without the ratio, drawImage would paint the device-sized picture at its pixel size, ratio
    // times too large in logical units.
    m_picture.setDevicePixelRatio(ratio);
    m_hasScan = !scan.isNull();
    setAccessibleDescription(m_hasScan ? QStringLiteral("Gescannte Seite") : QStringLiteral("Noch nichts gescannt"));
    update();
}

void TScanPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPoint(Bevel, Bevel), m_picture);
    // A sunken two-pixel edge: dark above and left, light below and right.
    const QRect r = rect();
    painter.setPen(QColor(0xA0, 0xA0, 0xA0));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(QColor(0x69, 0x69, 0x69));
    painter.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    painter.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    painter.setPen(Qt::white);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.setPen(QColor(0xE3, 0xE3, 0xE3));
    painter.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
    painter.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
}
