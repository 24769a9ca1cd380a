/*
 * Checks the note dialog as the user meets it: it opens in new or edit mode from a stored line of
 * the form pin#x#y#text, the text is typed into MemoPin, the pin colour is chosen in PinBox, and
 * OK hands back PinBoardString in that same form. The cases cover empty text blocking OK, dropped
 * '#' characters with a hint, the 200-character cap, characters the file cannot hold being shown
 * replaced before a second OK accepts, and edit mode keeping pin and coordinates. The last test
 * drives the pin box alone by keys and mouse.
 */
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include "ui/controls/TesselButton.h"
#include "ui/notes/FormPinsEdit.h"
#include "ui/notes/PinButton.h"
#include "ui/notes/TesselPinBox.h"
#include "ui/controls/VistaGradPanel.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <memory>

namespace {

// Help path handed to every dialog; no test here opens help.
const QString NoHelp = QStringLiteral("/nirgends/VekRech.html");

class FormPinsEditTest : public ::testing::Test
{
protected:
    // Shows the dialog, makes it active and lets pending events run, so focus and layout are
    // settled before a test checks them, as the focus check in the first test needs.
    std::unique_ptr<TFormPinsEdit> Open(int mode, const QString &line = QString())
    {
        auto dialog = std::make_unique<TFormPinsEdit>(mode, line, NoHelp);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        QCoreApplication::processEvents();
        return dialog;
    }

    static TTesselButton *OK(TFormPinsEdit &d) { return d.findChild<TTesselButton *>(QStringLiteral("btnOK")); }
    static QString Title(TFormPinsEdit &d)
    {
        return d.findChild<TVistaGradPanel *>(QStringLiteral("PanelTitle"))->Caption();
    }
};

TEST_F(FormPinsEditTest, NewNoteStartsEmptyWithTheGreenPin)
{
    auto d = Open(TFormPinsEdit::NewMode);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Notizen"));
    EXPECT_EQ(Title(*d), QStringLiteral(" Neue Notiz erstellen..."));
    EXPECT_EQ(d->MemoPin()->toPlainText(), QString());
    EXPECT_EQ(d->PinBox()->ItemIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), d->MemoPin());
    // A new note defaults to pin 1 at 10,10 with empty text; the board test expects the same
    // prefix for a note added there.
    EXPECT_EQ(d->SData(), (TPinFields{"1", "10", "10", ""}));
}

TEST_F(FormPinsEditTest, ThreeTypedLinesBecomeOneLineWithBlanks)
{
    auto d = Open(TFormPinsEdit::NewMode);
    QTest::keyClicks(d->MemoPin(), QStringLiteral("Strom"));
    // Return inserts a line break in the memo; the result below shows each break turned into one
    // blank.
    QTest::keyClick(d->MemoPin(), Qt::Key_Return);
    QTest::keyClicks(d->MemoPin(), QStringLiteral("Wasser"));
    QTest::keyClick(d->MemoPin(), Qt::Key_Return);
    QTest::keyClicks(d->MemoPin(), QStringLiteral("Gas"));
    EXPECT_EQ(d->result(), 0) << "Return makes a new line, it does not press OK";
    // Down moves the pin from 1 to 2, hence the leading 2 in the result.
    QTest::keyClick(d->PinBox(), Qt::Key_Down);
    QTest::mouseClick(OK(*d), Qt::LeftButton);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->PinBoardString(), QStringLiteral("2#10#10#Strom Wasser Gas"));
}

