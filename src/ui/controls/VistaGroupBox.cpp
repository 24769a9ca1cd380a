/*
 * Paints a framed, captioned container whose frame colour shows whether the box is disabled, holds
 * the keyboard focus or neither. The constructor subscribes to the application-wide focusChanged
 * signal. FocusMoved checks whether the new focus widget lies in the box's subtree, stores the
 * answer in m_focused and repaints, and paintEvent reads it through CurrentFrameColor.
 * mousePressEvent and mouseReleaseEvent share m_pressed, so Clicked fires only for a left press
 * followed by a left release inside the box.
 */
#include "ui/controls/VistaGroupBox.h"

#include "ui/controls/ControlAccessibility.h"
#include "core/drawing/Painting.h"
#include "ui/controls/DevicePixels.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The gap between the widget edge and the frame on every side; the contents margins build on it.
constexpr int FrameInset = 6;
constexpr int FrameRadius = 4;

} // namespace

TVistaGroupBox::TVistaGroupBox(QWidget *parent)
    : QWidget(parent),
      m_font(QStringLiteral("Tahoma"), 8, QFont::Bold),
      m_color(QColor(0xEBE9E2)),
      m_frameColor(QColor(0x4B5E7C)),
      m_focusColor(QColor(0xE27200)),
      m_disableColor(QColor(0x7A889E))
{
    InstallControlAccessibility();
    // paintEvent fills the whole rectangle with m_color first, so Qt need not erase the background
    // beforehand.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // With TabFocus a click gives no focus by itself, which is why mousePressEvent calls setFocus
    // explicitly.
    setFocusPolicy(Qt::TabFocus);
    // Children laid out by a layout stay inside the frame and below the caption.
    setContentsMargins(FrameInset + 4, FrameInset + 10, FrameInset + 4, FrameInset + 4);
    // Matches the 200×200 that sizeHint reports while no layout is set.
    resize(200, 200);
    // The focus may land on any child; the frame shows that it is in here.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                           [this](QWidget *, QWidget *now) { FocusMoved(now); });
}

TVistaGroupBox::~TVistaGroupBox()
{
    disconnect(m_focusWatch);
}

void TVistaGroupBox::SetCaption(const QString &caption)
{
    m_caption = caption;
    setAccessibleName(caption);
    update();
}

void TVistaGroupBox::SetFont(const QFont &font)
{
    m_font = font;
    update();
}

void TVistaGroupBox::SetColor(const QColor &color)
{
    m_color = color;
    update();
}

void TVistaGroupBox::SetFrameColor(const QColor &color)
{
    m_frameColor = color;
    update();
}

void TVistaGroupBox::SetFocusColor(const QColor &color)
{
    m_focusColor = color;
    update();
}

void TVistaGroupBox::SetDisableColor(const QColor &color)
{
    m_disableColor = color;
    update();
}

QSize TVistaGroupBox::sizeHint() const
{
    // With a layout the hint comes from the layout plus the contents margins; without one it is
    // fixed.
    return layout() ? QWidget::sizeHint() : QSize(200, 200);
}

void TVistaGroupBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    const QColor frame = CurrentFrameColor();
    TDevicePixels(painter).Frame(rect().adjusted(FrameInset, FrameInset, -FrameInset, -FrameInset), frame, FrameRadius);

    // A blank or whitespace-only caption leaves the frame closed and draws no text.
    if (m_caption.trimmed().isEmpty())
        return;
    painter.setFont(m_font);
    const QFontMetrics metrics(m_font, this);
    const int textWidth = metrics.horizontalAdvance(m_caption);
    const int textHeight = metrics.height();
    // The frame line is cut open under the caption.
    painter.fillRect(QRect(QPoint(12, 0), QPoint(textWidth + 20 - 1, 10 - 1)), m_color);
    // Centres the text on the frame line at y 6. A font 10 high gives y = 6 − 5 = 1, and height 13
    // gives 0. From height 14 up the top stays at 0.
    const int y = textHeight / 2 < 7 ? 6 - textHeight / 2 : 0;
    painter.setPen(frame);
    // Drawn in the frame colour, so the caption follows the focus and disabled states too.
    painter.drawText(QPoint(16, y + metrics.ascent()), m_caption);
}

void TVistaGroupBox::mousePressEvent(QMouseEvent *event)
{
    // Qt delivers no mouse events to a disabled box, so it never takes the
    // focus that way.
    if (event->button() == Qt::LeftButton) {
        setFocus(Qt::MouseFocusReason);
        update();
        m_pressed = true;
    }
    QWidget::mousePressEvent(event);
}

void TVistaGroupBox::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged out of the box, or a release of another button, produces no click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared on every release, so a stray later release cannot emit Clicked.
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
    if (click)
        emit Clicked();
}

void TVistaGroupBox::changeEvent(QEvent *event)
{
    // The frame colour depends on isEnabled, so the box repaints when that changes.
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

void TVistaGroupBox::FocusMoved(QWidget *now)
{
    // A null widget means the focus has left the application, which counts as outside.
    const bool inside = now && (now == this || isAncestorOf(now));
    // Moving between children inside the box changes nothing, so Focused fires once per entry.
    if (inside == m_focused)
        return;
    m_focused = inside;
    update();
    if (inside)
        emit Focused();
}

QColor TVistaGroupBox::CurrentFrameColor() const
{
    // Disabled takes precedence over focus.
    if (!isEnabled())
        return m_disableColor;
    return m_focused ? m_focusColor : m_frameColor;
}
