/*
 * Paints the pin board's small pictures into transparent images sized for a given device pixel
 * ratio. Pin heads in two sizes come from one shared routine, next to the folded note corner in a
 * normal and a hover shade and the note cursor. Canvas supplies each image with its ratio set, so
 * the painting code works in logical pixels. PinColor and PinColorName map pins 1 to 4 to a colour
 * and a name. Any other number gives an invalid colour, which PinHead turns into a null image.
 */
#include "ui/notes/NotePictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>
#include <QLinearGradient>

#include <cmath>

namespace {

QImage Canvas(int size, qreal dpr)
{
    // Rounded up so that a fractional ratio still covers the whole logical size; e.g. 19 at 1.25
    // gives 24 device pixels.
    const int device = static_cast<int>(std::ceil(size * dpr));
    QImage image(device, device, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

// A round, shaded pin head with a soft shadow below and to the right.
QImage PinHead(int pin, int size, qreal dpr)
{
    const QColor color = PinColor(pin);
    if (!color.isValid())
        return {};
    QImage image = Canvas(size, dpr);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // For size 16, r is 6.08 and the centre is (7.5, 7.5). The shadow, offset by (1.2, 1.4), still
    // ends inside the image.
    const qreal r = size * 0.38;
    const QPointF centre(size / 2.0 - 0.5, size / 2.0 - 0.5);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(centre + QPointF(1.2, 1.4), r, r);

    // The gradient's centre sits up and to the left of the head's centre, so the face is lightest
    // there and darkens towards the lower right.
    QRadialGradient face(centre - QPointF(r * 0.35, r * 0.4), r * 1.5);
    face.setColorAt(0.0, color.lighter(185));
    face.setColorAt(0.45, color);
    face.setColorAt(1.0, color.darker(170));
    p.setBrush(face);
    p.setPen(QPen(color.darker(200), 0.8));
    p.drawEllipse(centre, r, r);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 190));
    // A small white spot near the gradient's light centre as the highlight.
    p.drawEllipse(centre - QPointF(r * 0.38, r * 0.42), r * 0.28, r * 0.22);
    return image;
}

} // namespace

QColor PinColor(int pin)
{
    switch (pin) {
    case 1: return QColor(0x00, 0x87, 0x48);
    case 2: return QColor(0xC3, 0x6B, 0x00);
    case 3: return QColor(0x00, 0x68, 0xC3);
    case 4: return QColor(0xE1, 0x17, 0x00);
    default: return {};
    }
}

QString PinColorName(int pin)
{
    switch (pin) {
    case 1: return QStringLiteral("grün");
    case 2: return QStringLiteral("orange");
    case 3: return QStringLiteral("blau");
    case 4: return QStringLiteral("rot");
    default: return {};
    }
}

QImage NoteEdgePicture(bool hover, qreal dpr)
{
    constexpr int S = NoteEdgeSize;
    QImage image = Canvas(S, dpr);
    QPainter p(&image);
    // The square starts in the board colour, which TPinItem::Picture later makes transparent. The
    // flap then covers the lower right half.
    p.fillRect(QRectF(0, 0, S, S), QColor::fromRgb(PinBoardColor));
    p.setRenderHint(QPainter::Antialiasing);

    // The flap: the corner folded over along the diagonal from the lower
    // left to the upper right, its back shaded darker towards the fold.
    QPainterPath flap;
    flap.moveTo(0, S - 1);
    flap.lineTo(S - 1, 0);
    flap.lineTo(S - 1, S - 1);
    flap.closeSubpath();
    QLinearGradient shade(QPointF(S / 2.0, S / 2.0), QPointF(S - 1, S - 1));
    shade.setColorAt(0, QColor(0xEF, 0xED, 0xDE));
    shade.setColorAt(1, QColor(0xC9, 0xBF, 0x95));
    p.fillPath(flap, shade);

    const QColor edge = hover ? QColor(0x6C, 0x68, 0x4A) : QColor(0xA3, 0x9A, 0x78);
    // Without antialiasing the one-pixel border lines fall on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(0xC8, 0xC4, 0xB4));
    // The outer lines at S - 1 are a fixed light shade; the inner lines at S - 2 take the
    // hover-dependent edge colour.
    p.drawLine(S - 1, 1, S - 1, S - 1);
    p.drawLine(1, S - 1, S - 1, S - 1);
    p.setPen(edge);
    p.drawLine(S - 2, 1, S - 2, S - 2);
    p.drawLine(1, S - 2, S - 2, S - 2);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(edge, 1.0));
    // The fold line along the diagonal, antialiased again, in the same shade as the inner edge.
    p.drawLine(QPointF(0.5, S - 1.5), QPointF(S - 1.5, 0.5));
    return image;
}

QImage NotePinPicture(int pin, qreal dpr)
{
    return PinHead(pin, NotePinSize, dpr);
}

QImage PinBoxPinPicture(int pin, qreal dpr)
{
    return PinHead(pin, PinBoxPinSize, dpr);
}

QCursor NoteCursor(qreal dpr)
{
    QImage image = Canvas(32, dpr);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A closed hand seen from above: four curled fingers over the palm and
    // the thumb folded in at the left.
    QPainterPath hand;
    hand.addRoundedRect(QRectF(8.5, 13.5, 15, 11), 4, 4);
    // Four finger tips of 3.5 pixels each, side by side over the palm; simplified() merges them
    // with the palm and thumb into one outline.
    for (int i = 0; i < 4; ++i)
        hand.addRoundedRect(QRectF(9.5 + i * 3.5, 10.5, 3.5, 6), 1.7, 1.7);
    hand.addRoundedRect(QRectF(6.5, 15.5, 5, 4), 2, 2);
    hand = hand.simplified();
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.setPen(QPen(Qt::black, 0.8));
    // Three lines between the four fingers, at the same 3.5-pixel steps.
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(9.5 + i * 3.5, 11.5), QPointF(9.5 + i * 3.5, 15.5));
    p.end();
    return QCursor(QPixmap::fromImage(image), 15, 17);
}