TEST_F(FormPinsEditTest, OkStaysDisabledOnAnEmptyText)
{
    struct Case
    {
        int Mode;
        const char *Line;
        const char *Typed; // after the text was deleted
        bool Enabled;
    };
    // Three blanks count as text and enable OK; only a memo left truly empty keeps OK disabled.
    const Case cases[] = {
        {TFormPinsEdit::NewMode, "", "", false},
        {TFormPinsEdit::EditMode, "1#5#5#weg damit", "", false},
        {TFormPinsEdit::EditMode, "1#5#5#weg damit", "   ", true},
        {TFormPinsEdit::NewMode, "", "x", true},
    };
    for (const Case &c : cases) {
        auto d = Open(c.Mode, QString::fromUtf8(c.Line));
        // Ctrl+A then Delete clears any stored text before the case's text is typed.
        QTest::keyClick(d->MemoPin(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(d->MemoPin(), Qt::Key_Delete);
        QTest::keyClicks(d->MemoPin(), QString::fromLatin1(c.Typed));
        EXPECT_EQ(OK(*d)->isEnabled(), c.Enabled) << c.Line << "/" << c.Typed;
        // Calling accept() directly is refused on empty text, so the result matches the button's
        // state.
        d->accept();
        EXPECT_EQ(d->result() == QDialog::Accepted, c.Enabled) << "accept() alone does not take an empty text";
    }
}

// The stored line uses '#' between its fields, so the memo drops it as it is typed and the hint
// mentions it.
TEST_F(FormPinsEditTest, HashIsNotTakenAndTheHintSaysWhy)
{
    auto d = Open(TFormPinsEdit::NewMode);
    EXPECT_EQ(d->Hint()->text(), QString());
    QTest::keyClicks(d->MemoPin(), QStringLiteral("Nr#5"));
    EXPECT_EQ(d->MemoPin()->toPlainText(), QStringLiteral("Nr5"));
    EXPECT_TRUE(d->Hint()->text().contains(u'#'));
    // A pasted text loses its "#" too, and the cursor stays after the insertion.
    d->MemoPin()->moveCursor(QTextCursor::Start);
    // Worked example: "#A#B " inserted at the start keeps "AB ", giving "AB Nr5", and the cursor
    // sits after those three kept characters at position 3.
    d->MemoPin()->insertPlainText(QStringLiteral("#A#B "));
    EXPECT_EQ(d->MemoPin()->toPlainText(), QStringLiteral("AB Nr5"));
    EXPECT_EQ(d->MemoPin()->textCursor().position(), 3);
}

TEST_F(FormPinsEditTest, TypingStopsAtTwoHundredCharacters)
{
    auto d = Open(TFormPinsEdit::NewMode);
    // 195 characters leave room for 5 more, so of "bcdefghij" only "bcdef" is taken and the text
    // ends at exactly 200.
    d->MemoPin()->insertPlainText(QString(195, u'a'));
    d->MemoPin()->insertPlainText(QStringLiteral("bcdefghij"));
    EXPECT_EQ(d->MemoPin()->toPlainText(), QString(195, u'a') + QStringLiteral("bcdef"));

    // A longer stored text is shown whole and may be kept.
    const QString stored = QString(230, u'z');
    // 230 stored characters exceed the cap: they are shown whole, a further typed character is
    // refused, and OK writes them back unchanged.
    auto edit = Open(TFormPinsEdit::EditMode, QStringLiteral("1#0#0#") + stored);
    EXPECT_EQ(edit->MemoPin()->toPlainText(), stored);
    QTest::keyClick(edit->MemoPin(), Qt::Key_End);
    QTest::keyClicks(edit->MemoPin(), QStringLiteral("y"));
    EXPECT_EQ(edit->MemoPin()->toPlainText(), stored);
    QTest::mouseClick(OK(*edit), Qt::LeftButton);
    EXPECT_EQ(edit->PinBoardString(), QStringLiteral("1#0#0#") + stored);
}

TEST_F(FormPinsEditTest, CharactersTheFileCannotHoldAreShownReplacedBeforeOk)
{
    struct Case
    {
        QString Typed;
        QString Stored;
    };
    const Case cases[] = {
        {QStringLiteral("Miete 820 €"), QStringLiteral("Miete 820 EUR")},
        {QStringLiteral("Łódź ✓ 😀"), QStringLiteral("?ód? ? ?")},
    };
    for (const Case &c : cases) {
        auto d = Open(TFormPinsEdit::NewMode);
        // € becomes EUR; each other character the file cannot hold becomes one '?', the emoji
        // included although it takes two UTF-16 units.
        d->MemoPin()->insertPlainText(c.Typed);
        QTest::mouseClick(OK(*d), Qt::LeftButton);
        // The first OK only replaces the text and shows it with a hint; the second OK accepts.
        EXPECT_EQ(d->result(), 0) << "the first OK shows the stored form";
        EXPECT_EQ(d->MemoPin()->toPlainText(), c.Stored);
        EXPECT_TRUE(d->Hint()->text().contains(QStringLiteral("EUR")));
        QTest::mouseClick(OK(*d), Qt::LeftButton);
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(d->PinBoardString(), QStringLiteral("1#10#10#") + c.Stored);
    }
}

TEST_F(FormPinsEditTest, EditKeepsThePlaceAndTheWholeText)
{
    struct Case
    {
        const char *Line;
        int Pin;
        const char *Shown;
        const char *Result;
    };
    // A '#' inside a stored text is shown and written back as a blank, so "Beitrag # prüfen" ends
    // with three blanks between the words.
    const Case cases[] = {
        {"3#50#60#abc", 3, "abc", "3#50#60#abc"},
        {"2#5#5#Beitrag # prüfen", 2, "Beitrag   prüfen", "2#5#5#Beitrag   prüfen"},
        // A pin without picture marks no button and is written back unchanged.
        {"7#x#-4#Kiste", 7, "Kiste", "7#x#-4#Kiste"},
    };
    for (const Case &c : cases) {
        auto d = Open(TFormPinsEdit::EditMode, QString::fromUtf8(c.Line));
        EXPECT_EQ(Title(*d), QStringLiteral(" Notiz bearbeiten"));
        EXPECT_EQ(d->PinBox()->ItemIndex(), c.Pin) << c.Line;
        EXPECT_EQ(d->MemoPin()->toPlainText(), QString::fromUtf8(c.Shown)) << c.Line;
        // Adds the number of every pressed button 1 to 4; one pressed button gives its own number,
        // and pin 7 gives 0 as no button is down.
        int downed = 0;
        for (int pin = 1; pin <= 4; ++pin)
            downed += d->PinBox()->Button(pin)->Downed() ? pin : 0;
        EXPECT_EQ(downed, c.Pin <= 4 ? c.Pin : 0) << c.Line;
        QTest::mouseClick(OK(*d), Qt::LeftButton);
        EXPECT_EQ(d->PinBoardString(), QString::fromUtf8(c.Result)) << c.Line;
    }
}

// The edit dialog after a refused "#"; saved to the folder
// ZANDIVO_SCREENSHOTS names, when it is set.
TEST_F(FormPinsEditTest, Screenshot)
{
    // Typing " #2" drops the '#' and fills the hint, so the picture shows it laid out above OK.
    auto d = Open(TFormPinsEdit::EditMode, QStringLiteral("3#50#60#Versicherung vergleichen"));
    QTest::keyClicks(d->MemoPin(), QStringLiteral(" #2"));
    const QImage shot = d->grab().toImage();
    // The grab is in device pixels, so the 208 by 220 dialog is scaled by the device pixel ratio.
    EXPECT_EQ(shot.size(), QSize(208, 220) * d->devicePixelRatioF());
    EXPECT_TRUE(d->Hint()->geometry().bottom() < d->findChild<TTesselButton *>(QStringLiteral("btnOK"))
                                                     ->mapTo(d.get(), QPoint(0, 0)).y());
    const QByteArray folder = qgetenv("ZANDIVO_SCREENSHOTS");
    // Saved only when the screenshot variable is set; otherwise the test checks size and layout
    // alone.
    if (!folder.isEmpty()) {
        EXPECT_TRUE(shot.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("pin-edit.png"))));
    }
}

