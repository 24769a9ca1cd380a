/*
 * Exercises the note board over a temporary file: Board writes the given lines to disk, reads them
 * into the fixture's TPinItems and builds a 300 by 400 board on them, so each test can check both
 * the widgets and the lines kept in the items. Mouse and context events are sent straight to the
 * note widgets, and TModalAnswerer answers the edit dialog and the confirmation boxes the board
 * opens. The tests cover placement, adding, deleting and clearing notes, dragging held inside the
 * board, the two menus, double-click editing, keyboard and accessibility access, and how a note is
 * drawn and sized.
 */
#include "support/ModalAnswerer.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include "core/model/PinItems.h"
#include "ui/controls/VekPopupMenu.h"
#include "ui/notes/FormPinsEdit.h"
#include "ui/notes/NotePictures.h"
#include "ui/notes/PinItem.h"
#include "ui/notes/TesselPinBoard.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// sendEvent delivers at once, so the note's handlers have run when the helper returns; the global
// position is mapped from the local one as a real event would carry it.
void SendMouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, QPoint pos, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// A left drag by the pointer: down at grip, moved by offset, up where the
// pointer now is over the note.
void Drag(TPinItem *note, QPoint grip, QPoint offset)
{
    SendMouse(note, QEvent::MouseButtonPress, Qt::LeftButton, grip, Qt::LeftButton);
    SendMouse(note, QEvent::MouseMove, Qt::NoButton, grip + offset, Qt::LeftButton);
    SendMouse(note, QEvent::MouseButtonRelease, Qt::LeftButton, grip, Qt::NoButton);
}

void RightClick(QWidget *w, QPoint pos)
{
    // Sends the context menu event between press and release, as a platform that opens menus on
    // press would.
    SendMouse(w, QEvent::MouseButtonPress, Qt::RightButton, pos, Qt::RightButton);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, pos, w->mapToGlobal(pos));
    QApplication::sendEvent(w, &menu);
    SendMouse(w, QEvent::MouseButtonRelease, Qt::RightButton, pos, Qt::NoButton);
}

QStringList Lines(int count)
{
    QStringList lines;
    // Pins cycle 1 to 4 and each note lies further down and right; i = 0 gives "1#20#20#Notiz 1"
    // and i = 4 gives "1#60#80#Notiz 5".
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1#%2#%3#Notiz %4").arg(i % 4 + 1).arg(20 + 10 * i).arg(20 + 15 * i).arg(i + 1);
    return lines;
}

// The notes as the board stacks them, bottom first.
QList<TPinItem *> Stack(const TTesselPinBoard &board)
{
    QList<TPinItem *> notes;
    // children() keeps stacking order and raise() moves a widget to its end, so the last note is
    // the one on top; children that are not notes are skipped.
    for (QObject *child : board.children())
        if (auto *note = qobject_cast<TPinItem *>(child))
            notes << note;
    return notes;
}

QStringList AccessibleChildNames(QWidget *w)
{
    QStringList names;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    // A widget with no accessible interface yields an empty list.
    for (int i = 0; iface != nullptr && i < iface->childCount(); ++i)
        names << iface->child(i)->text(QAccessible::Name);
    return names;
}

class PinBoardTest : public ::testing::Test
{
protected:
    // A board of 300 × 400 showing the given note lines.
    TTesselPinBoard &Board(const QStringList &lines)
    {
        const QString file = m_dir.filePath(QStringLiteral("Haus.rcp"));
        // Each call writes the same file and reads it into the same items; loop tests call Board
        // once per case and expect only that case's lines, so the read replaces what the items
        // held.
        SavePinBoardFile(file, lines);
        m_items.ReadPinBoardFile(file);
        // Assigning the new board destroys the one from an earlier call.
        m_board = std::make_unique<TTesselPinBoard>(m_items);
        m_board->resize(300, 400);
        m_board->show();
        QApplication::setActiveWindow(m_board.get());
        QCoreApplication::processEvents();
        return *m_board;
    }

    static QAction *Action(QMenu *menu, const char *name)
    {
        return menu->findChild<QAction *>(QString::fromLatin1(name));
    }

