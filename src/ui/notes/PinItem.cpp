/*
 * Paints and moves one note on the pin board. The caption is a whole note line; Pin and Text split
 * it again on each call. Each change of caption, tag or font goes through LookChanged, which drops
 * the cached picture, renames the note for accessibility and resizes it to its wrapped text.
 * paintEvent draws m_cache, rebuilt by Picture when it is empty or has another pixel ratio, and
 * adds a dotted focus frame. A left press starts a drag that grabs the mouse and is clamped to the
 * parent on release; mouse, key and menu actions go out as signals carrying the note.
 */
#include "ui/notes/PinItem.h"

#include "core/storage/PinBoardFile.h"
#include "ui/notes/NotePictures.h"

#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The text area lies 4 pixels from the left, below the pin row at 24, and ends 6 short of the
// right edge, clear of the 2-pixel shadow.
constexpr int W = TPinItem::ItemWidth;
constexpr int TextLeft = 4;
constexpr int TextTop = 24;
constexpr int TextRight = W - 6;
constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

const QColor TextColor(0x46, 0x51, 0x5E);
const QColor OutlineColor(0xA3, 0x9A, 0x78);
const QColor HoverColor(0x6C, 0x68, 0x4A);
const QColor NumberShadow(0xC8, 0xC4, 0xB4);
const QColor Shadow(0xB8, 0xB7, 0xB0);

// Height of the wrapped text; an empty text keeps one line, so that a note
// without words still has room for a focus frame.
int TextHeight(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    // Measured in a very tall box, so that only the width limits the wrapping.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, TextRight - TextLeft, 1 << 16), TextFlags, text);
    return std::max(bounds.height(), metrics.height());
}

} // namespace

TPinItem::TPinItem(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(NoteCursor(devicePixelRatioF()));
    setAttribute(Qt::WA_Hover, false);
    resize(W, GetPinItemHeight());
}

void TPinItem::SetCaption(const QString &caption)
{
    m_caption = caption;
    LookChanged();
}

void TPinItem::SetTag(int tag)
{
    m_tag = tag;
    LookChanged();
}

int TPinItem::Pin() const
{
    return PinLineNumber(SplitPinLine(m_caption)[PinFieldPin]);
}

QString TPinItem::Text() const
{
    return SplitPinLine(m_caption)[PinFieldText];
}

int TPinItem::GetPinItemHeight() const
{
    // The text top, the text and 8 pixels below it; e.g. 50 pixels of text give a height of 82,
    // and Picture's text rectangle gets exactly those 50.
    return TextTop + TextHeight(font(), Text()) + 8;
}

void TPinItem::LookChanged()
{
    m_cache = QImage();
    const QString text = Text();
    // The tag is zero-based, so the name and the drawn number show it plus one.
    setAccessibleName(QString::number(m_tag + 1) + QStringLiteral(": ") + text);
    const QString color = PinColorName(Pin());
    setAccessibleDescription(color.isEmpty() ? QStringLiteral("Notiz") : QStringLiteral("Notiz, Nadel ") + color);
    resize(W, GetPinItemHeight());
    update();
}

QImage TPinItem::Picture(qreal dpr) const
{
    const int h = GetPinItemHeight();
    QImage image(static_cast<int>(std::ceil(W * dpr)), static_cast<int>(std::ceil(h * dpr)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter p(&image);

    QLinearGradient face(0, 0, 0, h - 2);
    face.setColorAt(0, QColor(0xE8, 0xE4, 0xD1));
    face.setColorAt(1, QColor(0xF1, 0xEE, 0xE0));
    p.fillRect(QRect(0, 0, W - 2, h - 2), face);

    // The shadow starts 4 pixels in from the corners; the gaps show the board.
    p.fillRect(QRect(W - 2, 4, 2, h - 4), Shadow);
    p.fillRect(QRect(4, h - 2, W - 6, 2), Shadow);

    p.setPen(m_enter ? HoverColor : OutlineColor);
    // With a one-pixel pen, drawRect reaches one pixel past the rectangle's width, so the outline
    // ends at W - 3 and h - 3, right beside the shadow.
    p.drawRect(QRect(0, 0, W - 3, h - 3));

    // The corner replaces what lies below it, its board-coloured part included.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), NoteEdgePicture(m_enter, dpr));
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);

    const QImage pin = NotePinPicture(Pin(), dpr);
    if (!pin.isNull())
        p.drawImage(QPoint(W / 2 - NotePinSize / 2, 4), pin);

    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    const QString number = QString::number(m_tag + 1);
    const QFontMetrics boldMetrics(bold);
    const int numberWidth = boldMetrics.horizontalAdvance(number);
    // The number is drawn twice, the shadow copy one pixel right of and below the number itself,
    // close to the right edge.
    p.setPen(NumberShadow);
    p.drawText(QRect(W - numberWidth - 5, 3, numberWidth + 4, boldMetrics.height()), Qt::AlignLeft | Qt::AlignTop,
               number);
    p.setPen(m_enter ? HoverColor : OutlineColor);
    p.drawText(QRect(W - numberWidth - 6, 2, numberWidth + 4, boldMetrics.height()), Qt::AlignLeft | Qt::AlignTop,
               number);

    // A word wider than the note runs on and is cut at the note's edge;
    // "&" is an ordinary character here.
    p.setFont(font());
    p.setPen(m_enter ? Qt::black : TextColor);
    const QRect textRect(TextLeft, TextTop, TextRight - TextLeft, h - 8 - TextTop);
    // The clip keeps the text off the shadow strips at the right and bottom.
    p.setClipRect(QRect(0, 0, W - 2, h - 2));
    p.drawText(textRect, TextFlags | Qt::TextDontClip, Text());
    p.setClipping(false);
    p.end();

    // Every pixel in the board colour lets the board show through.
    const QRgb key = image.pixel(0, 0);
    if (key == PinBoardColor) {
        for (int y = 0; y < image.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (row[x] == key)
                    row[x] = 0;
        }
    }
    return image;
}

void TPinItem::paintEvent(QPaintEvent *)
{
    const qreal dpr = devicePixelRatioF();
    // The ratio check rebuilds the picture when the note is shown on a screen with another pixel
    // ratio.
    if (m_cache.isNull() || m_cache.devicePixelRatio() != dpr)
        m_cache = Picture(dpr);
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_cache);
    if (hasFocus()) {
        QPen pen(TextColor, 1, Qt::DotLine);
        p.setPen(pen);
        // The frame is drawn around the text area, inside the outline.
        p.drawRect(QRect(2, 21, W - 7, height() - 26));
    }
}