TEST(PinBoxTest, ArrowKeysWrapAndClicksChoose)
{
    TTesselPinBox box;
    box.show();
    QApplication::setActiveWindow(&box);
    struct Step
    {
        Qt::Key Key;
        int Expected;
    };
    // The first Up wraps to 4, Down from 4 wraps to 1, and Left leaves the choice as it is.
    const Step steps[] = {{Qt::Key_Up, 4}, {Qt::Key_Up, 3}, {Qt::Key_Down, 4}, {Qt::Key_Down, 1},
                          {Qt::Key_Left, 1}, {Qt::Key_Down, 2}};
    for (const Step &s : steps) {
        QTest::keyClick(&box, s.Key);
        EXPECT_EQ(box.ItemIndex(), s.Expected) << s.Key;
        for (int pin = 1; pin <= 4; ++pin)
            EXPECT_EQ(box.Button(pin)->Downed(), pin == s.Expected);
    }
    // Focus is cleared so the check below shows that clicking a button gives the box focus.
    box.clearFocus();
    QTest::mouseClick(box.Button(3), Qt::LeftButton);
    EXPECT_EQ(box.ItemIndex(), 3);
    EXPECT_TRUE(box.hasFocus());
    EXPECT_EQ(box.accessibleName(), QStringLiteral("Nadelfarbe blau"));
    EXPECT_EQ(box.Button(3)->geometry(), QRect(4, 46, 17, 17));
}

} // namespace
