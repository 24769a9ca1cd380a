/*
 * Tests the diagram print mode by rendering its single page to an image with RenderPage and
 * recording the drawn texts with RecordPageTexts. Pixel checks rely on the layout constants used
 * here: the diagram top at y = 400, the vertical axis at x = 200, and bars 75 wide starting at x =
 * 220 every 80 units. The bars stand on y = 400 + H. DiagramBarHeight, DiagramBarColour and
 * RoundHalfEven are also tested directly, two of them with parameterised case tables.
 */
#include "core/output/Diagram.h"
#include "core/output/PrintContent.h"

#include "PageRecorder.h"
#include "PrintFixtures.h"
#include "support/QtPrinters.h"

#include <QImage>

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace PrintFixture;

// Expected colours: Grey for the axes, ShadowGrey for bar shadows, Plain for bar fills when
// colours are off.
const QRgb Grey = qRgb(0x80, 0x80, 0x80);
const QRgb White = qRgb(0xFF, 0xFF, 0xFF);
const QRgb Black = qRgb(0, 0, 0);
const QRgb ShadowGrey = qRgb(0xC0, 0xC0, 0xC0);
const QRgb Plain = qRgb(0xED, 0xED, 0xED);

constexpr int Top = 400;   // y of the diagram; bars stand on Top + H

// Builds the print pages for the diagram mode with the bar area height H and the colour switch;
// the title is checked in the texts test.
TPrintPages Diagram(const TAccTable &table, int height = 600, bool colors = true)
{
    TPrintContent content;
    content.Mode = TPrintMode::Diagram;
    content.Title = QStringLiteral("Haushalt");
    content.Diagram = {height, colors};
    return BuildPrintPages(table, content, Format());
}

// Invoices with one term each of the given amounts; "" gives an invoice
// without any term.
TAccTable Table(const QStringList &amounts)
{
    // Empty and Invoice come from the PrintFixture helpers.
    TAccTable table = Empty();
    for (int i = 0; i < amounts.size(); ++i)
        Invoice(table, QStringLiteral("Rechnung %1").arg(i + 1),
                amounts[i].isEmpty() ? QStringList() : QStringList{amounts[i]});
    return table;
}

// Left edge of the k-th bar (0 …).
int BarX(int k)
{
    // For example, k = 1 gives 300; k counts drawn bars, not invoices, as the colour test shows.
    return 220 + 80 * k;
}

struct TAxisCase
{
    QStringList Amounts;
    int Height;
    // Expected length of the horizontal axis in page units, starting at x = 200.
    int Length;
    const char *Why;
};

// Makes gtest print the case's reason instead of a byte dump when a parameterised case fails.
void PrintTo(const TAxisCase &c, std::ostream *out)
{
    *out << c.Why;
}

class DiagramAxes : public ::testing::TestWithParam<TAxisCase>
{
};

TEST_P(DiagramAxes, HorizontalAxisGrowsWithTheBarsOnly)
{
    const TAxisCase c = GetParam();
    const TPrintPages pages = Diagram(Table(c.Amounts), c.Height);
    ASSERT_EQ(pages.Count(), 1);
    EXPECT_EQ(pages.Orientation(), TPageOrientation::Landscape);
    const QImage image = RenderPage(pages, 1);
    // For H = 600 the axis row is 400 + 600 + 1 = 1001; the row above it is also grey.
    const int axisY = Top + c.Height + 1;
    // Two units thick: the rows above and on axisY, from x = 200 to 200 + L.
    EXPECT_EQ(image.pixel(200, axisY), Grey) << c.Why;
    EXPECT_EQ(image.pixel(200 + c.Length - 1, axisY), Grey) << c.Why;
    EXPECT_EQ(image.pixel(200 + c.Length - 1, axisY - 1), Grey) << c.Why;
    EXPECT_EQ(image.pixel(200 + c.Length + 1, axisY), White) << c.Why;
    EXPECT_EQ(image.pixel(300, axisY + 1), White) << c.Why;
    // The vertical axis from y = 400 down to the horizontal one.
    EXPECT_EQ(image.pixel(200, Top), Grey) << c.Why;
    EXPECT_EQ(image.pixel(199, axisY - 2), Grey) << c.Why;
    EXPECT_EQ(image.pixel(200, Top - 1), White) << c.Why;
    EXPECT_EQ(image.pixel(201, Top + 10), White) << c.Why;
}

