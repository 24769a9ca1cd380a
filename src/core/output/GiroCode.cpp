#include "core/output/GiroCode.h"

#include "core/terms/Bic.h"
#include "core/terms/Iban.h"

#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QRegularExpression>

#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int QuietZone = 4;
// Digits before the decimal mark beyond which an amount is surely too big;
// keeps the conversion far from overflow.
constexpr int MaxEuroDigits = 12;

struct TQrFree
{
    void operator()(QRcode *code) const { QRcode_free(code); }
};

// A line break or other control character in a field would start a new
// line of the payload and shift every field after it.
QString WithoutControls(const QString &text)
{
    QString clean = text;
    for (QChar &ch : clean) {
        const QChar::Category category = ch.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            ch = QLatin1Char(' ');
    }
    return clean.trimmed();
}

// Blanks of any kind do not count in an IBAN or BIC.
QString Compact(const QString &text)
{
    QString compact;
    for (const QChar ch : text)
        if (!ch.isSpace())
            compact += ch.toUpper();
    return compact;
}

// Characters as a reader counts them: a letter outside the basic plane is
// one character, not two UTF-16 units.
qsizetype CharacterCount(const QString &text)
{
    return text.toUcs4().size();
}

// No amount leaves the field empty: the banking app then asks for it.
QString AmountField(qint64 cents)
{
    if (cents == 0)
        return QString();
    return QStringLiteral("EUR%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

TGiroCode Refused(const QString &note)
{
    return {QByteArray(), QStringLiteral("Kein GiroCode: ") + note};
}

} // namespace

std::optional<qint64> ParseAmountCents(const QString &text)
{
    QString t;
    for (const QChar ch : text)
        if (!ch.isSpace())
            t += ch;
    if (t.endsWith(QStringLiteral("€")))
        t.chop(1);
    else if (t.endsWith(QStringLiteral("EUR"), Qt::CaseInsensitive))
        t.chop(3);

    // 1.250,00 or 1250,00 or 1250 or 1250.5; a full stop before three
    // digits groups thousands, before one or two it is a decimal mark.
    static const QRegularExpression grouped(QStringLiteral("^([0-9]{1,3}(?:\\.[0-9]{3})+)(?:,([0-9]{1,2}))?$"));
    static const QRegularExpression commaMark(QStringLiteral("^([0-9]+)(?:,([0-9]{1,2}))?$"));
    static const QRegularExpression pointMark(QStringLiteral("^([0-9]+)\\.([0-9]{1,2})$"));
    QRegularExpressionMatch match;
    for (const QRegularExpression *form : {&grouped, &commaMark, &pointMark}) {
        match = form->match(t);
        if (match.hasMatch())
            break;
    }
    if (!match.hasMatch())
        return std::nullopt;

    QString euros = match.captured(1);
    euros.remove(QLatin1Char('.'));
    while (euros.size() > 1 && euros.startsWith(QLatin1Char('0')))
        euros.remove(0, 1);
    if (euros.size() > MaxEuroDigits)
        return GiroCodeMaxCents + 1;
    QString cents = match.captured(2);
    while (cents.size() < 2)
        cents += QLatin1Char('0');
    return euros.toLongLong() * 100 + cents.toLongLong();
}

TGiroCode MakeGiroCode(const TGiroCodeInput &input)
{
    const QString name = WithoutControls(input.Name);
    if (name.isEmpty())
        return Refused(QStringLiteral("Bitte den Empfänger eintragen."));
    if (CharacterCount(name) > GiroCodeMaxName)
        return Refused(QStringLiteral("Der Empfänger ist länger als 70 Zeichen. Bitte kürzen."));

    const QString iban = Compact(input.IBAN);
    if (iban.isEmpty())
        return Refused(QStringLiteral("Bitte die IBAN des Empfängers eintragen."));
    if (!IsValidIban(iban))
        return Refused(QStringLiteral("Die IBAN des Empfängers ist ungültig. Bitte prüfen."));
    if (!IsSepaIban(iban))
        return Refused(QStringLiteral("Das Konto des Empfängers (%1) liegt außerhalb des SEPA-Raums; "
                                      "eine SEPA-Überweisung erreicht es nicht.")
                           .arg(iban.left(2)));

    const QString bic = Compact(input.BIC);
    if (!bic.isEmpty() && bic.size() != 8 && bic.size() != 11)
        return Refused(QStringLiteral("Die BIC des Empfängers muss 8 oder 11 Stellen haben."));
    if (!bic.isEmpty() && !IsValidBic(bic))
        return Refused(QStringLiteral("Die BIC des Empfängers ist ungültig: 4 Buchstaben für die Bank, "
                                      "2 für das Land, dann 2 oder 5 Buchstaben oder Ziffern."));

    const QString amountText = WithoutControls(input.Amount);
    const std::optional<qint64> cents = amountText.isEmpty() ? std::optional<qint64>(0) : ParseAmountCents(amountText);
    if (!cents)
        return Refused(QStringLiteral("Der Betrag ist keine Zahl wie 1250,00."));
    if (*cents > GiroCodeMaxCents)
        return Refused(QStringLiteral("Der Betrag ist höher als 999.999.999,99 Euro."));

    const QString use1 = WithoutControls(input.Purpose1);
    const QString use2 = WithoutControls(input.Purpose2);
    const QString purpose = use1.isEmpty() || use2.isEmpty() ? use1 + use2 : use1 + QLatin1Char(' ') + use2;
    if (CharacterCount(purpose) > GiroCodeMaxPurpose)
        return Refused(QStringLiteral("Der Verwendungszweck ist länger als 140 Zeichen. Bitte kürzen."));

    // Service tag, version, UTF-8, credit transfer, BIC, name, IBAN, amount,
    // purpose code, structured reference, unstructured text; empty fields at
    // the end are left off.
    QStringList lines = {QStringLiteral("BCD"), QStringLiteral("002"), QStringLiteral("1"), QStringLiteral("SCT"),
                         bic, name, iban, AmountField(*cents), QString(), QString(), purpose};
    while (lines.last().isEmpty())
        lines.removeLast();
    TGiroCode code{lines.join(QLatin1Char('\n')).toUtf8(), QString()};
    if (code.Payload.size() > GiroCodeMaxBytes)
        return Refused(QStringLiteral("Empfänger und Verwendungszweck sind zusammen zu lang. Bitte kürzen."));
    return code;
}

QImage GiroCodeModules(const QByteArray &payload)
{
    if (payload.isEmpty())
        return QImage();
    const std::unique_ptr<QRcode, TQrFree> code(
        QRcode_encodeData(static_cast<int>(payload.size()), reinterpret_cast<const unsigned char *>(payload.constData()),
                          0, QR_ECLEVEL_M));
    if (!code)
        return QImage();
    const int width = code->width;
    QImage modules(width + 2 * QuietZone, width + 2 * QuietZone, QImage::Format_Grayscale8);
    modules.fill(255);
    for (int y = 0; y < width; ++y) {
        uchar *line = modules.scanLine(y + QuietZone);
        for (int x = 0; x < width; ++x)
            if (code->data[y * width + x] & 1)
                line[x + QuietZone] = 0;
    }
    return modules;
}

void DrawGiroCode(QPainter &painter, const QRectF &target, const QImage &modules)
{
    if (modules.isNull() || target.isEmpty())
        return;
    const double side = std::min(target.width(), target.height());
    const QRectF square(target.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    const double step = side / modules.width();

    // One path of the dark runs of each row: adjacent modules meet without
    // seams, and a PDF holds a few hundred rectangles, not a picture.
    QPainterPath dark;
    dark.setFillRule(Qt::WindingFill);
    const QImage grey = modules.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar *line = grey.constScanLine(y);
        for (int x = 0; x < grey.width();) {
            if (line[x] >= 128) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < grey.width() && line[x] < 128)
                ++x;
            dark.addRect(QRectF(square.left() + start * step, square.top() + y * step, (x - start) * step, step));
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(square, Qt::white);
    painter.fillPath(dark, Qt::black);
    painter.restore();
}
