/*
 * Tests the totals page: one line per invoice with its summed amount, a grand total between two
 * grey rules, and the monthly figure. They check the position, size and boldness of the recorded
 * texts and pixels of the rendered page. Totals builds the pages through BuildPrintPages in totals
 * mode; Find looks up a recorded text by its string and ExpectAt checks its top-left corner within
 * one unit.
 */
#include "core/output/PrintContent.h"
#include "core/output/Totals.h"

#include "PageRecorder.h"
#include "PrintFixtures.h"
#include "support/QtPrinters.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using namespace PrintFixture;

// Colours sampled from the rendered page: the rules, and the background just past them.
const QRgb RuleGrey = qRgb(0x80, 0x80, 0x80);
const QRgb White = qRgb(0xFF, 0xFF, 0xFF);

TPrintPages Totals(const TAccTable &table, const TFormatSettings &format = Format())
{
    TPrintContent content;
    content.Mode = TPrintMode::Totals;
    content.Title = QStringLiteral("Haushalt");
    // The overview's choice of invoices does not reach the totals.
    content.Selection.fill(false);
    return BuildPrintPages(table, content, format);
}

const TPageText &Find(const std::vector<TPageText> &texts, const QString &text)
{
    // Returned after recording a failure when the text is missing, so the caller can go on
    // checking with a valid reference.
    static TPageText none;
    for (const TPageText &t : texts) {
        if (t.Text == text)
            return t;
    }
    ADD_FAILURE() << "no text " << text.toStdString();
    return none;
}

void ExpectAt(const TPageText &t, qreal left, qreal top)
{
    EXPECT_NEAR(t.Left(), left, 1) << t.Text.toStdString();
    EXPECT_NEAR(t.Top(), top, 1) << t.Text.toStdString();
}

TEST(Totals, SumsGrandTotalAndMonthlyFigure)
{
    TAccTable table = Empty();
    Invoice(table, QStringLiteral("Miete"), {QStringLiteral("100.00")});
    Invoice(table, QStringLiteral("Strom"), {QStringLiteral("50.00"), QStringLiteral("25.00")});
    // An invoice's terms are summed: Strom is 50 + 25 = 75 and the total 100 + 75 = 175.
    const TPrintPages pages = Totals(table);
    ASSERT_EQ(pages.Count(), 1);
    EXPECT_EQ(pages.Orientation(), TPageOrientation::Portrait);
    const std::vector<TPageText> texts = RecordPageTexts(pages);

    const TPageText &title = Find(texts, QStringLiteral("Haushalt"));
    EXPECT_NEAR(title.Top(), 200, 1);
    EXPECT_NEAR(title.Left() + title.Width / 2, 1200, 1);
    EXPECT_EQ(title.Height, 60);

    // Short names: the money column ends at 450 + 200.
    ExpectAt(Find(texts, QStringLiteral("Miete")), 200, 400);
    ExpectAt(Find(texts, QStringLiteral("Strom")), 200, 450);
    // Amounts are right-aligned to 650, not bold and 42 high; the total row sits 55 below the last
    // invoice row instead of the usual 50.
    for (const auto &[money, top] : {std::pair{QStringLiteral("100,00 €"), 400}, std::pair{QStringLiteral("75,00 €"), 450},
                                     std::pair{QStringLiteral("175,00 €"), 505}}) {
        const TPageText &t = Find(texts, money);
        EXPECT_NEAR(t.Right(), 650, 1) << money.toStdString();
        EXPECT_NEAR(t.Top(), top, 1) << money.toStdString();
        EXPECT_FALSE(t.Bold) << money.toStdString();
        EXPECT_EQ(t.Height, 42);
    }
    const TPageText &label = Find(texts, QStringLiteral("Gesamt:"));
    ExpectAt(label, 200, 505);
    EXPECT_TRUE(label.Bold);
    // 175 / 12 = 14.583…, shown as 14,58 €.
    ExpectAt(Find(texts, QStringLiteral("(Monatliche Ausgaben: 14,58 €)")), 200, 570);

    // Rules above and below the grand total, from x = 200 to b.
    const QImage image = RenderPage(pages, 1);
    // y = 500 lies between the last row and the total, y = 555 below the total; x = 649 is still
    // on the rule, 651 already past its end.
    for (const int y : {500, 555}) {
        EXPECT_EQ(image.pixel(200, y), RuleGrey) << y;
        EXPECT_EQ(image.pixel(649, y), RuleGrey) << y;
        EXPECT_EQ(image.pixel(651, y), White) << y;
    }
}

