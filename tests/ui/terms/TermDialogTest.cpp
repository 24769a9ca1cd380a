/*
 * Drives a TTermDialog through its child widgets, found by object name, and checks what Values()
 * hands back after saving. Each case opens a fresh dialog through Open, which shows it, makes it
 * the active window and focuses the amount field so that QTest key events reach it. Save presses
 * btnOK and expects the dialog to be accepted before it reads the values. The cases cover round
 * trips of unchanged values, the date picker and its fallback to the fixed Today, how typed and
 * pasted amounts are filtered, when saving is allowed, the remark proposals, text length limits,
 * the done flag, Enter and Escape, and the layout.
 */
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include "ui/controls/TesselButton.h"
#include "ui/terms/TermDialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QTest>

#include <algorithm>
#include <memory>

// Found by argument-dependent lookup, which searches TTermValues' namespace.
static void PrintTo(const TTermValues &v, std::ostream *out)
{
    *out << '{' << v.Payable.toStdString() << " | " << v.Amount.toStdString() << " | " << v.Descript.toStdString()
         << " | " << v.Remark.toStdString() << " | " << v.Done << '}';
}

namespace {

// A fixed day handed to every dialog, so date fallbacks and the dated remark proposals come out
// the same on every run, e.g. "Überwiesen am 14.05.2026".
const QDate Today(2026, 5, 14);
const QString NoHelp = QStringLiteral("/nirgends/VekRech.html");

// Whether a caption is shown whole: labels and check boxes at their wished
// width, buttons with their caption inside the frame.
bool TextFits(const QWidget &w)
{
    // A button fits when its caption's advance plus 8 pixels of margin is no wider than the
    // button.
    if (const auto *button = qobject_cast<const TTesselButton *>(&w))
        return button->fontMetrics().horizontalAdvance(button->Caption()) + 8 <= button->width();
    // Labels and check boxes must get their size hint in both width and height, or the caption is
    // cut.
    if (qobject_cast<const QLabel *>(&w) != nullptr || qobject_cast<const QCheckBox *>(&w) != nullptr)
        return w.sizeHint().width() <= w.width() && w.sizeHint().height() <= w.height();
    // Other widgets show no caption that could be cut, so they always pass.
    return true;
}

// The values the add command hands in.
TTermValues AddValues()
{
    // The due date is Today written as dd.MM.yyyy, and the amount is "0.00".
    return {QStringLiteral("14.05.2026"), QStringLiteral("0.00"), QString(), QString(), false};
}

class TermDialogTest : public ::testing::Test
{
protected:
    // Shown and active, with the amount field focused.
    std::unique_ptr<TTermDialog> Open(const TTermValues &values)
    {
        auto dialog =
            std::make_unique<TTermDialog>(QStringLiteral("Zahlungstermin bearbeiten..."), values, Today, NoHelp);
        dialog->show();
        // Without an active window, the focus set on the next line would not take effect and typed
        // keys would be lost.
        QApplication::setActiveWindow(dialog.get());
        Amount(*dialog)->setFocus();
        // Lets the show and focus events arrive before a test starts typing.
        QCoreApplication::processEvents();
        return dialog;
    }

    // An empty amount field with the focus, ready for typing.
    std::unique_ptr<TTermDialog> OpenEmptyAmount()
    {
        TTermValues values = AddValues();
        // Cleared so that typed keys alone make up the field; with "0.00" the typed text would
        // join the existing characters.
        values.Amount.clear();
        return Open(values);
    }

    // findChild returns null when a name no longer matches, and the tests would then dereference
    // that null.
    static QLineEdit *Amount(TTermDialog &d) { return d.findChild<QLineEdit *>(QStringLiteral("EditAmount")); }
    static QDateEdit *Payable(TTermDialog &d) { return d.findChild<QDateEdit *>(QStringLiteral("EditPayable")); }
    static QLineEdit *Descript(TTermDialog &d) { return d.findChild<QLineEdit *>(QStringLiteral("EditDescript")); }
    static QComboBox *Remark(TTermDialog &d) { return d.findChild<QComboBox *>(QStringLiteral("ComboRemark")); }
    static QCheckBox *Done(TTermDialog &d) { return d.findChild<QCheckBox *>(QStringLiteral("CheckBoxOK")); }
    static TTesselButton *Button(TTermDialog &d, const char *name)
    {
        return d.findChild<TTesselButton *>(QString::fromLatin1(name));
    }

