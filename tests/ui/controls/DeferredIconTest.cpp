#include "ui/controls/DeferredIconEngine.h"
#include "ui/controls/DeferredPictureStyle.h"
#include "ui/controls/VekMenuStyle.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <memory>

#include <gtest/gtest.h>

namespace {

const QString Print = QStringLiteral(":/icons/menu/print.svg");

struct TIconCase
{
    const char *Why;
    QSize Size;
    qreal Ratio;
    QIcon::Mode Mode;
};

class DeferredIcon : public ::testing::TestWithParam<TIconCase>
{
};

// A deferred icon draws exactly what Qt draws from the file itself, at the
// size, ratio and state asked for.
TEST_P(DeferredIcon, DrawsWhatTheFileDraws)
{
    const TIconCase &c = GetParam();
    const QPixmap deferred = TDeferredIconEngine::Icon(Print).pixmap(c.Size, c.Ratio, c.Mode);
    const QPixmap direct = QIcon(Print).pixmap(c.Size, c.Ratio, c.Mode);
    ASSERT_FALSE(direct.isNull());
    EXPECT_EQ(deferred.size(), direct.size()) << c.Why;
    EXPECT_EQ(deferred.devicePixelRatio(), direct.devicePixelRatio()) << c.Why;
    EXPECT_EQ(deferred.toImage().convertToFormat(QImage::Format_ARGB32),
              direct.toImage().convertToFormat(QImage::Format_ARGB32))
        << c.Why;
}

INSTANTIATE_TEST_SUITE_P(
    SizesRatiosAndModes, DeferredIcon,
    ::testing::Values(TIconCase{"menu size", QSize(16, 16), 1.0, QIcon::Normal},
                      TIconCase{"tool bar size", QSize(24, 24), 1.0, QIcon::Normal},
                      TIconCase{"greyed for a disabled command", QSize(24, 24), 1.0, QIcon::Disabled},
                      TIconCase{"twice the pixels on a 200 % screen", QSize(16, 16), 2.0, QIcon::Normal},
                      TIconCase{"a ratio between whole numbers", QSize(24, 24), 1.5, QIcon::Normal}));

TEST(DeferredIconEngine, ReadsThePictureOnlyWhenItIsFirstDrawn)
{
    TDeferredIconEngine engine(Print);
    // Asking whether there is a picture does not read it.
    EXPECT_FALSE(engine.isNull());
    EXPECT_FALSE(engine.IsLoaded());

    EXPECT_EQ(engine.pixmap(QSize(16, 16), QIcon::Normal, QIcon::Off).size(), QSize(16, 16));
    EXPECT_TRUE(engine.IsLoaded());

    // A copy made afterwards keeps what was read.
    const std::unique_ptr<QIconEngine> copy(engine.clone());
    EXPECT_TRUE(static_cast<TDeferredIconEngine *>(copy.get())->IsLoaded());
}

TEST(DeferredIconEngine, AMadeIconIsMadeOnceAndOnlyWhenFirstDrawn)
{
    int made = 0;
    TDeferredIconEngine engine([&made] {
        ++made;
        return QIcon(Print);
    });
    EXPECT_FALSE(engine.isNull());
    EXPECT_EQ(made, 0);
    const QImage first = engine.pixmap(QSize(24, 24), QIcon::Normal, QIcon::Off).toImage();
    const QImage again = engine.pixmap(QSize(24, 24), QIcon::Normal, QIcon::Off).toImage();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(first, QIcon(Print).pixmap(QSize(24, 24), 1.0).toImage());
    EXPECT_EQ(again, first);
}

// The style over the desktop's and the menus' style draw a bar's extension
// arrow, and every other picture, as the style under them does.
TEST(DeferredPictureStyle, DrawsTheStandardPicturesOfTheStyleUnderIt)
{
    TDeferredPictureStyle desktop;
    TVekMenuStyle menus;
    for (TDeferredPictureStyle *style : {&desktop, static_cast<TDeferredPictureStyle *>(&menus)}) {
        for (const auto pixmap : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
                                  QStyle::SP_DialogOkButton, QStyle::SP_ArrowRight}) {
            const QImage expected = style->baseStyle()->standardIcon(pixmap).pixmap(QSize(16, 16), 1.0).toImage();
            ASSERT_FALSE(expected.isNull()) << pixmap;
            EXPECT_EQ(style->standardIcon(pixmap).pixmap(QSize(16, 16), 1.0).toImage(), expected) << pixmap;
        }
    }
}

// A tool bar's own style goes before the bar's buttons do: an arrow not yet
// drawn then draws nothing, and nothing breaks.
TEST(DeferredPictureStyle, AnArrowThatOutlivesItsStyleDrawsNothing)
{
    QIcon arrow;
    {
        TVekMenuStyle menus;
        arrow = menus.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    }
    EXPECT_TRUE(arrow.pixmap(QSize(16, 16), 1.0).isNull());
}

TEST(DeferredIconEngine, MissingFileIsANullIcon)
{
    const QIcon icon = TDeferredIconEngine::Icon(QStringLiteral(":/icons/menu/not-there.svg"));
    EXPECT_TRUE(icon.isNull());
    EXPECT_TRUE(icon.pixmap(QSize(16, 16), 1.0).isNull());
}

} // namespace
