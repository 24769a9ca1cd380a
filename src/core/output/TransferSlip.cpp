#include "core/output/TransferSlip.h"

#include "core/output/PageText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace {

// A box reaches from 8 pixels above the text's top to 62 pixels below it:
// the character cell of a 48-pixel font with room to spare, and 30 pixels
// for the caption between two boxes.
constexpr QRect BoxFor(int left, QPoint printAt, int right)
{
    return QRect(left, printAt.y() - 8, right - left, 70);
}

// Room kept between a text's end and its box's right edge.
constexpr int BoxInset = 8;

constexpr QPoint At(int x, int y)
{
    return QPoint(x, y);
}

const TSlipFieldPlace Places[SlipFieldCount] = {
    {At(30, 110), BoxFor(22, At(30, 110), 820)},       // payer's bank
    {At(850, 110), BoxFor(840, At(850, 110), 1330)},   // payer's bank: BIC
    {At(105, 260), BoxFor(95, At(105, 260), 1660)},    // payee
    {At(105, 360), BoxFor(95, At(105, 360), 1660)},    // payee's IBAN
    {At(105, 460), BoxFor(95, At(105, 460), 720)},     // payee's BIC
    {At(990, 560), BoxFor(975, At(990, 560), 1660)},   // amount
    {At(105, 660), BoxFor(95, At(105, 660), 1660)},    // purpose
    {At(105, 760), BoxFor(95, At(105, 760), 1660)},    // purpose, second line
    {At(105, 860), BoxFor(95, At(105, 860), 1660)},    // payer
    {At(105, 960), BoxFor(95, At(105, 960), 1380)},    // payer's IBAN
};

// The width a field's text may take: from where it starts to its box's
// right edge, less the inset.
int RoomFor(const TSlipFieldPlace &place)
{
    return place.Box.x() + place.Box.width() - BoxInset - place.PrintAt.x();
}

} // namespace

const TSlipFieldPlace &SlipFieldPlace(TSlipField field)
{
    return Places[static_cast<std::size_t>(field)];
}

QString SlipAmountText(const QString &termAmount)
{
    // The stored amount ends in " €"; a text from elsewhere may lack it,
    // and its last digits must not go with it.
    QString amount = termAmount.trimmed();
    if (amount.endsWith(QStringLiteral("€")))
        amount.chop(1);
    amount = amount.trimmed();
    amount.replace(QLatin1Char('.'), QLatin1Char(','));
    return amount.isEmpty() ? QStringLiteral("0,00") : amount;
}

TTransferSlip FillSlipFromInvoice(const TAccRecord &invoice, const QString &termAmount)
{
    TTransferSlip slip;
    slip[TSlipField::PayeeName] = invoice.BankHolder.Text();
    slip[TSlipField::PayeeIBAN] = invoice.BankIBAN.Text();
    slip[TSlipField::PayeeBIC] = invoice.BankBIC.Text();
    slip[TSlipField::Amount] = SlipAmountText(termAmount);
    slip[TSlipField::Purpose1] = invoice.BankUse1.Text();
    slip[TSlipField::Purpose2] = invoice.BankUse2.Text();
    return slip;
}

void TakeOwnAccount(TTransferSlip &slip, const TOwnBankRecord &account)
{
    slip[TSlipField::PayerBank] = account.OwnBank.Text();
    slip[TSlipField::PayerBIC] = account.OwnBIC.Text();
    slip[TSlipField::PayerHolder] = account.OwnHolder.Text();
    slip[TSlipField::PayerIBAN] = account.OwnIBAN.Text();
}

TGiroCodeInput SlipGiroCodeInput(const TTransferSlip &slip)
{
    return {slip[TSlipField::PayeeName], slip[TSlipField::PayeeIBAN], slip[TSlipField::PayeeBIC],
            slip[TSlipField::Amount],    slip[TSlipField::Purpose1],  slip[TSlipField::Purpose2]};
}

QFont SlipFont()
{
    QFont font(QStringLiteral("Verdana"));
    // The character height, without the internal leading, is the em size.
    font.setPixelSize(SlipFontHeight);
    return font;
}

qreal SlipTextScale(TSlipField field, const QString &text)
{
    const qreal natural = QFontMetricsF(SlipFont()).horizontalAdvance(text);
    const int room = RoomFor(SlipFieldPlace(field));
    return natural > room ? room / natural : 1.0;
}

void DrawSlipPage(QPainter &painter, const QImage &form, const TTransferSlip &slip)
{
    painter.save();
    painter.fillRect(QRect(QPoint(0, 0), SlipPageSize), Qt::white);
    // A picture of another size still covers exactly the form's place, so
    // that the texts meet its boxes.
    painter.drawImage(QRect(QPoint(0, 0), TransferFormSize), form);

    painter.setFont(SlipFont());
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::TransparentMode);
    for (int i = 0; i < SlipFieldCount; ++i) {
        const TSlipFieldPlace &place = Places[i];
        // A long text is condensed to end inside its box: cut, it would
        // name another payee or purpose; whole, it would run over its
        // neighbour or into the code beside the form.
        WritePageTextCondensed(painter, place.PrintAt.x(), place.PrintAt.y(), slip.Fields[static_cast<std::size_t>(i)],
                               RoomFor(place));
    }

    const TGiroCode code = MakeGiroCode(SlipGiroCodeInput(slip));
    if (code.IsValid()) {
        DrawGiroCode(painter, SlipGiroCodeRect, GiroCodeModules(code.Payload));
        QFont caption = SlipFont();
        caption.setPixelSize(36);
        painter.setFont(caption);
        painter.drawText(QRect(SlipGiroCodeRect.left(), SlipGiroCodeRect.bottom() + 10, SlipGiroCodeRect.width(), 60),
                         Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("GiroCode"));
    }
    painter.restore();
}
