/*
 * Tests TPrintPages, the recorder of up to MaxPrintPages pages. Pages are opened with
 * NewPrintPage, drawn through Painter and closed with Finish, and only then can they be replayed
 * into any painter and target rectangle. After Finish each page shows a footer and, once there are
 * two or more pages, a centred "Seite n von m" at the top. The checks read these back through
 * RecordPageTexts and RenderPage, or paint into their own magenta image to see what lands outside
 * the target.
 */
#include "core/output/PrintPages.h"

#include "PageRecorder.h"
#include "support/QtPrinters.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// One page orientation, the page size it gives and the expected top of the footer text.
struct TFooterCase
{
    TPageOrientation Orientation;
    QSize Size;
    int FooterTop;
};

// Names each case in test output by its orientation only.
void PrintTo(const TFooterCase &c, std::ostream *out)
{
    *out << (c.Orientation == TPageOrientation::Landscape ? "landscape" : "portrait");
}

class PrintPageFooter : public ::testing::TestWithParam<TFooterCase>
{
};

// Both cases put the footer 110 above the bottom edge: 3350 − 110 = 3240 in portrait, 2400 − 110 =
// 2290 in landscape.
TEST_P(PrintPageFooter, WhitePageWithTheFooterAtItsPlace)
{
    const TFooterCase c = GetParam();
    TPrintPages pages(c.Orientation);
    ASSERT_TRUE(pages.NewPrintPage());
    pages.Finish();
    EXPECT_EQ(pages.PageSize(), c.Size);

    const std::vector<TPageText> texts = RecordPageTexts(pages);
    ASSERT_EQ(texts.size(), 1u);
    // The footer is the only text on a blank single page; only its first word is checked, not its
    // whole text.
    EXPECT_TRUE(texts[0].Text.startsWith(u"Zandivo "));
    EXPECT_NEAR(texts[0].Left(), 200, 1);
    EXPECT_NEAR(texts[0].Top(), c.FooterTop, 1);
    EXPECT_EQ(texts[0].Height, 42);
    EXPECT_FALSE(texts[0].Bold);
    EXPECT_EQ(texts[0].Colour, QColor(Qt::black));

    // The whole page is white, corner to corner.
    const QImage image = RenderPage(pages, 1);
    // Opposite corners must be white rather than the magenta RenderPage fills in first, so the
    // page paints its background over its whole size.
    for (const QPoint corner : {QPoint(0, 0), QPoint(c.Size.width() - 1, c.Size.height() - 1)})
        EXPECT_EQ(image.pixel(corner), qRgb(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(, PrintPageFooter,
                         ::testing::Values(TFooterCase{TPageOrientation::Portrait, QSize(2400, 3350), 3240},
                                           TFooterCase{TPageOrientation::Landscape, QSize(3350, 2400), 2290}));

TEST(PrintPages, AtMostTenPagesAndNoneAfterFinishing)
{
    TPrintPages pages;
    // The first ten pages open; the eleventh is refused and not counted.
    for (int i = 1; i <= MaxPrintPages; ++i)
        EXPECT_TRUE(pages.NewPrintPage()) << i;
    EXPECT_FALSE(pages.NewPrintPage());
    EXPECT_EQ(pages.Count(), 10);

    TPrintPages finished;
    finished.NewPrintPage();
    finished.Finish();
    // Finish closes the set: even below the limit no further page can be added.
    EXPECT_FALSE(finished.NewPrintPage());
    EXPECT_EQ(finished.Count(), 1);
}

TEST(PrintPages, PageNumbersCentredAtTheTopFromTwoPagesOn)
{
    // A single page carries no page number.
    TPrintPages one;
    one.NewPrintPage();
    one.Finish();
    for (const TPageText &t : RecordPageTexts(one))
        EXPECT_FALSE(t.Text.startsWith(u"Seite")) << t.Text.toStdString();

    TPrintPages three;
    for (int i = 0; i < 3; ++i)
        three.NewPrintPage();
    three.Finish();
    const std::vector<TPageText> texts = RecordPageTexts(three);
    for (int page = 1; page <= 3; ++page) {
        const auto found = TextsEqualTo(TextsOfPage(texts, page), QStringLiteral("Seite %1 von 3").arg(page));
        ASSERT_EQ(found.size(), 1u) << page;
        EXPECT_NEAR(found[0].Top(), 50, 1);
        // Centred on x = 1200, half the 2400-unit portrait width.
        EXPECT_NEAR(found[0].Left() + found[0].Width / 2, 1200, 1);
        EXPECT_EQ(found[0].Height, 42);
    }
}

// Replay maps the page onto the target separately along each axis: 2400 × 3350 into 300 × 300 at
// (50, 40) scales x by 0.125 and y by about 0.09, and clips to the target.
TEST(PrintPages, ReplayStretchesThePageIntoTheTargetOnly)
{
    TPrintPages pages;
    pages.NewPrintPage();
    QPainter &painter = pages.Painter();
    painter.fillRect(QRect(1200, 0, 1200, 3350), Qt::black);   // the right half
    painter.fillRect(QRect(2400, 0, 600, 3350), Qt::red);      // beyond the page's edge
    pages.Finish();

    QImage image(400, 500, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    {
        QPainter target(&image);
        // Not the page's aspect ratio: the page is stretched, not fitted.
        pages.Replay(1, target, QRectF(50, 40, 300, 300));
    }
    EXPECT_EQ(image.pixel(60, 100), qRgb(255, 255, 255));
    // Left half, above the footer's text.
    EXPECT_EQ(image.pixel(190, 320), qRgb(255, 255, 255));
    // Page x = 1200 lands at 50 + 150 = 200, so image x = 210 lies in the black right half.
    EXPECT_EQ(image.pixel(210, 50), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(340, 330), qRgb(0, 0, 0));
    // Nothing outside the target, not even what lies beyond the page.
    EXPECT_EQ(image.pixel(352, 100), qRgb(255, 0, 255));
    // Row 345 lies below the target's bottom at 40 + 300 = 340, and (45, 35) lies above and left
    // of its top-left corner.
    EXPECT_EQ(image.pixel(100, 345), qRgb(255, 0, 255));
    EXPECT_EQ(image.pixel(45, 35), qRgb(255, 0, 255));
}

TEST(PrintPages, PicturesAndShapesReplayAtAnyScale)
{
    // A transfer form is a picture under text; a page keeps it as it keeps lines.
    TPrintPages pages;
    pages.NewPrintPage();
    // A 2 × 2 picture stretched over 800 × 800 must keep its single colour at either scale.
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(qRgb(0x12, 0x34, 0x56));
    QPainter &painter = pages.Painter();
    painter.drawImage(QRect(400, 400, 800, 800), picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x00, 0xA0, 0x00));
    painter.drawEllipse(QRect(1400, 400, 800, 800));
    painter.save();
    painter.translate(1800, 2000);
    painter.rotate(45);
    painter.fillRect(QRect(-100, -100, 200, 200), Qt::blue);
    painter.restore();
    pages.Finish();

    // The same page points are checked on a full-size and a quarter-size replay, mapped to image
    // pixels by the lambda below.
    for (const qreal scale : {1.0, 0.25}) {
        QImage image((QSizeF(pages.PageSize()) * scale).toSize(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        {
            QPainter target(&image);
            pages.Replay(1, target, QRectF(QPointF(0, 0), QSizeF(image.size())));
        }
        auto at = [&](int x, int y) { return image.pixel(QPoint(qRound(x * scale), qRound(y * scale))); };
        EXPECT_EQ(at(800, 800), qRgb(0x12, 0x34, 0x56)) << scale;
        EXPECT_EQ(at(1800, 800), qRgb(0x00, 0xA0, 0x00)) << scale;
        EXPECT_EQ(at(1420, 420), qRgb(0xFF, 0xFF, 0xFF)) << scale;   // outside the circle
        // The square, centred at (1800, 2000) and turned 45°, reaches about 141 above its centre,
        // up to y ≈ 1859, so (1800, 1870) lies inside; (1700, 1900), 100 left and 100 up, lies
        // beyond the diamond's edge and stays white.
        EXPECT_EQ(at(1800, 1870), qRgb(0x00, 0x00, 0xFF)) << scale;  // the turned square's corner
        EXPECT_EQ(at(1700, 1900), qRgb(0xFF, 0xFF, 0xFF)) << scale;
    }
}

// A page not yet finished replays nothing, and neither do page 0 or a page past Count; any replay
// that ran would have covered the magenta with the white page background.
TEST(PrintPages, NothingToReplayBeforeFinishingOrOutOfRange)
{
    TPrintPages pages;
    pages.NewPrintPage();
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    {
        QPainter target(&image);
        pages.Replay(1, target, QRectF(0, 0, 100, 100));
        pages.Finish();
        pages.Replay(0, target, QRectF(0, 0, 100, 100));
        pages.Replay(2, target, QRectF(0, 0, 100, 100));
    }
    EXPECT_EQ(image.pixel(50, 50), qRgb(255, 0, 255));
}

TEST(PrintPages, PagesMoveWithTheirContent)
{
    TPrintPages pages;
    pages.NewPrintPage();
    pages.NewPrintPage();
    // The move keeps the pages, their count and the recording, as the replayed page number and a
    // positive RecordedBytes show.
    TPrintPages moved(std::move(pages));
    moved.Finish();
    EXPECT_EQ(moved.Count(), 2);
    EXPECT_EQ(TextsEqualTo(RecordPageTexts(moved), QStringLiteral("Seite 2 von 2")).size(), 1u);
    EXPECT_GT(moved.RecordedBytes(), 0);
}

} // namespace
