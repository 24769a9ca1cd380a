/*
 * Pixel and behaviour tests for the gradient panel, gradient label and group box, mostly driven by
 * gtest parameter tables. Each rendering test builds a control, sets its properties, grabs it into
 * an image with Grab and checks chosen pixels with HasColour. The date and time tests pin a TClock
 * and hand it to the panel, so InfoText, accessibleName and CheckClock all see a fixed moment. The
 * group box tests share a fixture that shows and activates a real window, so focus changes really
 * take effect. The PrintTo overloads let gtest describe each parameter case in failure output.
 */
#include "ui/controls/VistaGradLabel.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/controls/VistaGroupBox.h"
#include "core/system/Clock.h"

#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "support/PixelAssertions.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

namespace {

// ------------------------------------------------------------------ helpers


struct TPaintCounter : QObject
{
    // Number of paint events seen on the watched widget; a test zeroes it after the initial paints
    // have been flushed.
    int Paints = 0;
    // Returning false lets every event, paints included, go on to the widget, so counting never
    // changes what is drawn.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

// A panel that shows only its gradient.
void MakeBare(TVistaGradPanel &panel, int width, int height)
{
    // With the caption hidden no text covers the sampled pixels, so every pixel shows the gradient
    // or a line.
    panel.SetShowCaption(false);
    panel.resize(width, height);
}

// ----------------------------------------------------- panel gradient ends

struct TGradientCase
{
    // Style under test; for gsDEFAULT the panel's own start and end colours apply instead of fixed
    // ones.
    TGradStyle Style;
    TGradOrientation Orientation;
    // Start and End are the colours where the gradient begins and ends along its orientation, not
    // necessarily at the left or top.
    QRgb Start;
    QRgb End;
};

// Enums are cast to int so that each case prints as two plain numbers.
void PrintTo(const TGradientCase &c, std::ostream *os)
{
    *os << "style " << static_cast<int>(c.Style) << ", orientation " << static_cast<int>(c.Orientation);
}

class PanelGradientTest : public ::testing::TestWithParam<TGradientCase> {};

TEST_P(PanelGradientTest, EndColumnsOrRowsCarryStartAndEndColours)
{
    const TGradientCase c = GetParam();
    TVistaGradPanel panel;
    // At 120 × 30 the ends are columns 0 and 119, or rows 0 and 29.
    MakeBare(panel, 120, 30);
    panel.SetGradStyle(c.Style);
    // These colours only show in the gsDEFAULT cases; every other case expects its style's fixed
    // colours regardless of them.
    panel.SetStartColor(QColor(0x102030));
    panel.SetEndColor(QColor(0xF0E0D0));
    panel.SetGradOrientation(c.Orientation);
    const QImage image = Grab(panel);

    // Horizontal orientations are checked on the left and right columns, vertical ones on the top
    // and bottom rows.
    const bool horizontal = c.Orientation == TGradOrientation::goLeftToRigth
        || c.Orientation == TGradOrientation::goRightToLeft;
    const bool reversed = c.Orientation == TGradOrientation::goRightToLeft
        || c.Orientation == TGradOrientation::goBottomToTop;
    // For reversed directions the start colour sits on the far side: gsYELLOW right to left
    // expects 0xF6CE6E at column 0 and 0xEFE8CC at column 119.
    const QRgb first = reversed ? c.End : c.Start;
    const QRgb last = reversed ? c.Start : c.End;
    // Along the other axis the colour does not change.
    for (int across : {0, 14, 29}) {
        if (horizontal) {
            EXPECT_TRUE(HasColour(image, {0, across}, first));
            EXPECT_TRUE(HasColour(image, {119, across}, last));
        } else {
            // Multiplying by 4 maps the rows 0, 14 and 29 onto the columns 0, 56 and 116, all
            // inside the 120-pixel width.
            EXPECT_TRUE(HasColour(image, {across * 4, 0}, first));
            EXPECT_TRUE(HasColour(image, {across * 4, 29}, last));
        }
    }
}

// Each of the eleven named styles appears once, with the four orientations taking turns, and
// gsDEFAULT is checked in one horizontal and one vertical direction.
INSTANTIATE_TEST_SUITE_P(
    StylesAndDirections, PanelGradientTest,
    ::testing::Values(
        TGradientCase{TGradStyle::gsBLUE, TGradOrientation::goLeftToRigth, 0xDCEAFF, 0xB1D3FF},
        TGradientCase{TGradStyle::gsYELLOW, TGradOrientation::goRightToLeft, 0xEFE8CC, 0xF6CE6E},
        TGradientCase{TGradStyle::gsGREEN, TGradOrientation::goTopToBottom, 0xDCEFDF, 0x9BD2A4},
        TGradientCase{TGradStyle::gsRED, TGradOrientation::goBottomToTop, 0xFADEDE, 0xF5BCBC},
        TGradientCase{TGradStyle::gsGRAY, TGradOrientation::goLeftToRigth, 0xE6E2DD, 0xCDC8BE},
        TGradientCase{TGradStyle::gsSILVER, TGradOrientation::goRightToLeft, 0xEBECEE, 0xCBCDD3},
        TGradientCase{TGradStyle::gsSAPHIR, TGradOrientation::goTopToBottom, 0xD8E8EB, 0xADCAD3},
        TGradientCase{TGradStyle::gsDARKBLUE, TGradOrientation::goBottomToTop, 0x6F9DD9, 0x3370C1},
        TGradientCase{TGradStyle::gsORANGE, TGradOrientation::goLeftToRigth, 0xE69858, 0xD66920},
        TGradientCase{TGradStyle::gsDARKGREEN, TGradOrientation::goTopToBottom, 0x52A1BF, 0x206D9E},
        TGradientCase{TGradStyle::gsDARKGRAY, TGradOrientation::goBottomToTop, 0x939496, 0x666666},
        // The panel's own colours, set to 0x102030 → 0xF0E0D0 above.
        TGradientCase{TGradStyle::gsDEFAULT, TGradOrientation::goRightToLeft, 0x102030, 0xF0E0D0},
        TGradientCase{TGradStyle::gsDEFAULT, TGradOrientation::goTopToBottom, 0x102030, 0xF0E0D0}));

// ----------------------------------------------------- panel and label lines

struct TLineCase
{
    // Which of the four edge lines is switched on.
    bool Left;
    bool Right;
    bool Top;
    bool Bottom;
};

void PrintTo(const TLineCase &c, std::ostream *os)
{
    *os << "left " << c.Left << " right " << c.Right << " top " << c.Top << " bottom " << c.Bottom;
}

// Each edge's middle and both of its ends show the line colour exactly when
// the edge's line is on; otherwise the gradient shows there.
void ExpectLines(const QImage &image, const TLineCase &c, QRgb line)
{
    // The sampled points stop one pixel short of the corners, because a corner belongs to two
    // edges and would show a line from the neighbouring edge.
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    const struct
    {
        bool On;
        QPoint Points[3];
    } edges[] = {
        {c.Left, {{0, 1}, {0, bottom / 2}, {0, bottom - 1}}},
        {c.Right, {{right, 1}, {right, bottom / 2}, {right, bottom - 1}}},
        {c.Top, {{1, 0}, {right / 2, 0}, {right - 1, 0}}},
        {c.Bottom, {{1, bottom}, {right / 2, bottom}, {right - 1, bottom}}},
    };
    for (const auto &edge : edges) {
        for (const QPoint &p : edge.Points) {
            // When a line is off, the same points must not carry its colour, so a line drawn on
            // the wrong edge fails.
            if (edge.On)
                EXPECT_TRUE(HasColour(image, p, line));
            else
                EXPECT_FALSE(HasColour(image, p, line));
        }
    }
    // The top-left pixel lies on both the left and the top line, so it shows the line colour when
    // either is on; with only the bottom line on, it stays gradient.
    const bool corner = c.Left || c.Top;
    EXPECT_EQ(HasColour(image, {0, 0}, line), corner) << "top-left corner";
}

class GradLinesTest : public ::testing::TestWithParam<TLineCase> {};

TEST_P(GradLinesTest, PanelDrawsItsLinesInTheStylesLineColour)
{
    const TLineCase c = GetParam();
    const struct
    {
        TGradStyle Style;
        QRgb Line;
    } styles[] = {{TGradStyle::gsBLUE, 0x4B5E7C}, {TGradStyle::gsSILVER, 0x9FA9AF},
                  {TGradStyle::gsSAPHIR, 0x959796}, {TGradStyle::gsDEFAULT, 0xFF0000}};
    for (const auto &style : styles) {
        // The trace tags any failure with the expected colour in hex, so it is clear which style
        // failed.
        SCOPED_TRACE(Hex(style.Line).toStdString());
        TVistaGradPanel panel;
        MakeBare(panel, 80, 24);
        panel.SetGradStyle(style.Style);
        // Setting red for every style checks that the named styles ignore it.
        panel.SetLineColor(QColor(0xFF0000));
        panel.SetLeftLine(c.Left);
        panel.SetRightLine(c.Right);
        panel.SetTopLine(c.Top);
        panel.SetButtomLine(c.Bottom);
        ExpectLines(Grab(panel), c, style.Line);
    }
}

// The label keeps its default size and line colour; the caption is emptied so that no text covers
// the edges.
TEST_P(GradLinesTest, LabelDrawsItsLinesInLineColour)
{
    const TLineCase c = GetParam();
    TVistaGradLabel label;
    label.SetCaption(QString());
    label.SetLeftLine(c.Left);
    label.SetRightLine(c.Right);
    label.SetTopLine(c.Top);
    label.SetButtomLine(c.Bottom);
    ExpectLines(Grab(label), c, 0x1E406A);
}

// Covers no lines, each edge on its own, and all four edges together.
INSTANTIATE_TEST_SUITE_P(Edges, GradLinesTest,
                         ::testing::Values(TLineCase{false, false, false, false}, TLineCase{true, false, false, false},
                                           TLineCase{false, true, false, false}, TLineCase{false, false, true, false},
                                           TLineCase{false, false, false, true}, TLineCase{true, true, true, true}));

// ------------------------------------------------------------ gradient label

TEST(VistaGradLabel, FillsTopToBottomFromStartToEndColour)
{
    // At a height of 18 the gradient ends are rows 0 and 17; the left, middle and right columns
    // must match, because the label fills top to bottom only.
    TVistaGradLabel label;
    label.SetCaption(QString());
    label.resize(60, 18);
    QImage image = Grab(label);
    for (int x : {0, 30, 59}) {
        EXPECT_TRUE(HasColour(image, {x, 0}, 0x5E92D0));
        EXPECT_TRUE(HasColour(image, {x, 17}, 0x3472BC));
    }

    // Changing the colours must show in the next grab.
    label.SetStartColor(QColor(0x000080));
    label.SetEndColor(QColor(0x80FF00));
    image = Grab(label);
    EXPECT_TRUE(HasColour(image, {5, 0}, 0x000080));
    EXPECT_TRUE(HasColour(image, {5, 17}, 0x80FF00));
}

// With AutoSize on, the width becomes the caption's advance in the label's Font() plus 8, while
// the height stays at the 22 it had.
TEST(VistaGradLabel, AutoSizeFitsTheCaptionWidthAndKeepsTheHeight)
{
    TVistaGradLabel label;
    label.resize(300, 22);
    label.SetCaption(QStringLiteral("Zahlungstermine"));
    label.SetAutoSize(true);
    EXPECT_EQ(label.width(), QFontMetrics(label.Font()).horizontalAdvance(QStringLiteral("Zahlungstermine")) + 8);
    EXPECT_EQ(label.height(), 22);

    // Changing the caption while AutoSize is on resizes the label again without another
    // SetAutoSize call.
    label.SetCaption(QStringLiteral("Rechnungen und Zahlungstermine"));
    EXPECT_EQ(label.width(),
              QFontMetrics(label.Font()).horizontalAdvance(QStringLiteral("Rechnungen und Zahlungstermine")) + 8);
}

// The buddy is set before the caption, and setting the caption gives the label and its buddy the
// same accessible name.
TEST(VistaGradLabel, CaptionNamesTheLabelAndItsBuddy)
{
    TVistaGradLabel label;
    QWidget list;
    label.SetBuddy(&list);
    label.SetCaption(QStringLiteral("Nächste Termine"));
    EXPECT_EQ(label.accessibleName(), QStringLiteral("Nächste Termine"));
    EXPECT_EQ(list.accessibleName(), QStringLiteral("Nächste Termine"));
}

// ----------------------------------------------------------- panel picture

TEST(VistaGradPanel, PicIdleIsDrawnAtThreeVerticallyCentredWithItsCornerColourClear)
{
    // Magenta ground with a blue 4 × 4 square in the middle.
    QImage picture(8, 8, QImage::Format_RGB32);
    // The magenta ground is what the test expects the panel to leave clear; the blue square spans
    // pixels 2 to 5 in both directions.
    picture.fill(QColor(0xFF00FF));
    QPainter(&picture).fillRect(2, 2, 4, 4, QColor(0x0000FF));

    TVistaGradPanel panel;
    MakeBare(panel, 60, 31);
    panel.SetGradStyle(TGradStyle::gsDEFAULT);
    // Equal start and end colours make the gradient flat, so every pixel outside the blue square
    // must read 0x20A040.
    panel.SetStartColor(QColor(0x20A040));
    panel.SetEndColor(QColor(0x20A040));
    panel.SetPicIdle(picture);
    const QImage image = Grab(panel);

    // The picture sits 3 pixels from the left and is centred vertically: 31 / 2 − 8 / 2 = 15 − 4 =
    // 11.
    const QPoint origin(3, 31 / 2 - 8 / 2);
    EXPECT_TRUE(HasColour(image, origin, 0x20A040)) << "the ground colour is clear";
    EXPECT_TRUE(HasColour(image, origin + QPoint(7, 7), 0x20A040));
    EXPECT_TRUE(HasColour(image, origin + QPoint(2, 2), 0x0000FF));
    EXPECT_TRUE(HasColour(image, origin + QPoint(5, 5), 0x0000FF));
    // Pixel (1, 2) is ground just beside the square and must show the panel colour, not magenta.
    EXPECT_TRUE(HasColour(image, origin + QPoint(1, 2), 0x20A040));
    EXPECT_TRUE(HasColour(image, origin + QPoint(6, 5), 0x20A040));
}

// ------------------------------------------------------- panel date and time

struct TInfoCase
{
    // The moment the clock is pinned to, and which info parts are switched on.
    QDateTime Now;
    bool Date;
    bool KW;
    bool Time;
    // UTF-8 text, because month names such as März are not ASCII.
    const char *Expected;
};

void PrintTo(const TInfoCase &c, std::ostream *os)
{
    *os << c.Now.toString(Qt::ISODate).toStdString() << " date " << c.Date << " KW " << c.KW << " time " << c.Time;
}

class PanelInfoTextTest : public ::testing::TestWithParam<TInfoCase> {};

TEST_P(PanelInfoTextTest, BuildsTheGermanDateWeekAndTime)
{
    const TInfoCase c = GetParam();
    TClock clock;
    // Pin fixes what the clock reports, and the panel reads that time through SetClock.
    clock.Pin(c.Now);
    TVistaGradPanel panel;
    panel.SetClock(&clock);
    panel.SetShowDate(c.Date);
    panel.SetShowKW(c.KW);
    panel.SetShowTime(c.Time);
    EXPECT_EQ(panel.InfoText(), QString::fromUtf8(c.Expected));
}

// 9 November 2017 falls in ISO week 45; the seconds (42) must not appear in the text.
const QDateTime November9(QDate(2017, 11, 9), QTime(14, 5, 42));

// Each part after the date starts with two spaces even when nothing comes before it, as the
// time-only and week-only cases show; hours are zero-padded, as in 07:09.
INSTANTIATE_TEST_SUITE_P(
    Switches, PanelInfoTextTest,
    ::testing::Values(
        TInfoCase{November9, true, true, true, "Donnerstag, 09. November 2017  (45. KW)  14:05 Uhr"},
        TInfoCase{November9, true, false, false, "Donnerstag, 09. November 2017"},
        TInfoCase{November9, false, false, true, "  14:05 Uhr"},
        TInfoCase{November9, false, false, false, ""},
        // 1 January 2021 is a Friday and belongs to the last week of 2020.
        TInfoCase{QDateTime(QDate(2021, 1, 1), QTime(0, 0)), false, true, false, "  (53. KW)"},
        TInfoCase{QDateTime(QDate(2021, 1, 1), QTime(7, 9)), true, true, true,
                  "Freitag, 01. Januar 2021  (53. KW)  07:09 Uhr"},
        TInfoCase{QDateTime(QDate(2018, 3, 5), QTime(23, 59)), true, true, false, "Montag, 05. März 2018  (10. KW)"}));

// The timer is found by its object name; it ticks every 1000 ms and must run while at least one of
// date, week or time is shown.
TEST(VistaGradPanel, ClockTimerRunsExactlyWhileAnInfoPartIsShown)
{
    TVistaGradPanel panel;
    const auto *timer = panel.findChild<QTimer *>(QStringLiteral("ClockTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);

    const struct
    {
        // A pointer to a member setter, so that the table can drive the calls in order.
        void (TVistaGradPanel::*Set)(bool);
        bool On;
        bool Running;
    } steps[] = {
        {&TVistaGradPanel::SetShowTime, true, true},  {&TVistaGradPanel::SetShowDate, true, true},
        {&TVistaGradPanel::SetShowTime, false, true}, {&TVistaGradPanel::SetShowDate, false, false},
        {&TVistaGradPanel::SetShowKW, true, true},    {&TVistaGradPanel::SetShowKW, false, false},
    };
    // The third step switches the time off while the date is still on, so the timer keeps running;
    // only the fourth step, with nothing shown, stops it.
    for (const auto &step : steps) {
        (panel.*step.Set)(step.On);
        EXPECT_EQ(timer->isActive(), step.Running);
    }
}

TEST(VistaGradPanel, RepaintsAndRenamesOnlyWhenTheShownMinuteMovesOn)
{
    TClock clock;
    clock.Pin(QDateTime(QDate(2017, 11, 9), QTime(14, 5, 0)));
    TVistaGradPanel panel;
    panel.SetClock(&clock);
    panel.SetCaption(QStringLiteral("Status"));
    panel.SetShowTime(true);
    panel.resize(200, 20);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    // With a caption and the time shown, the accessible name is the caption, a space and the info
    // text.
    EXPECT_EQ(panel.accessibleName(), QStringLiteral("Status 14:05 Uhr"));

    TPaintCounter counter;
    panel.installEventFilter(&counter);
    // Paints pending from showing the window are flushed first, so the count covers only what
    // CheckClock causes.
    QCoreApplication::processEvents();
    counter.Paints = 0;

    clock.Pin(QDateTime(QDate(2017, 11, 9), QTime(14, 5, 59)));
    // CheckClock is called directly instead of waiting for the timer to fire.
    panel.CheckClock();
    QCoreApplication::processEvents();
    // 14:05:00 to 14:05:59 is the same shown minute, so no repaint happens.
    EXPECT_EQ(counter.Paints, 0);

    clock.Pin(QDateTime(QDate(2017, 11, 9), QTime(14, 6, 0)));
    panel.CheckClock();
    QCoreApplication::processEvents();
    // 14:06:00 shows a new minute, so the panel repaints and renames itself.
    EXPECT_GE(counter.Paints, 1);
    EXPECT_EQ(panel.accessibleName(), QStringLiteral("Status 14:06 Uhr"));
}

// A panel that shows only the date must still notice a change of day when its check runs.
TEST(VistaGradPanel, ANewDayRepaintsADateOnlyPanel)
{
    TClock clock;
    clock.Pin(QDateTime(QDate(2017, 11, 9), QTime(23, 59, 59)));
    TVistaGradPanel panel;
    panel.SetClock(&clock);
    panel.SetShowCaption(false);
    panel.SetShowDate(true);
    // With the caption hidden, the name is only the info text.
    EXPECT_EQ(panel.accessibleName(), QStringLiteral("Donnerstag, 09. November 2017"));

    clock.Pin(QDateTime(QDate(2017, 11, 10), QTime(0, 0, 0)));
    panel.CheckClock();
    EXPECT_EQ(panel.accessibleName(), QStringLiteral("Freitag, 10. November 2017"));
}

TEST(VistaGradPanel, AccessibleNameFollowsCaptionAndShowCaption)
{
    TVistaGradPanel panel;
    // Without a caption set, the name is VistaGradPanel; once the caption is hidden and no info
    // part is on, the name is empty.
    EXPECT_EQ(panel.accessibleName(), QStringLiteral("VistaGradPanel"));
    panel.SetCaption(QStringLiteral("Speichern & Schließen"));
    EXPECT_EQ(panel.accessibleName(), QStringLiteral("Speichern & Schließen"));
    panel.SetShowCaption(false);
    EXPECT_EQ(panel.accessibleName(), QString());
}

// ------------------------------------------------------------ panel autosize

struct TAutoSizeCase
{
    // Which dimensions AutoSize may change under this align.
    TAlign Align;
    bool SetsWidth;
    bool SetsHeight;
};

void PrintTo(const TAutoSizeCase &c, std::ostream *os)
{
    *os << "align " << static_cast<int>(c.Align);
}

class PanelAutoSizeTest : public ::testing::TestWithParam<TAutoSizeCase> {};

TEST_P(PanelAutoSizeTest, TakesTheTextSizeInTheDimensionsItsAlignLeavesFree)
{
    const TAutoSizeCase c = GetParam();
    TClock clock;
    clock.Pin(QDateTime(QDate(2021, 1, 1), QTime(9, 30)));
    QWidget bar;
    bar.resize(600, 40);
    // The panel is a child of the 600-pixel bar, and its start rectangle ends at x = 599, so
    // alRight keeps that right edge while the left edge moves.
    auto *panel = new TVistaGradPanel(&bar);
    const QRect start(400, 5, 200, 30);
    panel->setGeometry(start);
    panel->SetClock(&clock);
    panel->SetShowCaption(false);
    panel->SetShowDate(true);
    panel->SetShowKW(true);
    panel->SetShowTime(true);
    // The align is set before AutoSize, so the first resize already respects it.
    panel->SetAlign(c.Align);
    panel->SetAutoSize(true);

    const QFontMetrics metrics(panel->Font());
    // Expected size: text advance plus 10 wide, font height plus 4 high, for the full date, week
    // and time text.
    const int width = metrics.horizontalAdvance(QStringLiteral("Freitag, 01. Januar 2021  (53. KW)  09:30 Uhr")) + 10;
    const int height = metrics.height() + 4;
    const QRect frame = panel->geometry();
    EXPECT_EQ(frame.width(), c.SetsWidth ? width : start.width());
    EXPECT_EQ(frame.height(), c.SetsHeight ? height : start.height());
    // Docked right or bottom, the panel keeps that edge.
    if (c.Align == TAlign::alRight)
        EXPECT_EQ(frame.right(), start.right());
    else
        EXPECT_EQ(frame.left(), start.left());
    if (c.Align == TAlign::alBottom)
        EXPECT_EQ(frame.bottom(), start.bottom());
    else
        EXPECT_EQ(frame.top(), start.top());
}

// alLeft and alRight keep the height, alTop and alBottom keep the width, alClient keeps both, and
// alNone sets both.
INSTANTIATE_TEST_SUITE_P(Aligns, PanelAutoSizeTest,
                         ::testing::Values(TAutoSizeCase{TAlign::alNone, true, true},
                                           TAutoSizeCase{TAlign::alRight, true, false},
                                           TAutoSizeCase{TAlign::alLeft, true, false},
                                           TAutoSizeCase{TAlign::alTop, false, true},
                                           TAutoSizeCase{TAlign::alBottom, false, true},
                                           TAutoSizeCase{TAlign::alClient, false, false}));

// With a picture, the width is text advance plus the picture's 20 plus 16; the height is the
// taller of text and picture (here the 30-pixel picture) plus 4.
TEST(VistaGradPanel, AutoSizeWithPictureAddsItsWidthAndTakesTheTallerHeight)
{
    QImage picture(20, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    TVistaGradPanel panel;
    panel.SetCaption(QStringLiteral("Scannen"));
    panel.SetPicIdle(picture);
    panel.SetAutoSize(true);
    const QFontMetrics metrics(panel.Font());
    EXPECT_EQ(panel.width(), metrics.horizontalAdvance(QStringLiteral("Scannen")) + 20 + 16);
    EXPECT_EQ(panel.height(), 30 + 4);

    // The width follows the shown text as it grows.
    panel.SetCaption(QStringLiteral("Scannen und speichern"));
    EXPECT_EQ(panel.width(), metrics.horizontalAdvance(QStringLiteral("Scannen und speichern")) + 20 + 16);
}

// ------------------------------------------------------------------ group box

enum class TBoxState { Normal, Focused, Disabled };

struct TBoxCase
{
    // Frame colour expected for the state.
    TBoxState State;
    QRgb Frame;
};

void PrintTo(const TBoxCase &c, std::ostream *os)
{
    *os << "state " << static_cast<int>(c.State);
}

// A shown, active window holding a group box, so that focus really moves.
class GroupBoxFixture
{
public:
    // The 200 × 120 box holds one edit field, and a second field lies below it in the window, so
    // focus can move in and out of the box.
    GroupBoxFixture()
    {
        m_window.resize(240, 160);
        Box = new TVistaGroupBox(&m_window);
        Box->setGeometry(10, 10, 200, 120);
        Box->SetCaption(QStringLiteral("Ab"));
        Inside = new QLineEdit(Box);
        Inside->setGeometry(30, 40, 100, 24);
        Outside = new QLineEdit(&m_window);
        Outside->setGeometry(10, 132, 100, 24);
        m_window.show();
        // Focus only moves within an active window; Active records whether activation succeeded,
        // and every test asserts it first.
        QApplication::setActiveWindow(&m_window);
        Active = QTest::qWaitForWindowActive(&m_window);
        // The outside field takes the focus, so the box starts unfocused.
        Outside->setFocus();
    }

    TVistaGroupBox *Box = nullptr;
    QLineEdit *Inside = nullptr;
    QLineEdit *Outside = nullptr;
    bool Active = false;

private:
    // Owns the box and both edits as children, and deletes them when the fixture ends.
    QWidget m_window;
};

class GroupBoxFrameTest : public ::testing::TestWithParam<TBoxCase> {};

TEST_P(GroupBoxFrameTest, FrameShowsTheStateColourInsetSixPixels)
{
    const TBoxCase c = GetParam();
    GroupBoxFixture f;
    ASSERT_TRUE(f.Active);
    f.Box->SetColor(QColor(0xF0F0F0));
    // A tab reason is used to match keyboard focus.
    if (c.State == TBoxState::Focused)
        f.Box->setFocus(Qt::TabFocusReason);
    if (c.State == TBoxState::Disabled)
        f.Box->setEnabled(false);
    // Lets the focus and state changes reach the box before the grab.
    QCoreApplication::processEvents();
    const QImage image = Grab(*f.Box);

    // The frame is inset 6 pixels on a 200 × 120 box: x = 6, x = 193, y = 6 and y = 113.
    for (const QPoint &p : {QPoint(6, 60), QPoint(193, 60), QPoint(100, 113), QPoint(100, 6)})
        EXPECT_TRUE(HasColour(image, p, c.Frame));
    // Outside and inside the frame the box's colour.
    for (const QPoint &p : {QPoint(5, 60), QPoint(7, 60), QPoint(194, 60), QPoint(100, 114), QPoint(100, 5)})
        EXPECT_TRUE(HasColour(image, p, 0xF0F0F0));
    // The frame is cut open from x = 12 under the caption.
    EXPECT_TRUE(HasColour(image, {13, 6}, 0xF0F0F0));
    // Left of the gap, the top frame line is still drawn.
    EXPECT_TRUE(HasColour(image, {11, 6}, c.Frame));
}

// Normal, focused and disabled each have their own frame colour.
INSTANTIATE_TEST_SUITE_P(States, GroupBoxFrameTest,
                         ::testing::Values(TBoxCase{TBoxState::Normal, 0x4B5E7C}, TBoxCase{TBoxState::Focused, 0xE27200},
                                           TBoxCase{TBoxState::Disabled, 0x7A889E}));

// Taking down a box whose child has the focus moves the focus while the
// box is already half destroyed; the box must no longer follow it then
// (the sanitizer stops the test on a call into the half-destroyed box).
TEST(VistaGroupBox, DeletingTheBoxWithTheFocusInsideIsQuiet)
{
    GroupBoxFixture f;
    ASSERT_TRUE(f.Active);
    f.Inside->setFocus();
    ASSERT_TRUE(f.Box->IsFocused());
    // The tracking pointer becomes null once the edit is deleted along with its parent box.
    QPointer<QLineEdit> inside = f.Inside;
    delete f.Box;
    EXPECT_TRUE(inside.isNull());
    // The focus moves again after the box is gone.
    f.Outside->setFocus();
    EXPECT_TRUE(f.Outside->hasFocus()) << "the window goes on taking the focus";
}

TEST(VistaGroupBox, EnabledBoxTakesTheFocusOnAClickAndReportsIt)
{
    GroupBoxFixture f;
    ASSERT_TRUE(f.Active);
    QSignalSpy focused(f.Box, &TVistaGroupBox::Focused);
    QSignalSpy clicked(f.Box, &TVistaGroupBox::Clicked);
    // The point (150, 90) lies inside the box but outside the inner edit, which spans 30 to 130
    // across and 40 to 64 down.
    QTest::mouseClick(f.Box, Qt::LeftButton, {}, QPoint(150, 90));
    EXPECT_TRUE(f.Box->hasFocus());
    EXPECT_TRUE(f.Box->IsFocused());
    // One click gives exactly one Focused and one Clicked.
    EXPECT_EQ(focused.count(), 1);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(VistaGroupBox, DisabledBoxIgnoresAClick)
{
    GroupBoxFixture f;
    ASSERT_TRUE(f.Active);
    f.Box->setEnabled(false);
    QSignalSpy focused(f.Box, &TVistaGroupBox::Focused);
    QSignalSpy clicked(f.Box, &TVistaGroupBox::Clicked);
    QTest::mouseClick(f.Box, Qt::LeftButton, {}, QPoint(150, 90));
    EXPECT_FALSE(f.Box->hasFocus());
    // The click leaves the focus where the fixture put it.
    EXPECT_TRUE(f.Outside->hasFocus());
    EXPECT_EQ(focused.count(), 0);
    EXPECT_EQ(clicked.count(), 0);
}

TEST(VistaGroupBox, FocusOnAChildLightsTheFrameUntilItLeaves)
{
    GroupBoxFixture f;
    ASSERT_TRUE(f.Active);
    QSignalSpy focused(f.Box, &TVistaGroupBox::Focused);
    f.Inside->setFocus();
    EXPECT_TRUE(f.Box->IsFocused());
    // Focus on a child counts as focus on the box and draws the frame in the focused colour at the
    // left edge.
    EXPECT_TRUE(HasColour(Grab(*f.Box), {6, 60}, 0xE27200));
    // Focused is emitted once, when the focus enters.
    EXPECT_EQ(focused.count(), 1);

    f.Outside->setFocus();
    EXPECT_FALSE(f.Box->IsFocused());
    // When the focus leaves, the normal frame colour returns.
    EXPECT_TRUE(HasColour(Grab(*f.Box), {6, 60}, 0x4B5E7C));
}

TEST(VistaGroupBox, TabReachesTheBoxBeforeItsChildren)
{
    GroupBoxFixture f;
    ASSERT_TRUE(f.Active);
    f.Box->setFocus();
    // Tab from the box goes to its child, and Backtab from the child returns to the box, so the
    // box comes first in the tab order.
    QTest::keyClick(f.Box, Qt::Key_Tab);
    EXPECT_TRUE(f.Inside->hasFocus());
    QTest::keyClick(f.Inside, Qt::Key_Backtab);
    EXPECT_TRUE(f.Box->hasFocus());
}

} // namespace
