/*
 * Makes a QLabel behave as a clickable link. A left click that is released inside the label, or
 * Enter, Return or Space while it has focus, goes through Activate, which emits clicked() and then
 * calls the virtual Open that subclasses fill in. Subclasses open their target through OpenTarget:
 * it hands the url to the replaceable opener and emits OpenFailed when the opener is empty or
 * returns false. Hovering underlines the caption, and while the label has focus the style's focus
 * frame is painted over it.
 */
#include "ui/controls/VekLinkLabel.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

// Delegates to the caption constructor with an empty caption, so both constructors give the same
// look and the same opener.
TVekLinkLabel::TVekLinkLabel(QWidget *parent)
    : TVekLinkLabel(QString(), parent)
{
}

TVekLinkLabel::TVekLinkLabel(const QString &caption, QWidget *parent)
    : QLabel(parent)
    , m_opener([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    // "&" and "<" are shown as they are.
    setTextFormat(Qt::PlainText);
    setText(caption);
    // The text is blue because QLabel paints its text in the palette's WindowText role.
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
    setPalette(pal);
    // Bold, italic and underline are cleared, so the hover underline starts switched off.
    QFont regular = font();
    regular.setBold(false);
    regular.setItalic(false);
    regular.setUnderline(false);
    setFont(regular);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void TVekLinkLabel::SetOpener(TOpener opener)
{
    m_opener = std::move(opener);
}

void TVekLinkLabel::Activate()
{
    emit clicked();
    Open();
}

void TVekLinkLabel::OpenTarget(const QUrl &url)
{
    // An empty opener counts as a failure, just like an opener that returns false.
    if (m_opener && m_opener(url))
        return;
    emit OpenFailed(url);
}

void TVekLinkLabel::SetUnderline(bool on)
{
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}

void TVekLinkLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    SetUnderline(true);
}

void TVekLinkLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    SetUnderline(false);
}

void TVekLinkLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    event->accept();
}

void TVekLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    // A click needs the press to have started on the label and the release to land inside its
    // rect. Pressing, dragging out and releasing elsewhere does nothing, and m_pressed is cleared
    // either way.
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        Activate();
}

void TVekLinkLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Any modifier other than the keypad one (Ctrl+Space, for example) passes the key on to
        // QLabel. A plain keypad Enter carries only KeypadModifier, so it still activates.
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        event->accept();
        Activate();
        return;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void TVekLinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // Keyboard users see where the focus is.
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
