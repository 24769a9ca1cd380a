/*
 * Tests the bank transfer slip: how a term's stored amount becomes the slip's amount, which fields
 * an invoice and an own account fill, the geometry of the field boxes on the form, and the printed
 * page as pixels. The slip is a set of text fields indexed by TSlipField; FillSlipFromInvoice
 * fills the payee side and TakeOwnAccount then the payer side. The SlipPage fixture draws a slip
 * over a one-colour form picture, and the tests count dark pixels in the boxes and in the margin
 * where the giro code goes.
 */
#include "core/output/TransferSlip.h"

#include "support/QtPrinters.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// An invoice with every bank and purpose field set, umlauts and an ampersand included.
TAccRecord Invoice()
{
    TAccRecord r = EmptyAccRecord();
    r.AccName.SetText(QStringLiteral("Miete"));
    r.BankHolder.SetText(QStringLiteral("Hausverwaltung Weiß & Partner"));
    r.BankName.SetText(QStringLiteral("Sparkasse"));
    r.BankIBAN.SetText(QStringLiteral("DE02120300000000202051"));
    r.BankBIC.SetText(QStringLiteral("BYLADEM1001"));
    r.BankUse1.SetText(QStringLiteral("Mieternummer 4711"));
    r.BankUse2.SetText(QStringLiteral("Wohnung Gärtnerstraße 12"));
    return r;
}

// An own account whose values all differ from the invoice's, so a field filled from the wrong side
// would show.
TOwnBankRecord Account()
{
    TOwnBankRecord a;
    a.OwnName.SetText(QStringLiteral("Girokonto"));
    a.OwnKind.SetText(QStringLiteral("Girokonto"));
    a.OwnHolder.SetText(QStringLiteral("Jürgen Mustermann, Köln"));
    a.OwnBank.SetText(QStringLiteral("Volksbank Köln"));
    a.OwnCode.SetText(QStringLiteral("37060193"));
    a.OwnNumber.SetText(QStringLiteral("1234567"));
    a.OwnIBAN.SetText(QStringLiteral("DE89370400440532013000"));
    a.OwnBIC.SetText(QStringLiteral("GENODED1PAX"));
    return a;
}

struct TAmountCase
{
    const char16_t *Stored;
    const char16_t *Shown;
    const char *Why;
};

// The currency suffix goes, every full stop becomes a comma and an empty result reads 0,00; the
// digits are neither regrouped nor rounded.
const TAmountCase AmountCases[] = {
    {u"1250.00 €", u"1250,00", "a term's stored amount"},
    {u"", u"0,00", "no term selected"},
    {u" €", u"0,00", "a term whose amount was left empty"},
    {u"12.50", u"12,50", "an amount without its suffix keeps its digits"},
    {u"1.250.00 €", u"1,250,00", "every full stop becomes a comma"},
};

TEST(TransferSlip, AmountFieldFromTheTermsStoredAmount)
{
    for (const TAmountCase &c : AmountCases)
        EXPECT_EQ(SlipAmountText(QString::fromUtf16(c.Stored)), QString::fromUtf16(c.Shown)) << c.Why;
}

TEST(TransferSlip, OpensWithThePayeeFromTheInvoiceAndNoPayer)
{
    // The stored amount passes through SlipAmountText, so "750.00 €" shows as 750,00.
    const TTransferSlip slip = FillSlipFromInvoice(Invoice(), QStringLiteral("750.00 €"));
    EXPECT_EQ(slip[TSlipField::PayeeName], QStringLiteral("Hausverwaltung Weiß & Partner"));
    EXPECT_EQ(slip[TSlipField::PayeeIBAN], QStringLiteral("DE02120300000000202051"));
    EXPECT_EQ(slip[TSlipField::PayeeBIC], QStringLiteral("BYLADEM1001"));
    EXPECT_EQ(slip[TSlipField::Amount], QStringLiteral("750,00"));
    EXPECT_EQ(slip[TSlipField::Purpose1], QStringLiteral("Mieternummer 4711"));
    EXPECT_EQ(slip[TSlipField::Purpose2], QStringLiteral("Wohnung Gärtnerstraße 12"));
    // The invoice carries nothing of the payer, so all four payer fields start empty.
    for (TSlipField payer : {TSlipField::PayerBank, TSlipField::PayerBIC, TSlipField::PayerHolder,
                             TSlipField::PayerIBAN})
        EXPECT_TRUE(slip[payer].isEmpty());
}

