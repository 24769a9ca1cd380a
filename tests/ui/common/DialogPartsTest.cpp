#include "ui/common/DialogParts.h"
#include "ui/controls/ControlPicture.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/VistaGradPanel.h"

#include <QApplication>
#include <QTest>

#include "support/RatioRendering.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

// A part made once with its picture and once without, and where the
// picture belongs.
struct TPartCase
{
    const char *Name;
    std::function<QWidget *(QWidget *parent, const QString &resource)> Make;
    const char *Resource;
    QRect Intended;
};

void PrintTo(const TPartCase &c, std::ostream *out)
{
    *out << c.Name;
}

const TPartCase PartCases[] = {
    {"dialog header",
     [](QWidget *parent, const QString &resource) {
         QWidget *header = MakeDialogHeader(parent, QString(), resource);
         header->resize(360, header->height());
         return header;
     },
     ":/icons/headers/invoice.svg", QRect(3, 41 / 2 - 16, 32, 32)},
    {"help button",
     [](QWidget *parent, const QString &resource) {
         return MakeImageButton(parent, QStringLiteral("btnHelp"), resource, QStringLiteral("Hilfe"));
     },
     ":/icons/buttons/help.svg", QRect(22 / 2 - 8, 22 / 2 - 8, 16, 16)},
};

class PartAtRatio : public ::testing::TestWithParam<std::tuple<TPartCase, qreal>>
{
};

// The program's own picture lies inside its place at every ratio, and none
// of its rows is cut off by the part's edge.
TEST_P(PartAtRatio, PictureLiesWhollyInsideItsPlace)
{
    const auto &[testCase, ratio] = GetParam();
    QWidget window;
    window.resize(400, 100);
    QWidget *with = testCase.Make(&window, QString::fromLatin1(testCase.Resource));
    QWidget *without = testCase.Make(&window, QString());
    with->move(0, 0);
    without->move(0, 50);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A focus frame or the face under the mouse would tell the two apart
    // as well.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    for (QWidget *part : {with, without}) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(part, &leave);
    }

    const QRect drawn = DifferenceBounds(RenderAtRatio(*with, ratio), RenderAtRatio(*without, ratio));
    const QRect intended = DeviceCover(testCase.Intended, ratio);
    const QImage picture = TControlPicture::FromResource(QString::fromLatin1(testCase.Resource), testCase.Intended.width())
                               .Rendered(ratio)
                               .toImage();
    const QRect visible = VisibleBounds(picture);

    ASSERT_FALSE(drawn.isEmpty()) << "no picture at ratio " << ratio;
    EXPECT_TRUE(intended.contains(drawn)) << "at ratio " << ratio << ": drawn at (" << drawn.x() << "," << drawn.y()
                                          << ") " << drawn.width() << "x" << drawn.height();
    // A pixel of the picture may happen to match the ground; one row or
    // column less than the picture shows is no cut.
    EXPECT_GE(drawn.height(), visible.height() - 1) << "at ratio " << ratio;
    EXPECT_GE(drawn.width(), visible.width() - 1) << "at ratio " << ratio;
}

INSTANTIATE_TEST_SUITE_P(DialogParts, PartAtRatio,
                         ::testing::Combine(::testing::ValuesIn(PartCases), ::testing::Values(1.0, 1.25, 1.5, 2.0)));

} // namespace
