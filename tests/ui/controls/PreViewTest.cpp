/*
 * Tests for the preview control: the empty state with its framed notice text, how a loaded picture
 * is scaled or centred into PreViewBitmap, reset, the accessible description, and the keyboard and
 * mouse signals. The fixture sizes the view to 303 × 420 with Arial 9, as the main window has it.
 * CountNear counts pixels close to a colour inside a region, so the notice band is found without
 * depending on exact glyph shapes.
 */
#include "ui/controls/TesselPreView.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "support/PixelAssertions.h"

#include <gtest/gtest.h>

namespace {

// Colour of the frame and of the notice text in the empty state.
constexpr QRgb Notice = 0xFF8C8560;
constexpr QRgb White = 0xFFFFFFFF;

QImage Filled(QSize size, QColor colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

// Pixels of the colour (within a small tolerance) inside rect.
int CountNear(const QImage &image, const QRect &rect, QRgb colour)
{
    // Each channel must lie within 39 of the target; pure white is excluded, so the background is
    // never counted.
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) < 40 && std::abs(qGreen(p) - qGreen(colour)) < 40
                && std::abs(qBlue(p) - qBlue(colour)) < 40 && p != White)
                ++count;
        }
    return count;
}

// The preview as the main window has it.
struct PreView : ::testing::Test
{
    PreView()
    {
        View.resize(303, 420);
        View.setFont(QFont(QStringLiteral("Arial"), 9));
    }
    TTesselPreView View;
};

TEST_F(PreView, EmptyStateWritesTheNoticeInTheLowestBandInsideTheFrame)
{
    ASSERT_FALSE(View.PreViewOK());
    const QImage image = Grab(View);

    // The four corners and the four edge midpoints must all carry the frame colour.
    for (const QPoint corner : {QPoint(0, 0), QPoint(302, 0), QPoint(0, 419), QPoint(302, 419), QPoint(150, 0),
                                QPoint(0, 200), QPoint(302, 200), QPoint(150, 419)})
        EXPECT_TRUE(HasColour(image, corner, Notice)) << "frame";
    // The text lies in the band of the lowest 40 pixels, from its top.
    EXPECT_GT(CountNear(image, QRect(1, 380, 301, 20), Notice), 100);
    EXPECT_EQ(CountNear(image, QRect(1, 400, 301, 19), Notice), 0) << "below the text line";
    EXPECT_EQ(CountNear(image, QRect(1, 1, 301, 378), Notice), 0) << "above the band";
    EXPECT_TRUE(HasColour(image, QPoint(150, 200), White));
    EXPECT_TRUE(View.PreViewBitmap().isNull());
}

TEST_F(PreView, NoticeIsCentredAndWithoutFrameNothingEdgesTheControl)
{
    View.SetPreViewFrame(false);
    const QImage image = Grab(View);
    for (const QPoint edge : {QPoint(0, 0), QPoint(302, 419), QPoint(0, 200), QPoint(302, 200)})
        EXPECT_TRUE(HasColour(image, edge, White));
    // Starting values lie outside the width, so the first non-white pixel sets both bounds.
    int left = 303;
    int right = -1;
    for (int y = 380; y < 400; ++y)
        for (int x = 0; x < 303; ++x)
            if (image.pixel(x, y) != White) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, 0);
    // 303 / 2 = 151 is the control's centre column; the text's midpoint may be up to 2 pixels off.
    EXPECT_LE(std::abs((left + right) / 2 - 151), 2) << "text from " << left << " to " << right;
}

