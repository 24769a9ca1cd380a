/*
 * Drives TTesselTabsControl and its TTesselTab children with Qt test events, then checks grabbed
 * pixels, widget geometry, Change signals and the accessibility tree. Each test builds its own
 * strip, sets captions, style or images, and reads the tabs back through Tab(i). The captions stay
 * in TabItems while at most twelve tabs exist. Tests that need focus, clicks or keys use
 * StripFixture, which shows and activates a window first and records whether that worked. Colours
 * are compared with HasColour on images from Grab, and hover is simulated by sending enter and
 * leave events straight to a tab.
 */
#include "ui/controls/TesselTab.h"
#include "ui/controls/TesselTabsControl.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "support/PixelAssertions.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// ------------------------------------------------------------------ helpers

constexpr QRgb Background = 0x9BC1AA;
// StripLine and ActiveOutline hold the same value, so the tests tell the line from an active tab's
// outline by position, or by the tab's gradient colour where the tab covers the line.
constexpr QRgb StripLine = 0x8C8560;
constexpr QRgb ActiveOutline = 0x8C8560;
constexpr QRgb InactiveOutline = 0x668E74;


// Numbers the captions from one: count 3 gives "Tab 1", "Tab 2", "Tab 3", and a count of 0 or less
// gives an empty list.
QStringList Captions(int count)
{
    QStringList captions;
    for (int i = 0; i < count; ++i)
        captions << QStringLiteral("Tab %1").arg(i + 1);
    return captions;
}

// Only looks at the TabCount() existing tabs, so captions beyond the twelfth never count.
int ActiveCount(const TTesselTabsControl &strip)
{
    int active = 0;
    for (int i = 0; i < strip.TabCount(); ++i)
        active += strip.Tab(i)->Active() ? 1 : 0;
    return active;
}

void Hover(TTesselTab *tab, bool on)
{
    if (on) {
        // sendEvent delivers the event synchronously, so the tab's hover flag and signals have
        // changed by the time it returns, with no shown window or real cursor needed; the local,
        // window and screen positions are all (2, 2), inside the tab.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(tab, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(tab, &leave);
    }
}

// A strip of three tabs in a shown, active window.
class StripFixture
{
public:
    // The line edit is created before the strip, so it comes before it in the default focus chain
    // and Tab from it lands on the strip. Active stays false when the window is not activated in
    // time, and tests assert on it before sending input.
    explicit StripFixture(TStyle style = TStyle::sTopToBottom)
    {
        m_window.resize(420, 60);
        Before = new QLineEdit(&m_window);
        Before->setGeometry(0, 30, 100, 24);
        Strip = new TTesselTabsControl(&m_window);
        Strip->setGeometry(0, 0, 400, 24);
        Strip->SetTabStyle(style);
        Strip->SetTabItems({QStringLiteral("Kalender"), QStringLiteral("Pinnwand"), QStringLiteral("Dokument")});
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        Active = QTest::qWaitForWindowActive(&m_window);
    }

    TTesselTabsControl *Strip = nullptr;
    QLineEdit *Before = nullptr;
    bool Active = false;

private:
    // Owns Before and Strip as children; the pointers are only assigned in the constructor body,
    // so it does not matter that this member is declared last.
    QWidget m_window;
};

// ------------------------------------------------------------ strip drawing

struct TStripLineCase
{
    // LineY is the strip row that carries the line and TabTop the y of every tab: 23 and 4 for
    // sTopToBottom, so a 20-row tab spans rows 4–23 and ends on the line; 1 and 1 for
    // sBottomToTop, so the tab starts on the line.
    TStyle Style;
    int LineY;
    int TabTop;
};

void PrintTo(const TStripLineCase &c, std::ostream *os)
{
    *os << (c.Style == TStyle::sTopToBottom ? "sTopToBottom" : "sBottomToTop");
}

class StripLayoutTest : public ::testing::TestWithParam<TStripLineCase> {};

