/*
 * Implements a QPushButton whose face paintEvent draws from its state: enabled, m_downed, the
 * mouse held over it, and hover. The mouse handlers keep m_over and m_held current. SetShowFrame,
 * SetRoundEdge and resizeEvent rebuild the widget mask through UpdateShape. SetDefault and
 * SetCancel call WatchWindow, which installs the button as an event filter on its window so that
 * eventFilter can pass Enter and Esc to TakeDialogKey. event() repeats that check on parent
 * changes and shows, and the destructor removes the filter.
 */
#include "ui/controls/TesselButton.h"

#include "core/drawing/Painting.h"
#include "ui/controls/DevicePixels.h"

#include <QBitmap>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>

namespace {

// Five colours of one face state. When not pressed, the upper half runs from C1 to C2 and the
// lower from C3 to C4; when pressed, the upper runs from C3 to C4 and the lower from C2 to C1.
// Focus colours the inner focus frame.
struct TFaceColors
{
    QRgb C1, C2, C3, C4, Focus;
};

// A disabled button never has the focus; its focus colour is never drawn.
constexpr TFaceColors DisabledFace{0xD9D9D9, 0xC1C1C1, 0xC1C1C1, 0xD9D9D9, 0xD9D9D9};
constexpr TFaceColors PressedFace{0xCFE2D8, 0xB6D1C0, 0x9BC1AA, 0xC2DACB, 0x668E74};
constexpr TFaceColors HoverFace{0xE8F0EC, 0xCFE2D8, 0xB6D1C0, 0xDBEAE2, 0x7EA38B};
constexpr TFaceColors NormalFace{0xEBE8DA, 0xDEDAC7, 0xCBC4A5, 0xE6E2D2, 0xA39A78};
constexpr QRgb FrameColor = 0x51715C;
constexpr QRgb DisabledText = 0x808080;
// The corner radius used both for the mask and for the drawn frame.
constexpr int EdgeRadius = 4;

// The text a caption shows: "&x" becomes "x", "&&" becomes "&".
QString WithoutMnemonic(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // An "&" that is the last character is kept; any other "&" is dropped and the next character
    // copied as it is, so "&&x" gives "&x" and "a&b" gives "ab".
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        out += text[i];
    }
    return out;
}

} // namespace

TTesselButton::TTesselButton(QWidget *parent)
    : TTesselButton(QString(), parent)
{
}

TTesselButton::TTesselButton(const QString &caption, QWidget *parent)
    : QPushButton(parent)
{
    // Enter on the focused button clicks it, inside a dialog or not.
    setAutoDefault(true);
    setFocusPolicy(Qt::StrongFocus);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    // Starts at the same 120 by 22 that sizeHint reports.
    resize(120, 22);
    SetCaption(caption);
}

TTesselButton::~TTesselButton()
{
    // The window may outlive the button, so its filter is removed here; the QPointer is null if
    // the window is already gone.
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
}

void TTesselButton::SetCaption(const QString &caption)
{
    setText(caption);
    // Only the first "#" becomes a blank, as only the first splits the painted caption: "Save#all"
    // is read as "Save all", and "&Save" as "Save".
    QString spoken = caption;
    const qsizetype split = spoken.indexOf(u'#');
    if (split >= 0)
        spoken[split] = u' ';
    setAccessibleName(WithoutMnemonic(spoken));
    update();
}

void TTesselButton::SetDowned(bool on)
{
    m_downed = on;
    update();
}

void TTesselButton::SetDefault(bool on)
{
    m_default = on;
    // Lets a QDialog know its default button, and screen readers too.
    setDefault(on);
    // Either flag can start or stop the window filter; WatchWindow decides from both.
    WatchWindow();
    update();
}

void TTesselButton::SetCancel(bool on)
{
    m_cancel = on;
    // Cancel changes only the key routing, so no repaint is needed.
    WatchWindow();
}

void TTesselButton::SetShowFrame(bool on)
{
    m_showFrame = on;
    UpdateShape();
    update();
}

void TTesselButton::SetRoundEdge(bool on)
{
    m_roundEdge = on;
    UpdateShape();
    update();
}

