/*
 * Tests fitting a picture into an area. FittedRect computes the placement, FittedPicture returns
 * an area-sized image with the picture on white, and FitBitmap paints through a painter limited to
 * the area. The case table pins the rule: a picture smaller than the area stays unscaled and
 * centred. A landscape or square picture is scaled to the full width. A portrait picture is scaled
 * to the full height, and when it gets wider than the area it is cut equally at both sides. The
 * pixel tests check the white bands, the unscaled copy, even cropping, averaging when shrinking,
 * and drawing only inside the area.
 */
#include "core/documents/DocuContainer.h"
#include "core/documents/FitBitmap.h"

#include "DocuTestPictures.h"

#include <QPainter>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct FitCase
{
    QSize Picture;
    QSize Area;
    // The expected rectangle in area coordinates. It may start at a negative x or be wider than
    // the area when a portrait picture is cut.
    QRect Drawn;
    const char *Why;
};

TEST(FitBitmap, PlacesThePictureByTheFittingRule)
{
    // Example: 1000 × 1100 into 880 × 1220 is portrait, so the height is 1220 and the width 1000 ×
    // 1220 / 1100 = 1109.1, rounded to 1109. x is (880 − 1109) / 2 = −114.5, drawn at −114. In the
    // sliver case, 5 × 1220 / 50000 = 0.12 is kept at 1 pixel, and x is (880 − 1) / 2, giving 440.
    const FitCase cases[] = {
        {{3000, 2000}, DocuSize, {0, 317, 880, 587}, "landscape: full width, 2000 × 880 / 3000 = 586.7 high"},
        {{400, 300}, DocuSize, {240, 460, 400, 300}, "smaller in both directions: not enlarged, centred"},
        {{1000, 1100}, DocuSize, {-114, 0, 1109, 1220}, "portrait: full height, wider than the page, cut at both sides"},
        {{440, 610}, {303, 420}, {0, 0, 303, 420}, "half-size page in the preview: 302.95 rounds to 303"},
        {{1000, 1000}, DocuSize, {0, 170, 880, 880}, "square counts as landscape"},
        {{880, 1220}, DocuSize, {0, 0, 880, 1220}, "exactly the page"},
        {{879, 1219}, DocuSize, {1, 1, 879, 1219}, "one pixel smaller: kept, offsets by integer halves"},
        {{900, 100}, DocuSize, {0, 561, 880, 98}, "wide strip: 97.8 rounds up"},
        {{100, 2000}, DocuSize, {410, 0, 61, 1220}, "narrow strip"},
        {{870, 1300}, DocuSize, {32, 0, 816, 1220}, "narrower than the page but too high"},
        {{5, 50000}, DocuSize, {440, 0, 1, 1220}, "a sliver keeps one pixel"},
        {{0, 0}, DocuSize, {}, "no picture"},
    };
    // Why is printed with any mismatch, so a failure names its case.
    for (const FitCase &c : cases)
        EXPECT_EQ(FittedRect(c.Picture, c.Area), c.Drawn) << c.Why;
}

TEST(FitBitmap, LandscapeGetsWhiteBandsAboveAndBelow)
{
    const QColor red(220, 30, 30);
    const QImage page = FittedPicture(PlainPicture(QSize(3000, 2000), red), DocuSize);
    // FittedPicture always returns the area's size, not the drawn rectangle's.
    ASSERT_EQ(page.size(), DocuSize);
    // The picture covers rows 317 to 903 (317 + 587 − 1), so rows 316 and 904 are the first white
    // ones on either side.
    EXPECT_EQ(page.pixelColor(440, 316), QColor(Qt::white));
    EXPECT_TRUE(ColourNear(page, 440, 317, red, 1));
    EXPECT_TRUE(ColourNear(page, 0, 903, red, 1));
    EXPECT_EQ(page.pixelColor(440, 904), QColor(Qt::white));
}