INSTANTIATE_TEST_SUITE_P(
    , DiagramAxes,
    ::testing::Values(TAxisCase{{QStringLiteral("10")}, 600, 200, "one bar: at least 200"},
                      TAxisCase{{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                 QStringLiteral("5")},
                                600, 500, "five bars: 100 each"},
                      TAxisCase{{QStringLiteral("1"), QString(), QStringLiteral("2"), QStringLiteral("0"),
                                 QStringLiteral("-5"), QStringLiteral("3")},
                                600, 300, "invoices without a positive sum do not widen it"},
                      TAxisCase{{}, 400, 200, "no invoice at all"},
                      TAxisCase{{QStringLiteral("1"), QStringLiteral("2")}, 800, 200, "the axis follows H"}));

TEST(Diagram, BarHeightsProportionalToTheLargestSum)
{
    // H = 600, sums 1000 and 250: bars of 600 and 150.
    const QImage image = RenderPage(Diagram(Table({QStringLiteral("1000"), QStringLiteral("250")})), 1);
    // Bars stand on y = 1000 for H = 600.
    const int base = Top + 600;
    struct
    {
        int X;
        int H;
        QRgb Fill;
    } bars[] = {{BarX(0), 600, qRgb(0xFF, 0x55, 0x55)}, {BarX(1), 150, qRgb(0x4D, 0xE3, 0x44)}};
    for (const auto &bar : bars) {
        // Column 37 lies in the middle of a bar spanning x … x + 74.
        const int mid = bar.X + 37;
        EXPECT_EQ(image.pixel(mid, base - bar.H - 1), White) << bar.H;
        // For the 150 bar: row 850 is the black top outline, 849 is white and 851 already fill.
        EXPECT_EQ(image.pixel(mid, base - bar.H), Black) << bar.H;       // outline on top
        EXPECT_EQ(image.pixel(mid, base - bar.H + 1), bar.Fill) << bar.H;
        EXPECT_EQ(image.pixel(mid, base - 1), Black) << bar.H;           // outline at the bottom
        EXPECT_EQ(image.pixel(bar.X - 1, base - 10), White) << bar.H;
        EXPECT_EQ(image.pixel(bar.X, base - 10), Black) << bar.H;        // 75 wide: x … x + 74
        EXPECT_EQ(image.pixel(bar.X + 74, base - 10), Black) << bar.H;
        // The shadow: a strip 3 wide at the right, from 3 below the top.
        EXPECT_EQ(image.pixel(bar.X + 75, base - 1), ShadowGrey) << bar.H;
        EXPECT_EQ(image.pixel(bar.X + 77, base - 1), ShadowGrey) << bar.H;
        EXPECT_EQ(image.pixel(bar.X + 78, base - 1), White) << bar.H;
        // The shadow starts three rows below the top: for H = 150 row 853 is grey, 852 white.
        EXPECT_EQ(image.pixel(bar.X + 76, base - bar.H + 3), ShadowGrey) << bar.H;
        EXPECT_EQ(image.pixel(bar.X + 76, base - bar.H + 2), White) << bar.H;
    }
}

TEST(Diagram, NoShadowUpToAHeightOfThree)
{
    // H = 600 and a largest sum of 600: bars as high as their sums.
    const QImage image = RenderPage(Diagram(Table({QStringLiteral("600"), QStringLiteral("3"), QStringLiteral("4")})), 1);
    const int base = Top + 600;
    const int three = BarX(1);
    const int four = BarX(2);
    EXPECT_EQ(image.pixel(three + 37, base - 3), Black);
    EXPECT_EQ(image.pixel(three + 37, base - 4), White);
    // The 3-high bar has no shadow at all.
    EXPECT_EQ(image.pixel(three + 76, base - 1), White);
    EXPECT_EQ(image.pixel(four + 37, base - 4), Black);
    EXPECT_EQ(image.pixel(four + 37, base - 5), White);
    // For the 4-high bar the shadow starts at base - 4 + 3 = base - 1, so it is a single row.
    EXPECT_EQ(image.pixel(four + 76, base - 1), ShadowGrey);
    EXPECT_EQ(image.pixel(four + 76, base - 2), White);
}

