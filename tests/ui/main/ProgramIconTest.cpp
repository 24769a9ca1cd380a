#include "ui/main/ProgramIcon.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

const QString Original = QStringLiteral(":/icons/zandivo.svg");

// The largest difference of one colour channel or the alpha between two
// pictures of the same size.
int LargestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

struct TSizeCase
{
    const char *Why;
    int Size;
};

class ProgramIconSize : public ::testing::TestWithParam<TSizeCase>
{
};

// Each size a window manager asks for is there, as its own picture, and
// shows what the scalable original shows at that size.
TEST_P(ProgramIconSize, ShowsTheOriginalAtThatSize)
{
    const TSizeCase &c = GetParam();
    const QSize size(c.Size, c.Size);
    const QIcon icon = ProgramIcon();
    EXPECT_TRUE(icon.availableSizes().contains(size)) << c.Why;

    const QImage shown = icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage original = QIcon(Original).pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), size) << c.Why;
    ASSERT_EQ(original.size(), size) << c.Why;
    // Rounding of the two renderings may differ by a step or two.
    EXPECT_LE(LargestDifference(shown, original), 8) << c.Why;
}

INSTANTIATE_TEST_SUITE_P(
    WindowManagerSizes, ProgramIconSize,
    ::testing::Values(TSizeCase{"title bar", 16}, TSizeCase{"task bar", 32}, TSizeCase{"task switcher", 48},
                      TSizeCase{"large task switcher", 64}, TSizeCase{"dock", 128}));

TEST(ProgramIcon, OffersNoSizeWithoutAPicture)
{
    const QIcon icon = ProgramIcon();
    EXPECT_EQ(icon.availableSizes().size(), 5);
    for (const QSize &size : icon.availableSizes())
        EXPECT_FALSE(icon.pixmap(size, 1.0).isNull()) << size.width();
}

} // namespace
