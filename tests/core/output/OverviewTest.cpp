#include "core/output/Overview.h"
#include "core/output/PrintContent.h"

#include "PageRecorder.h"
#include "PrintFixtures.h"
#include "support/QtPrinters.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace PrintFixture;

// Colour of invoice names and descriptions; RuleGrey and White are the rendered pixels of the
// separating rules and of the blank page.
const QColor Navy(0x00, 0x00, 0x80);
const QRgb RuleGrey = qRgb(0x80, 0x80, 0x80);
const QRgb White = qRgb(0xFF, 0xFF, 0xFF);

// Defaults to every invoice selected; a test passes its own selection to leave invoices out.
TPrintPages Overview(const TAccTable &table, const TPrintSelection &selection = AllInvoicesSelected())
{
    TPrintContent content;
    content.Mode = TPrintMode::Overview;
    content.Title = QStringLiteral("Haushalt");
    content.Selection = selection;
    return BuildPrintPages(table, content, Format());
}

// The one text on the page, found by its content.
::testing::AssertionResult TextAt(const std::vector<TPageText> &texts, int page, const QString &text, qreal left,
                                  qreal top)
{
    // Fails unless exactly one text on that page equals text, so a duplicate fails just as an
    // absence does.
    const auto found = TextsEqualTo(TextsOfPage(texts, page), text);
    if (found.size() != 1)
        return ::testing::AssertionFailure() << '"' << text.toStdString() << "\" found " << found.size()
                                             << " times on page " << page;
    const TPageText &t = found[0];
    // Positions are whole units; the baseline's round trip may move a text by one.
    if (std::abs(t.Left() - left) > 1 || std::abs(t.Top() - top) > 1)
        return ::testing::AssertionFailure() << '"' << text.toStdString() << "\" at (" << t.Left() << ", " << t.Top()
                                             << "), expected (" << left << ", " << top << ")";
    return ::testing::AssertionSuccess();
}

// Expects text exactly once among the given texts and returns it, or a default TPageText when it
// is missing so the checks that follow still run. The reference points to one static copy that the
// next call overwrites, which is why callers that keep the result copy it into a local.
const TPageText &Only(const std::vector<TPageText> &texts, const QString &text)
{
    const auto found = TextsEqualTo(texts, text);
    EXPECT_EQ(found.size(), 1u) << text.toStdString();
    static TPageText copy;
    copy = found.empty() ? TPageText{} : found[0];
    return copy;
}

// True when any text starts with "Seite ", the prefix of the page numbers that only output of two
// or more pages carries.
bool HasPageNumbers(const std::vector<TPageText> &texts)
{
    return std::any_of(texts.begin(), texts.end(), [](const TPageText &t) { return t.Text.startsWith(u"Seite "); });
}