    void TearDown() override
    {
        // Hides both menus so no popup from one test stays open into the next.
        if (m_board) {
            m_board->PinPopMenu()->hide();
            m_board->BoardMenu()->hide();
        }
    }

    // Declared before m_dir, which is built from its path; m_items precedes m_board, so the board
    // is destroyed before the items it was built on.
    QTemporaryDir m_tmp;
    QDir m_dir{m_tmp.path()};
    TPinItems m_items;
    std::unique_ptr<TTesselPinBoard> m_board;
};

TEST_F(PinBoardTest, NotesLieWhereTheirLinesSayInListOrder)
{
    // The blank middle line keeps its slot: PinCount is 3, Item(1) is null and the third note is
    // numbered 3 by its list position.
    TTesselPinBoard &board = Board({QStringLiteral("2#30#40#oben"), QStringLiteral("   "),
                                    QStringLiteral("4#-20#500#draußen")});
    ASSERT_EQ(board.PinCount(), 3);
    ASSERT_NE(board.Item(0), nullptr);
    EXPECT_EQ(board.Item(0)->pos(), QPoint(30, 40));
    EXPECT_EQ(board.Item(1), nullptr) << "a blank line leaves its slot empty";
    ASSERT_NE(board.Item(2), nullptr);
    EXPECT_EQ(board.Item(2)->pos(), QPoint(-20, 500)) << "a note outside the board is not moved into view";
    EXPECT_EQ(board.Item(2)->accessibleName(), QStringLiteral("3: draußen")) << "numbers follow list positions";
    EXPECT_EQ(board.Item(0)->width(), 140);
    // The stack holds only the two real notes, in list order.
    EXPECT_EQ(Stack(board), (QList<TPinItem *>{board.Item(0), board.Item(2)}));
    // -1 while no note has been pressed.
    EXPECT_EQ(board.PinItemIndex(), -1);
}

TEST_F(PinBoardTest, NewNoteOnABoardOfFiveLiesAtTenTenAsNumberSixOnTop)
{
    TTesselPinBoard &board = Board(Lines(5));
    TModalAnswerer answerer;
    answerer.SetDialogHandler([](QDialog *dialog) {
        auto *memo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("MemoPin"));
        memo->insertPlainText(QStringLiteral("Zähler ablesen"));
        dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    // AfterCreateItems firing once shows the notes are built again after the line is added.
    QSignalSpy built(&board, &TTesselPinBoard::AfterCreateItems);
    Action(board.BoardMenu(), "PM_PinBoard_Add")->trigger();

    EXPECT_EQ(answerer.Dialogs(), QStringList{QStringLiteral("Notizen")});
    ASSERT_EQ(m_items.Count(), 6);
    // The new line gets index 5, pin 1 and the default place 10,10 from the dialog.
    EXPECT_EQ(m_items.Line(5), QStringLiteral("1#10#10#Zähler ablesen"));
    EXPECT_TRUE(m_items.PinsModified());
    EXPECT_EQ(built.count(), 1);
    TPinItem *note = board.Item(5);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->pos(), QPoint(10, 10));
    EXPECT_EQ(note->accessibleName(), QStringLiteral("6: Zähler ablesen"));
    EXPECT_EQ(Stack(board).last(), note) << "the newest note lies above the others";
}

TEST_F(PinBoardTest, CancelledNewNoteChangesNothing)
{
    TTesselPinBoard &board = Board(Lines(2));
    TModalAnswerer answerer; // rejects the dialog
    board.NewNote();
    EXPECT_EQ(answerer.Dialogs().size(), 1);
    EXPECT_EQ(m_items.Count(), 2);
    // Nothing was added, so the items are not marked modified.
    EXPECT_FALSE(m_items.PinsModified());
}

