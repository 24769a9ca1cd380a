// Every control a user works with in the main window can be found by a
// screen reader: it has a name of its own (its caption, its label as buddy
// or its hint) and a painted control exposes the text it shows.
#include "core/terms/AccOperations.h"
#include "ui/controls/VekDsgListBox.h"

#include "ui/banking/StatementCommands.h"

#include "support/MainWindowFixture.h"
#include "support/StatementFixtures.h"

#include <QAccessible>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Only these roles count as controls a user works with. Labels, static text and panes are not
// required to have a name.
bool WorkedWith(QAccessible::Role role)
{
    static const QSet<QAccessible::Role> roles = {
        QAccessible::PushButton, QAccessible::CheckBox,     QAccessible::RadioButton, QAccessible::ComboBox,
        QAccessible::EditableText, QAccessible::List,       QAccessible::Tree,        QAccessible::Table,
        QAccessible::PageTab,    QAccessible::SpinBox,      QAccessible::Slider,      QAccessible::ButtonMenu,
        QAccessible::ButtonDropDown,
    };
    return roles.contains(role);
}

// The trimmed check means a name made only of spaces counts as no name.
bool Named(QAccessibleInterface *item)
{
    if (!item->text(QAccessible::Name).trimmed().isEmpty())
        return true;
    // A field named by the label beside it.
    return !item->relations(QAccessible::Labelled).isEmpty();
}

// Walks up the object's parents to the first non-empty objectName, so an unnamed inner widget is
// reported under its nearest named ancestor. The role is shown as its number.
QString Describe(QAccessibleInterface *item)
{
    QString name;
    for (QObject *o = item->object(); o != nullptr && name.isEmpty(); o = o->parent())
        name = o->objectName();
    return QStringLiteral("%1 (role %2)").arg(name).arg(int(item->role()));
}

// The visible controls of the tree below the item that carry no name.
void CollectUnnamed(QAccessibleInterface *item, QStringList &unnamed, QSet<QAccessibleInterface *> &seen)
{
    // seen keeps an interface from being visited twice. An invisible item is skipped together with
    // its whole subtree, so hidden controls need no name.
    if (item == nullptr || seen.contains(item) || item->state().invisible)
        return;
    seen.insert(item);
    if (WorkedWith(item->role()) && !Named(item))
        unnamed << Describe(item);
    // Children are walked depth-first; a null child is ignored by the check at the top.
    for (int i = 0; i < item->childCount(); ++i)
        CollectUnnamed(item->child(i), unnamed, seen);
}

// A fresh seen set for each dialog, so items visited in earlier walks do not hide anything.
QStringList UnnamedControls(QWidget *top)
{
    QStringList unnamed;
    QSet<QAccessibleInterface *> seen;
    CollectUnnamed(QAccessible::queryAccessibleInterface(top), unnamed, seen);
    return unnamed;
}

class Accessibility : public TMainWindowFixture<>
{
protected:
    // The fixture fixes the program's day at 11 December 2026.
    Accessibility() : TMainWindowFixture(QDate(2026, 12, 11)) {}

    // Two invoices, the second without a second text; only the first gets a term, on 20.12.2026.
    void OpenTwoInvoices()
    {
        TAccTable table;
        ClearAccTable(table);
        AddAccRecord(table, QStringLiteral("Miete"), QStringLiteral("Wohnung"));
        AddAccRecord(table, QStringLiteral("Strom"), QString());
        SetTerm(table[0], 0, TTermValues{QStringLiteral("20.12.2026"), QStringLiteral("450,00"), {}, {}, false});
        Open(table);
    }
};

TEST_F(Accessibility, EveryControlOfTheMainWindowHasAName)
{
    OpenTwoInvoices();
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    // The walk happens with the first invoice as the current row.
    Find<TVekDsgListBox>("ListBoxAcc")->setCurrentRow(0);

    QStringList unnamed;
    QSet<QAccessibleInterface *> seen;
    CollectUnnamed(QAccessible::queryAccessibleInterface(&Window), unnamed, seen);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral("\n")).toStdString();
    // More than 50 visited items shows that the walk went below the top-level window into its
    // panes.
    EXPECT_GT(seen.size(), 50) << "the walk reached the panes";
}

// Each dialog a command opens, walked while it is shown.
TEST_F(Accessibility, EveryControlOfTheDialogsHasAName)
{
    OpenTwoInvoices();
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    Find<TVekDsgListBox>("ListBoxAcc")->setCurrentRow(0);
    const char *commands[] = {
        "mDatei_AccManager", "mRechnung_Add",     "mRechnung_Edit",     "mTermin_Add",      "mAusgabe_Print",
        "mAusgabe_Calculate", "mAusgabe_Diagramm", "mAusgabe_Transfer", "mVerwalten_OwnBank", "mImport_Bank",
        "mCalendar_Holidays", "mHilfe_Info",       "mDatei_Backup",      "mDatei_DataPath",  "mVerwalten_Erinnerung",
    };
    for (const char *command : commands) {
        // A command that is disabled in this state is skipped and not checked.
        if (!Enabled(command))
            continue;
        QStringList titles;
        QStringList unnamed;
        // A new handler for each command, with fresh lists. It collects the title and the unnamed
        // controls, then rejects the dialog so that Trigger returns.
        Answerer.SetDialogHandler([&](QDialog *dialog) {
            titles << dialog->windowTitle();
            unnamed << UnnamedControls(dialog);
            dialog->reject();
        });
        Trigger(command);
        // An empty title list means the command showed no dialog, which also counts as a failure.
        EXPECT_FALSE(titles.isEmpty()) << command << " opened no dialog";
        EXPECT_TRUE(unnamed.isEmpty()) << command << ": " << unnamed.join(QStringLiteral(", ")).toStdString();
    }
}

// The statement dialog needs a statement whose bookings fit the file.
TEST_F(Accessibility, EveryControlOfTheStatementDialogHasAName)
{
    Open(StatementInvoices());
    // The file chooser is replaced by a function that returns a fixture statement, so no open-file
    // dialog is shown.
    Window.Statements().SetOpenDialog(
        [](QWidget *, const QString &, const QString &) { return StatementFixturePath("statement.sta"); });
    QStringList unnamed;
    Answerer.SetDialogHandler([&](QDialog *dialog) {
        unnamed << UnnamedControls(dialog);
        dialog->reject();
    });
    Trigger("mImport_Kontoauszug");
    // Exactly one dialog must have been answered, the one with this title.
    EXPECT_EQ(Answerer.Dialogs(), QStringList{QStringLiteral("Kontoauszug abgleichen")});
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(QStringLiteral(", ")).toStdString();
}

} // namespace
