// Paging, dragging and the region of the main window's calendar.
#include "ui/controls/VistaGradPanel.h"
#include "ui/controls/WheelScrollBox.h"
#include "ui/calendar/CalendarPane.h"
#include "ui/main/FormVekRech.h"
#include "ui/main/MainCommands.h"
#include "core/terms/AccOperations.h"

#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QPrinterInfo>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

class CalendarCommands : public TMainWindowFixture<>
{
protected:
    // The fixture's today is 14 March 2017, which the paging and context-menu checks rely on.
    CalendarCommands() : TMainWindowFixture(QDate(2017, 3, 14)) {}

    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        // Calendar().Now() starts each test with the calendar at today's date.
        Window.Calendar().Now();
    }

    // The enabled state the context menu gives its entries when it opens.
    void OpenContextMenu()
    {
        auto *image = Window.findChild<QLabel *>(QStringLiteral("ImageCalender"));
        // Emitting the signal runs the same code a right-click would, so the menu's actions get
        // their enabled state. The menu is hidden at once so it does not stay open between steps.
        emit image->customContextMenuRequested(QPoint(5, 5));
        auto *menu = Window.findChild<QMenu *>(QStringLiteral("PM_Calendar"));
        menu->hide();
    }

    // This is only meaningful after OpenContextMenu has set the state of the menu's entries.
    bool ContextEnabled(const char *name) { return Action(name)->isEnabled(); }

    QDate Shown() const { return Window.State().CalendarDate(); }
};

TEST_F(CalendarCommands, PagingCrossesTheYear)
{
    // Traced through: from 20.12.2017, Next gives 1.1.2018 and Back gives 1.12.2017. Now returns
    // to 14.3.2017, where Now turns disabled. One step forward enables it again in both the menu
    // and the toolbar.
    Window.State().SetCalendarDate(QDate(2017, 12, 20));
    Trigger("mCalendar_Next");
    EXPECT_EQ(Shown(), QDate(2018, 1, 1));
    Trigger("TB_Calendar_Back");
    EXPECT_EQ(Shown(), QDate(2017, 12, 1));
    Trigger("mCalendar_Now");
    EXPECT_EQ(Shown(), QDate(2017, 3, 14));
    EXPECT_FALSE(Enabled("mCalendar_Now"));
    Trigger("TB_Calendar_Next");
    EXPECT_TRUE(Enabled("mCalendar_Now"));
    EXPECT_TRUE(Enabled("TB_Calendar_Now"));
}

TEST_F(CalendarCommands, ContextMenuPagesOnlyWithinTheYear)
{
    // In December, the context menu's Next is off while the main menu's Next stays on. In March
    // 2019, the context menu's Now is off although the year differs from today's. In January 2017,
    // Back is off.
    Window.State().SetCalendarDate(QDate(2017, 12, 1));
    OpenContextMenu();
    EXPECT_FALSE(ContextEnabled("PM_Calendar_Next"));
    EXPECT_TRUE(ContextEnabled("PM_Calendar_Back"));
    // The main menu still pages to January.
    EXPECT_TRUE(Enabled("mCalendar_Next"));

    // March of another year while today is in March.
    Window.State().SetCalendarDate(QDate(2019, 3, 1));
    OpenContextMenu();
    EXPECT_FALSE(ContextEnabled("PM_Calendar_Now"));
    EXPECT_TRUE(Enabled("mCalendar_Now"));

    Window.State().SetCalendarDate(QDate(2017, 1, 1));
    OpenContextMenu();
    EXPECT_FALSE(ContextEnabled("PM_Calendar_Back"));
}