    static TTermValues Save(TTermDialog &d)
    {
        // Goes through the button's own click, so a disabled button would leave the dialog
        // unaccepted and the expectation below fails.
        Button(d, "btnOK")->click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        return d.Values();
    }
};

TEST_F(TermDialogTest, UnchangedValuesComeBackAsGiven)
{
    // The second case keeps an amount with several full stops; the third fills the description and
    // remark to 60 and 30 characters, the widths the dialog keeps.
    const TTermValues cases[] = {
        AddValues(),
        {QStringLiteral("29.02.2028"), QStringLiteral("1.2.3"), QStringLiteral("Jahresbeitrag Größe M"),
         QStringLiteral("Überwiesen am 01.02.2028"), true},
        {QStringLiteral("01.03.2027"), QStringLiteral("12345.67"), QString(60, u'ä'), QString(30, u'ß'), false},
    };
    for (const TTermValues &given : cases) {
        auto d = Open(given);
        // The amount is shown exactly as given and is not reformatted.
        EXPECT_EQ(Amount(*d)->text(), given.Amount);
        EXPECT_EQ(Save(*d), given);
    }
}

TEST_F(TermDialogTest, DatePickerShowsAndReturnsTheDueDate)
{
    TTermValues given = AddValues();
    given.Payable = QStringLiteral("01.03.2027");
    auto d = Open(given);
    EXPECT_EQ(Payable(*d)->date(), QDate(2027, 3, 1));
    EXPECT_EQ(Payable(*d)->text(), QStringLiteral("01.03.2027"));
    EXPECT_TRUE(Payable(*d)->calendarPopup());

    Payable(*d)->setDate(QDate(2027, 12, 31));
    // Saving writes the picked date back as dd.MM.yyyy.
    EXPECT_EQ(Save(*d).Payable, QStringLiteral("31.12.2027"));
}

TEST_F(TermDialogTest, UnreadableDueDateShowsToday)
{
    // An empty text, a day that does not exist and year-first order all fall back to Today.
    for (const char *payable : {"", "31.02.2027", "2027-03-01"}) {
        TTermValues given = AddValues();
        given.Payable = QString::fromLatin1(payable);
        auto d = Open(given);
        EXPECT_EQ(Payable(*d)->date(), Today) << payable;
    }
}

TEST_F(TermDialogTest, TypingKeepsDigitsAndFullStopsOnly)
{
    struct Case
    {
        const char *Typed;
        const char *Field;
    };
    // Commas become full stops, and letters, signs and spaces are dropped. At most 8 characters
    // are kept whatever they are, so "123456789" keeps "12345678" and "99999.999" keeps
    // "99999.99".
    const Case cases[] = {
        {"12,5", "12.5"},       {"1a2b,3c", "12.3"},    {"-4 e5+x", "45"},
        {"1,2,3", "1.2.3"},     {"123456789", "12345678"}, {"99999.999", "99999.99"},
    };
    for (const Case &c : cases) {
        auto d = OpenEmptyAmount();
        QTest::keyClicks(Amount(*d), QString::fromLatin1(c.Typed));
        EXPECT_EQ(Amount(*d)->text(), QString::fromLatin1(c.Field)) << c.Typed;
        EXPECT_EQ(Save(*d).Amount, QString::fromLatin1(c.Field)) << c.Typed;
    }
}

TEST_F(TermDialogTest, KeypadCommaBecomesAFullStop)
{
    auto d = OpenEmptyAmount();
    // The comma is sent with the keypad modifier, as a number pad sends it.
    QTest::keyClick(Amount(*d), Qt::Key_7, Qt::KeypadModifier);
    QTest::keyClick(Amount(*d), Qt::Key_Comma, Qt::KeypadModifier);
    QTest::keyClick(Amount(*d), Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(Amount(*d)->text(), QStringLiteral("7.5"));
}

TEST_F(TermDialogTest, EditingKeysStillWork)
{
    struct Step
    {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        const char *Typed; // typed after the key, may be empty
        const char *Field;
    };
    // Trace from "12.50": Backspace at the end drops the 0, "9" at Home gives "912.5", Right then
    // "," puts a full stop after "91", Delete removes the "2", Ctrl+Z brings it back, Ctrl+A and
    // "3" replace everything, a second Ctrl+Z undoes that, and Shift+Left at the end selects the
    // "5" so that "0" replaces it.
    const Step steps[] = {
        {Qt::Key_End, Qt::NoModifier, "", "12.50"},
        {Qt::Key_Backspace, Qt::NoModifier, "", "12.5"},
        {Qt::Key_Home, Qt::NoModifier, "9", "912.5"},
        {Qt::Key_Right, Qt::NoModifier, ",", "91.2.5"},
        {Qt::Key_Delete, Qt::NoModifier, "", "91..5"},
        {Qt::Key_Z, Qt::ControlModifier, "", "91.2.5"},
        {Qt::Key_A, Qt::ControlModifier, "3", "3"},
        {Qt::Key_Z, Qt::ControlModifier, "", "91.2.5"},
        {Qt::Key_End, Qt::NoModifier, "", "91.2.5"},
        {Qt::Key_Left, Qt::ShiftModifier, "0", "91.2.0"},
    };
    TTermValues given = AddValues();
    given.Amount = QStringLiteral("12.50");
    auto d = Open(given);
    for (const Step &s : steps) {
        QTest::keyClick(Amount(*d), s.Key, s.Modifiers);
        QTest::keyClicks(Amount(*d), QString::fromLatin1(s.Typed));
        EXPECT_EQ(Amount(*d)->text(), QString::fromLatin1(s.Field)) << s.Key << ' ' << s.Typed;
    }
}

TEST_F(TermDialogTest, PastedTextIsFilteredLikeTypedText)
{
    enum class How
    {
        CtrlV,
        ShiftInsert,
        ContextMenu
    };
    struct Case
    {
        const char *Name;
        How Way;
        const char *Before;
        int SelectFrom;
        int SelectLength;
        const char *Clipboard;
        const char *Field;
    };
    // "over a selection" replaces "100" of "100.00" with the filtered "25". "beyond the limit"
    // pastes after "12" and stops at 8 characters. "nothing usable" leaves the selected text in
    // place, because the filter leaves nothing to paste.
    const Case cases[] = {
        {"ctrl v", How::CtrlV, "", 0, 0, "1,2a3", "1.23"},
        {"shift insert", How::ShiftInsert, "", 0, 0, "€ 4,50", "4.50"},
        {"context menu", How::ContextMenu, "", 0, 0, "1,2a3", "1.23"},
        {"over a selection", How::CtrlV, "100.00", 0, 3, "2x5", "25.00"},
        {"beyond the limit", How::CtrlV, "12", 2, 0, "3 4 5 6 7 8 9", "12345678"},
        {"nothing usable", How::CtrlV, "7.5", 0, 3, "abc", "7.5"},
    };
    for (const Case &c : cases) {
        TTermValues given = AddValues();
        given.Amount = QString::fromLatin1(c.Before);
        auto d = Open(given);
        QLineEdit *field = Amount(*d);
        field->setSelection(c.SelectFrom, c.SelectLength);
        // A zero-length selection does not place the cursor, so it is set explicitly to make the
        // paste insert at SelectFrom.
        if (c.SelectLength == 0)
            field->setCursorPosition(c.SelectFrom);
        // Uses the application's real clipboard, so each case overwrites whatever it held.
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.Clipboard));
        switch (c.Way) {
        case How::CtrlV:
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            break;
        case How::ShiftInsert:
            QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case How::ContextMenu: {
            // Sending the event makes QLineEdit build its standard context menu as a child of the
            // field; the paste action is then found by its untranslated text.
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(field, &event);
            auto *menu = field->findChild<QMenu *>();
            ASSERT_NE(menu, nullptr);
            const QList<QAction *> actions = menu->actions();
            const auto paste = std::find_if(actions.begin(), actions.end(),
                                            [](const QAction *a) { return a->text().startsWith(u"&Paste"); });
            ASSERT_NE(paste, actions.end());
            (*paste)->trigger();
            menu->close();
            break;
        }
        }
        EXPECT_EQ(field->text(), QString::fromLatin1(c.Field)) << c.Name;
        // One undo must restore Before, so a filtered paste has to be a single undo step, even
        // when nothing usable was pasted.
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(field->text(), QString::fromLatin1(c.Before)) << c.Name << ": undo takes the paste back";
    }
}