// With round corners the button is shaped like its frame, so the pixels
// outside the corners show what lies behind it and take no clicks.
void TTesselButton::UpdateShape()
{
    // Without both frame and round corners, or with no area, the button is a plain rectangle with
    // no mask.
    if (!(m_showFrame && m_roundEdge) || width() <= 0 || height() <= 0) {
        clearMask();
        return;
    }
    QImage shape(size(), QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    QPainter painter(&shape);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The filled rounded rectangle, one pixel smaller, with the frame drawn over it gives the
    // opaque area; its alpha becomes the mask bitmap.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, -1, -1), EdgeRadius, EdgeRadius);
    DrawRoundFrame(painter, rect(), EdgeRadius, Qt::black);
    painter.end();
    setMask(QBitmap::fromImage(shape.createAlphaMask()));
}

void TTesselButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    // The mask depends on the size, so it is rebuilt after each resize.
    UpdateShape();
}

void TTesselButton::SetPicIdle(const TControlPicture &picture)
{
    m_picIdle = picture;
    update();
}

void TTesselButton::SetPicIdle(const QImage &picture)
{
    SetPicIdle(TControlPicture(picture));
}

bool TTesselButton::TabStop() const
{
    // StrongFocus includes TabFocus while ClickFocus does not, so this test tells the two settings
    // of SetTabStop apart.
    return focusPolicy() & Qt::TabFocus;
}

void TTesselButton::SetTabStop(bool on)
{
    // The repaint matters because the focus frame is only drawn on a tab stop.
    setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
    update();
}

QSize TTesselButton::sizeHint() const
{
    return {120, 22};
}

// Enter and Esc reach the window only when the focused control did not take
// them; the window's filter then hands them to the Default or Cancel button.
void TTesselButton::WatchWindow()
{
    // Only a Default or Cancel button watches a window; a button that is its own window watches
    // nothing.
    QWidget *target = (m_default || m_cancel) ? window() : nullptr;
    if (target == this)
        target = nullptr;
    // An unchanged target leaves the existing filter in place.
    if (target == m_watchedWindow)
        return;
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = target;
    if (target != nullptr)
        target->installEventFilter(this);
}

bool TTesselButton::TakeDialogKey(const QKeyEvent &key)
{
    // Keypad Enter carries KeypadModifier, so it is masked off; any other modifier, as in
    // Ctrl+Enter, leaves the key alone.
    const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier || !isVisible())
        return false;
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    const bool escape = key.key() == Qt::Key_Escape;
    // Enter needs Default and Esc needs Cancel; a button with only Default ignores Esc.
    if (!(enter && m_default) && !(escape && m_cancel))
        return false;
    // A disabled button swallows the key, so that no other button and no
    // dialog default acts on it.
    if (isEnabled()) {
        // Focus moves to the button before the click, as on a mouse press, unless the button takes
        // no focus.
        if (focusPolicy() != Qt::NoFocus)
            setFocus(Qt::OtherFocusReason);
        click();
    }
    return true;
}

bool TTesselButton::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the watched window are tried; every other event goes on to QPushButton.
    if (watched == m_watchedWindow && event->type() == QEvent::KeyPress
        && TakeDialogKey(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QPushButton::eventFilter(watched, event);
}

bool TTesselButton::event(QEvent *event)
{
    // The base class runs first, so window() already gives the new window when WatchWindow asks
    // for it.
    const bool handled = QPushButton::event(event);
    // A new parent, or an ancestor moved into another window, changes the
    // window that carries the Enter and Esc keys.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        WatchWindow();
    return handled;
}

void TTesselButton::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    // m_over selects the hover face in paintEvent and, while held, the pressed face.
    m_over = true;
    update();
    emit MouseEnter();
}

void TTesselButton::leaveEvent(QEvent *event)
{
    QPushButton::leaveEvent(event);
    m_over = false;
    update();
    emit MouseLeave();
}

void TTesselButton::mousePressEvent(QMouseEvent *event)
{
    // m_held is set only for an enabled left press; the pressed face then shows only while the
    // pointer stays over the button, as mouseMoveEvent tracks.
    if (event->button() == Qt::LeftButton && isEnabled()) {
        if (!hasFocus() && focusPolicy() != Qt::NoFocus)
            setFocus(Qt::MouseFocusReason);
        m_held = true;
        update();
    }
    QPushButton::mousePressEvent(event);
}

void TTesselButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Any left release clears the hold, whether or not the pointer is still over the button.
        m_held = false;
        update();
    }
    QPushButton::mouseReleaseEvent(event);
}

void TTesselButton::mouseMoveEvent(QMouseEvent *event)
{
    // While the button is held the mouse is grabbed; the over flag follows
    // the pointer so that the face turns back to normal outside.
    if (m_held) {
        const bool over = rect().contains(event->position().toPoint());
        if (over != m_over) {
            m_over = over;
            update();
        }
    }
    QPushButton::mouseMoveEvent(event);
}

void TTesselButton::paintEvent(QPaintEvent *)
{
    // isDown() covers presses QPushButton tracks itself, such as Space on the focused button.
    const bool pressed = m_downed || (m_held && m_over) || isDown();
    // Disabled wins over every other state, then pressed, then hover.
    const TFaceColors &face = !isEnabled() ? DisabledFace
                              : pressed    ? PressedFace
                              : m_over     ? HoverFace
                                           : NormalFace;
    const int w = width();
    const int h = height();
    // t is the upper half rounded up: a height of 22 gives 11 and 11, a height of 23 gives 12
    // above and 11 below.
    const int t = h - h / 2;

    QPainter painter(this);
    const QRect upper(0, 0, w, t);
    const QRect lower(0, t, w, h - t);
    if (pressed) {
        FillVerticalGradient(painter, upper, QColor(face.C3), QColor(face.C4));
        FillVerticalGradient(painter, lower, QColor(face.C2), QColor(face.C1));
    } else {
        FillVerticalGradient(painter, upper, QColor(face.C1), QColor(face.C2));
        FillVerticalGradient(painter, lower, QColor(face.C3), QColor(face.C4));
    }

    const QString caption = text();
    int pictureWidth = 0;
    if (!m_picIdle.isNull()) {
        pictureWidth = m_picIdle.width();
        // With no caption the picture is centred; otherwise it sits 4 pixels from the left. The
        // disabled state is passed on to its drawing.
        const int x = caption.isEmpty() ? w / 2 - pictureWidth / 2 : 4;
        m_picIdle.Draw(painter, QPoint(x, h / 2 - m_picIdle.height() / 2), !isEnabled());
    }

    if (!caption.isEmpty()) {
        painter.setFont(font());
        painter.setPen(isEnabled() ? QColor(Qt::black) : QColor(DisabledText));
        const QFontMetrics metrics(font());
        const int textHeight = metrics.height();
        // With a picture, the text is centred in the space right of it and a 6 pixel gap: width
        // 120 and a 16 pixel picture give (120 - 22) / 2 + 22 = 71 instead of 60.
        const int centre = pictureWidth > 0 ? (w - pictureWidth - 6) / 2 + pictureWidth + 6 : w / 2;
        // Whether "&" shortcuts are underlined follows the style's hint.
        const int mnemonic =
            style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this) ? Qt::TextShowMnemonic : Qt::TextHideMnemonic;
        const auto drawLine = [&](const QString &line, int top) {
            // The width is measured without the "&" markers so the box fits the shown text, and
            // each line is centred on centre.
            const int lineWidth = metrics.horizontalAdvance(WithoutMnemonic(line));
            const QRect box(centre - lineWidth / 2, top, lineWidth, textHeight);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip | mnemonic, line);
        };
        const qsizetype split = caption.indexOf(u'#');
        if (split < 0) {
            // One line is centred vertically, a pixel high; with "#" the first part ends just
            // above the middle and the second starts just above it.
            drawLine(caption, h / 2 - textHeight / 2 - 1);
        } else {
            drawLine(caption.left(split), h / 2 - textHeight - 1);
            drawLine(caption.mid(split + 1), h / 2 - 1);
        }
    }

    if (!m_showFrame)
        return;
    TDevicePixels device(painter);
    // A radius of 0 gives square corners.
    const int radius = m_roundEdge ? EdgeRadius : 0;
    device.Frame(rect(), QColor(FrameColor), radius);
    // The inner focus frame, in the face's Focus colour, needs focus, the enabled state and a tab
    // stop.
    if (hasFocus() && isEnabled() && TabStop())
        device.Frame(rect().adjusted(1, 1, -1, -1), QColor(face.Focus), radius);
}