TEST(Diagram, ColoursBySlotOrPlainWithBlackOutlines)
{
    // The first invoice has no bar: the first bar keeps the second slot's colour.
    const TAccTable table = Table({QString(), QStringLiteral("100"), QStringLiteral("100")});
    const QImage coloured = RenderPage(Diagram(table), 1);
    const QImage plain = RenderPage(Diagram(table, 600, false), 1);
    // Both sums equal the largest, so both bars are the full 600 high and row 700 lies inside
    // them.
    const int middle = Top + 300;
    EXPECT_EQ(coloured.pixel(BarX(0) + 37, middle), qRgb(0x4D, 0xE3, 0x44));
    EXPECT_EQ(coloured.pixel(BarX(1) + 37, middle), qRgb(0xFA, 0xEE, 0x12));
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(plain.pixel(BarX(k) + 37, middle), Plain) << k;
        EXPECT_EQ(plain.pixel(BarX(k), middle), Black) << k;
        EXPECT_EQ(plain.pixel(BarX(k) + 74, middle), Black) << k;
        // Full height puts the plain bar's top outline on the diagram top, y = 400.
        EXPECT_EQ(plain.pixel(BarX(k) + 37, Top), Black) << k;
    }
    EXPECT_EQ(DiagramBarColour(30), QColor(0x22, 0x55, 0xA2));
}

TEST(Diagram, NamesAndSumsWrittenDownwardsUnderTheBars)
{
    TAccTable table = Table({QString(), QStringLiteral("1000"), QStringLiteral("250.5")});
    const TPrintPages pages = Diagram(table, 400);
    const std::vector<TPageText> texts = RecordPageTexts(pages);
    // Texts begin 10 below the base: 400 + 400 + 10 = 810.
    const int under = Top + 400 + 10;
    struct
    {
        QString Text;
        int Left;
    } expected[] = {{QStringLiteral("Rechnung 2"), BarX(0) + 75}, {QStringLiteral("1.000,00 €"), BarX(0) + 40},
                    {QStringLiteral("Rechnung 3"), BarX(1) + 75}, {QStringLiteral("250,50 €"), BarX(1) + 40}};
    for (const auto &e : expected) {
        const auto found = TextsEqualTo(texts, e.Text);
        ASSERT_EQ(found.size(), 1u) << e.Text.toStdString();
        EXPECT_NEAR(found[0].TopLeft.x(), e.Left, 1) << e.Text.toStdString();
        EXPECT_NEAR(found[0].TopLeft.y(), under, 1) << e.Text.toStdString();
        EXPECT_NEAR(found[0].Angle, 90, 0.01) << e.Text.toStdString();   // clockwise: runs downwards
        EXPECT_EQ(found[0].Height, 32);
        EXPECT_FALSE(found[0].Bold);
        EXPECT_EQ(found[0].Colour, QColor(Qt::black));
    }
    // The invoice without a bar gets no name text.
    EXPECT_EQ(TextsEqualTo(texts, QStringLiteral("Rechnung 1")).size(), 0u);

    const TPageText title = TextsEqualTo(texts, QStringLiteral("Haushalt")).at(0);
    // The title's top is at y = 200 and its centre at x = 1675.
    EXPECT_NEAR(title.Top(), 200, 1);
    EXPECT_NEAR(title.Left() + title.Width / 2, 3350 / 2, 1);
    EXPECT_TRUE(title.Bold);

    // The cells lie left of their reference points: the sum under the bar's
    // left half, the name under its right half.
    const QImage image = RenderPage(pages, 1);
    // True when any pixel in the inclusive box has a grey value below 128; the 0x80 grey axis is
    // exactly 128 and does not count.
    auto inkIn = [&image](const QRect &box) {
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    // Ink in the 36-unit strips just left of both reference points, none right of the bar's
    // shadow, and none in rows 801 … 808 between axis and texts.
    EXPECT_TRUE(inkIn(QRect(BarX(0) + 40 - 36, under, 36, 100)));
    EXPECT_TRUE(inkIn(QRect(BarX(0) + 75 - 36, under, 36, 100)));
    EXPECT_FALSE(inkIn(QRect(BarX(0) + 76, under, 4, 300)));
    EXPECT_FALSE(inkIn(QRect(BarX(0), under - 9, 80, 8)));
}

TEST(Diagram, LargestSumRoundingToZeroDrawsAxesAndTextsOnly)
{
    // The largest sum 0.4 rounds to 0, so no bar is drawn while names, sums and axes still are.
    const TPrintPages pages = Diagram(Table({QStringLiteral("0.3"), QStringLiteral("0.4")}));
    const std::vector<TPageText> texts = RecordPageTexts(pages);
    EXPECT_EQ(TextsEqualTo(texts, QStringLiteral("0,30 €")).size(), 1u);
    EXPECT_EQ(TextsEqualTo(texts, QStringLiteral("Rechnung 2")).size(), 1u);
    const QImage image = RenderPage(pages, 1);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(image.pixel(BarX(k) + 37, Top + 599), White) << k;
        EXPECT_EQ(image.pixel(BarX(k), Top + 599), White) << k;
    }
    // The axis keeps its minimum length of 200, so x = 399 on row 1001 is still grey.
    EXPECT_EQ(image.pixel(399, Top + 601), Grey);
}

