/*
 * Tests the list colour set and the list box that paints with it: a preset for each style, change
 * notifications, a fixed row height, row gradients chosen by row parity, selection and focus,
 * separator lines, the border, owner drawing and double-click reporting. The list box tests share
 * a fixture that puts the list beside an edit field in an active window, so focus can be moved in
 * and out. Colours are read back from a grabbed image at a column right of the row text. Each
 * parameterised case names the state to set up and the colour roles or names expected at the row
 * edges.
 */
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include "ListsTestSupport.h"
#include "ui/controls/ListColors.h"
#include "ui/controls/VekDsgListBox.h"

#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <vector>

namespace {

using TRole = TListColors::TColorRole;

TEST(ListColorsTest, NewSetIsStandardButBlackUntilAStyleIsSet)
{
    // A fresh set reports the standard style but holds black in every role; only SetStyle loads a
    // preset.
    TListColors colors;
    EXPECT_EQ(colors.Style(), TDSGStyle::dsStandard);
    for (int role = 0; role < TListColors::ColorRoleCount; ++role)
        EXPECT_EQ(Hex(colors.Color(TRole(role)).rgb()), "#000000") << "role " << role;

    // Setting the style it already has still loads the preset.
    QSignalSpy changed(&colors, &TListColors::Changed);
    // SetStyle does not skip an unchanged style: it emits Changed exactly once and fills in the
    // preset, checked here through the focused bar colour.
    colors.SetStyle(TDSGStyle::dsStandard);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(colors.BarFocused1().name(), "#cfe3f4");
}

// One style's expected preset, holding only the colour names that differ between styles. Both bar
// colours are white in every case, so the test checks them as constants. Both mods colours share
// one field.
struct TPresetCase
{
    TDSGStyle Style;
    const char *BarSelected2;
    const char *BarFocused1;
    const char *LineColor;
    const char *LineFocused;
    const char *Mods;
};

class ListColorsPresetTest : public ::testing::TestWithParam<TPresetCase>
{
};

TEST_P(ListColorsPresetTest, StyleLoadsItsPreset)
{
    const TPresetCase &c = GetParam();
    TListColors colors;
    colors.SetStyle(c.Style);
    EXPECT_EQ(colors.Style(), c.Style);
    EXPECT_EQ(colors.BarColor1().name(), "#ffffff");
    EXPECT_EQ(colors.BarColor2().name(), "#ffffff");
    EXPECT_EQ(colors.BarSelected2().name(), c.BarSelected2);
    EXPECT_EQ(colors.BarFocused1().name(), c.BarFocused1);
    EXPECT_EQ(colors.LineColor().name(), c.LineColor);
    EXPECT_EQ(colors.LineFocused().name(), c.LineFocused);
    EXPECT_EQ(colors.ModsColor1().name(), c.Mods);
    EXPECT_EQ(colors.ModsColor2().name(), c.Mods);
}

// One row for each of the four styles; the first three share a line colour and only dsWindows10
// changes it.
INSTANTIATE_TEST_SUITE_P(
    AllStyles, ListColorsPresetTest,
    ::testing::Values(TPresetCase{TDSGStyle::dsStandard, "#c5d6e4", "#cfe3f4", "#7b8b91", "#4f5b60", "#f0f0f0"},
                      TPresetCase{TDSGStyle::dsWindows7, "#dddddd", "#d5e8fd", "#7b8b91", "#7ea2ce", "#ecf5fc"},
                      TPresetCase{TDSGStyle::dsFlat, "#ccdaea", "#9bcbff", "#7b8b91", "#7ea2ce", "#ecf5fc"},
                      TPresetCase{TDSGStyle::dsWindows10, "#e1e1e1", "#cce6f7", "#d4d4d4", "#adaeb0", "#ecf5fc"}));

// Setting a single colour emits Changed once and changes only that role: the line colour keeps the
// flat preset and the style stays as it was.
TEST(ListColorsTest, SingleColourIsStoredAndAnnounced)
{
    TListColors colors;
    colors.SetStyle(TDSGStyle::dsFlat);
    QSignalSpy changed(&colors, &TListColors::Changed);
    colors.SetLineFocused(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(colors.LineFocused().name(), "#123456");
    EXPECT_EQ(colors.LineColor().name(), "#7b8b91");
    EXPECT_EQ(colors.Style(), TDSGStyle::dsFlat);
}

// A list box of seven rows in a window beside an edit field, so that the
// focus can be moved in and out.
class ListBoxFixture : public ::testing::Test
{
protected:
    // The height is seven rows plus 2 for the frame plus 30 spare pixels, so every row is visible.
    // Focus starts in the edit field, so a test that wants the list focused must call Focus(true).
    ListBoxFixture()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(list);
        layout->addWidget(edit);
        for (int i = 0; i < 7; ++i)
            list->addItem(QStringLiteral("Zeile %1").arg(i));
        list->setFixedSize(180, 7 * TVekDsgListBox::RowHeight + 2 + 30);
        ShowActive(window);
        edit->setFocus();
    }

    // visualItemRect is in viewport coordinates; shifting it by the viewport's position gives the
    // rectangle in list coordinates, which is what a grab of the whole list shows.
    QRect RowRect(int row) const
    {
        return list->visualItemRect(list->item(row)).translated(list->viewport()->pos());
    }

    // A column right of every row's text and left of the frame.
    int Column() const { return list->width() - 6; }

    // Moves focus to the list or to the edit field and fails the test unless the list's own
    // Focused() agrees. Being in a helper, the assertion returns only from Focus.
    void Focus(bool on)
    {
        if (on)
            list->setFocus();
        else
            edit->setFocus();
        ASSERT_EQ(list->Focused(), on);
    }

    // Declared first, so it is destroyed last; the layout makes the list and edit its children,
    // and it frees them with itself.
    QWidget window;
    TVekDsgListBox *list = new TVekDsgListBox;
    QLineEdit *edit = new QLineEdit;
};

// A 24-point font would normally give taller rows; the list keeps RowHeight regardless, checked at
// the first, a middle and the last row.
TEST_F(ListBoxFixture, RowsAreTwentyPixelsHighWhateverTheFont)
{
    list->setFont(QFont(QStringLiteral("Arial"), 24));
    for (int row : {0, 3, 6})
        EXPECT_EQ(list->visualItemRect(list->item(row)).height(), TVekDsgListBox::RowHeight) << "row " << row;
}

// One row state: which row, whether it is made current, whether the list has focus, the DrawMods
// switch, and the roles expected at the row's top and bottom pixel.
struct TBackgroundCase
{
    const char *Name;
    int Row;
    bool Selected;
    bool Focused;
    bool DrawMods;
    TRole Top;
    TRole Bottom;
};

class ListBoxBackgroundTest : public ListBoxFixture, public ::testing::WithParamInterface<TBackgroundCase>
{
};

TEST_P(ListBoxBackgroundTest, RowGradientRunsBetweenTheStateColours)
{
    const TBackgroundCase &c = GetParam();
    // Distinct colours for every end, so that a mixed-up role shows.
    const QRgb distinct[] = {0x102030, 0x203040, 0x304050, 0x405060, 0x506070,
                             0x607080, 0x708090, 0x8090A0, 0x90A0B0, 0xA0B0C0};
    // Gives each role its own entry of distinct, which needs ColorRoleCount to be at most ten.
    for (int role = 0; role < TListColors::ColorRoleCount; ++role)
        list->ListColors().SetColor(TRole(role), QColor(distinct[role]));
    // With lines off, the row's top and bottom pixels show its gradient ends rather than a
    // separator line.
    list->SetShowLines(false);
    list->SetDrawMods(c.DrawMods);
    if (c.Selected)
        list->setCurrentRow(c.Row);
    Focus(c.Focused);

    const QImage image = Snapshot(*list);
    const QRect row = RowRect(c.Row);
    // The top and bottom pixel of the row must be exactly the gradient's two end colours.
    EXPECT_EQ(PixelAt(image, Column(), row.top()), Hex(distinct[c.Top]));
    EXPECT_EQ(PixelAt(image, Column(), row.bottom()), Hex(distinct[c.Bottom]));
}

// Odd rows take the mods gradient only while DrawMods is on, and even rows take the bar gradient.
// A selected row takes the selected or focused pair depending on focus. The lambda turns each
// case's Name into the test name suffix.
INSTANTIATE_TEST_SUITE_P(
    States, ListBoxBackgroundTest,
    ::testing::Values(
        TBackgroundCase{"EvenRow", 2, false, false, true, TListColors::BarColor1Role, TListColors::BarColor2Role},
        TBackgroundCase{"OddRowMods", 3, false, false, true, TListColors::ModsColor1Role, TListColors::ModsColor2Role},
        TBackgroundCase{"OddRowNoMods", 3, false, false, false, TListColors::BarColor1Role, TListColors::BarColor2Role},
        TBackgroundCase{"SelectedUnfocused", 3, true, false, true, TListColors::BarSelected1Role,
                        TListColors::BarSelected2Role},
        TBackgroundCase{"SelectedFocused", 3, true, true, true, TListColors::BarFocused1Role,
                        TListColors::BarFocused2Role}),
    [](const auto &info) { return std::string(info.param.Name); });

// Expected line colours beside the selected row and beside other rows, as colour names.
struct TLineCase
{
    const char *Name;
    bool Focused;
    const char *AroundSelected;
    const char *Elsewhere;
};

class ListBoxLineTest : public ListBoxFixture, public ::testing::WithParamInterface<TLineCase>
{
};

TEST_P(ListBoxLineTest, LinesFrameTheSelectedRowInTheFocusedColour)
{
    const TLineCase &c = GetParam();
    list->setCurrentRow(3);
    Focus(c.Focused);
    const QImage image = Snapshot(*list);
    const int x = Column();
    // The line above row 3 lies in row 2's last pixel and its own line in its bottom pixel, so
    // each row draws its line at its bottom.
    EXPECT_EQ(PixelAt(image, x, RowRect(3).top() - 1), c.AroundSelected);
    EXPECT_EQ(PixelAt(image, x, RowRect(3).bottom()), c.AroundSelected);
    EXPECT_EQ(PixelAt(image, x, RowRect(0).bottom()), c.Elsewhere);
    EXPECT_EQ(PixelAt(image, x, RowRect(5).bottom()), c.Elsewhere);
    // Between the lines the row's own gradient shows.
    EXPECT_NE(PixelAt(image, x, RowRect(3).top()), c.AroundSelected);
}

// With focus, the lines round the selected row take the standard preset's focused line colour and
// the other lines the plain line colour. Without focus, every line is plain.
INSTANTIATE_TEST_SUITE_P(Focus, ListBoxLineTest,
                         ::testing::Values(TLineCase{"Focused", true, "#4f5b60", "#7b8b91"},
                                           TLineCase{"Unfocused", false, "#7b8b91", "#7b8b91"}),
                         [](const auto &info) { return std::string(info.param.Name); });

// With lines off and the fixture's defaults, row 0's bottom pixel shows the bar gradient's end and
// row 1's shows the mods gradient's end.
TEST_F(ListBoxFixture, NoLinesWhenShowLinesIsOff)
{
    list->SetShowLines(false);
    const QImage image = Snapshot(*list);
    EXPECT_EQ(PixelAt(image, Column(), RowRect(0).bottom()), "#ffffff");
    EXPECT_EQ(PixelAt(image, Column(), RowRect(1).bottom()), "#f0f0f0");
}

// For two border colours, checks the corners and edge midpoints of the grab. Pixel (1,1) must
// already belong to the first row, so the frame is one pixel wide.
TEST_F(ListBoxFixture, BorderColourFramesTheOutermostPixels)
{
    for (const QColor &border : {QColor(0x9F, 0xAE, 0xC2), QColor(0x66, 0x8E, 0x74)}) {
        // The first colour may already be the list's border colour; it is set only when it
        // differs.
        if (border != list->BorderColor())
            list->SetBorderColor(border);
        const QImage image = Snapshot(*list);
        const int w = image.width();
        const int h = image.height();
        for (const QPoint &p : {QPoint(0, 0), QPoint(w / 2, 0), QPoint(w - 1, h / 2), QPoint(w / 2, h - 1),
                                QPoint(0, h - 1), QPoint(0, h / 2)})
            EXPECT_EQ(PixelAt(image, p.x(), p.y()), border.name()) << p.x() << "," << p.y();
        // The first row starts inside the frame.
        EXPECT_EQ(PixelAt(image, 1, 1), "#ffffff");
    }
}

TEST_F(ListBoxFixture, OwnerDrawingReplacesTheRows)
{
    struct TCall
    {
        int Index;
        bool Selected;
        int Height;
    };
    std::vector<TCall> calls;
    // The callback replaces the default row painting. It logs each call and fills the row green
    // when selected and red otherwise, so the grab shows which rows it painted.
    list->SetDrawItem([&](QPainter &painter, const QRect &rect, int index, bool selected) {
        calls.push_back({index, selected, rect.height()});
        painter.fillRect(rect, selected ? QColor(0x00, 0x80, 0x00) : QColor(0x80, 0x00, 0x00));
    });
    list->setCurrentRow(4);
    const QImage image = Snapshot(*list);

    // There is one call for each of the seven visible rows, and each rect is one row high. Only
    // row 4, the current row, is passed as selected.
    ASSERT_EQ(calls.size(), 7u);
    for (const TCall &call : calls) {
        EXPECT_EQ(call.Selected, call.Index == 4) << "row " << call.Index;
        EXPECT_EQ(call.Height, TVekDsgListBox::RowHeight);
    }
    EXPECT_EQ(PixelAt(image, 10, RowRect(4).center().y()), "#008000");
    EXPECT_EQ(PixelAt(image, 10, RowRect(5).bottom()), "#800000");

    // An empty function brings the default rows back.
    list->SetDrawItem({});
    EXPECT_EQ(PixelAt(Snapshot(*list), Column(), RowRect(0).top()), "#ffffff");
}

TEST_F(ListBoxFixture, DoubleClickIsReported)
{
    QSignalSpy dblClick(list, &TVekDsgListBox::DblClick);
    // The click point must be in viewport coordinates, so the raw visualItemRect is used here and
    // not RowRect.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_EQ(dblClick.count(), 1);
}

TEST_F(ListBoxFixture, ListStyleLoadsTheColours)
{
    // SetListStyle hands the style to the list's colour set. Row 1's top then shows the
    // dsWindows10 mods colour and row 2's bottom its line colour.
    list->SetListStyle(TDSGStyle::dsWindows10);
    EXPECT_EQ(list->ListColors().Style(), TDSGStyle::dsWindows10);
    const QImage image = Snapshot(*list);
    EXPECT_EQ(PixelAt(image, Column(), RowRect(1).top()), "#ecf5fc");
    EXPECT_EQ(PixelAt(image, Column(), RowRect(2).bottom()), "#d4d4d4");
}

} // namespace