// A stored amount longer than the 8 typed characters is shown whole, and typing can refill it to
// its loaded length but not beyond: after Backspace, "1234567.8" takes one more digit.
TEST_F(TermDialogTest, LongAmountOfAnOlderFileStaysWhole)
{
    TTermValues given = AddValues();
    given.Amount = QStringLiteral("1234567.89");
    auto d = Open(given);
    QLineEdit *field = Amount(*d);
    EXPECT_EQ(field->text(), QStringLiteral("1234567.89"));
    field->end(false);
    QTest::keyClicks(field, QStringLiteral("1"));
    EXPECT_EQ(field->text(), QStringLiteral("1234567.89")) << "no room for more";
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, QStringLiteral("0"));
    EXPECT_EQ(Save(*d).Amount, QStringLiteral("1234567.80"));
}

TEST_F(TermDialogTest, SpeichernNeedsAnAmount)
{
    auto d = Open(AddValues());
    TTesselButton *save = Button(*d, "btnOK");
    EXPECT_TRUE(save->isEnabled());
    // Select all, then Delete empties the field, which must disable saving.
    QTest::keyClick(Amount(*d), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Amount(*d), Qt::Key_Delete);
    EXPECT_FALSE(save->isEnabled());
    // Neither Enter nor a direct accept() may close the dialog while the amount is empty.
    QTest::keyClick(Amount(*d), Qt::Key_Return);
    d->accept();
    EXPECT_TRUE(d->isVisible()) << "an empty amount is never saved";
    // Any text counts as an amount; the text is not checked to be a number.
    QTest::keyClicks(Amount(*d), QStringLiteral("."));
    EXPECT_TRUE(save->isEnabled()) << "a lone full stop is an amount as typed";
}

