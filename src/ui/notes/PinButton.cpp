/*
 * Draws one 17-pixel pin button. SetPinID limits the pin and names the button after its colour.
 * paintEvent chooses the face from three states: chosen, or pressed while under the mouse, comes
 * before plain hover. m_hover is kept by the enter and leave events.
 */
#include "ui/notes/PinButton.h"

#include "ui/notes/NotePictures.h"

#include <QPainter>

TPinButton::TPinButton(int pinId, QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(ButtonSize, ButtonSize);
    SetPinID(pinId);
}

void TPinButton::SetPinID(int pinId)
{
    // E.g. 0 or 5 become 1, so PinColorName finds a name for every button.
    m_pinId = pinId >= 1 && pinId <= 4 ? pinId : 1;
    setAccessibleName(QStringLiteral("Nadel ") + PinColorName(m_pinId));
    update();
}

void TPinButton::SetDowned(bool on)
{
    if (m_downed == on)
        return;
    m_downed = on;
    update();
}

void TPinButton::paintEvent(QPaintEvent *)
{
    QColor fill(0xEB, 0xE9, 0xE2);
    QColor outline(0xC3, 0xC1, 0xBB);
    if (m_downed || (isDown() && m_hover)) {
        fill = QColor(0xCE, 0xE3, 0xFF);
        outline = QColor(0x44, 0x6D, 0x8C);
    } else if (m_hover) {
        fill = QColor(0xFF, 0xD6, 0x98);
        outline = QColor(0x6F, 0x9D, 0xD9);
    }
    QPainter p(this);
    p.fillRect(rect(), fill);
    p.setPen(outline);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // Centred by integer halves: 17 / 2 - 15 / 2 = 8 - 7, a 1-pixel margin.
    p.drawImage(QPoint(ButtonSize / 2 - PinBoxPinSize / 2, ButtonSize / 2 - PinBoxPinSize / 2),
                PinBoxPinPicture(m_pinId, devicePixelRatioF()));
}

void TPinButton::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TPinButton::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}