TEST_F(PinBoardTest, DeletingNoteTwoOfFourRenumbersTheLaterNotes)
{
    struct Case
    {
        QMessageBox::StandardButton Answer;
        QStringList Names;
        bool Modified;
    };
    const Case cases[] = {
        {QMessageBox::No, {"1: Notiz 1", "2: Notiz 2", "3: Notiz 3", "4: Notiz 4"}, false},
        {QMessageBox::Yes, {"1: Notiz 1", "2: Notiz 3", "3: Notiz 4"}, true},
    };
    for (const Case &c : cases) {
        TTesselPinBoard &board = Board(Lines(4));
        // Focus goes to the second note first, so the check below can see whether deleting moves
        // it.
        board.Item(1)->setFocus();
        RightClick(board.Item(1), QPoint(30, 30));
        // RightClick opened the note menu; hiding it lets the action be triggered as if chosen.
        board.PinPopMenu()->hide();
        ASSERT_EQ(board.PinItemIndex(), 1);
        // Every message box gets this case's answer; the question names the note by its list
        // number, 2 for Item(1).
        TModalAnswerer answerer([&](const TSeenMessage &) { return c.Answer; });
        Action(board.PinPopMenu(), "PM_Pins_Delete")->trigger();
        EXPECT_EQ(answerer.Texts(), QStringList{QStringLiteral("Soll die Notiz 2 entfernt werden?")});
        QStringList names;
        for (int i = 0; i < board.PinCount(); ++i)
            names << board.Item(i)->accessibleName();
        EXPECT_EQ(names, c.Names);
        // After Yes, Item(1) is the note that was third, so the focus lies on whichever note now
        // holds the second slot.
        EXPECT_EQ(board.window()->focusWidget(), board.Item(1)) << "the focus stays on the second note";
        EXPECT_EQ(m_items.PinsModified(), c.Modified);
    }
}

TEST_F(PinBoardTest, ClearingAllNotesNeedsTwoYes)
{
    struct Case
    {
        QList<QMessageBox::StandardButton> Answers;
        int QuestionsSeen;
        int LinesLeft;
    };
    const Case cases[] = {
        {{QMessageBox::No}, 1, 3},
        {{QMessageBox::Yes, QMessageBox::No}, 2, 3},
        {{QMessageBox::Yes, QMessageBox::Yes}, 2, 0},
    };
    for (const Case &c : cases) {
        TTesselPinBoard &board = Board(Lines(3));
        int asked = 0;
        // value() returns No past the scripted answers, so a question the case did not plan is
        // refused; asked counts how many boxes appeared.
        TModalAnswerer answerer([&](const TSeenMessage &) { return c.Answers.value(asked++, QMessageBox::No); });
        Action(board.BoardMenu(), "PM_PinBoard_Clear")->trigger();
        EXPECT_EQ(asked, c.QuestionsSeen);
        EXPECT_EQ(answerer.Texts().value(0), QStringLiteral("Sollen alle Notizen entfernt werden?"));
        // The second question only appears after a first Yes.
        if (c.QuestionsSeen > 1) {
            EXPECT_EQ(answerer.Texts().value(1),
                      QStringLiteral("Sind Sie sicher, dass die Notizen gelöscht werden sollen?"));
        }
        EXPECT_EQ(m_items.Count(), c.LinesLeft);
        EXPECT_EQ(board.PinCount(), c.LinesLeft);
    }
}

// Worked numbers: the dragged note starts at 100,100 and is 140 wide, so past the right edge it
// stops at 300 - 144 = 156, leaving 4 pixels; past the left or top it stops at 0, and past the
// bottom at the board height less the note height and 4.
TEST_F(PinBoardTest, DropIsHeldInsideTheBoard)
{
    struct Case
    {
        const char *Why;
        QPoint Offset;
        QPoint Expected; // x or y of -1: the far edge
    };
    const Case cases[] = {
        {"past the right edge", {400, 0}, {-1, 100}},
        {"above the top", {0, -300}, {100, 0}},
        {"past the left edge", {-300, 5}, {0, 105}},
        {"below the bottom", {0, 900}, {100, -1}},
    };
    for (const Case &c : cases) {
        TTesselPinBoard &board = Board({QStringLiteral("1#50#50#unten"), QStringLiteral("3#100#100#gezogen")});
        TPinItem *note = board.Item(1);
        QSignalSpy dragged(&board, &TTesselPinBoard::OnDragChange);
        // Moving a note must not rebuild the notes, checked by this count staying 0.
        QSignalSpy built(&board, &TTesselPinBoard::AfterCreateItems);
        Drag(note, QPoint(20, 30), c.Offset);
        // A -1 in the table means the far edge and is resolved against the board and note size
        // here.
        const QPoint expected(c.Expected.x() < 0 ? board.width() - 144 : c.Expected.x(),
                              c.Expected.y() < 0 ? board.height() - note->height() - 4 : c.Expected.y());
        EXPECT_EQ(board.Item(1), note) << c.Why << ": the notes are not built again";
        EXPECT_EQ(note->pos(), expected) << c.Why;
        // The clamped place is written back into the note's line, with pin and text kept.
        EXPECT_EQ(m_items.Line(1),
                  QStringLiteral("3#%1#%2#gezogen").arg(expected.x()).arg(expected.y()))
            << c.Why;
        EXPECT_EQ(dragged.count(), 1) << c.Why;
        EXPECT_EQ(built.count(), 0) << c.Why;
        EXPECT_TRUE(m_items.PinsModified()) << c.Why;
        EXPECT_EQ(Stack(board).last(), note) << c.Why << ": the dragged note stays on top";
        EXPECT_EQ(board.PinItemIndex(), 1) << c.Why;
    }
}

