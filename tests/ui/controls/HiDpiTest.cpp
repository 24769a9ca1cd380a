#include "ui/controls/ControlPicture.h"
#include "ui/controls/DevicePixels.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/TesselTab.h"
#include "ui/controls/TesselTabsControl.h"
#include "ui/controls/VekToolBar.h"
#include "ui/controls/VistaGradLabel.h"
#include "ui/controls/VistaGradPanel.h"

#include <QAction>
#include <QMainWindow>
#include <QPainter>
#include <QTest>

#include "support/RatioRendering.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

// Shown, and without a focus frame that could cross a picture's corner.
void ShowExposed(QWidget &window)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
}


// A control holding the marker picture, and the logical rectangle the
// picture is meant to fill, in the coordinates of the rendered widget.
struct TPictureHost
{
    std::unique_ptr<QWidget> Window;
    QWidget *Rendered = nullptr;
    QRect Intended;
};

struct TPictureCase
{
    const char *Name;
    std::function<TPictureHost(const QIcon &picture)> Build;
    // Rendered from the icon for every ratio; otherwise a picture of fixed
    // pixels, scaled where the ratio differs.
    bool Scalable = true;
};

void PrintTo(const TPictureCase &c, std::ostream *out)
{
    *out << c.Name;
}

TPictureHost TabStrip(const QIcon &picture, TStyle style, bool fixedImage)
{
    TPictureHost host;
    auto strip = std::make_unique<TTesselTabsControl>();
    strip->resize(300, 24);
    strip->SetTabStyle(style);
    if (fixedImage) {
        // What a window on a 200 % screen hands over: a picture of 32 × 32
        // device pixels that calls itself ratio 2.
        QImage image = picture.pixmap(QSize(32, 32), 1.0).toImage();
        image.setDevicePixelRatio(2.0);
        strip->SetImages(QList<QImage>{image});
    } else {
        strip->SetIcons({picture});
    }
    strip->SetTabItems({QStringLiteral("Bank"), QStringLiteral("Kontakt")});
    strip->SetTabIndex(0);
    const QRect tab = strip->Tab(0)->geometry();
    host.Intended = QRect(tab.left() + 4, tab.top() + tab.height() / 2 - 8, 16, 16);
    host.Rendered = strip.get();
    host.Window = std::move(strip);
    return host;
}

TPictureHost ToolBar(const QIcon &picture)
{
    TPictureHost host;
    auto window = std::make_unique<QMainWindow>();
    auto *bar = new TVekToolBar(window.get());
    bar->setIconSize(QSize(24, 24));
    bar->SetShowTopLine(true);
    window->addToolBar(bar);
    QAction *first = bar->addAction(picture, QStringLiteral("Rechnungsdateien"));
    bar->addSeparator();
    bar->addAction(picture, QStringLiteral("Beenden"))->setEnabled(false);
    window->resize(300, 120);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QRect button = bar->widgetForAction(first)->geometry();
    // The face starts one pixel below the button; the image 2 below that.
    host.Intended = QRect(button.left() + button.width() / 2 - 12, button.top() + 1 + 2, 24, 24);
    host.Rendered = bar;
    host.Window = std::move(window);
    return host;
}

TPictureHost Button(const QIcon &picture, const QString &caption, QSize size)
{
    TPictureHost host;
    auto button = std::make_unique<TTesselButton>(caption);
    button->resize(size);
    button->SetPicIdle(TControlPicture(picture, QSize(16, 16)));
    const int left = caption.isEmpty() ? size.width() / 2 - 8 : 4;
    host.Intended = QRect(left, size.height() / 2 - 8, 16, 16);
    host.Rendered = button.get();
    host.Window = std::move(button);
    return host;
}

// A dialog header: 41 pixels high with a 32-pixel picture at the left.
TPictureHost Header(const QIcon &picture)
{
    TPictureHost host;
    auto panel = std::make_unique<TVistaGradPanel>();
    panel->resize(320, 41);
    panel->SetGradStyle(TGradStyle::gsGREEN);
    panel->SetButtomLine(true);
    panel->SetWordBreak(true);
    panel->SetCaption(QStringLiteral("Geben Sie den Namen und die Beschreibung der Rechnung ein."));
    panel->SetPicIdle(TControlPicture(picture, QSize(32, 32)));
    host.Intended = QRect(3, 41 / 2 - 16, 32, 32);
    host.Rendered = panel.get();
    host.Window = std::move(panel);
    return host;
}