TEST(Totals, MoneyColumnEndsPastTheWidestName)
{
    TAccTable table = Empty();
    Invoice(table, QStringLiteral("Wasser"), {QStringLiteral("1234.5")});
    Invoice(table, QStringLiteral("Versicherung Hausrat und Glasbruch"), {QStringLiteral("10")});
    const std::vector<TPageText> texts = RecordPageTexts(Totals(table));

    // The money column's right edge moves to 450 plus the widest name's width once that passes
    // 650.
    const qreal b = 450 + Find(texts, QStringLiteral("Versicherung Hausrat und Glasbruch")).Width;
    ASSERT_GT(b, 650);
    EXPECT_NEAR(Find(texts, QStringLiteral("1.234,50 €")).Right(), b, 1);
    EXPECT_NEAR(Find(texts, QStringLiteral("10,00 €")).Right(), b, 1);
    // 1234.50 + 10 = 1244.50, grouped with a full stop.
    EXPECT_NEAR(Find(texts, QStringLiteral("1.244,50 €")).Right(), b, 1);
}

TEST(Totals, InvoiceWithoutAmountIsListedWithZero)
{
    TAccTable table = Empty();
    Invoice(table, QStringLiteral("Hundesteuer"), {});
    Invoice(table, QStringLiteral("Telefon"), {QStringLiteral("abc")});
    const std::vector<TPageText> texts = RecordPageTexts(Totals(table));
    ExpectAt(Find(texts, QStringLiteral("Hundesteuer")), 200, 400);
    ExpectAt(Find(texts, QStringLiteral("Telefon")), 200, 450);
    // Neither an invoice without terms nor one with the unreadable "abc" is dropped; both count as
    // 0, so the total is 0 too.
    EXPECT_EQ(TextsEqualTo(texts, QStringLiteral("0,00 €")).size(), 3u);   // two invoices and the total
    // Called only for the failure it records when the text is missing.
    Find(texts, QStringLiteral("(Monatliche Ausgaben: 0,00 €)"));
}

TEST(Totals, DrawingWithoutAPageMakesOne)
{
    TAccTable table = Empty();
    Invoice(table, QStringLiteral("Miete"), {QStringLiteral("1")});
    TPrintPages pages;
    // The pages have no page started; DrawTotals must add one itself, and Finish completes it
    // before counting.
    DrawTotals(pages, table, QStringLiteral("Haushalt"), Format());
    pages.Finish();
    ASSERT_EQ(pages.Count(), 1);
    // Once in the invoice row and once as the total; the monthly figure is a different string.
    EXPECT_EQ(TextsEqualTo(RecordPageTexts(pages), QStringLiteral("1,00 €")).size(), 2u);
}

TEST(Totals, CurrencyFromTheFormat)
{
    TAccTable table = Empty();
    Invoice(table, QStringLiteral("Miete"), {QStringLiteral("-12")});
    TFormatSettings format = Format();
    format.CurrencyString = QStringLiteral("EUR");
    const std::vector<TPageText> texts = RecordPageTexts(Totals(table, format));
    Find(texts, QStringLiteral("-12,00 EUR"));
    // −12 / 12 = −1, with the format's currency string after the number.
    Find(texts, QStringLiteral("(Monatliche Ausgaben: -1,00 EUR)"));
}

} // namespace