// One invoice of three terms with a description: a single unnumbered page, a bold title 60 high,
// the name at 400 with its description 46 lower, both navy, column heads at 400 + 46 + 60 = 506
// and term lines from 556.
TEST(Overview, OneInvoiceOfThreeTermsLaidOutOnOnePage)
{
    TAccTable table = Empty();
    Invoice(table, QStringLiteral("Miete"), {QStringLiteral("12.50"), QStringLiteral("1.5"), QStringLiteral("100")},
            QStringLiteral("Wohnung Hauptstraße"));
    const TPrintPages pages = Overview(table);
    ASSERT_EQ(pages.Count(), 1);
    const std::vector<TPageText> texts = RecordPageTexts(pages);
    EXPECT_FALSE(HasPageNumbers(texts));

    const TPageText title = Only(texts, QStringLiteral("Haushalt"));
    EXPECT_NEAR(title.Top(), 200, 1);
    // The title's centre, its left edge plus half its width, must lie on x = 1200, the middle of
    // the 2400-wide portrait page.
    EXPECT_NEAR(title.Left() + title.Width / 2, 1200, 1);
    EXPECT_EQ(title.Height, 60);
    EXPECT_TRUE(title.Bold);

    EXPECT_TRUE(TextAt(texts, 1, QStringLiteral("Miete"), 200, 400));
    EXPECT_TRUE(TextAt(texts, 1, QStringLiteral("Wohnung Hauptstraße"), 200, 446));
    EXPECT_EQ(Only(texts, QStringLiteral("Miete")).Colour, Navy);
    EXPECT_TRUE(Only(texts, QStringLiteral("Miete")).Bold);
    EXPECT_EQ(Only(texts, QStringLiteral("Wohnung Hauptstraße")).Colour, Navy);
    EXPECT_FALSE(Only(texts, QStringLiteral("Wohnung Hauptstraße")).Bold);

    // Column heads: bold black, "Betrag" ending where the amounts end.
    EXPECT_TRUE(TextAt(texts, 1, QStringLiteral("Termin"), 200, 506));
    EXPECT_TRUE(TextAt(texts, 1, QStringLiteral("Bemerkung"), 600, 506));
    EXPECT_TRUE(TextAt(texts, 1, QStringLiteral("Erledigungsvermerk"), 1400, 506));
    const TPageText amountHead = Only(texts, QStringLiteral("Betrag"));
    // The head is checked by its right edge, because it is right-aligned on the same x = 550 as
    // the amounts below it.
    EXPECT_NEAR(amountHead.Right(), 550, 1);
    EXPECT_NEAR(amountHead.Top(), 506, 1);
    EXPECT_TRUE(amountHead.Bold);
    EXPECT_EQ(amountHead.Colour, QColor(Qt::black));

    // Terms from 556 on, 46 apart, amounts with a decimal comma.
    const QStringList amounts = {QStringLiteral("12,50 €"), QStringLiteral("1,5 €"), QStringLiteral("100 €")};
    // For t = 0 the date reads "01.01.2027" at y = 556 next to "Rate 1"; t = 2 gives "03.01.2027"
    // at 556 + 92 = 648.
    for (int t = 0; t < 3; ++t) {
        const int top = 556 + 46 * t;
        EXPECT_TRUE(TextAt(texts, 1, QStringLiteral("%1.01.2027").arg(t + 1, 2, 10, QLatin1Char('0')), 200, top));
        EXPECT_TRUE(TextAt(texts, 1, QStringLiteral("Rate %1").arg(t + 1), 600, top));
        // The amount typed as "12.50" is printed as "12,50 €"; Only also proves each amount
        // appears just once.
        const TPageText amount = Only(texts, amounts[t]);
        EXPECT_NEAR(amount.Right(), 550, 1) << t;
        EXPECT_NEAR(amount.Top(), top, 1) << t;
        EXPECT_FALSE(amount.Bold);
        EXPECT_EQ(amount.Colour, QColor(Qt::black));
    }
    // Every term the fixture makes carries the note "bezahlt", so three terms give three copies.
    EXPECT_EQ(TextsEqualTo(texts, QStringLiteral("bezahlt")).size(), 3u);

    // Grey rules two units thick under the description (y = 502) and under
    // the heads (y = 552), from x = 200 to 2300.
    const QImage image = RenderPage(pages, 1);
    // A two-unit rule at y covers rows y − 1 and y, so y − 1 must be grey and y + 1 white; it
    // spans x = 200 to 2299, with white at 198 and 2301 just beyond its ends.
    for (const int y : {502, 552}) {
        EXPECT_EQ(image.pixel(200, y), RuleGrey) << y;
        EXPECT_EQ(image.pixel(2299, y), RuleGrey) << y;
        EXPECT_EQ(image.pixel(1000, y - 1), RuleGrey) << y;
        EXPECT_EQ(image.pixel(1000, y + 1), White) << y;
        EXPECT_EQ(image.pixel(198, y), White) << y;
        EXPECT_EQ(image.pixel(2301, y), White) << y;
    }
}