TEST_P(StripLayoutTest, LineLiesOnTheEdgeTowardsThePages)
{
    const TStripLineCase c = GetParam();
    TTesselTabsControl strip;
    strip.resize(300, 40);
    strip.SetTabStyle(c.Style);
    strip.SetTabItems({QStringLiteral("A")});
    // The strip keeps a height of 24 whatever resize asked for, and that height fixes the line
    // rows 23 and 1 checked below.
    ASSERT_EQ(strip.height(), 24);
    const QImage image = Grab(strip);
    // The single narrow tab "A" starts at x 8, so x 0 and 3 lie left of it and 150 and 299 right
    // of it; only the background and the line show at those columns.
    for (int x : {0, 3, 150, 299}) {
        EXPECT_TRUE(HasColour(image, {x, c.LineY}, StripLine));
        for (int y : {0, 2, 12, 22}) {
            if (y != c.LineY) {
                EXPECT_TRUE(HasColour(image, {x, y}, Background));
            }
        }
    }
}

TEST_P(StripLayoutTest, TabsStartAtEightAndFollowEachOtherByTheirTabWidth)
{
    const TStripLineCase c = GetParam();
    TTesselTabsControl strip;
    strip.resize(500, 24);
    strip.SetTabStyle(c.Style);
    // A single image reaches only the first tab, so only tab 0 gets a symbol and its 16 pixels of
    // extra width.
    QImage symbol(16, 12, QImage::Format_RGB32);
    symbol.fill(Qt::red);
    strip.SetImages({symbol});
    strip.SetTabItems({QStringLiteral("Kalender"), QStringLiteral("Pinnwand"), QStringLiteral("Übersicht")});
    ASSERT_EQ(strip.TabCount(), 3);

    int left = 8;
    for (int i = 0; i < 3; ++i) {
        const TTesselTab *tab = strip.Tab(i);
        QFont bold = tab->font();
        bold.setBold(true);
        const int symbolWidth = i == 0 ? 16 : 0;
        // The width is the bold caption's advance plus 10, plus the symbol width, plus 6: a
        // 60-pixel caption with the symbol gives 60 + 10 + 16 + 6 = 92.
        EXPECT_EQ(tab->GetTabWidth(), QFontMetrics(bold).horizontalAdvance(strip.TabItems()[i]) + 10 + symbolWidth + 6);
        // Each tab is drawn 2 pixels narrower than its step. With widths 92 and 70, the tabs sit
        // at x 8 and 100, and the first covers x 8–97.
        EXPECT_EQ(tab->geometry(), QRect(left, c.TabTop, tab->GetTabWidth() - 2, 20)) << "tab " << i;
        EXPECT_EQ(tab->Symbol().isNull(), i != 0);
        EXPECT_EQ(tab->Style(), c.Style);
        left += tab->GetTabWidth();
    }
}

TEST(TesselTabsControl, TabsFollowTheStripsFont)
{
    TTesselTabsControl strip;
    strip.resize(600, 24);
    strip.SetTabItems({QStringLiteral("Kalender"), QStringLiteral("Pinnwand")});
    const int before = strip.Tab(0)->GetTabWidth();
    // After setFont the tab widths are measured with the new, larger font, while the strip height
    // stays 24.
    strip.setFont(QFont(QStringLiteral("Tahoma"), 16));
    const TTesselTab *first = strip.Tab(0);
    EXPECT_GT(first->GetTabWidth(), before);
    EXPECT_EQ(first->width(), first->GetTabWidth() - 2);
    // The second tab starts at 8 plus the first tab's full width, not its drawn width.
    EXPECT_EQ(strip.Tab(1)->x(), 8 + first->GetTabWidth());
    EXPECT_EQ(strip.height(), 24);
}

INSTANTIATE_TEST_SUITE_P(Styles, StripLayoutTest,
                         ::testing::Values(TStripLineCase{TStyle::sTopToBottom, 23, 4},
                                           TStripLineCase{TStyle::sBottomToTop, 1, 1}));

// ------------------------------------------------------------- tab drawing

enum class TTabState { Inactive, Active, Hovered, ActiveHovered };

