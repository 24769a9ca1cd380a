#include "core/documents/DocuContainer.h"
#include "core/documents/PictureError.h"
#include "core/documents/ScanToDocu.h"

#include "DocuTestPictures.h"

#include <gtest/gtest.h>

namespace {

const QColor Red(220, 30, 30);
const QColor Green(30, 200, 40);
const QColor Blue(40, 50, 210);
const QColor Yellow(240, 230, 60);

// The four quarters of the scan land in the four quarters of the page, and
// the page is covered to its edges: a scan fitted with its proportions would
// leave white bands at the sides or at top and bottom.
void ExpectStretchedQuarters(const QImage &page)
{
    ASSERT_EQ(page.size(), DocuSize);
    ASSERT_EQ(page.format(), QImage::Format_RGB32);
    EXPECT_TRUE(ColourNear(page, 2, 2, Red));
    EXPECT_TRUE(ColourNear(page, DocuWidth - 3, 2, Green));
    EXPECT_TRUE(ColourNear(page, 2, DocuHeight - 3, Blue));
    EXPECT_TRUE(ColourNear(page, DocuWidth - 3, DocuHeight - 3, Yellow));
    EXPECT_TRUE(ColourNear(page, DocuWidth / 4, DocuHeight / 4, Red));
    EXPECT_TRUE(ColourNear(page, 3 * DocuWidth / 4, 3 * DocuHeight / 4, Yellow));
}

TEST(ScanToDocu, PortraitA4At300DpiFillsThePage)
{
    ExpectStretchedQuarters(StretchToDocuPage(QuarterPicture(QSize(2480, 3508))));
}

TEST(ScanToDocu, LandscapeScanIsSqueezedIntoThePortraitPage)
{
    ExpectStretchedQuarters(StretchToDocuPage(QuarterPicture(QSize(3508, 2480))));
}

TEST(ScanToDocu, SmallScanIsEnlargedToThePage)
{
    ExpectStretchedQuarters(StretchToDocuPage(QuarterPicture(QSize(157, 196))));
}

TEST(ScanToDocu, GreyScanBecomesAColourPage)
{
    QImage grey(300, 400, QImage::Format_Grayscale8);
    grey.fill(90);
    const QImage page = StretchToDocuPage(grey);
    ASSERT_EQ(page.format(), QImage::Format_RGB32);
    EXPECT_TRUE(ColourNear(page, 440, 610, QColor(90, 90, 90), 1));
}

TEST(ScanToDocu, EmptyScanIsRefused)
{
    EXPECT_THROW(StretchToDocuPage(QImage()), EPictureError);
}

} // namespace