void TPinItem::mousePressEvent(QMouseEvent *event)
{
    // Every button brings the note to the front before MouseDown is emitted.
    raise();
    if (event->button() == Qt::LeftButton) {
        // The press point in the note's own coordinates. grabMouse keeps move events coming even
        // when the pointer runs ahead of the note.
        m_down = event->position().toPoint();
        m_dragging = true;
        grabMouse();
    }
    emit MouseDown(this, event->button());
    event->accept();
}

void TPinItem::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    // E.g. a press at (10, 5) and the pointer now at (14, 3) move the note by (4, -2).
    move(pos() + event->position().toPoint() - m_down);
}

void TPinItem::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasDragging = m_dragging && event->button() == Qt::LeftButton;
    if (wasDragging) {
        m_dragging = false;
        releaseMouse();
        // The note is clamped only once the drag ends, so while being dragged it may pass the
        // board's edges.
        Clamp();
    }
    emit MouseUp(this, event->button());
    // Click follows MouseUp, for a left release inside the note's rectangle as it lies after
    // Clamp.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click(this);
}

void TPinItem::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click starts no drag. Only the left
    // button opens the note; a double click of another button is two clicks.
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    raise();
    emit DblClick(this);
}

void TPinItem::Clamp()
{
    const QWidget *board = parentWidget();
    if (board == nullptr)
        return;
    int left = x();
    int top = y();
    if (left < 0)
        left = 0;
    if (top < 0)
        top = 0;
    // The right and bottom limits leave 4 pixels to the board's edge; e.g. a board 600 wide and a
    // note 150 wide allow left up to 446. These limits are checked after the 0 limits, so they win
    // for a note larger than the board.
    if (left > board->width() - width() - 4)
        left = board->width() - width() - 4;
    if (top > board->height() - height() - 4)
        top = board->height() - height() - 4;
    move(left, top);
}

void TPinItem::SetEnter(bool on)
{
    // Hover changes the outline, corner and text colours baked into the picture, so the cache is
    // dropped.
    if (m_enter == on)
        return;
    m_enter = on;
    m_cache = QImage();
    update();
}

void TPinItem::enterEvent(QEnterEvent *event)
{
    SetEnter(true);
    QWidget::enterEvent(event);
}

void TPinItem::leaveEvent(QEvent *event)
{
    SetEnter(false);
    QWidget::leaveEvent(event);
}

void TPinItem::keyPressEvent(QKeyEvent *event)
{
    // The Menu key or Shift+F10 opens the note's menu at the top left of its text area.
    const bool menuKey = event->key() == Qt::Key_Menu
                         || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        raise();
        emit MenuRequested(this, mapToGlobal(QPoint(TextLeft, TextTop)));
        return;
    }
    // Return or Enter with no modifier opens the note, the same as a double click.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        raise();
        emit DblClick(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TPinItem::contextMenuEvent(QContextMenuEvent *event)
{
    // The right press has raised the note already; a keyboard request
    // comes through keyPressEvent.
    if (event->reason() != QContextMenuEvent::Mouse)
        raise();
    emit MenuRequested(this, event->globalPos());
    event->accept();
}

void TPinItem::changeEvent(QEvent *event)
{
    // Both the height and the picture depend on the font.
    if (event->type() == QEvent::FontChange)
        LookChanged();
    QWidget::changeEvent(event);
}

void TPinItem::focusInEvent(QFocusEvent *event)
{
    // The focus frame is drawn in paintEvent, so gaining or losing focus needs a repaint.
    update();
    QWidget::focusInEvent(event);
}

void TPinItem::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
}
