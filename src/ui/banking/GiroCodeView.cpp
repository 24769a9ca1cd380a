/*
 * Shows a transfer's GiroCode as a square with a caption, or a wrapped note when no code can be
 * made. SetCode turns the payload into a module image once per change and sets the accessible
 * name. paintEvent only draws that cached image, or the note.
 */
#include "ui/banking/GiroCodeView.h"

#include <QPainter>

namespace {

constexpr int CaptionHeight = 18;

} // namespace

TGiroCodeView::TGiroCodeView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("GiroCodeView"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The view starts with an empty payload and a note, so it shows the note until a valid code
    // arrives.
    SetCode(TGiroCode{QByteArray(), QStringLiteral("Kein GiroCode")});
}

void TGiroCodeView::SetCode(const TGiroCode &code)
{
    // An equal code returns early, which avoids encoding it again and repainting.
    if (code.Payload == m_code.Payload && code.Note == m_code.Note)
        return;
    m_code = code;
    // Encoded once per change, not on every paint.
    m_modules = code.IsValid() ? GiroCodeModules(code.Payload) : QImage();
    setAccessibleName(code.IsValid() ? QStringLiteral("GiroCode") : code.Note);
    update();
}

QSize TGiroCodeView::sizeHint() const
{
    return QSize(170, 170 + CaptionHeight);
}

void TGiroCodeView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(0x8C, 0x85, 0x60));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const QRect inner = rect().adjusted(4, 4, -4, -4);
    if (!m_modules.isNull()) {
        // The square fits both the width and the height left above the caption. At 168×188 the
        // inner area is 160×180, so the side is min(160, 162) = 160.
        const int side = std::min(inner.width(), inner.height() - CaptionHeight);
        DrawGiroCode(painter, QRectF(inner.left() + (inner.width() - side) / 2, inner.top(), side, side), m_modules);
        painter.setPen(Qt::black);
        painter.drawText(QRect(inner.left(), inner.top() + side, inner.width(), CaptionHeight), Qt::AlignCenter,
                         QStringLiteral("GiroCode"));
        return;
    }
    painter.setPen(QColor(0x8C, 0x2A, 0x00));
    painter.drawText(inner.adjusted(6, 6, -6, -6), Qt::AlignCenter | Qt::TextWordWrap, m_code.Note);
}