// Rows pairs tab rows with their expected colour; Outline is the colour expected in columns 0 and
// width−1 at rows 0, 10 and 19.
struct TTabCase
{
    TStyle Style;
    TTabState State;
    // Rows of the tab and their colour, at x = 2 (clear of symbol and text).
    std::vector<std::pair<int, QRgb>> Rows;
    QRgb Outline;
};

void PrintTo(const TTabCase &c, std::ostream *os)
{
    *os << (c.Style == TStyle::sTopToBottom ? "sTopToBottom" : "sBottomToTop") << " state "
        << static_cast<int>(c.State);
}

class TabDrawingTest : public ::testing::TestWithParam<TTabCase> {};

TEST_P(TabDrawingTest, GradientsAndOutlineFollowTheState)
{
    const TTabCase c = GetParam();
    TTesselTabsControl strip;
    strip.resize(300, 24);
    strip.SetTabStyle(c.Style);
    strip.SetTabItems({QStringLiteral("Kalender"), QStringLiteral("Pinnwand")});
    // The tab is activated through SetTabIndex on the strip and hovered through the enter event,
    // so the ActiveHovered case applies both to the same tab.
    TTesselTab *tab = strip.Tab(0);
    if (c.State == TTabState::Active || c.State == TTabState::ActiveHovered)
        strip.SetTabIndex(0);
    if (c.State == TTabState::Hovered || c.State == TTabState::ActiveHovered)
        Hover(tab, true);
    const QImage image = Grab(*tab);
    // The tab is grabbed on its own at 20 rows, so image rows match the case's row numbers
    // directly.
    ASSERT_EQ(image.height(), 20);
    const int right = image.width() - 1;

    for (const auto &[row, colour] : c.Rows) {
        EXPECT_TRUE(HasColour(image, {2, row}, colour)) << "row " << row;
        // Each row is checked at x 2 and one column inside the right edge, so the gradient must
        // span the whole width between the two outline columns.
        EXPECT_TRUE(HasColour(image, {right - 1, row}, colour)) << "row " << row;
    }
    // The open edge removes only the inside of a row: columns 0 and right stay outline at rows 0
    // and 19 in every case.
    for (int y : {0, 10, 19}) {
        EXPECT_TRUE(HasColour(image, {0, y}, c.Outline));
        EXPECT_TRUE(HasColour(image, {right, y}, c.Outline));
    }
}

// Tab rows: 20 high, a third is 6 rows. Active and hovered tabs carry A1 → A2
// over rows 0–5 and B1 → B2 over rows 6–19; inactive ones B1 → B2 over rows
// 0–13 and A2 → A1 over rows 14–19. Rows 0 and 19 are outline except the
// active tab's open edge.
INSTANTIATE_TEST_SUITE_P(
    States, TabDrawingTest,
    ::testing::Values(
        TTabCase{TStyle::sTopToBottom,
                 TTabState::Inactive,
                 {{0, InactiveOutline}, {13, 0xC2DACB}, {14, 0xB6D1C0}, {19, InactiveOutline}},
                 InactiveOutline},
        TTabCase{TStyle::sBottomToTop,
                 TTabState::Inactive,
                 {{0, InactiveOutline}, {13, 0xC2DACB}, {14, 0xB6D1C0}, {19, InactiveOutline}},
                 InactiveOutline},
        TTabCase{TStyle::sTopToBottom,
                 TTabState::Hovered,
                 {{0, InactiveOutline}, {5, 0xCFE2D8}, {6, 0xB6D1C0}, {19, InactiveOutline}},
                 InactiveOutline},
        TTabCase{TStyle::sBottomToTop,
                 TTabState::Hovered,
                 {{0, InactiveOutline}, {5, 0xCFE2D8}, {6, 0xB6D1C0}, {19, InactiveOutline}},
                 InactiveOutline},
        // Open towards the page below: row 19 is the gradient's end.
        TTabCase{TStyle::sTopToBottom,
                 TTabState::Active,
                 {{0, ActiveOutline}, {5, 0xDEDAC7}, {6, 0xCBC4A5}, {19, 0xE6E2D2}},
                 ActiveOutline},
        // Open towards the page above: row 0 is the gradient's start.
        TTabCase{TStyle::sBottomToTop,
                 TTabState::Active,
                 {{0, 0xEBE8DA}, {5, 0xDEDAC7}, {6, 0xCBC4A5}, {19, ActiveOutline}},
                 ActiveOutline},
        TTabCase{TStyle::sTopToBottom,
                 TTabState::ActiveHovered,
                 {{0, ActiveOutline}, {5, 0xDEDAC7}, {6, 0xCBC4A5}, {19, 0xE6E2D2}},
                 ActiveOutline}));