struct THeightCase
{
    double Sum;
    double Largest;
    int Height;
    // Expected bar height in page units.
    qint64 Bar;
    const char *Why;
};

void PrintTo(const THeightCase &c, std::ostream *out)
{
    *out << c.Why;
}

class DiagramBarHeights : public ::testing::TestWithParam<THeightCase>
{
};

TEST_P(DiagramBarHeights, RoundedHalfToEvenThenDividedDown)
{
    const THeightCase c = GetParam();
    // Sums are rounded half to even, then scaled as rounded sum times H divided by rounded
    // largest, rounding down: 2 × 400 / 3 = 266, and 2.5 and 10.5 become 2 and 10, giving 2 × 600
    // / 10 = 120.
    EXPECT_EQ(DiagramBarHeight(c.Sum, c.Largest, c.Height), c.Bar) << c.Why;
}

constexpr double Inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    , DiagramBarHeights,
    ::testing::Values(THeightCase{1000, 1000, 600, 600, "the largest is H high"},
                      THeightCase{250, 1000, 600, 150, "a quarter"},
                      THeightCase{2, 3, 400, 266, "integer division rounds down"},
                      THeightCase{2.5, 10.5, 600, 120, "2.5 → 2 and 10.5 → 10"},
                      THeightCase{3.5, 10.5, 600, 240, "3.5 → 4"},
                      THeightCase{0.49, 0.49, 600, 0, "a largest sum that rounds to 0"},
                      THeightCase{5e19, 1e20, 600, 300, "beyond 64-bit products"},
                      THeightCase{1e15, 1e15, 2000000000, 2000000000, "a product beyond 64 bits"},
                      THeightCase{Inf, Inf, 600, 0, "no finite sum"}));

TEST(Diagram, RoundHalfEven)
{
    EXPECT_EQ(RoundHalfEven(0.5), 0);
    EXPECT_EQ(RoundHalfEven(1.5), 2);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(2.5000001), 3);
    // The largest double below 0.5 must give 0; adding 0.5 and flooring would give 1 here.
    EXPECT_EQ(RoundHalfEven(0.49999999999999994), 0);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    // 2^52 + 1 is already an integer and must come back unchanged.
    EXPECT_EQ(RoundHalfEven(4503599627370497.0), 4503599627370497.0);
}

} // namespace