// The pointer wanders off and back before the release at the grip, so the note ends where it
// began: no signal, no change to the line or the modified flag.
TEST_F(PinBoardTest, DropOnTheSamePlaceChangesNothing)
{
    TTesselPinBoard &board = Board({QStringLiteral("1#50#50#hier")});
    TPinItem *note = board.Item(0);
    QSignalSpy dragged(&board, &TTesselPinBoard::OnDragChange);
    SendMouse(note, QEvent::MouseButtonPress, Qt::LeftButton, {20, 30}, Qt::LeftButton);
    SendMouse(note, QEvent::MouseMove, Qt::NoButton, {80, 90}, Qt::LeftButton);
    SendMouse(note, QEvent::MouseMove, Qt::NoButton, {-40, -30}, Qt::LeftButton);
    SendMouse(note, QEvent::MouseButtonRelease, Qt::LeftButton, {20, 30}, Qt::NoButton);
    EXPECT_EQ(note->pos(), QPoint(50, 50));
    EXPECT_EQ(dragged.count(), 0);
    EXPECT_FALSE(m_items.PinsModified());
    EXPECT_EQ(m_items.Line(0), QStringLiteral("1#50#50#hier"));
}

TEST_F(PinBoardTest, RightClickOnANoteBringsItUpAndEnablesItsEntries)
{
    // The second note covers the first; a right click on the visible part
    // of the first brings that one up.
    TTesselPinBoard &board = Board({QStringLiteral("1#20#20#erste"), QStringLiteral("2#30#30#zweite")});
    // UpdateMenus sets the entries' enabled state; before any press the edit entry is off.
    board.UpdateMenus();
    EXPECT_FALSE(Action(board.PinPopMenu(), "PM_Pins_Edit")->isEnabled()) << "no note pressed yet";

    // Local 5,5 on the first note at 20,20 is board point 25,25, which the second note at 30,30
    // does not cover.
    RightClick(board.Item(0), QPoint(5, 5));
    EXPECT_EQ(Stack(board).last(), board.Item(0));
    EXPECT_EQ(board.PinItemIndex(), 0);
    EXPECT_TRUE(board.PinPopMenu()->isVisible());
    EXPECT_FALSE(board.BoardMenu()->isVisible());
    for (const char *name : {"PM_Pins_New", "PM_Pins_Edit", "PM_Pins_Delete", "PM_Pins_Clear"})
        EXPECT_TRUE(Action(board.PinPopMenu(), name)->isEnabled()) << name;
    board.PinPopMenu()->hide();

    // Board point 250,380 lies away from both notes, so the board menu opens instead of the note
    // menu.
    QContextMenuEvent onBoard(QContextMenuEvent::Mouse, QPoint(250, 380), board.mapToGlobal(QPoint(250, 380)));
    QApplication::sendEvent(&board, &onBoard);
    EXPECT_TRUE(board.BoardMenu()->isVisible());
    EXPECT_FALSE(board.PinPopMenu()->isVisible());
    EXPECT_EQ(board.PinItemIndex(), 0) << "the free board does not change the pressed note";
}