TEST(TesselTab, HoverFlagFollowsTheMouseAndLeavingRestoresTheInactiveLook)
{
    TTesselTabsControl strip;
    strip.SetTabItems({QStringLiteral("Kalender")});
    TTesselTab *tab = strip.Tab(0);
    QSignalSpy entered(tab, &TTesselTab::MouseEntered);
    QSignalSpy left(tab, &TTesselTab::MouseLeft);

    // After enter, row 5 shows the hovered colour; after leave, row 13 shows the inactive colour
    // again. Each event fires its signal exactly once.
    Hover(tab, true);
    EXPECT_TRUE(tab->Hover());
    EXPECT_TRUE(HasColour(Grab(*tab), {2, 5}, 0xCFE2D8));
    Hover(tab, false);
    EXPECT_FALSE(tab->Hover());
    EXPECT_TRUE(HasColour(Grab(*tab), {2, 13}, 0xC2DACB));
    EXPECT_EQ(entered.count(), 1);
    EXPECT_EQ(left.count(), 1);
}

TEST(TesselTabsControl, ActiveTabOpensOntoTheStripLine)
{
    // In the strip the active tab covers the line; an inactive one draws its
    // own outline over it.
    TTesselTabsControl strip;
    strip.resize(300, 24);
    strip.SetTabItems({QStringLiteral("Kalender"), QStringLiteral("Pinnwand")});
    // With the tabs at strip row 4, as in the sTopToBottom layout, strip rows 4 and 23 are the
    // tab's rows 0 and 19.
    strip.SetTabIndex(1);
    const QImage image = Grab(strip);
    const QRect inactive = strip.Tab(0)->geometry();
    const QRect active = strip.Tab(1)->geometry();
    EXPECT_TRUE(HasColour(image, {inactive.left() + 2, 23}, InactiveOutline));
    // This is the active tab's row-19 colour from the sTopToBottom drawing case, so here the tab
    // paints over the strip's line.
    EXPECT_TRUE(HasColour(image, {active.left() + 2, 23}, 0xE6E2D2));
    EXPECT_TRUE(HasColour(image, {active.left() + 2, 4}, ActiveOutline));
    // Between the tabs the strip shows through.
    EXPECT_TRUE(HasColour(image, {inactive.right() + 1, 12}, Background));
    EXPECT_TRUE(HasColour(image, {inactive.right() + 2, 12}, Background));
    // The 2-pixel shortfall leaves two background columns: a first tab covering x 8–97 puts the
    // second at x 100.
    EXPECT_EQ(active.left(), inactive.right() + 3);
}

// ------------------------------------------------------------- tab index

TEST(TesselTabsControl, ShowsAtMostTwelveTabs)
{
    TTesselTabsControl strip;
    strip.SetTabItems(Captions(14));
    // Captions past the twelfth get no tab, yet TabItems keeps all fourteen; Tab returns nullptr
    // for an index that has no tab.
    EXPECT_EQ(strip.TabCount(), 12);
    EXPECT_EQ(strip.TabItems().size(), 14);
    EXPECT_EQ(strip.Tab(11)->Caption(), QStringLiteral("Tab 12"));
    EXPECT_EQ(strip.Tab(12), nullptr);
}

