/*
 * Lets the user pick one of four pins from a column of TPinButton children, shown as down on the
 * chosen one. SetItemIndex is the one path for clicks, arrow keys and callers: it updates the
 * buttons and the accessible name, then signals a real change.
 */
#include "ui/notes/TesselPinBox.h"

#include "ui/notes/NotePictures.h"
#include "ui/notes/PinButton.h"

#include <QKeyEvent>
#include <QPainter>

TTesselPinBox::TTesselPinBox(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TesselPinBox1"));
    setFixedSize(25, 88);
    setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i < 4; ++i) {
        auto *button = new TPinButton(i + 1, this);
        button->setObjectName(QStringLiteral("PinButton%1").arg(i + 1));
        // Buttons sit 21 pixels apart, at y 4, 25, 46 and 67, inside the fixed 88-pixel height.
        button->move(4, 4 + i * 21);
        connect(button, &QAbstractButton::clicked, this, [this, button] {
            // A click gives the box the focus, so the arrow keys work right after a mouse choice.
            if (!hasFocus())
                setFocus(Qt::MouseFocusReason);
            SetItemIndex(button->PinID());
        });
        m_buttons[static_cast<size_t>(i)] = button;
    }
    SetItemIndex(1);
}

TPinButton *TTesselPinBox::Button(int pinId) const
{
    return pinId >= 1 && pinId <= 4 ? m_buttons[static_cast<size_t>(pinId - 1)] : nullptr;
}

void TTesselPinBox::SetItemIndex(int index)
{
    const bool changed = index != m_itemIndex;
    m_itemIndex = index;
    for (TPinButton *button : m_buttons)
        button->SetDowned(button->PinID() == index);
    UpdateAccessibleName();
    // Setting the same index again still refreshes the buttons and the name, but sends no signal.
    if (changed)
        emit ItemIndexChanged(index);
}

void TTesselPinBox::SetColor(const QColor &color)
{
    m_color = color;
    update();
}

void TTesselPinBox::UpdateAccessibleName()
{
    const QString color = PinColorName(m_itemIndex);
    setAccessibleName(color.isEmpty() ? QStringLiteral("Nadelfarbe") : QStringLiteral("Nadelfarbe ") + color);
}

void TTesselPinBox::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_color);
}

void TTesselPinBox::keyPressEvent(QKeyEvent *event)
{
    // A pin outside 1 … 4 (from a damaged line) steps as if it were the
    // first or the last.
    if (event->key() == Qt::Key_Up) {
        // Examples: 3 goes to 2, 1 wraps to 4, and an out-of-range 7 also goes to 4.
        SetItemIndex(m_itemIndex <= 1 || m_itemIndex > 4 ? 4 : m_itemIndex - 1);
        return;
    }
    if (event->key() == Qt::Key_Down) {
        SetItemIndex(m_itemIndex >= 4 || m_itemIndex < 1 ? 1 : m_itemIndex + 1);
        return;
    }
    QWidget::keyPressEvent(event);
}