// Each invoice of 16 terms takes 110 + 736 + 10 = 856, so four end at 400 + 3424 = 3824: past the
// first page, but not far enough to need a third.
TEST(Overview, ExactlyTwoPagesAreNumbered)
{
    // 400 + 4 × (110 + 16 × 46 + 10) passes the first page's foot once.
    TAccTable table = Empty();
    for (int i = 0; i < 4; ++i)
        Invoice(table, QStringLiteral("Rechnung %1").arg(i + 1), Amounts(MaxTerms));
    const TPrintPages pages = Overview(table);
    ASSERT_EQ(pages.Count(), 2);
    const std::vector<TPageText> texts = RecordPageTexts(pages);
    // Each page must carry its own "Seite n von 2" exactly once, at y = 50 and centred on x =
    // 1200.
    for (int page = 1; page <= 2; ++page) {
        const auto number = TextsEqualTo(TextsOfPage(texts, page), QStringLiteral("Seite %1 von 2").arg(page));
        ASSERT_EQ(number.size(), 1u) << page;
        EXPECT_NEAR(number[0].Top(), 50, 1);
        EXPECT_NEAR(number[0].Left() + number[0].Width / 2, 1200, 1);
    }
    // The title heads the first page only.
    EXPECT_EQ(TextsEqualTo(TextsOfPage(texts, 2), QStringLiteral("Haushalt")).size(), 0u);
}

// Twelve blocks of 212 each plus the 46 of the single description bring the thirteenth invoice's
// name to 2990; its column heads follow 60 lower at 3050, leaving no room on page 1 for its terms.
TEST(Overview, HeaderAtTheFootContinuesWithItsTermsOnTheNextPage)
{
    // Twelve invoices of two terms, one with a description, end at
    // 400 + 12 × (110 + 2 × 46 + 10) + 46 = 2990.
    TAccTable table = Empty();
    for (int i = 0; i < 12; ++i)
        Invoice(table, QStringLiteral("Rechnung %1").arg(i + 1), Amounts(2),
                i == 0 ? QStringLiteral("mit Beschreibung") : QString());
    Invoice(table, QStringLiteral("Grundsteuer"), Amounts(3, QStringLiteral("77.00")));
    const TPrintPages pages = Overview(table);
    ASSERT_EQ(pages.Count(), 2);
    const std::vector<TPageText> texts = RecordPageTexts(pages);

    EXPECT_TRUE(TextAt(texts, 1, QStringLiteral("Grundsteuer"), 200, 2990));
    const auto heads = TextsEqualTo(TextsOfPage(texts, 1), QStringLiteral("Erledigungsvermerk"));
    // Thirteen heads on page 1, one per invoice; the last belongs to the invoice whose terms moved
    // on.
    ASSERT_EQ(heads.size(), 13u);
    EXPECT_NEAR(heads.back().Top(), 3050, 1);
    // Its terms stand at the top of page 2, without a repeated header.
    const std::vector<TPageText> second = TextsOfPage(texts, 2);
    // Terms continue from y = 200 on page 2, still 46 apart, so the third stands at 200 + 92 =
    // 292.
    EXPECT_TRUE(TextAt(texts, 2, QStringLiteral("01.01.2027"), 200, 200));
    EXPECT_TRUE(TextAt(texts, 2, QStringLiteral("03.01.2027"), 200, 292));
    EXPECT_EQ(TextsEqualTo(second, QStringLiteral("Grundsteuer")).size(), 0u);
    EXPECT_EQ(TextsEqualTo(second, QStringLiteral("Termin")).size(), 0u);
    // All three "77.00" amounts are printed on page 2 even though the invoice's name is not
    // repeated there.
    EXPECT_EQ(TextsEqualTo(second, QStringLiteral("77,00 €")).size(), 3u);
}

