/*
 * Paints a caption over a vertical gradient with optional border lines, placed left, centred or
 * right. A caption change also renames the buddy for accessibility. With auto size the width is
 * fixed to the caption's advance plus 8 pixels, while the height stays as it is.
 */
#include "ui/controls/VistaGradLabel.h"

#include "core/drawing/Painting.h"

#include <QFontMetrics>
#include <QPainter>

TVistaGradLabel::TVistaGradLabel(QWidget *parent)
    : QWidget(parent),
      m_caption(QStringLiteral("VistaGradLabel")),
      m_font(QStringLiteral("Verdana"), 9, QFont::Bold),
      m_fontColor(QColor(0xECF1F9)),
      m_startColor(QColor(0x5E92D0)),
      m_endColor(QColor(0x3472BC)),
      m_lineColor(QColor(0x1E406A))
{
    // The gradient covers the whole rect, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(100, 18);
    // A title strip keeps its height when a layout has room to spare.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAccessibleName(m_caption);
}

void TVistaGradLabel::SetCaption(const QString &caption)
{
    m_caption = caption;
    setAccessibleName(caption);
    NameBuddy();
    ApplyAutoSize();
    update();
}

void TVistaGradLabel::SetBuddy(QWidget *buddy)
{
    // As a QPointer the buddy reads as null once it is deleted, and NameBuddy then skips it.
    m_buddy = buddy;
    NameBuddy();
}

void TVistaGradLabel::SetFont(const QFont &font)
{
    m_font = font;
    ApplyAutoSize();
    update();
}

void TVistaGradLabel::SetFontColor(const QColor &color)
{
    m_fontColor = color;
    update();
}

void TVistaGradLabel::SetOrientation(TOrientation orientation)
{
    m_orientation = orientation;
    update();
}

void TVistaGradLabel::SetStartColor(const QColor &color)
{
    m_startColor = color;
    update();
}

void TVistaGradLabel::SetEndColor(const QColor &color)
{
    m_endColor = color;
    update();
}

void TVistaGradLabel::SetLineColor(const QColor &color)
{
    m_lineColor = color;
    update();
}

void TVistaGradLabel::SetLeftLine(bool on)
{
    m_lines.Left = on;
    update();
}

void TVistaGradLabel::SetRightLine(bool on)
{
    m_lines.Right = on;
    update();
}

void TVistaGradLabel::SetTopLine(bool on)
{
    m_lines.Top = on;
    update();
}

void TVistaGradLabel::SetButtomLine(bool on)
{
    m_lines.Bottom = on;
    update();
}

void TVistaGradLabel::SetAutoSize(bool on)
{
    // Leaving auto size returns the horizontal policy to Preferred and keeps the vertical one. The
    // width already reached stays until a layout or a caller changes it.
    if (m_autoSize && !on)
        setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
    m_autoSize = on;
    ApplyAutoSize();
    update();
}

QSize TVistaGradLabel::sizeHint() const
{
    return QSize(m_autoSize ? AutoWidth() : 100, 18);
}

void TVistaGradLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    FillVerticalGradient(painter, rect(), m_startColor, m_endColor);
    m_lines.Draw(painter, size(), m_lineColor);

    painter.setFont(m_font);
    const QFontMetrics metrics(m_font, this);
    const int textWidth = metrics.horizontalAdvance(m_caption);
    // Example: width 100 and text width 60 give x 4 for left, 50-30=20 for centre and 100-60-4=36
    // for right.
    int x = 4;
    if (m_orientation == TOrientation::oCenter)
        x = width() / 2 - textWidth / 2;
    else if (m_orientation == TOrientation::oRight)
        x = width() - textWidth - 4;
    // The text is centred vertically and drawn at its baseline; height 18 and font height 14 give
    // y 2.
    const int y = height() / 2 - metrics.height() / 2;
    painter.setPen(m_fontColor);
    painter.drawText(QPoint(x, y + metrics.ascent()), m_caption);
}

int TVistaGradLabel::AutoWidth() const
{
    // The 8 adds 4 pixels on each side, matching the insets used in painting.
    return QFontMetrics(m_font, this).horizontalAdvance(m_caption) + 8;
}

void TVistaGradLabel::ApplyAutoSize()
{
    if (!m_autoSize)
        return;
    setSizePolicy(QSizePolicy::Fixed, sizePolicy().verticalPolicy());
    resize(AutoWidth(), height());
    // updateGeometry makes a layout read the new sizeHint.
    updateGeometry();
}

void TVistaGradLabel::NameBuddy()
{
    if (m_buddy)
        m_buddy->setAccessibleName(m_caption);
}