TEST_F(PinBoardTest, MenusFollowTheNoteList)
{
    struct Case
    {
        int Lines;
        bool CanAdd;
        bool CanClear;
    };
    // 20 lines is the most the board shows: from 20 adding is off, the 21st line is not shown, and
    // with 0 lines clearing is off; both menus agree in each case.
    for (const Case &c : {Case{0, true, false}, Case{19, true, true}, Case{20, false, true}, Case{21, false, true}}) {
        QStringList lines = Lines(std::min(c.Lines, 20));
        if (c.Lines > 20)
            lines << QStringLiteral("1#0#0#nicht gezeigt");
        TTesselPinBoard &board = Board(lines);
        board.UpdateMenus();
        EXPECT_EQ(board.PinCount(), std::min(c.Lines, 20)) << c.Lines;
        EXPECT_EQ(Action(board.PinPopMenu(), "PM_Pins_New")->isEnabled(), c.CanAdd) << c.Lines;
        EXPECT_EQ(Action(board.BoardMenu(), "PM_PinBoard_Add")->isEnabled(), c.CanAdd) << c.Lines;
        EXPECT_EQ(Action(board.PinPopMenu(), "PM_Pins_Clear")->isEnabled(), c.CanClear) << c.Lines;
        EXPECT_EQ(Action(board.BoardMenu(), "PM_PinBoard_Clear")->isEnabled(), c.CanClear) << c.Lines;
    }
}

TEST_F(PinBoardTest, MenusCarryTheirCaptionsInOrder)
{
    TTesselPinBoard &board = Board({});
    // Separators are listed as "-" so their places in the menu are checked too.
    auto captions = [](QMenu *menu) {
        QStringList texts;
        for (QAction *a : menu->actions())
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return texts;
    };
    EXPECT_EQ(captions(board.PinPopMenu()),
              (QStringList{"&Neue Notiz...", "-", "&Bearbeiten...", "-", "&Entfernen", "&Alle entfernen"}));
    EXPECT_EQ(captions(board.BoardMenu()), (QStringList{"&Neue Notiz erstellen...", "-", "&Alle Notizen entfernen"}));
}

