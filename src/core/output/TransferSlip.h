#pragma once

#include "core/output/GiroCode.h"
#include "core/storage/AccRecord.h"
#include "core/storage/OwnBankRecord.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>

class QImage;
class QPainter;

// The German SEPA credit-transfer slip: ten text fields written onto the
// picture of the blank form, the picture at the top left of a page.

// The fields from the top of the form to the bottom (Edit1 … Edit10).
enum class TSlipField
{
    PayerBank,     // name and seat of the paying bank
    PayerBIC,
    PayeeName,
    PayeeIBAN,
    PayeeBIC,
    Amount,
    Purpose1,
    Purpose2,
    PayerHolder,
    PayerIBAN,
};
inline constexpr int SlipFieldCount = 10;

// The blank form picture and the page it is printed on, in page pixels.
inline constexpr QSize TransferFormSize(1713, 1243);
inline constexpr QSize SlipPageSize(2480, 3350);

// The character height of the texts on the page.
inline constexpr int SlipFontHeight = 48;

// Where a field stands on the form picture: the top-left corner of its text
// and the form's box around it (the text of a 48-pixel font fits inside).
struct TSlipFieldPlace
{
    QPoint PrintAt;
    QRect Box;
};
const TSlipFieldPlace &SlipFieldPlace(TSlipField field);

// Where the form has its date and signature boxes; nothing is written there.
inline constexpr QRect SlipDateBox(95, 1086, 470, 110);
inline constexpr QRect SlipSignatureBox(605, 1086, 1055, 110);

// The GiroCode's place on the page: in the margin right of the form.
inline constexpr QRect SlipGiroCodeRect(1800, 110, 600, 600);

// The texts of the ten fields, as the user sees them.
struct TTransferSlip
{
    std::array<QString, SlipFieldCount> Fields;

    QString &operator[](TSlipField field) { return Fields[static_cast<std::size_t>(field)]; }
    const QString &operator[](TSlipField field) const { return Fields[static_cast<std::size_t>(field)]; }
};

// The amount field's text for a term's stored amount ("1250.00 €"): without
// the currency suffix, decimal comma; "0,00" when nothing is left, and for
// an empty text (no term selected).
QString SlipAmountText(const QString &termAmount);

// The slip as it opens for an invoice: the payee, both purpose lines and the
// amount from the invoice and the selected term's amount text (empty when no
// term is selected); the payer's fields empty.
TTransferSlip FillSlipFromInvoice(const TAccRecord &invoice, const QString &termAmount);

// Puts the account's bank, BIC, holder and IBAN into the four payer fields;
// the other fields stay as they are.
void TakeOwnAccount(TTransferSlip &slip, const TOwnBankRecord &account);

// The payee, amount and purpose fields as the GiroCode's input.
TGiroCodeInput SlipGiroCodeInput(const TTransferSlip &slip);

// Verdana of the page's character height.
QFont SlipFont();

// The share of its natural width a field's text is printed in: 1 when it
// fits its box, less when it is condensed horizontally to fit. A text is
// never cut, since a bank would read another payee or purpose.
qreal SlipTextScale(TSlipField field, const QString &text);

// Below this share a condensed text is hard to read: the window says so
// before printing.
inline constexpr qreal SlipReadableScale = 0.70;

// Draws the whole page in page pixels (SlipPageSize) on the painter: white,
// the form picture unscaled at the top left, each field's text whole at its
// place, condensed to stay inside its box, and the GiroCode of the slip in
// the right margin when the fields make one.
void DrawSlipPage(QPainter &painter, const QImage &form, const TTransferSlip &slip);