TEST(TransferSlip, OwnAccountFillsExactlyThePayerFields)
{
    TTransferSlip slip = FillSlipFromInvoice(Invoice(), QString());
    // Every field first gets one edited value, so the checks below see the payer fields
    // overwritten and the others kept.
    for (QString &field : slip.Fields)
        field = QStringLiteral("geändert");   // the user's edits
    const TTransferSlip before = slip;
    TakeOwnAccount(slip, Account());

    EXPECT_EQ(slip[TSlipField::PayerBank], QStringLiteral("Volksbank Köln"));
    EXPECT_EQ(slip[TSlipField::PayerBIC], QStringLiteral("GENODED1PAX"));
    EXPECT_EQ(slip[TSlipField::PayerHolder], QStringLiteral("Jürgen Mustermann, Köln"));
    EXPECT_EQ(slip[TSlipField::PayerIBAN], QStringLiteral("DE89370400440532013000"));
    for (TSlipField other : {TSlipField::PayeeName, TSlipField::PayeeIBAN, TSlipField::PayeeBIC, TSlipField::Amount,
                             TSlipField::Purpose1, TSlipField::Purpose2})
        EXPECT_EQ(slip[other], before[other]);
}

TEST(TransferSlip, EveryFieldsTextFitsItsBoxAndTheBoxesTheForm)
{
    // The text's cell in the page font: ascent and descent below its top.
    const QFontMetrics metrics(SlipFont());
    const QRect form(QPoint(0, 0), TransferFormSize);
    for (int i = 0; i < SlipFieldCount; ++i) {
        const TSlipFieldPlace &place = SlipFieldPlace(static_cast<TSlipField>(i));
        // The cell is one unit wide: only the line's height from its print point is checked, not
        // the width of any text.
        const QRect cell(place.PrintAt, QSize(1, metrics.ascent() + metrics.descent()));
        EXPECT_TRUE(place.Box.contains(cell)) << "field " << i + 1;
        EXPECT_TRUE(form.contains(place.Box)) << "field " << i + 1;
        // j starts past i, so each pair of boxes is checked once.
        for (int j = i + 1; j < SlipFieldCount; ++j)
            EXPECT_FALSE(place.Box.intersects(SlipFieldPlace(static_cast<TSlipField>(j)).Box)) << i + 1 << "/" << j + 1;
    }
    // The code sits in the margin beside the form, on the page.
    EXPECT_GT(SlipGiroCodeRect.left(), form.right());
    EXPECT_TRUE(QRect(QPoint(0, 0), SlipPageSize).contains(SlipGiroCodeRect));
}

class SlipPage : public ::testing::Test
{
protected:
    // The page as it is printed, over a plain form picture of one colour.
    QImage Page(const TTransferSlip &slip)
    {
        QImage form(TransferFormSize, QImage::Format_RGB32);
        form.fill(FormColour);
        QImage page(SlipPageSize, QImage::Format_RGB32);
        page.fill(Qt::red);   // whatever the drawing leaves shows
        QPainter painter(&page);
        // The page starts red, so anything DrawSlipPage leaves unpainted stays red and fails the
        // white checks.
        DrawSlipPage(painter, form, slip);
        return page;
    }

    // A qGray below 100 counts as ink; the form colour's grey is far above that, so only drawn
    // text and code count.
    static bool IsDark(QRgb pixel) { return qGray(pixel) < 100; }

