/*
 * A scroll area with permanent scroll bars and a white viewport that scrolls by fixed pixel steps
 * on keys. Only while mouse scroll is switched on does it also scroll by wheel notches. Wheel
 * events on the box itself and on its two scroll bars, the latter caught by eventFilter, all pass
 * through wheelEvent. wheelEvent adds up angle deltas in m_wheelRest and turns whole notches into
 * NotchStep-pixel moves. ActivateMouseScroll and DeactivateMouseScroll switch the mode and both
 * drop any partial notch.
 */
#include "ui/controls/WheelScrollBox.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QWheelEvent>

TWheelScrollBox::TWheelScrollBox(QWidget *parent)
    : QScrollArea(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // StrongFocus lets clicks and Tab both bring the keys to keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);

    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // The viewport fills with Base, set to white above, even where no content covers it.
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    resize(400, 300);

    // The scroll bars are part of the box: the wheel over them scrolls the
    // same 60 pixels a notch.
    verticalScrollBar()->installEventFilter(this);
    horizontalScrollBar()->installEventFilter(this);
}

QSize TWheelScrollBox::sizeHint() const
{
    return {400, 300};
}

void TWheelScrollBox::ActivateMouseScroll()
{
    m_mouseScroll = true;
    // A leftover part of a notch from an earlier session must not add to the next wheel turn.
    m_wheelRest = 0;
}

void TWheelScrollBox::DeactivateMouseScroll()
{
    m_mouseScroll = false;
    m_wheelRest = 0;
}

bool TWheelScrollBox::eventFilter(QObject *watched, QEvent *event)
{
    // While inactive the bars get the wheel through the base filter and scroll in their own way.
    if (m_mouseScroll && event->type() == QEvent::Wheel
        && (watched == verticalScrollBar() || watched == horizontalScrollBar())) {
        wheelEvent(static_cast<QWheelEvent *>(event));
        // The event is consumed only if wheelEvent accepted it. A purely horizontal wheel (y delta
        // 0) is ignored there and so still reaches the bar.
        return event->isAccepted();
    }
    return QScrollArea::eventFilter(watched, event);
}

void TWheelScrollBox::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *vertical = verticalScrollBar();
    QScrollBar *horizontal = horizontalScrollBar();
    // Page keys move by one viewport height. At value 100 with a 280-pixel viewport, PageDown asks
    // for 380, which the bar clamps to its maximum.
    const int page = viewport()->height();
    // The scroll bars clamp every value to their range, so a page beyond
    // the end lands on the end.
    switch (event->key()) {
    case Qt::Key_Up:
        vertical->setValue(vertical->value() - KeyStep);
        break;
    case Qt::Key_Down:
        vertical->setValue(vertical->value() + KeyStep);
        break;
    case Qt::Key_Left:
        horizontal->setValue(horizontal->value() - KeyStep);
        break;
    case Qt::Key_Right:
        horizontal->setValue(horizontal->value() + KeyStep);
        break;
    case Qt::Key_PageUp:
        vertical->setValue(vertical->value() - page);
        break;
    case Qt::Key_PageDown:
        vertical->setValue(vertical->value() + page);
        break;
    case Qt::Key_Home:
        vertical->setValue(vertical->minimum());
        break;
    case Qt::Key_End:
        vertical->setValue(vertical->maximum());
        break;
    // Other keys get the scroll area's own handling and are not accepted here.
    default:
        QScrollArea::keyPressEvent(event);
        return;
    }
    // Accepted, so handled keys do not travel on to the parent widget.
    event->accept();
}

void TWheelScrollBox::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    // Ignored events propagate to the parent, so an inactive box leaves the wheel to the
    // surrounding widgets.
    if (!m_mouseScroll || delta == 0) {
        event->ignore();
        return;
    }
    // Taking the focus sends the following arrow and page keys to this box.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    m_wheelRest += delta;
    // Integer division truncates toward zero, so the rest keeps its sign. With 120 units per step,
    // deltas 50 then 80 give rest 50 with 0 notches, then 130, which makes 1 notch and leaves 10.
    // A delta of −130 gives −1 notch and a rest of −10.
    const int notches = m_wheelRest / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRest -= notches * QWheelEvent::DefaultDeltasPerStep;
    // A positive delta is the wheel turned away from the user: upwards.
    QScrollBar *vertical = verticalScrollBar();
    // One notch up moves the value by −60 pixels; a notch down moves it by +60.
    vertical->setValue(vertical->value() - notches * NotchStep);
    // Accepted even when no whole notch was reached, so fine-grained deltas do not leak to the
    // parent.
    event->accept();
}
