/*
 * Shows one picture fitted into the control, or a notice in its lowest band when there is no
 * document, and turns double clicks, Enter and menu keys into signals. PreViewDefault stores the
 * source and drops the cached fit. Fitted builds that cache again as a white device-pixel image
 * with the source drawn in, whenever the size or ratio no longer matches. paintEvent and
 * PreViewBitmap both read the cache. resizeEvent clears it, and UpdateDescription keeps the
 * accessible description in step with m_ok.
 */
#include "ui/controls/TesselPreView.h"

#include "core/documents/FitBitmap.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>
#include <new>

namespace {

const QColor NoticeColor(0x8C, 0x85, 0x60);
constexpr int NoticeBand = 40;

// The logical rectangle in device pixels; edges are rounded, not the
// size, so that neighbouring rectangles still meet.
QRect ToDevice(const QRect &logical, qreal ratio)
{
    // Example at ratio 1.5: logical x 0 to 1 gives device edges 0 and 2, and logical x 1 to 2
    // gives 2 and 3. The rectangles meet at pixel 2 without a gap or overlap, even though their
    // widths differ.
    const int left = static_cast<int>(std::lround(logical.left() * ratio));
    const int top = static_cast<int>(std::lround(logical.top() * ratio));
    const int right = static_cast<int>(std::lround((logical.left() + logical.width()) * ratio));
    const int bottom = static_cast<int>(std::lround((logical.top() + logical.height()) * ratio));
    // QRect's right and bottom are inclusive, hence the −1 on each edge.
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

} // namespace

TTesselPreView::TTesselPreView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TesselPreView"));
    resize(285, 395);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills every pixel white before drawing, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Dokument"));
    UpdateDescription();
}

QString TTesselPreView::EmptyText()
{
    return QStringLiteral("Kein Dokument vorhanden");
}

QSize TTesselPreView::sizeHint() const
{
    return {285, 395};
}

void TTesselPreView::SetPreViewOK(bool ok)
{
    // An unchanged state skips the description update and the repaint.
    if (ok == m_ok)
        return;
    m_ok = ok;
    UpdateDescription();
    update();
}

void TTesselPreView::SetPreViewFrame(bool frame)
{
    if (frame == m_frame)
        return;
    m_frame = frame;
    update();
}

void TTesselPreView::PreViewDefault(const QImage &picture, bool ok)
{
    // m_fitted is cleared here because Fitted only compares size and ratio. A new source at the
    // same size would otherwise keep showing the old fit.
    m_ok = ok;
    m_source = ok ? picture : QImage();
    m_fitted = QImage();
    UpdateDescription();
    update();
}

QImage TTesselPreView::PreViewBitmap() const
{
    // Builds the fit on demand, even if the control was never painted.
    return m_ok ? Fitted() : QImage();
}

const QImage &TTesselPreView::Fitted() const
{
    const qreal ratio = devicePixelRatioF();
    // Example: 285 × 395 at ratio 1.25 gives 356.25 and 493.75, rounded to 356 × 494 device
    // pixels.
    const QSize deviceSize(static_cast<int>(std::lround(width() * ratio)),
                           static_cast<int>(std::lround(height() * ratio)));
    // The cache is reused only when both size and ratio match. Changes of the source must clear
    // m_fitted themselves.
    if (!m_fitted.isNull() && m_fitted.size() == deviceSize && m_fitted.devicePixelRatio() == ratio)
        return m_fitted;
    // A control of zero width or height gets a null image, which paintEvent skips.
    if (deviceSize.isEmpty()) {
        m_fitted = QImage();
        return m_fitted;
    }

    QImage picture(deviceSize, QImage::Format_RGB32);
    // QImage signals a failed allocation by a null image; it is turned into bad_alloc rather than
    // painted into.
    if (picture.isNull())
        throw std::bad_alloc();
    picture.fill(Qt::white);
    // Where the picture lands is decided in logical pixels, as the user
    // sees the control; only the drawing uses every device pixel.
    const QRect drawn = ToDevice(FittedRect(m_source.size(), size()), ratio);
    if (!drawn.isEmpty()) {
        // The source is stretched exactly to the chosen rectangle; copying it is skipped when it
        // already has that size.
        const QImage scaled = drawn.size() == m_source.size()
                                  ? m_source
                                  : m_source.scaled(drawn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&picture);
        painter.drawImage(drawn.topLeft(), scaled);
    }
    // With the ratio set, drawing the image at (0, 0) covers exactly the widget's logical size.
    picture.setDevicePixelRatio(ratio);
    m_fitted = picture;
    return m_fitted;
}

void TTesselPreView::UpdateDescription()
{
    setAccessibleDescription(m_ok ? QStringLiteral("Dokument vorhanden") : EmptyText());
}

void TTesselPreView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_ok) {
        const QImage &picture = Fitted();
        if (!picture.isNull())
            painter.drawImage(QPoint(0, 0), picture);
    } else {
        painter.setPen(NoticeColor);
        painter.setFont(font());
        // The notice sits in the bottom NoticeBand pixels, top-aligned within that band.
        const QRect band(0, height() - NoticeBand, width(), NoticeBand);
        painter.drawText(band, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, EmptyText());
    }
    if (m_frame) {
        painter.setPen(NoticeColor);
        painter.setBrush(Qt::NoBrush);
        // Shrinking by one keeps the one-pixel outline on the widget's last row and column instead
        // of beyond them.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (hasFocus()) {
        // A dotted inner line tells a keyboard user where the focus is.
        QPen pen(NoticeColor, 1, Qt::DotLine);
        painter.setPen(pen);
        // Two pixels inside the frame, so both lines stay visible at once.
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void TTesselPreView::resizeEvent(QResizeEvent *event)
{
    // The next paint or PreViewBitmap call fits the picture anew for the new size.
    m_fitted = QImage();
    QWidget::resizeEvent(event);
}

void TTesselPreView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        emit Activated();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void TTesselPreView::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Shift+F10 counts only with Shift alone. The menu is anchored at the control's centre, since
    // no mouse position applies.
    if (key == Qt::Key_Menu || (key == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        emit MenuRequested(mapToGlobal(rect().center()));
        event->accept();
        return;
    }
    // Enter with any modifier goes on to the base class.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        emit Activated();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TTesselPreView::contextMenuEvent(QContextMenuEvent *event)
{
    // A context menu asked for by keyboard or otherwise is placed at the centre; only a mouse
    // request uses the cursor position.
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                                   : mapToGlobal(rect().center());
    emit MenuRequested(at);
    event->accept();
}