// A deselected invoice takes no space: with the second of three left out, "Telefon" takes the 400
// + 212 = 612 where "Wasser" would stand. With nothing selected one page is still made, holding
// only the title and the footer.
TEST(Overview, SelectionLeavesInvoicesOutAndNoneLeavesTitleAndFooter)
{
    TAccTable table = Empty();
    Invoice(table, QStringLiteral("Strom"), Amounts(2));
    Invoice(table, QStringLiteral("Wasser"), Amounts(2));
    Invoice(table, QStringLiteral("Telefon"), Amounts(2));

    TPrintSelection selection = AllInvoicesSelected();
    selection[1] = false;
    const std::vector<TPageText> some = RecordPageTexts(Overview(table, selection));
    EXPECT_EQ(TextsEqualTo(some, QStringLiteral("Wasser")).size(), 0u);
    EXPECT_TRUE(TextAt(some, 1, QStringLiteral("Strom"), 200, 400));
    // The third invoice moves up into the second's place.
    EXPECT_TRUE(TextAt(some, 1, QStringLiteral("Telefon"), 200, 400 + 110 + 2 * 46 + 10));

    // Every flag is cleared, so no invoice is printed.
    TPrintSelection none;
    none.fill(false);
    const TPrintPages pages = Overview(table, none);
    EXPECT_EQ(pages.Count(), 1);
    QStringList shown;
    for (const TPageText &t : RecordPageTexts(pages))
        shown << t.Text;
    // Sorting makes the comparison independent of the order in which title and footer are drawn;
    // there is no page number because the page is the only one.
    shown.sort();
    EXPECT_EQ(shown, QStringList({QStringLiteral("Haushalt"), PrintFooterText()}));
}

// The Full fixture fills all MaxAccSlots slots with MaxTerms terms each and must take exactly
// MaxPrintPages pages, each numbered "Seite n von 10", with the last invoice on page 10 and all 31
// × 16 = 496 amounts printed.
TEST(Overview, FullFileFillsExactlyTenPages)
{
    // 31 invoices of 16 terms with descriptions end at y = 2612 of page 10.
    const TPrintPages pages = Overview(Full());
    ASSERT_EQ(pages.Count(), MaxPrintPages);
    const std::vector<TPageText> texts = RecordPageTexts(pages);
    for (int page = 1; page <= 10; ++page)
        EXPECT_EQ(TextsEqualTo(TextsOfPage(texts, page), QStringLiteral("Seite %1 von 10").arg(page)).size(), 1u);
    EXPECT_EQ(TextsEqualTo(TextsOfPage(texts, 10), QStringLiteral("Rechnung 31")).size(), 1u);
    EXPECT_EQ(TextsEqualTo(texts, QStringLiteral("12,50 €")).size(), 31u * 16u);
}

// Two pages opened before DrawOverview make the overview start on page 2, so the tenth page is
// reached before the last invoices; NewPrintPage refuses an eleventh page, and the invoices left
// over are expected to be dropped.
TEST(Overview, ElevenPagesWorthStopsAtTheTenth)
{
    // A full file needs ten pages of its own; begun on a second page, it
    // would need an eleventh.
    TPrintPages pages;
    pages.NewPrintPage();
    pages.NewPrintPage();
    DrawOverview(pages, Full(), QStringLiteral("Haushalt"), AllInvoicesSelected());
    // Replay draws nothing until Finish, so the pages are finished before their texts are read
    // back.
    pages.Finish();
    ASSERT_EQ(pages.Count(), MaxPrintPages);
    const std::vector<TPageText> texts = RecordPageTexts(pages);
    EXPECT_EQ(TextsEqualTo(TextsOfPage(texts, 10), QStringLiteral("Seite 10 von 10")).size(), 1u);
    // The last invoices did not fit and are left out without a trace.
    EXPECT_EQ(TextsEqualTo(texts, QStringLiteral("Rechnung 31")).size(), 0u);
    EXPECT_EQ(TextsEqualTo(texts, QStringLiteral("Rechnung 1")).size(), 1u);
    // No term line stands below the page check: drawing stopped there
    // instead of writing on past the tenth page's foot.
    int termsOnLastPage = 0;
    // Term lines are found by their date suffix; each must start no lower than y = 3000, within
    // the one-unit tolerance.
    for (const TPageText &t : TextsOfPage(texts, 10)) {
        if (t.Text.endsWith(u".01.2027")) {
            ++termsOnLastPage;
            EXPECT_LE(t.Top(), 3000 + 1) << t.Text.toStdString();
        }
    }
    // At least one term must stand on page 10, so the check above cannot pass on an empty last
    // page.
    EXPECT_GT(termsOnLastPage, 0);
}