TEST(TesselTabsControl, SetTabIndexActivatesOneTabAndAlwaysNotifies)
{
    TTesselTabsControl strip;
    strip.SetTabItems(Captions(14));
    QSignalSpy change(&strip, &TTesselTabsControl::Change);

    // Each step pairs an index with the number of active tabs expected after it. Repeating 3 still
    // notifies, and 11 is the last tab. 12, −1 and 99 are stored as TabIndex although no tab
    // exists for them, so no tab is active.
    const struct
    {
        int Index;
        int Active;
    } steps[] = {{3, 1}, {3, 1}, {11, 1}, {12, 0}, {-1, 0}, {0, 1}, {99, 0}};
    int notified = 0;
    for (const auto &step : steps) {
        strip.SetTabIndex(step.Index);
        EXPECT_EQ(strip.TabIndex(), step.Index);
        EXPECT_EQ(change.count(), ++notified) << "index " << step.Index;
        EXPECT_EQ(ActiveCount(strip), step.Active) << "index " << step.Index;
        // The tab is only looked up when one is expected, because Tab gives nullptr for an index
        // that has no tab.
        if (step.Active) {
            EXPECT_TRUE(strip.Tab(step.Index)->Active());
        }
    }
}

TEST(TesselTabsControl, EveryRebuildLeavesNoTabActive)
{
    // Every entry changes the strip in a way that rebuilds its tabs: fewer or more captions, the
    // other style, or new images.
    const struct
    {
        const char *Name;
        void (*Change)(TTesselTabsControl &);
    } rebuilds[] = {
        {"fewer captions", [](TTesselTabsControl &s) { s.SetTabItems(Captions(2)); }},
        {"more captions", [](TTesselTabsControl &s) { s.SetTabItems(Captions(8)); }},
        {"style", [](TTesselTabsControl &s) { s.SetTabStyle(TStyle::sBottomToTop); }},
        {"images", [](TTesselTabsControl &s) { s.SetImages({QImage(8, 8, QImage::Format_RGB32)}); }},
    };
    for (const auto &rebuild : rebuilds) {
        // A fresh strip per entry, with the last of five tabs active, so each rebuild starts from
        // the same state.
        TTesselTabsControl strip;
        strip.SetTabItems(Captions(5));
        strip.SetTabIndex(4);
        // The spy is attached after SetTabIndex, so only signals from the rebuild count. A rebuild
        // resets the index to −1 without emitting Change.
        QSignalSpy change(&strip, &TTesselTabsControl::Change);
        rebuild.Change(strip);
        EXPECT_EQ(strip.TabIndex(), -1) << rebuild.Name;
        EXPECT_EQ(ActiveCount(strip), 0) << rebuild.Name;
        EXPECT_EQ(change.count(), 0) << rebuild.Name;
    }
}