TEST_F(TermDialogTest, TimerCatchesAChangeThatSentNoSignal)
{
    auto d = Open(AddValues());
    {
        // The blocker stops the field's signals, so the only way the dialog can learn of the
        // cleared field is by looking at it again on its own, within the two seconds waited below.
        const QSignalBlocker quiet(Amount(*d));
        Amount(*d)->clear();
    }
    ASSERT_TRUE(Button(*d, "btnOK")->isEnabled()) << "nothing told the dialog yet";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Button(*d, "btnOK")->isEnabled(); }, 2000));
}

TEST_F(TermDialogTest, RemarkProposalsCarryToday)
{
    TTermValues given = AddValues();
    given.Remark = QStringLiteral("Bar bezahlt");
    auto d = Open(given);
    QComboBox *combo = Remark(*d);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // Six fixed proposals, three of which carry Today's date. A given remark that is not among
    // them still shows as the current text.
    EXPECT_EQ(items, (QStringList{QStringLiteral("Erledigt"), QStringLiteral("Überwiesen am 14.05.2026"),
                                  QStringLiteral("Eingezahlt am 14.05.2026"), QStringLiteral("Übergeben am 14.05.2026"),
                                  QStringLiteral("Dauerauftrag"), QStringLiteral("Lastschrift")}));
    EXPECT_EQ(combo->currentText(), QStringLiteral("Bar bezahlt"));

    combo->setCurrentIndex(1);
    EXPECT_EQ(Save(*d).Remark, QStringLiteral("Überwiesen am 14.05.2026"));
}

TEST_F(TermDialogTest, TextFieldsKeepTheirRecordWidths)
{
    auto d = Open(AddValues());
    const QString longText(80, u'y');
    // 80 characters are typed into each field; saving cuts them to 60 and 30.
    QTest::keyClicks(Descript(*d), longText);
    QTest::keyClicks(Remark(*d), longText);
    const TTermValues saved = Save(*d);
    EXPECT_EQ(saved.Descript, QString(60, u'y'));
    EXPECT_EQ(saved.Remark, QString(30, u'y'));
    // Typing into the combo's editor must not add an item to the proposals.
    EXPECT_EQ(Remark(*d)->count(), 6) << "a typed note is no new proposal";
}