TEST(FitBitmap, SmallPictureIsCopiedUnscaledIntoTheMiddle)
{
    QImage small(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            small.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    const QImage page = FittedPicture(small, DocuSize);
    // The offset 240, 460 is (880 − 400) / 2, (1220 − 300) / 2, as in the case table.
    EXPECT_EQ(page.copy(240, 460, 400, 300), small) << "pixel for pixel";
    EXPECT_EQ(page.pixelColor(239, 600), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(640, 600), QColor(Qt::white));
}

// A horizontal ramp shows which source column lands at each page edge.
TEST(FitBitmap, PortraitLosesTheSameAtBothSides)
{
    QImage ramp(1000, 1100, QImage::Format_RGB32);
    for (int x = 0; x < 1000; ++x)
        for (int y = 0; y < 1100; ++y)
            ramp.setPixel(x, y, qRgb(x * 255 / 999, 0, 0));
    const QImage page = FittedPicture(ramp, DocuSize);
    // Page column 0 shows drawn column 114, source column 114 / 1.109 ≈ 103;
    // page column 879 shows source column 993 / 1.109 ≈ 895.
    EXPECT_TRUE(ColourNear(page, 0, 600, QColor(103 * 255 / 999, 0, 0), 2));
    EXPECT_TRUE(ColourNear(page, 879, 600, QColor(895 * 255 / 999, 0, 0), 2));
    // Page column 440 is drawn column 554, about source column 500, whose red is about 128.
    EXPECT_NEAR(page.pixelColor(440, 600).red(), 128, 2) << "the middle stays in the middle";
}

// One-pixel black and white stripes shrunk to half: averaging gives grey,
// dropping pixels would give black or white.
TEST(FitBitmap, ShrinkingAveragesSourcePixels)
{
    // 1760 is twice 880, so the square shrinks to exactly 880 × 880, half in each direction.
    QImage stripes(1760, 1760, QImage::Format_RGB32);
    for (int x = 0; x < 1760; ++x)
        for (int y = 0; y < 1760; ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QImage page = FittedPicture(stripes, DocuSize);
    // Sample columns 3, 100, 197 … along row 610, which lies inside the drawn rows 170 to 1049.
    for (int x = 3; x < 877; x += 97)
        EXPECT_NEAR(page.pixelColor(x, 610).red(), 128, 16) << "column " << x;
}

TEST(FitBitmap, DrawsOnlyIntoTheAreaAndKeepsTheRest)
{
    QImage canvas(200, 200, QImage::Format_RGB32);
    canvas.fill(Qt::blue);
    {
        QPainter painter(&canvas);
        // The painter goes out of scope before the pixels are read, which ends the painting on the
        // canvas.
        FitBitmap(PlainPicture(QSize(50, 500), Qt::red), painter, 100, 100);
    }
    // 50 × 500 into 100 × 100: 10 × 100 at x 45.
    EXPECT_EQ(canvas.pixelColor(44, 50), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(45, 0), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(54, 99), QColor(Qt::red));
    // Column 55 is the first after the 10-wide picture, so it keeps the canvas colour.
    EXPECT_EQ(canvas.pixelColor(55, 50), QColor(Qt::blue));

    QImage tall(100, 100, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    {
        QPainter painter(&tall);
        FitBitmap(PlainPicture(QSize(80, 100), Qt::red), painter, 30, 100);
    }
    // 80 × 100 into 30 × 100: drawn 80 wide from x −25, cut at the area's
    // right edge instead of spilling over the canvas.
    EXPECT_EQ(tall.pixelColor(0, 50), QColor(Qt::red));
    EXPECT_EQ(tall.pixelColor(29, 50), QColor(Qt::red));
    // Column 30 is the first outside the 30-wide area, where the picture would have continued
    // without the limit.
    EXPECT_EQ(tall.pixelColor(30, 50), QColor(Qt::blue));
}

} // namespace
