// The state pictures at the right of the payment-term rows, on screens of
// every device pixel ratio.
#include "ui/controls/ControlPicture.h"
#include "ui/controls/TesselListView.h"
#include "ui/terms/TermRowPainter.h"

#include <QPainter>
#include <QTreeWidgetItem>

#include "support/RatioRendering.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace {

struct TStateCase
{
    const char *Name;
    TTermState State;
    QRgb Ground;
    const char *Resource;
};

void PrintTo(const TStateCase &c, std::ostream *out)
{
    *out << c.Name;
}

const TStateCase StateCases[] = {
    {"settled term", TTermState::Done, 0xB0E3C6, ":/icons/state/done-dark.svg"},
    {"due term", TTermState::Due, 0xF7C8C9, ":/icons/state/due-dark.svg"},
};

class StatePictureAtRatio : public ::testing::TestWithParam<std::tuple<TStateCase, qreal>>
{
};

// A row without texts shows its ground and the state picture only: every
// other pixel is the picture, which must lie inside its 12 × 12 place at
// the row's right end and show every one of its rows.
TEST_P(StatePictureAtRatio, LiesWhollyInsideItsPlace)
{
    const auto &[testCase, ratio] = GetParam();
    TTesselListView list;
    list.setColumnCount(4);
    auto *item = new QTreeWidgetItem(&list);
    const TTermState state = testCase.State;
    TTermRowPainter rows(list, [state](int) { return state; });

    const QRect row(0, 0, 300, 18);
    QImage image(static_cast<int>(std::ceil(row.width() * ratio)), static_cast<int>(std::ceil(row.height() * ratio)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        rows.Paint(painter, item, row, false);
    }
    image.setDevicePixelRatio(1.0);

    QRect drawn;
    for (int y = 0; y < qRound(row.height() * ratio); ++y)
        for (int x = 0; x < qRound(row.width() * ratio); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != testCase.Ground)
                drawn |= QRect(x, y, 1, 1);

    const QRect intended = DeviceCover(QRect(row.right() + 1 - 15, row.top() + 1, 12, 12), ratio);
    const QRect visible =
        VisibleBounds(TControlPicture::FromResource(QString::fromLatin1(testCase.Resource), 12).Rendered(ratio).toImage());
    ASSERT_FALSE(drawn.isEmpty()) << "no picture at ratio " << ratio;
    EXPECT_TRUE(intended.contains(drawn)) << "at ratio " << ratio << ": drawn at (" << drawn.x() << "," << drawn.y()
                                          << ") " << drawn.width() << "x" << drawn.height();
    EXPECT_GE(drawn.height(), visible.height() - 1) << "at ratio " << ratio;
    EXPECT_GE(drawn.width(), visible.width() - 1) << "at ratio " << ratio;
}

INSTANTIATE_TEST_SUITE_P(TermRows, StatePictureAtRatio,
                         ::testing::Combine(::testing::ValuesIn(StateCases), ::testing::Values(1.0, 1.25, 1.5, 2.0)));

} // namespace