TEST(TesselTabsControl, ClickActivatesAnInactiveTabAndIgnoresTheActiveOne)
{
    StripFixture f;
    ASSERT_TRUE(f.Active);
    f.Strip->SetTabIndex(1);
    QSignalSpy change(f.Strip, &TTesselTabsControl::Change);

    // Clicks land at (5, 10) inside the tab. Clicking the tab that is already active emits nothing
    // and keeps the index.
    QTest::mouseClick(f.Strip->Tab(1), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(change.count(), 0);
    EXPECT_EQ(f.Strip->TabIndex(), 1);

    QTest::mouseClick(f.Strip->Tab(2), Qt::LeftButton, {}, QPoint(5, 10));
    EXPECT_EQ(change.count(), 1);
    EXPECT_EQ(f.Strip->TabIndex(), 2);
    EXPECT_TRUE(f.Strip->Tab(2)->Active());
    EXPECT_FALSE(f.Strip->Tab(1)->Active());
}

TEST(TesselTabsControl, ARebuildFromInsideAClickIsSafe)
{
    StripFixture f;
    ASSERT_TRUE(f.Active);
    // The first Change rebuilds the strip with four captions while the clicked tab is still
    // handling its click. The single-shot connection then drops itself, so the rebuild runs once.
    QObject::connect(f.Strip, &TTesselTabsControl::Change, f.Strip,
                     [&f] { f.Strip->SetTabItems(Captions(4)); }, Qt::SingleShotConnection);
    QTest::mouseClick(f.Strip->Tab(2), Qt::LeftButton, {}, QPoint(5, 10));
    // Deferred deletions are flushed before counting, so any tabs scheduled for deletion during
    // the click are gone and only the four new tabs remain children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.Strip->TabCount(), 4);
    EXPECT_EQ(f.Strip->findChildren<TTesselTab *>().size(), 4);
}

// ------------------------------------------------------------- keyboard

TEST(TesselTabsControl, TabKeyFocusesTheStrip)
{
    StripFixture f;
    ASSERT_TRUE(f.Active);
    // Focus starts in the line edit, which comes before the strip in the focus chain, so Tab moves
    // focus onto the strip.
    f.Before->setFocus();
    QTest::keyClick(f.Before, Qt::Key_Tab);
    EXPECT_TRUE(f.Strip->hasFocus());
}

TEST(TesselTabsControl, ArrowHomeAndEndMoveTheActiveTab)
{
    StripFixture f;
    ASSERT_TRUE(f.Active);
    f.Strip->setFocus();
    ASSERT_TRUE(f.Strip->hasFocus());
    // From −1, Right picks the first tab and Left the last. At either end the arrow keeps the
    // index and emits nothing. Home and End jump to the first and last tab.
    const struct
    {
        int From;
        Qt::Key Key;
        int To;
    } cases[] = {
        {-1, Qt::Key_Right, 0}, {-1, Qt::Key_Left, 2}, {0, Qt::Key_Right, 1}, {1, Qt::Key_Left, 0},
        {0, Qt::Key_Left, 0},   {2, Qt::Key_Right, 2}, {0, Qt::Key_End, 2},   {2, Qt::Key_Home, 0},
    };
    for (const auto &c : cases) {
        // The spy is created after SetTabIndex, so setting the start position is not counted.
        f.Strip->SetTabIndex(c.From);
        QSignalSpy change(f.Strip, &TTesselTabsControl::Change);
        QTest::keyClick(f.Strip, c.Key);
        EXPECT_EQ(f.Strip->TabIndex(), c.To) << c.From << " key " << c.Key;
        EXPECT_EQ(change.count(), c.From == c.To ? 0 : 1) << c.From << " key " << c.Key;
        // Whatever the key, exactly one tab ends active, including when the strip started at −1.
        EXPECT_EQ(ActiveCount(*f.Strip), 1);
    }
}

// ------------------------------------------------------------- accessibility

TEST(TesselTabsControl, TabsArePageTabsNamedByCaptionAndCheckedWhileActive)
{
    StripFixture f;
    ASSERT_TRUE(f.Active);
    f.Strip->SetTabIndex(1);

    QAccessibleInterface *strip = QAccessible::queryAccessibleInterface(f.Strip);
    ASSERT_NE(strip, nullptr);
    // The strip appears as a page-tab list whose children are its tabs, in order.
    EXPECT_EQ(strip->role(), QAccessible::PageTabList);
    ASSERT_EQ(strip->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface *tab = strip->child(i);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->text(QAccessible::Name), f.Strip->TabItems()[i]);
        // Both checked and selected mark only the active tab, index 1.
        EXPECT_EQ(tab->state().checked, i == 1) << i;
        EXPECT_EQ(tab->state().selected, i == 1) << i;
    }
}

TEST(TesselTabsControl, PressingATabThroughAccessibilityActivatesIt)
{
    StripFixture f;
    ASSERT_TRUE(f.Active);
    QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(f.Strip->Tab(2));
    ASSERT_NE(tab, nullptr);
    ASSERT_NE(tab->actionInterface(), nullptr);
    // The press action works like a click: the tab becomes the strip's index and reports itself
    // checked.
    tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(f.Strip->TabIndex(), 2);
    EXPECT_TRUE(tab->state().checked);
}

} // namespace