TEST_F(CalendarCommands, DraggingThePictureScrollsIt)
{
    TAccFileModel &model = Window.State().Acc();
    // Twelve terms on today's date make the picture taller than its box. The ASSERT below checks
    // that the bar has over 100 pixels of range to scroll.
    for (int i = 0; i < 12; ++i) {
        const int slot = model.AddInvoice(QStringLiteral("R%1").arg(i), QString());
        model.AddTerm(slot, {QStringLiteral("14.03.2017"), QStringLiteral("1"), QString(), QString(), false});
    }
    Window.resize(1000, 700);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    Window.Calendar().Draw();
    auto *box = Window.findChild<TWheelScrollBox *>(QStringLiteral("ScrollBoxCalender"));
    auto *image = Window.findChild<QLabel *>(QStringLiteral("ImageCalender"));
    QScrollBar *bar = box->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 100);

    // A press at y 300 followed by a move to y 250 drags 50 pixels up, and the bar moves from its
    // start to 50.
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(100, 300));
    // The move is sent directly with the left button held, so the picture sees a drag rather than
    // a plain hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 250), image->mapToGlobal(QPointF(100, 250)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(image, &move);
    EXPECT_EQ(bar->value(), 50);
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(100, 250));

    // Beyond the range the bar stops at its end.
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(100, 300));
    // A move to y -5000 asks for 5300 pixels, far beyond the range, so the value ends at the bar's
    // maximum.
    QMouseEvent far(QEvent::MouseMove, QPointF(100, -5000), image->mapToGlobal(QPointF(100, -5000)), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(image, &far);
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(CalendarCommands, RegionDialogChangesCalendarAndStatusOnlyOnOk)
{
    auto *region = Window.findChild<TVistaGradPanel *>(QStringLiteral("VStatusRegion"));
    EXPECT_EQ(region->Caption(), QStringLiteral("Region: Kein Bundesland"));

    // The first handler changes both controls but rejects the dialog. Region, holiday display and
    // status caption must all stay as they were.
    Answerer.SetDialogHandler([](QDialog *dialog) {
        dialog->findChild<QComboBox *>(QStringLiteral("ComboRegion"))->setCurrentIndex(2);
        dialog->findChild<QCheckBox *>(QStringLiteral("CheckBoxShow"))->setChecked(false);
        dialog->reject();
    });
    Trigger("mCalendar_Holidays");
    EXPECT_EQ(Window.State().Settings().Region, 0);
    EXPECT_TRUE(Window.State().Settings().HolidaysShow);
    EXPECT_EQ(region->Caption(), QStringLiteral("Region: Kein Bundesland"));

    // Only with OK do the same changes take effect: region 2, holidays hidden, and the caption the
    // test expects for region 2.
    Answerer.SetDialogHandler([](QDialog *dialog) {
        dialog->findChild<QComboBox *>(QStringLiteral("ComboRegion"))->setCurrentIndex(2);
        dialog->findChild<QCheckBox *>(QStringLiteral("CheckBoxShow"))->setChecked(false);
        dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    Trigger("mCalendar_Holidays");
    EXPECT_EQ(Answerer.Dialogs().last(), QStringLiteral("Feiertage (Region)"));
    EXPECT_EQ(Window.State().Settings().Region, 2);
    EXPECT_FALSE(Window.State().Settings().HolidaysShow);
    EXPECT_EQ(region->Caption(), QStringLiteral("Region: Bayern"));
}

TEST_F(CalendarCommands, ANewDayRedrawsCalendarAndNextTerms)
{
    TAccFileModel &model = Window.State().Acc();
    const int slot = model.AddInvoice(QStringLiteral("Strom"), QString());
    model.AddTerm(slot, {QStringLiteral("15.03.2017"), QStringLiteral("1"), QString(), QString(), false});
    auto *image = Window.findChild<QLabel *>(QStringLiteral("ImageCalender"));
    auto *next = Window.findChild<QTextEdit *>(QStringLiteral("RichEditNextTerms"));
    // The pixmap's cache key changes when a new picture is set, which is how the redraw is
    // detected.
    const qint64 before = image->pixmap().cacheKey();
    const auto dueColour = [&] {
        // The cursor starts at the start of the second line and moves one character on, so
        // charFormat gives the format of that line's first character.
        QTextCursor cursor(next->document()->findBlockByNumber(1));
        cursor.movePosition(QTextCursor::NextCharacter);
        return cursor.charFormat().foreground().color();
    };
    EXPECT_EQ(dueColour(), QColor(Qt::black));

    // Left open over midnight: the term of the 15th is due now.
    Window.State().PinClock(QDateTime(QDate(2017, 3, 15), QTime(0, 1)));
    // The window's day timer notices the new day.
    ASSERT_TRUE(QTest::qWaitFor([&] { return image->pixmap().cacheKey() != before; }, 2000));
    EXPECT_EQ(dueColour(), QColor(0x99, 0x22, 0x25));
}

TEST_F(CalendarCommands, PrintingWithoutAPrinterSaysSo)
{
    // The check only applies where Qt finds no printer, so the test skips itself on machines that
    // have one.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has printers";
    const qsizetype before = Answerer.Seen().size();
    Trigger("mCalendar_Print");
    // Exactly one new message must appear, and its text must begin with the no-printer notice.
    ASSERT_EQ(Answerer.Seen().size(), before + 1);
    EXPECT_TRUE(Answerer.Seen().last().Text.startsWith(QStringLiteral("Es wurde kein Drucker gefunden!")));
}

} // namespace

namespace {

// A pane of its own over the window's state, sized like the main window's.
struct TLatePane
{
    // A second pane over the same state, sized to 324 by 500, so the deferred drawing can be
    // watched apart from the main window's own pane.
    explicit TLatePane(TAppState &state) : Pane(state) { Pane.resize(324, 500); }

    QImage Shown() const
    {
        // Both sides of a comparison are converted to RGB32, so a difference in image format alone
        // does not fail it.
        return Pane.Image()->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    }

    TCalendarPane Pane;
};

TEST_F(CalendarCommands, APictureLeftForThePaintIsMadeByThePaint)
{
    TAccFileModel &model = Window.State().Acc();
    const int slot = model.AddInvoice(QStringLiteral("Strom"), QString());
    model.AddTerm(slot, {QStringLiteral("15.03.2017"), QStringLiteral("1"), QString(), QString(), false});
    TLatePane late(Window.State());

    // After DrawWhenPainted, the pixmap stays null until a paint. The label already has the
    // picture's size, and DrawnFor is already today's date.
    late.Pane.DrawWhenPainted();
    EXPECT_TRUE(late.Pane.Image()->pixmap().isNull()) << "nothing is drawn before the paint";
    EXPECT_EQ(late.Pane.Image()->size(), late.Pane.Picture().size()) << "the page has its size at once";
    EXPECT_EQ(late.Pane.DrawnFor(), QDate(2017, 3, 14));

    // grab() paints the pane, and that paint draws the picture. A second paint keeps the same
    // pixmap, as the unchanged cache key shows.
    late.Pane.grab();
    EXPECT_EQ(late.Shown(), late.Pane.Picture().convertToFormat(QImage::Format_RGB32));
    // Painted again, the picture stays the one made.
    const qint64 made = late.Pane.Image()->pixmap().cacheKey();
    late.Pane.grab();
    EXPECT_EQ(late.Pane.Image()->pixmap().cacheKey(), made);
}

TEST_F(CalendarCommands, ADrawBeforeThePaintDrawsAtOnce)
{
    TLatePane late(Window.State());
    late.Pane.DrawWhenPainted();
    // A Draw issued while a draw is waiting for the paint draws at once. The later paint then
    // finds nothing left to draw and keeps that pixmap.
    late.Pane.Draw();
    ASSERT_FALSE(late.Pane.Image()->pixmap().isNull());
    const qint64 drawn = late.Pane.Image()->pixmap().cacheKey();
    late.Pane.grab();
    EXPECT_EQ(late.Pane.Image()->pixmap().cacheKey(), drawn) << "the paint does not draw it a second time";
}

} // namespace