const TPictureCase PictureCases[] = {
    {"tab strip above its pages", [](const QIcon &p) { return TabStrip(p, TStyle::sTopToBottom, false); }},
    {"tab strip below its pages", [](const QIcon &p) { return TabStrip(p, TStyle::sBottomToTop, false); }},
    {"tab strip given pictures of ratio 2", [](const QIcon &p) { return TabStrip(p, TStyle::sTopToBottom, true); },
     false},
    {"first tool-bar button", ToolBar},
    {"button with only a picture", [](const QIcon &p) { return Button(p, QString(), QSize(22, 22)); }},
    {"button with picture and caption",
     [](const QIcon &p) { return Button(p, QStringLiteral("Scannen"), QSize(100, 26)); }},
    {"dialog header", Header},
};

class PictureAtRatio : public ::testing::TestWithParam<std::tuple<TPictureCase, qreal>>
{
};

// The picture fills its rectangle whole at every ratio: all its pixels are
// there (none cut by an edge), in single-pixel checks (rendered for the
// target's pixels, not scaled up), and none lies outside the rectangle.
TEST_P(PictureAtRatio, LiesWhollyInsideItsRectangle)
{
    const auto &[testCase, ratio] = GetParam();
    TPictureHost host = testCase.Build(testCase.Scalable ? CheckerMarker() : PlainMarker());
    ShowExposed(*host.Window);
    const QImage image = RenderAtRatio(*host.Rendered, ratio);
    const TMarkerFound found = FindMarker(image, testCase.Scalable ? IsMarker : IsNearMarker);

    const QRect intended = DeviceCover(host.Intended, ratio);
    const int side = qRound(host.Intended.width() * ratio);
    EXPECT_TRUE(intended.contains(found.Bounds))
        << "at ratio " << ratio << ": picture at (" << found.Bounds.x() << "," << found.Bounds.y() << ") "
        << found.Bounds.width() << "x" << found.Bounds.height() << ", meant inside (" << intended.x() << ","
        << intended.y() << ") " << intended.width() << "x" << intended.height();
    if (testCase.Scalable) {
        // The first tool-bar button only: the second one is greyed.
        EXPECT_EQ(found.Count, side * side - 1) << "at ratio " << ratio;
        EXPECT_EQ(found.Bounds.size(), QSize(side, side)) << "at ratio " << ratio;
    } else {
        // Scaled pixels blend at the edges.
        EXPECT_GE(found.Bounds.width(), side - 2) << "at ratio " << ratio;
        EXPECT_GE(found.Bounds.height(), side - 2) << "at ratio " << ratio;
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, PictureAtRatio,
                         ::testing::Combine(::testing::ValuesIn(PictureCases), ::testing::Values(1.0, 1.25, 1.5, 2.0)));

class ControlAtTwo : public ::testing::TestWithParam<TPictureCase>
{
};

// Halved, the control at 200 % looks like the control at 100 %: the same
// parts in the same places, only sharper.
TEST_P(ControlAtTwo, ScaledDownMatchesRatioOne)
{
    TPictureHost host = GetParam().Build(PlainMarker());
    ShowExposed(*host.Window);
    const QImage one = RenderAtRatio(*host.Rendered, 1.0);
    const QImage two = RenderAtRatio(*host.Rendered, 2.0);
    ASSERT_EQ(two.size(), one.size() * 2);
    EXPECT_LT(StrongDifferenceShare(two, one), 0.02);
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlAtTwo, ::testing::ValuesIn(PictureCases));

// ------------------------------------------------------ one-pixel lines

enum class TEdge
{
    Top,
    Bottom,
    Left,
    Right
};

struct TLineCase
{
    const char *Name;
    std::function<std::unique_ptr<QWidget>()> Build;
    TEdge Edge;
    QRgb Line;
};

void PrintTo(const TLineCase &c, std::ostream *out)
{
    *out << c.Name;
}

std::unique_ptr<QWidget> FramedLabel()
{
    auto label = std::make_unique<TVistaGradLabel>();
    label->resize(61, 21);
    label->SetCaption(QString());
    label->SetLeftLine(true);
    label->SetRightLine(true);
    label->SetTopLine(true);
    label->SetButtomLine(true);
    return label;
}

std::unique_ptr<QWidget> Strip()
{
    auto strip = std::make_unique<TTesselTabsControl>();
    strip->resize(201, 24);
    return strip;
}

std::unique_ptr<QWidget> PlainButton()
{
    auto button = std::make_unique<TTesselButton>();
    button->resize(61, 23);
    return button;
}

const TLineCase LineCases[] = {
    {"label top line", FramedLabel, TEdge::Top, 0x1E406A},
    {"label bottom line", FramedLabel, TEdge::Bottom, 0x1E406A},
    {"label left line", FramedLabel, TEdge::Left, 0x1E406A},
    {"label right line", FramedLabel, TEdge::Right, 0x1E406A},
    {"tab strip line under the tabs", Strip, TEdge::Bottom, 0x8C8560},
    {"button frame, left", PlainButton, TEdge::Left, 0x51715C},
    {"button frame, bottom", PlainButton, TEdge::Bottom, 0x51715C},
};

class LineAtRatio : public ::testing::TestWithParam<std::tuple<TLineCase, qreal>>
{
};

int ChannelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// A one-pixel line is one device pixel on the outermost pixels of its edge,
// in its full colour: no gap of the face outside it, no second half-bright
// line inside it.
TEST_P(LineAtRatio, IsOneWholeDevicePixelOnTheEdge)
{
    const auto &[testCase, ratio] = GetParam();
    std::unique_ptr<QWidget> widget = testCase.Build();
    ShowExposed(*widget);
    const QImage image = RenderAtRatio(*widget, ratio);
    const QRect device(QPoint(0, 0), QSize(qRound(widget->width() * ratio), qRound(widget->height() * ratio)));

    // Along the middle half of the edge, clear of round corners.
    const bool horizontal = testCase.Edge == TEdge::Top || testCase.Edge == TEdge::Bottom;
    const int length = horizontal ? device.width() : device.height();
    for (int along = length / 4; along < length * 3 / 4; ++along) {
        QPoint outer;
        QPoint inner;
        switch (testCase.Edge) {
        case TEdge::Top:
            outer = {along, device.top()};
            inner = {along, device.top() + 1};
            break;
        case TEdge::Bottom:
            outer = {along, device.bottom()};
            inner = {along, device.bottom() - 1};
            break;
        case TEdge::Left:
            outer = {device.left(), along};
            inner = {device.left() + 1, along};
            break;
        case TEdge::Right:
            outer = {device.right(), along};
            inner = {device.right() - 1, along};
            break;
        }
        ASSERT_LE(ChannelDistance(image.pixel(outer), testCase.Line), 1)
            << "ratio " << ratio << ", outer pixel (" << outer.x() << "," << outer.y() << ")";
        ASSERT_GT(ChannelDistance(image.pixel(inner), testCase.Line), 24)
            << "ratio " << ratio << ", inner pixel (" << inner.x() << "," << inner.y() << ") is still line";
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, LineAtRatio,
                         ::testing::Combine(::testing::ValuesIn(LineCases), ::testing::Values(1.0, 1.25, 1.5, 2.0)));

// ------------------------------------------------------ device grid

// Lines and pictures are placed on the device pixels that Qt's own fills
// of the same logical rectangles cover, so that they meet the faces and
// gradients exactly, at whole and at fractional ratios, and also in a
// child widget that lies at a fractional device position.
TEST(DeviceGrid, MapsRectanglesAsFillsCoverThem)
{
    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5}) {
        for (const QPoint offset : {QPoint(0, 0), QPoint(3, 7)}) {
            for (const QRect logical : {QRect(0, 0, 5, 3), QRect(1, 1, 1, 1), QRect(3, 5, 7, 2), QRect(7, 3, 2, 9)}) {
                QImage image(40 * ratio, 40 * ratio, QImage::Format_RGB32);
                image.setDevicePixelRatio(ratio);
                image.fill(Qt::white);
                QPainter painter(&image);
                painter.translate(offset);
                const QRect mapped = TDeviceGrid(painter).Map(logical);
                painter.fillRect(logical, Qt::black);
                painter.end();

                image.setDevicePixelRatio(1.0);
                QRect filled;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        if (qRed(image.pixel(x, y)) == 0)
                            filled |= QRect(x, y, 1, 1);
                EXPECT_EQ(mapped, filled) << "ratio " << ratio << ", offset " << offset.x() << "," << offset.y()
                                          << ", rect " << logical.x() << "," << logical.y() << " "
                                          << logical.width() << "x" << logical.height();
            }
        }
    }
}

// The ratio is the target's, whatever the screen's is, and the painter is
// as before when the device drawing ends.
TEST(DeviceGrid, ReadsTheTargetsRatioAndRestoresThePainter)
{
    QImage image(60, 60, QImage::Format_RGB32);
    image.setDevicePixelRatio(1.5);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(2, 4);
    const QTransform before = painter.deviceTransform();
    {
        TDevicePixels device(painter);
        EXPECT_DOUBLE_EQ(device.Grid().Ratio(), 1.5);
        device.HLine(0, 9, 0, Qt::black);
    }
    EXPECT_EQ(painter.deviceTransform(), before);
    EXPECT_DOUBLE_EQ(PaintRatio(painter), 1.5);
    painter.end();
    // Logical (0…9, 0) after the translation: device columns 3…17 of row 6.
    EXPECT_EQ(qRed(image.pixel(3, 6)), 0);
    EXPECT_EQ(qRed(image.pixel(17, 6)), 0);
    EXPECT_EQ(qRed(image.pixel(18, 6)), 255);
    EXPECT_EQ(qRed(image.pixel(10, 7)), 255);
}

} // namespace