TEST_F(PreView, HalfSizeDocumentFillsTheMainWindowPreview)
{
    // A document page loaded at half size: a red border row/column on each
    // side shows whether anything was cut off or left white.
    QImage half = Filled(QSize(440, 610), QColor(40, 90, 200));
    {
        QPainter p(&half);
        p.setPen(QColor(220, 20, 20));
        p.drawRect(half.rect().adjusted(0, 0, -1, -1));
    }
    View.SetPreViewFrame(false);
    // A 440 × 610 page has almost the view's aspect, since 303 / 440 and 420 / 610 are both about
    // 0.689, so scaled down it fills 303 × 420 with its red border on every edge.
    View.PreViewDefault(half, true);

    const QImage bitmap = View.PreViewBitmap();
    EXPECT_EQ(bitmap.size(), QSize(303, 420));
    const QImage image = Grab(View);
    for (const QPoint p : {QPoint(0, 0), QPoint(302, 0), QPoint(0, 419), QPoint(302, 419)}) {
        const QColor c = image.pixelColor(p);
        EXPECT_GT(c.red(), 100) << p.x() << "," << p.y() << " shows the document's edge";
        EXPECT_LT(c.green(), 120);
    }
    EXPECT_TRUE(HasColour(image, QPoint(151, 210), qRgb(40, 90, 200)));
}

TEST_F(PreView, SmallPictureStaysUnscaledInTheMiddle)
{
    View.PreViewDefault(Filled(QSize(101, 61), Qt::black), true);
    const QImage bitmap = View.PreViewBitmap();
    // Left edge at 303 / 2 − 101 / 2 = 101, top at 420 / 2 − 61 / 2 = 180.
    EXPECT_EQ(bitmap.pixel(101, 180), qRgb(0, 0, 0));
    EXPECT_EQ(bitmap.pixel(201, 240), qRgb(0, 0, 0));
    // One pixel beyond each edge of the picture is white.
    EXPECT_EQ(bitmap.pixel(100, 180), White);
    EXPECT_EQ(bitmap.pixel(202, 240), White);
    EXPECT_EQ(bitmap.pixel(101, 179), White);
    EXPECT_EQ(bitmap.pixel(101, 241), White);
}

TEST_F(PreView, ResetGivesTheEmptyStateAgain)
{
    View.PreViewDefault(Filled(QSize(440, 610), Qt::black), true);
    ASSERT_TRUE(View.PreViewOK());
    // Reset clears both the OK state and the bitmap.
    View.ResetPreView();
    EXPECT_FALSE(View.PreViewOK());
    EXPECT_TRUE(View.PreViewBitmap().isNull());
    EXPECT_TRUE(HasColour(Grab(View), QPoint(151, 210), White));
}

TEST_F(PreView, AccessibleDescriptionTellsWhetherADocumentIsShown)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&View);
    ASSERT_NE(face, nullptr);
    // The description reads from the OK state, which both PreViewDefault and SetPreViewOK change.
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("Kein Dokument vorhanden"));
    View.PreViewDefault(Filled(QSize(440, 610), Qt::gray), true);
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("Dokument vorhanden"));
    View.SetPreViewOK(false);
    EXPECT_EQ(face->text(QAccessible::Description), QStringLiteral("Kein Dokument vorhanden"));
}

TEST_F(PreView, MenuOpensFromTheKeyboardAndEnterActivates)
{
    EXPECT_EQ(View.focusPolicy(), Qt::StrongFocus);
    QSignalSpy menu(&View, &TTesselPreView::MenuRequested);
    QSignalSpy activated(&View, &TTesselPreView::Activated);

    // The Menu key and Shift+F10 each request the menu, placed at the control's centre in global
    // coordinates.
    QTest::keyClick(&View, Qt::Key_Menu);
    QTest::keyClick(&View, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(menu.count(), 2);
    // The menu of a keyboard request opens over the control.
    EXPECT_EQ(menu.at(0).at(0).toPoint(), View.mapToGlobal(View.rect().center()));
    EXPECT_EQ(activated.count(), 0);

    QTest::keyClick(&View, Qt::Key_F10);
    EXPECT_EQ(menu.count(), 2) << "F10 alone is no menu key";
    // Return and a double click each emit Activated once.
    QTest::keyClick(&View, Qt::Key_Return);
    QTest::mouseDClick(&View, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(activated.count(), 2);
}

} // namespace
