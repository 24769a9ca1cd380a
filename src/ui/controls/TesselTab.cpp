/*
 * Draws one tab of the strip as two vertical gradients, an outline, and an optional symbol and
 * caption, and keeps its own size in step with them. Changing the caption or the symbol, or the
 * font, calls FitWidth, which sizes the tab from GetTabWidth; the strip steps its tabs by that
 * same width. Hover comes from enter and leave events and only changes colours. Being active also
 * makes the caption bold, opens the edge towards the page, shows the strip's focus and is
 * announced to accessibility tools.
 */
#include "ui/controls/TesselTab.h"

#include "core/drawing/Painting.h"
#include "ui/controls/DevicePixels.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

namespace {

// The strip is 24 pixels high and places tabs at top 1 or 4, so a 20-pixel tab reaches its top or
// bottom row.
constexpr int TabHeight = 20;

// The two gradients of a tab: A1 → A2 over one third, B1 → B2 over the rest.
struct TTabColors
{
    QRgb A1;
    QRgb A2;
    QRgb B1;
    QRgb B2;
};

constexpr TTabColors InactiveColors{0xCFE2D8, 0xB6D1C0, 0x9BC1AA, 0xC2DACB};
constexpr TTabColors ActiveColors{0xEBE8DA, 0xDEDAC7, 0xCBC4A5, 0xE6E2D2};
constexpr TTabColors HoverColors{0xE8F0EC, 0xCFE2D8, 0xB6D1C0, 0xDBEAE2};

constexpr QRgb ActiveOutline = 0x8C8560;
constexpr QRgb InactiveOutline = 0x668E74;

} // namespace

TTesselTab::TTesselTab(int index, QWidget *strip)
    : QAbstractButton(strip),
      m_index(index)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    FitWidth();
}

void TTesselTab::SetCaption(const QString &caption)
{
    m_caption = caption;
    setAccessibleName(caption);
    FitWidth();
    update();
}

void TTesselTab::SetActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    update();
    // Only the checked and selected flags are marked as changed; tools read the new values from
    // the tab's accessible state.
    QAccessible::State changed;
    changed.checked = true;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void TTesselTab::SetStyle(TStyle style)
{
    m_style = style;
    update();
}

void TTesselTab::SetSymbol(const TControlPicture &symbol)
{
    m_symbol = symbol;
    FitWidth();
    update();
}

void TTesselTab::SetSymbol(const QImage &symbol)
{
    SetSymbol(TControlPicture(symbol));
}

int TTesselTab::GetTabWidth() const
{
    // The caption is always measured bold, so activating a tab does not change its width. Example:
    // a 40-pixel caption and a 16-pixel symbol give 72; the tab itself is 70 wide.
    return BoldCaptionWidth() + 10 + m_symbol.width() + 6;
}

QSize TTesselTab::sizeHint() const
{
    return QSize(GetTabWidth() - 2, TabHeight);
}

void TTesselTab::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    // Example: h = 20 gives third = 6. An active or hovered tab has A over rows 0–5 and B over
    // 6–19. An inactive tab has B over 0–13 and A, reversed, over 14–19.
    const int third = h / 3;

    // Active takes precedence over hover.
    const TTabColors &colors = m_active ? ActiveColors : (m_hover ? HoverColors : InactiveColors);
    if (m_active || m_hover) {
        FillVerticalGradient(painter, QRect(0, 0, w, third), QColor(colors.A1), QColor(colors.A2));
        FillVerticalGradient(painter, QRect(0, third, w, h - third), QColor(colors.B1), QColor(colors.B2));
    } else {
        FillVerticalGradient(painter, QRect(0, 0, w, h - third), QColor(colors.B1), QColor(colors.B2));
        FillVerticalGradient(painter, QRect(0, h - third, w, third), QColor(colors.A2), QColor(colors.A1));
    }

    {
        // The active tab has no edge towards its page, so that it opens onto it.
        TDevicePixels device(painter);
        const QColor outline(m_active ? ActiveOutline : InactiveOutline);
        device.VLine(0, 0, h - 1, outline, TPixelSide::First);
        device.VLine(w - 1, 0, h - 1, outline, TPixelSide::Last);
        // For an active tab, the edge facing the page is left out: the top one for sBottomToTop,
        // the bottom one for sTopToBottom.
        if (!(m_active && m_style == TStyle::sBottomToTop))
            device.HLine(0, w - 1, 0, outline, TPixelSide::First);
        if (!(m_active && m_style == TStyle::sTopToBottom))
            device.HLine(0, w - 1, h - 1, outline, TPixelSide::Last);
        // Centred vertically. Example: h = 20 and a 16-pixel symbol give y = 2.
        device.Picture(m_symbol, QPoint(4, h / 2 - m_symbol.height() / 2));
    }

    if (!m_caption.isEmpty()) {
        QFont captionFont = font();
        captionFont.setBold(m_active);
        painter.setFont(captionFont);
        const QFontMetrics metrics(captionFont);
        const int x = m_symbol.width() + 8;
        // drawText at a point takes the baseline, so the ascent is added to the centred top.
        const int y = h / 2 - metrics.height() / 2;
        painter.setPen(Qt::black);
        painter.drawText(QPoint(x, y + metrics.ascent()), m_caption);
    }

    // The strip holds the keyboard focus for its tabs; the active tab shows it.
    if (m_active && parentWidget() && parentWidget()->hasFocus()) {
        // Pen width 0 is a cosmetic one-pixel line. The rectangle runs from 2 to w − 3, inside the
        // outline.
        painter.setPen(QPen(QColor(ActiveOutline), 0, Qt::DotLine));
        painter.drawRect(2, 2, w - 5, h - 5);
    }
}

void TTesselTab::enterEvent(QEnterEvent *event)
{
    SetHover(true);
    emit MouseEntered();
    QAbstractButton::enterEvent(event);
}

void TTesselTab::leaveEvent(QEvent *event)
{
    SetHover(false);
    emit MouseLeft();
    QAbstractButton::leaveEvent(event);
}

void TTesselTab::changeEvent(QEvent *event)
{
    // A new font changes the bold caption width, so the tab resizes.
    if (event->type() == QEvent::FontChange)
        FitWidth();
    QAbstractButton::changeEvent(event);
}

int TTesselTab::BoldCaptionWidth() const
{
    QFont bold = font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(m_caption);
}

void TTesselTab::FitWidth()
{
    // Two pixels narrower than the room the strip steps by, leaving a gap between neighbours.
    resize(GetTabWidth() - 2, TabHeight);
}

void TTesselTab::SetHover(bool hover)
{
    m_hover = hover;
    update();
}