TEST_F(PinBoardTest, DoubleClickEditsTheNoteInPlace)
{
    TTesselPinBoard &board = Board({QStringLiteral("1#5#5#andere"), QStringLiteral("3#70#80#Beitrag # prüfen")});
    QString shown;
    TModalAnswerer answerer;
    // The handler records the offered text, appends "!" and presses OK; the '#' appears as a
    // blank, as in the dialog's own test.
    answerer.SetDialogHandler([&](QDialog *dialog) {
        auto *memo = dialog->findChild<QPlainTextEdit *>(QStringLiteral("MemoPin"));
        shown = memo->toPlainText();
        memo->moveCursor(QTextCursor::End);
        memo->insertPlainText(QStringLiteral("!"));
        dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    TPinItem *note = board.Item(1);
    // Press, release, double-click, release is the sequence a real double click delivers.
    SendMouse(note, QEvent::MouseButtonPress, Qt::LeftButton, {20, 30}, Qt::LeftButton);
    SendMouse(note, QEvent::MouseButtonRelease, Qt::LeftButton, {20, 30}, Qt::NoButton);
    SendMouse(note, QEvent::MouseButtonDblClick, Qt::LeftButton, {20, 30}, Qt::LeftButton);
    SendMouse(note, QEvent::MouseButtonRelease, Qt::LeftButton, {20, 30}, Qt::NoButton);
    // QTRY_COMPARE keeps running the event loop, so a dialog opened after the events return is
    // still counted.
    QTRY_COMPARE(answerer.Dialogs().size(), 1);
    EXPECT_EQ(shown, QStringLiteral("Beitrag   prüfen")) << "the text after the '#' is offered, not dropped";
    // The edited text replaces the line's text while pin and place 3#70#80 stay.
    EXPECT_EQ(m_items.Line(1), QStringLiteral("3#70#80#Beitrag   prüfen!"));
    ASSERT_NE(board.Item(1), nullptr);
    EXPECT_EQ(board.Item(1)->pos(), QPoint(70, 80));
    EXPECT_TRUE(m_items.PinsModified());
}

TEST_F(PinBoardTest, OnlyALeftDoubleClickOpensTheNote)
{
    const struct
    {
        Qt::MouseButton Button;
        int Dialogs;
        const char *Why;
    } cases[] = {
        {Qt::MiddleButton, 0, "middle button"},
        {Qt::RightButton, 0, "right button"},
        {Qt::BackButton, 0, "a side button"},
        {Qt::LeftButton, 1, "left button"},
    };
    for (const auto &c : cases) {
        TTesselPinBoard &board = Board({QStringLiteral("1#5#5#Zählerstand ablesen")});
        TModalAnswerer answerer;
        // Any dialog that does open is rejected, so the line must stay the same.
        answerer.SetDialogHandler([](QDialog *dialog) { dialog->reject(); });
        TPinItem *note = board.Item(0);
        SendMouse(note, QEvent::MouseButtonPress, c.Button, {20, 30}, c.Button);
        SendMouse(note, QEvent::MouseButtonRelease, c.Button, {20, 30}, Qt::NoButton);
        SendMouse(note, QEvent::MouseButtonDblClick, c.Button, {20, 30}, c.Button);
        SendMouse(note, QEvent::MouseButtonRelease, c.Button, {20, 30}, Qt::NoButton);
        // A right click may open the note menu; hiding it keeps it from holding the next case.
        board.PinPopMenu()->hide();
        if (c.Dialogs > 0) {
            QTRY_COMPARE(answerer.Dialogs().size(), c.Dialogs);
        }
        // For the cases expecting no dialog, a short wait gives a deferred dialog the chance to
        // appear before the count is checked.
        QTest::qWait(50);
        EXPECT_EQ(answerer.Dialogs().size(), c.Dialogs) << c.Why;
        EXPECT_EQ(m_items.Line(0), QStringLiteral("1#5#5#Zählerstand ablesen")) << c.Why;
    }
}

TEST_F(PinBoardTest, NotesAreReadAndReachedFromTheKeyboard)
{
    TTesselPinBoard &board = Board({QStringLiteral("1#10#10#Müll rausbringen"), QStringLiteral("4#150#10#A & B")});
    // Each note's accessible name is its list number and text; the board reports them as its
    // children in list order.
    EXPECT_EQ(AccessibleChildNames(&board),
              (QStringList{QStringLiteral("1: Müll rausbringen"), QStringLiteral("2: A & B")}));
    EXPECT_EQ(board.Item(1)->accessibleDescription(), QStringLiteral("Notiz, Nadel rot"));

    struct Case
    {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    };
    // Shift+F10 and the Menu key both open the note menu for the focused note and make it the
    // pressed one.
    for (const Case &c : {Case{Qt::Key_F10, Qt::ShiftModifier}, Case{Qt::Key_Menu, Qt::NoModifier}}) {
        board.PinPopMenu()->hide();
        board.Item(0)->setFocus();
        ASSERT_TRUE(board.Item(0)->hasFocus());
        QTest::keyClick(board.Item(0), c.Key, c.Modifiers);
        EXPECT_TRUE(board.PinPopMenu()->isVisible()) << c.Key;
        EXPECT_EQ(board.PinItemIndex(), 0) << c.Key;
        EXPECT_TRUE(Action(board.PinPopMenu(), "PM_Pins_Edit")->isEnabled()) << c.Key;
    }
}

TEST_F(PinBoardTest, NoteIsDrawnWithItsPinAndHoverColours)
{
    TTesselPinBoard &board = Board({QStringLiteral("4#10#10#rot"), QStringLiteral("9#160#10#ohne Nadel")});
    // Counts pixels in the 16 by 16 square from 62,4 whose red, green and blue differences from
    // the pin colour add up to under 60.
    const auto pinPixels = [](const QImage &picture, const QColor &pin) {
        int count = 0;
        for (int y = 4; y < 20; ++y)
            for (int x = 62; x < 78; ++x) {
                const QColor c = picture.pixelColor(x, y);
                count += qAbs(c.red() - pin.red()) + qAbs(c.green() - pin.green()) + qAbs(c.blue() - pin.blue()) < 60;
            }
        return count;
    };
    const QImage red = board.Item(0)->Picture(1.0);
    EXPECT_GT(pinPixels(red, PinColor(4)), 20);
    // The note with pin 9 draws no pixel close to pin 4's colour in that square.
    EXPECT_EQ(pinPixels(board.Item(1)->Picture(1.0), PinColor(4)), 0);
    EXPECT_EQ(red.pixelColor(1, 1).alpha(), 0) << "the folded corner shows the board";
    EXPECT_EQ(red.pixelColor(139, 1).alpha(), 0) << "so does the gap above the shadow";
    EXPECT_EQ(red.pixelColor(60, 0), QColor(0xA3, 0x9A, 0x78));

    // Entering the note sets Entered and changes the colour drawn at 60,0.
    QEnterEvent enter(QPointF(30, 30), QPointF(30, 30), board.Item(0)->mapToGlobal(QPointF(30, 30)));
    QApplication::sendEvent(board.Item(0), &enter);
    EXPECT_TRUE(board.Item(0)->Entered());
    EXPECT_EQ(board.Item(0)->Picture(1.0).pixelColor(60, 0), QColor(0x6C, 0x68, 0x4A));
}

TEST_F(PinBoardTest, NoteGrowsWithItsWrappedTextButDoesNotBreakAWord)
{
    TTesselPinBoard &board = Board({QStringLiteral("1#0#0#kurz"),
                                    QStringLiteral("1#0#0#Zählerstand bis zum 15. Dezember an die Stadtwerke melden"),
                                    QStringLiteral("1#0#0#") + QString(40, u'W')});
    const int single = board.Item(0)->height();
    EXPECT_EQ(single, board.Item(0)->GetPinItemHeight());
    // A one-line note is 24 plus one font height plus 8 pixels high.
    EXPECT_EQ(single, 24 + board.Item(0)->fontMetrics().height() + 8);
    // The long sentence must wrap to at least three lines, hence two more line spacings.
    EXPECT_GE(board.Item(1)->height(), single + 2 * board.Item(1)->fontMetrics().lineSpacing());
    EXPECT_EQ(board.Item(2)->height(), single) << "a word wider than the note stays on one line";
    const QImage cut = board.Item(2)->Picture(1.0);
    bool inkAtTheEdge = false;
    // Looks for dark ink in column 136 over the text rows, from 24 down to 8 above the note's
    // bottom.
    for (int y = 24; y < single - 8; ++y)
        inkAtTheEdge = inkAtTheEdge || cut.pixelColor(136, y).lightness() < 150;
    EXPECT_TRUE(inkAtTheEdge) << "the word runs on to the note's edge";
    EXPECT_EQ(cut.pixelColor(139, 30), QColor(0xB8, 0xB7, 0xB0)) << "and is cut there, before the shadow";
}

// The board with a note of every pin colour, one under the pointer. Saved
// to the folder ZANDIVO_SCREENSHOTS names, when it is set.
TEST_F(PinBoardTest, Screenshot)
{
    TTesselPinBoard &board = Board({QStringLiteral("1#12#14#Müllabfuhr: gelbe Tonne am Dienstag rausstellen"),
                                    QStringLiteral("2#160#20#Strom: Zählerstand bis 15.12. melden"),
                                    QStringLiteral("3#24#120#Versicherung & Kfz-Steuer vergleichen"),
                                    QStringLiteral("4#150#150#Miete ab März 820 EUR!"),
                                    QStringLiteral("1#40#240#Grundsteuer B: Bescheid prüfen")});
    // Widened to 318 after building; the grab below must match that size.
    board.resize(318, 400);
    // The third note gets an enter event so the picture shows the hover colours.
    QEnterEvent enter(QPointF(30, 30), QPointF(30, 30), board.Item(2)->mapToGlobal(QPointF(30, 30)));
    QApplication::sendEvent(board.Item(2), &enter);
    board.setFocus();
    QCoreApplication::processEvents();
    const QImage shot = board.grab().toImage();
    EXPECT_EQ(shot.size(), QSize(318, 400) * board.devicePixelRatioF());
    // Point 250,390 lies clear of all notes, so it shows the plain board colour.
    EXPECT_EQ(shot.pixelColor(250, 390), QColor::fromRgb(PinBoardColor));
    const QByteArray folder = qgetenv("ZANDIVO_SCREENSHOTS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("pin-board.png"))));
    }
}

} // namespace