// One term line to lay out: the amount as typed, the texts for the description and remark fields,
// and a label for failure messages.
struct TLineCase
{
    const char *Amount;
    QString Descript;
    QString Remark;
    const char *Why;
};

// The texts of one term line never overlap and none passes the rule's end:
// a text too wide for its column is condensed, never cut.
TEST(Overview, TextsOfALineNeverOverlap)
{
    // Amounts and texts too wide for their columns, singly and all together; each case gets a
    // fresh table.
    const TLineCase cases[] = {
        {"99999.99", QStringLiteral("Rate"), QStringLiteral("bezahlt"), "the widest amount"},
        {"1234567.89", QStringLiteral("Rate"), QStringLiteral("bezahlt"), "an amount wider than its column"},
        {"12.50", QString(60, QLatin1Char('M')), QStringLiteral("bezahlt"), "a remark wider than its column"},
        {"12.50", QStringLiteral("Rate"), QString(30, QLatin1Char('W')), "a completion note past the rule's end"},
        {"88888.88", QString(40, QLatin1Char('W')), QString(30, QLatin1Char('W')), "all at once"},
    };
    for (const TLineCase &c : cases) {
        TAccTable table = Empty();
        // The invoice is made with one term, then term 0 is replaced by the case's own amount,
        // description and remark.
        const int slot = Invoice(table, QStringLiteral("Miete"), {QString::fromLatin1(c.Amount)});
        SetTerm(table[static_cast<std::size_t>(slot)], 0,
                {QStringLiteral("01.01.2027"), QString::fromLatin1(c.Amount), c.Descript, c.Remark, false});
        const std::vector<TPageText> texts = RecordPageTexts(Overview(table));
        const auto dates = TextsEqualTo(texts, QStringLiteral("01.01.2027"));
        ASSERT_EQ(dates.size(), 1u) << c.Why;
        std::vector<TPageText> line;
        for (const TPageText &t : texts) {
            // A line is every text within one unit of the date's top; it must hold exactly four,
            // which the sort below orders by left edge as date, amount, description and remark.
            if (std::abs(t.Top() - dates[0].Top()) <= 1)
                line.push_back(t);
        }
        ASSERT_EQ(line.size(), 4u) << c.Why;
        std::sort(line.begin(), line.end(), [](const TPageText &a, const TPageText &b) { return a.Left() < b.Left(); });
        EXPECT_NEAR(line[0].Left(), 200, 1) << c.Why;
        EXPECT_NEAR(line[1].Right(), 550, 1) << c.Why << ": the amount still ends at its place";
        EXPECT_NEAR(line[2].Left(), 600, 1) << c.Why;
        EXPECT_NEAR(line[3].Left(), 1400, 1) << c.Why;
        // Neighbouring texts must leave a gap: each right edge stays strictly left of the next
        // left edge.
        for (std::size_t i = 0; i + 1 < line.size(); ++i)
            EXPECT_LT(line[i].Right(), line[i + 1].Left())
                << c.Why << ": \"" << line[i].Text.toStdString() << "\" runs into \"" << line[i + 1].Text.toStdString()
                << '"';
        EXPECT_LE(line[3].Right(), 2300) << c.Why;
        // Whole as stored (the completion note's field holds 30 characters).
        const TAccRecord &record = table[static_cast<std::size_t>(slot)];
        // The printed texts are compared with what the record holds after SetTerm, so a field that
        // stores fewer characters than it was given does not count as cutting.
        EXPECT_EQ(line[2].Text, record.TermDescript[0].Text()) << c.Why << ": whole, not cut";
        EXPECT_EQ(line[3].Text, record.TermRemark[0].Text()) << c.Why << ": whole, not cut";
    }
}

// Every dot becomes a comma, not only the last one: "1.000.50 €" turns into "1,000,50 €".
TEST(Overview, PrintedAmountsHaveADecimalComma)
{
    EXPECT_EQ(PrintedAmount(QStringLiteral("12.50 €")), QStringLiteral("12,50 €"));
    EXPECT_EQ(PrintedAmount(QStringLiteral("1.000.50 €")), QStringLiteral("1,000,50 €"));
}

} // namespace