TEST_F(TermDialogTest, DoneFlagRoundTrip)
{
    struct Case
    {
        bool Given;
        bool Toggle;
        bool Saved;
    };
    // Each row is given flag, toggled or not, saved flag: a toggle inverts the given flag and
    // nothing else changes it.
    const Case cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, false}};
    for (const Case &c : cases) {
        TTermValues given = AddValues();
        given.Done = c.Given;
        given.Remark = QStringLiteral("Lastschrift");
        auto d = Open(given);
        EXPECT_EQ(Done(*d)->isChecked(), c.Given);
        if (c.Toggle)
            QTest::keyClick(Done(*d), Qt::Key_Space);
        const TTermValues saved = Save(*d);
        EXPECT_EQ(saved.Done, c.Saved) << c.Given << c.Toggle;
        // Toggling the flag must leave the remark as it was.
        EXPECT_EQ(saved.Remark, QStringLiteral("Lastschrift")) << "the note does not follow the flag";
    }
}

TEST_F(TermDialogTest, EnterSavesAndEscapeCancels)
{
    struct Case
    {
        Qt::Key Key;
        QDialog::DialogCode Result;
    };
    for (const Case &c : {Case{Qt::Key_Return, QDialog::Accepted}, Case{Qt::Key_Escape, QDialog::Rejected}}) {
        auto d = Open(AddValues());
        // setText leaves the cursor at the end, so the "5" is appended: "0.00" becomes "0.005",
        // and saving does not reformat it.
        QTest::keyClicks(Amount(*d), QStringLiteral("5"));
        QTest::keyClick(Amount(*d), c.Key);
        EXPECT_FALSE(d->isVisible()) << c.Key;
        EXPECT_EQ(d->result(), c.Result) << c.Key;
        if (c.Result == QDialog::Accepted) {
            EXPECT_EQ(d->Values().Amount, QStringLiteral("0.005"));
        }
    }
}

TEST_F(TermDialogTest, LabelsNameTheirFieldsAndNothingOverlaps)
{
    auto d = Open({QStringLiteral("01.03.2027"), QStringLiteral("12345.67"), QStringLiteral("Abschlag"),
                   QStringLiteral("Überwiesen am 14.05.2026"), true});
    // The dialog has a fixed size; the checks on fit and overlap below depend on it.
    EXPECT_EQ(d->size(), QSize(353, 201));
    QStringList buddies;
    for (const QLabel *label : d->findChildren<QLabel *>()) {
        if (label->buddy() != nullptr)
            buddies << label->text() + QStringLiteral(" → ") + label->buddy()->objectName();
    }
    buddies.sort();
    // Only three labels have buddies; the remark combo and the done box are not among them.
    EXPECT_EQ(buddies, (QStringList{QStringLiteral("Bemerkung: → EditDescript"), QStringLiteral("Betrag: → EditAmount"),
                                    QStringLiteral("Fällig am: → EditPayable")}));

    const auto *picture = d->findChild<QLabel *>(QStringLiteral("ImageTerm"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(140, 80));
    // The picture must sit in the right half, near the top edge.
    EXPECT_GT(picture->x(), d->width() / 2);
    EXPECT_LT(picture->y(), 20);

    // Only direct children are compared, so the widgets inside each control are not checked
    // against one another.
    const QList<QWidget *> children = d->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (const QWidget *w : children) {
        if (!w->isVisible())
            continue;
        const std::string name = w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString();
        EXPECT_TRUE(d->rect().contains(w->geometry())) << name;
        EXPECT_TRUE(TextFits(*w)) << name;
        // Every visible pair is checked from both sides, so one overlap is reported twice.
        for (const QWidget *other : children) {
            if (other != w && other->isVisible()) {
                EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                    << name << " overlaps " << other->objectName().toStdString();
            }
        }
    }
}

} // namespace
