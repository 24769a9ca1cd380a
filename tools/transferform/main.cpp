// Draws the blank German SEPA credit-transfer form: pale paper, white boxes
// at the places where the slip writes its fields, and the small captions
// above them. The program carries the result as a JPEG resource.
#include "core/documents/JpegCodec.h"
#include "core/output/TransferSlip.h"
#include "core/storage/FileIo.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <exception>

namespace {

// Paper fills the whole image, Ink draws the frame, rules, captions and the EUR sign, and the
// lighter BoxLine outlines only the white boxes.
const QColor Paper(0xFD, 0xF0, 0xE8);
const QColor Ink(0xC8, 0x4E, 0x2C);
const QColor BoxLine(0xE3, 0x86, 0x64);

// Sizes are set in pixels rather than points, so text keeps the same size in the image whatever
// the screen resolution is.
QFont CaptionFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void Box(QPainter &painter, const QRect &box)
{
    painter.setPen(QPen(BoxLine, 2));
    painter.setBrush(Qt::white);
    // The 2-pixel pen is centred on the outline, so insetting by 1 pixel keeps the whole stroke
    // inside the given rectangle.
    painter.drawRect(box.adjusted(1, 1, -1, -1));
}

// A caption that ends just above its box: an optional bold lead-in, then
// the plain rest.
void Caption(QPainter &painter, QPoint at, const QString &lead, const QString &rest = QString())
{
    painter.setPen(Ink);
    QFont bold = CaptionFont(21, true);
    painter.setFont(bold);
    painter.drawText(at, lead);
    // The measured width includes a trailing space, which separates the bold lead-in from the
    // plain text; with an empty lead-in the plain text starts exactly at the given point.
    const int leadWidth = lead.isEmpty() ? 0 : QFontMetrics(bold).horizontalAdvance(lead + QLatin1Char(' '));
    painter.setFont(CaptionFont(21));
    painter.drawText(at + QPoint(leadWidth, 0), rest);
}

// Baseline of the caption over a field's box.
QPoint CaptionAt(TSlipField field, int dx = 0)
{
    const QRect box = SlipFieldPlace(field).Box;
    // This gives the baseline 8 pixels above the box and 2 pixels in from its left edge; for a box
    // at left 100 and top 300 with dx 0, it returns (102, 292).
    return QPoint(box.left() + 2 + dx, box.top() - 8);
}

QImage DrawForm()
{
    // RGB32 has no alpha channel, and a new QImage holds undefined pixels, so the fill below must
    // come before any drawing.
    QImage form(TransferFormSize, QImage::Format_RGB32);
    form.fill(Paper);
    QPainter painter(&form);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    painter.setPen(QPen(Ink, 3));
    painter.setBrush(Qt::NoBrush);
    // The frame is inset 6 pixels at the top and left and 8 at the right and bottom, so its
    // 3-pixel stroke stays on the image.
    painter.drawRect(QRect(QPoint(0, 0), TransferFormSize).adjusted(6, 6, -8, -8));

    painter.setPen(Ink);
    painter.setFont(CaptionFont(40, true));
    painter.drawText(QPoint(24, 56), QStringLiteral("SEPA-Überweisung/Zahlschein"));
    painter.setFont(CaptionFont(20));
    // The note wraps inside a fixed 310 by 90 rectangle; longer text would be clipped there.
    painter.drawText(QRect(1360, 100, 310, 90), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     QStringLiteral("Für Überweisungen in Deutschland, in andere EU-/EWR-Staaten und in die Schweiz "
                                    "in Euro."));

    Caption(painter, CaptionAt(TSlipField::PayerBank), QString(),
            QStringLiteral("Name und Sitz des überweisenden Kreditinstituts"));
    Caption(painter, CaptionAt(TSlipField::PayerBIC), QString(), QStringLiteral("BIC"));
    Caption(painter, CaptionAt(TSlipField::PayeeName), QStringLiteral("Angaben zum Zahlungsempfänger:"),
            QStringLiteral("Name, Vorname/Firma (max. 27 Stellen, bei maschineller Beschriftung max. 35 Stellen)"));
    Caption(painter, CaptionAt(TSlipField::PayeeIBAN), QString(), QStringLiteral("IBAN"));
    Caption(painter, CaptionAt(TSlipField::PayeeBIC), QString(),
            QStringLiteral("BIC des Kreditinstituts/Zahlungsdienstleisters (8 oder 11 Stellen)"));
    Caption(painter, CaptionAt(TSlipField::Amount), QStringLiteral("Betrag:"), QStringLiteral("Euro, Cent"));
    Caption(painter, CaptionAt(TSlipField::Purpose1), QString(),
            QStringLiteral("Kunden-Referenznummer - Verwendungszweck, ggf. Name und Anschrift des Zahlers"));
    Caption(painter, CaptionAt(TSlipField::Purpose2), QString(),
            QStringLiteral("noch Verwendungszweck (insgesamt max. 2 Zeilen à 27 Stellen, bei maschineller "
                           "Beschriftung max. 2 Zeilen à 35 Stellen)"));
    Caption(painter, CaptionAt(TSlipField::PayerHolder), QStringLiteral("Angaben zum Kontoinhaber/Zahler:"),
            QStringLiteral("Name, Vorname/Firma, Ort (max. 27 Stellen, keine Straßen- oder Postfachangaben)"));
    Caption(painter, CaptionAt(TSlipField::PayerIBAN), QString(), QStringLiteral("IBAN"));
    // The date and signature boxes are not slip fields, so their caption baselines repeat the
    // offsets from CaptionAt by hand.
    Caption(painter, QPoint(SlipDateBox.left() + 2, SlipDateBox.top() - 8), QString(), QStringLiteral("Datum"));
    Caption(painter, QPoint(SlipSignatureBox.left() + 2, SlipSignatureBox.top() - 8), QString(),
            QStringLiteral("Unterschrift(en)"));

    // Rules between the paying bank, the transfer and the signature.
    painter.setPen(QPen(Ink, 2));
    // Each rule is placed just below a field box, so the rules move whenever the slip layout
    // moves.
    const int top = SlipFieldPlace(TSlipField::PayerBank).Box.bottom() + 22;
    const int bottom = SlipFieldPlace(TSlipField::PayerIBAN).Box.bottom() + 20;
    painter.drawLine(22, top, TransferFormSize.width() - 24, top);
    painter.drawLine(22, bottom, TransferFormSize.width() - 24, bottom);

    // Each index is cast to TSlipField, so this loop relies on the field values running from 0 to
    // SlipFieldCount - 1.
    for (int i = 0; i < SlipFieldCount; ++i)
        Box(painter, SlipFieldPlace(static_cast<TSlipField>(i)).Box);
    Box(painter, SlipDateBox);
    Box(painter, SlipSignatureBox);

    // The currency stands printed in front of the amount.
    const QRect amount = SlipFieldPlace(TSlipField::Amount).Box;
    painter.setPen(Ink);
    painter.setFont(CaptionFont(40, true));
    // EUR is right-aligned in a 120-pixel area that ends 20 pixels before the amount box, and it
    // is centred on the box's height.
    painter.drawText(QRect(amount.left() - 140, amount.top(), 120, amount.height()), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("EUR"));
    return form;
}

} // namespace

int main(int argc, char *argv[])
{
    // Unless the caller sets a platform, offscreen lets the tool run without a display. The
    // application object is still needed for fonts and painting.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Exit code 2 means a usage error, and 1 means drawing, encoding or writing failed.
    if (argc < 2) {
        QTextStream(stderr) << "zandivo_transferform <picture.jpg | preview.png>\n";
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    // A PNG shows the drawing without the JPEG's losses, for looking at it.
    if (path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
        return DrawForm().save(path, "PNG") ? 0 : 1;
    try {
        // Encoding or writing errors arrive as exceptions and are reported with the path as it was
        // given.
        WriteFileAtomically(path, EncodeJpeg(DrawForm()));
    } catch (const std::exception &failure) {
        QTextStream(stderr) << argv[1] << ": " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