    const QColor FormColour = QColor(0xF0, 0xE0, 0xD0);
};

TEST_F(SlipPage, FormAtTheTopLeftAndTheRestWhite)
{
    const QImage page = Page(TTransferSlip());
    // The form is drawn unscaled at the origin: its corner pixels keep the form colour, and the
    // pixels just past its right and bottom edges are white, not red.
    EXPECT_EQ(page.pixelColor(0, 0), FormColour);
    EXPECT_EQ(page.pixelColor(TransferFormSize.width() - 1, TransferFormSize.height() - 1), FormColour);
    EXPECT_EQ(page.pixelColor(TransferFormSize.width(), 10), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(10, TransferFormSize.height()), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(SlipPageSize.width() - 1, SlipPageSize.height() - 1), QColor(Qt::white));
    // Without payee, IBAN or amount there is no code in the margin.
    int dark = 0;
    // Every fourth pixel in both directions is sampled.
    for (int y = SlipGiroCodeRect.top(); y <= SlipGiroCodeRect.bottom(); y += 4)
        for (int x = SlipGiroCodeRect.left(); x <= SlipGiroCodeRect.right(); x += 4)
            dark += IsDark(page.pixel(x, y));
    EXPECT_EQ(dark, 0);
}

TEST_F(SlipPage, TextsStandInTheirBoxesAndALongOneEndsAtItsBox)
{
    TTransferSlip slip = FillSlipFromInvoice(Invoice(), QStringLiteral("750.00 €"));
    // The other payer fields stay empty, as FillSlipFromInvoice leaves them.
    slip[TSlipField::PayerBank] = QString(200, QLatin1Char('W'));   // far wider than its box
    const QImage page = Page(slip);

    const auto inkIn = [&](const QRect &area) {
        int dark = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                dark += IsDark(page.pixel(x, y));
        return dark;
    };
    for (TSlipField field : {TSlipField::PayerBank, TSlipField::PayeeName, TSlipField::PayeeIBAN,
                             TSlipField::PayeeBIC, TSlipField::Amount, TSlipField::Purpose1, TSlipField::Purpose2})
        EXPECT_GT(inkIn(SlipFieldPlace(field).Box), 0) << static_cast<int>(field);
    // The long bank name stops at its box: the BIC box beside it and the gap
    // between them stay clean.
    const QRect bank = SlipFieldPlace(TSlipField::PayerBank).Box;
    const QRect bic = SlipFieldPlace(TSlipField::PayerBIC).Box;
    // The area runs from just right of the bank box to the BIC box's right edge on the bank box's
    // rows; the BIC is empty, so any ink there is overflow from the bank name.
    EXPECT_EQ(inkIn(QRect(QPoint(bank.right() + 1, bank.top()), QPoint(bic.right(), bank.bottom()))), 0);
    // The empty payer fields stay empty.
    EXPECT_EQ(inkIn(SlipFieldPlace(TSlipField::PayerIBAN).Box), 0);
}

TEST_F(SlipPage, GiroCodeInTheMarginWhenThePayeeFieldsMakeOne)
{
    const QImage page = Page(FillSlipFromInvoice(Invoice(), QStringLiteral("750.00 €")));
    int dark = 0;
    // Every second pixel in both directions, so samples counts exactly the grid points visited.
    for (int y = SlipGiroCodeRect.top(); y <= SlipGiroCodeRect.bottom(); y += 2)
        for (int x = SlipGiroCodeRect.left(); x <= SlipGiroCodeRect.right(); x += 2)
            dark += IsDark(page.pixel(x, y));
    const int samples = (SlipGiroCodeRect.width() / 2) * (SlipGiroCodeRect.height() / 2);
    // A QR code is dark in roughly half its modules, less its quiet zone.
    EXPECT_GT(dark, samples / 4);
    EXPECT_LT(dark, samples * 3 / 4);
}

} // namespace
