// The invoice and term commands of the main window, driven through their
// dialogs as a user would.
#include "ui/controls/TesselListView.h"
#include "ui/controls/VekDsgListBox.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/calendar/CalendarPane.h"
#include "ui/main/FormVekRech.h"
#include "ui/main/MainCommands.h"
#include "core/storage/AccFile.h"
#include "core/terms/AccOperations.h"

#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace {

// A term added without a typed due date shows this day, as the term-order test expects.
const QDate Today(2026, 12, 11);

// What the user does in the invoice or term dialog.
struct TDialogInput
{
    QString Name;
    QString Legend;
    QString Due;        // "dd.mm.yyyy", empty to keep
    QString Amount;     // typed into the amount field, empty to keep
    bool Cancel = false;
};

class MainCommands : public TMainWindowFixture<>
{
protected:
    // Every message box is answered Yes, so delete questions go through.
    MainCommands() : TMainWindowFixture(Today, [](const TSeenMessage &) { return QMessageBox::Yes; }) {}

    void SetUp() override
    {
        TMainWindowFixture::SetUp();
        // Every dialog opened during these tests is answered by Answer below.
        Answerer.SetDialogHandler([this](QDialog *dialog) { Answer(dialog); });
    }

    // Answers each dialog from the next queued input in order. With no input left, it uses all
    // defaults and only confirms. A dialog without btnOK is rejected without being recorded in
    // Dialogs.
    void Answer(QDialog *dialog)
    {
        // The manager opens when the shown window is first activated; the
        // file of the test is already open.
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btnOK"));
        if (ok == nullptr) {
            dialog->reject();
            return;
        }
        // Recorded before the cancel check, so cancelled dialogs still appear in Dialogs.
        Dialogs << dialog->windowTitle();
        const TDialogInput input = Inputs.isEmpty() ? TDialogInput{} : Inputs.takeFirst();
        if (input.Cancel) {
            dialog->reject();
            return;
        }
        if (auto *name = dialog->findChild<QComboBox *>(QStringLiteral("ComboName")); name && !input.Name.isNull())
            name->setEditText(input.Name);
        if (auto *legend = dialog->findChild<QLineEdit *>(QStringLiteral("EditLegende")); legend && !input.Legend.isNull())
            legend->setText(input.Legend);
        if (auto *due = dialog->findChild<QDateEdit *>(QStringLiteral("EditPayable")); due && !input.Due.isEmpty())
            due->setDate(QDate::fromString(input.Due, QStringLiteral("dd.MM.yyyy")));
        if (auto *amount = dialog->findChild<QLineEdit *>(QStringLiteral("EditAmount")); amount && !input.Amount.isEmpty()) {
            // The field is cleared and then typed into key by key, so the check sees what typing
            // produces rather than what setText would store.
            amount->clear();
            QTest::keyClicks(amount, input.Amount);
        }
        ok->click();
    }

    // Declaring Open here hides every other base overload of Open in these tests; only the
    // one-table form is reachable.
    void Open(const TAccTable &table) { TMainWindowFixture::Open(table); }

    // Names and descriptions are numbered from 1, and the list shows each invoice as
    // name#description, for example "Rechnung 1#Text 1".
    static TAccTable Invoices(int count)
    {
        TAccTable table;
        ClearAccTable(table);
        for (int i = 0; i < count; ++i)
            AddAccRecord(table, QStringLiteral("Rechnung %1").arg(i + 1), QStringLiteral("Text %1").arg(i + 1));
        return table;
    }

    TVekDsgListBox *AccList() { return Window.findChild<TVekDsgListBox *>(QStringLiteral("ListBoxAcc")); }
    TTesselListView *TermList() { return Window.findChild<TTesselListView *>(QStringLiteral("ListViewTerms")); }

    QStringList Entries()
    {
        QStringList entries;
        for (int i = 0; i < AccList()->count(); ++i)
            entries << AccList()->item(i)->text();
        return entries;
    }

    QStringList TermColumn(int column)
    {
        QStringList texts;
        for (int i = 0; i < TermList()->topLevelItemCount(); ++i)
            texts << TermList()->topLevelItem(i)->text(column);
        return texts;
    }

    // Reads the saved file back, so checks see what was written rather than the in-memory table.
    TAccTable OnDisk() { return ReadAccFile(Window.State().Acc().FileName()); }

    // Returns the message texts seen since the last call or ForgetMessages, then advances the
    // mark. For example, with 3 texts before and 4 now, it returns only the fourth.
    QStringList NewMessages()
    {
        const QStringList texts = Answerer.Texts().mid(m_seenBefore);
        m_seenBefore = Answerer.Texts().size();
        return texts;
    }

    void ForgetMessages() { m_seenBefore = Answerer.Texts().size(); }

    QList<TDialogInput> Inputs;
    QStringList Dialogs;

private:
    // Index into Answerer.Texts() of the first text not yet handed out.
    qsizetype m_seenBefore = 0;
};

TEST_F(MainCommands, AddStopsAtThirtyInvoices)
{
    // 29 invoices plus one add make thirty. A second add stays enabled but is refused with a
    // message and the count stays at 30.
    Open(Invoices(29));
    ForgetMessages();
    Inputs = {{QStringLiteral("Neu"), QStringLiteral("Dreißigste"), {}, {}}};
    Trigger("mRechnung_Add");
    EXPECT_EQ(Dialogs, QStringList{QStringLiteral("Neue Rechnung hinzufügen...")});
    EXPECT_EQ(AccList()->count(), 30);
    // The new invoice is last and becomes the selection.
    EXPECT_EQ(Window.Selection().Invoice(), 29);
    EXPECT_TRUE(Window.State().Acc().Modified());
    EXPECT_EQ(Window.findChild<TVistaGradPanel *>(QStringLiteral("VStatusInfo"))->Caption(),
              QStringLiteral("30 Rechnungen vorhanden"));

    // Still enabled, but refused with its message.
    EXPECT_TRUE(Enabled("mRechnung_Add"));
    Trigger("mRechnung_Add");
    EXPECT_EQ(NewMessages(), QStringList{QStringLiteral(
                                 "Es können keine Rechnungen mehr hinzugefügt werden!\n"
                                 "Bitte erstellen Sie eine neue Rechnungsdatei.")});
    EXPECT_EQ(AccList()->count(), 30);
}

TEST_F(MainCommands, DeleteWritesAtOnceAndItsNumberIsGivenOutAgain)
{
    Open(Invoices(3));
    AccList()->setCurrentRow(1);
    ForgetMessages();
    // The question is answered Yes by the fixture.
    Trigger("mRechnung_Delete");
    EXPECT_EQ(NewMessages(), QStringList{QStringLiteral("Soll die Rechnung gelöscht werden?")});
    EXPECT_EQ(Entries(), (QStringList{"Rechnung 1#Text 1", "Rechnung 3#Text 3"}));
    EXPECT_EQ(Window.Selection().Invoice(), -1);
    // The table is not left modified because the deletion is written at once; the disk checks
    // below confirm it.
    EXPECT_FALSE(Window.State().Acc().Modified());
    const TAccTable disk = OnDisk();
    // Later records move up one place and the last slot is no longer used.
    EXPECT_EQ(disk[1].AccName.Text(), QStringLiteral("Rechnung 3"));
    EXPECT_FALSE(disk[2].IsUsed());
    EXPECT_FALSE(Window.findChild<QLineEdit *>(QStringLiteral("Edit_Holder"))->isEnabled());

    Inputs = {{QStringLiteral("Wasser"), QString(), {}, {}}};
    Trigger("mRechnung_Add");
    // The new third record is expected to take the id "002".
    EXPECT_EQ(Window.State().Acc().Record(2).AccId.Text(), QStringLiteral("002"));
}

TEST_F(MainCommands, NamesOfOtherInvoicesAreRefusedWithoutRegardToCase)
{
    Open(Invoices(2));
    ForgetMessages();
    // Only the case differs from invoice 1's name, and the add is still refused.
    Inputs = {{QStringLiteral("RECHNUNG 1"), QStringLiteral("anders"), {}, {}}};
    Trigger("mRechnung_Add");
    EXPECT_EQ(NewMessages(), QStringList{QStringLiteral(
                                 "Es existiert bereits eine gleichnamige Rechnung!\nBenutzen Sie bitte einen anderen Namen.")});
    EXPECT_EQ(AccList()->count(), 2);

    // Confirming the edit dialog unchanged counts as the same invoice.
    AccList()->setCurrentRow(0);
    Inputs = {{}};
    Trigger("mRechnung_Edit");
    EXPECT_EQ(Dialogs.last(), QStringLiteral("Rechnung bearbeiten..."));
    // Confirming unchanged still produces one message and leaves the table unmodified.
    EXPECT_EQ(NewMessages().size(), 1);
    EXPECT_FALSE(Window.State().Acc().Modified());

    // Another invoice's name with a different description is fine.
    Inputs = {{QStringLiteral("Rechnung 2"), QStringLiteral("neu"), {}, {}}};
    Trigger("mRechnung_Edit");
    EXPECT_TRUE(NewMessages().isEmpty());
    EXPECT_EQ(Entries().first(), QStringLiteral("Rechnung 2#neu"));
    // The edited invoice stays selected at row 0.
    EXPECT_EQ(Window.Selection().Invoice(), 0);
}

TEST_F(MainCommands, MovesKeepTheInvoiceSelected)
{
    Open(Invoices(3));
    AccList()->setCurrentRow(0);
    // Row 0 cannot move up.
    EXPECT_FALSE(Enabled("mRechnung_Move_Up"));
    Trigger("mRechnung_Move_Down");
    EXPECT_EQ(Entries(), (QStringList{"Rechnung 2#Text 2", "Rechnung 1#Text 1", "Rechnung 3#Text 3"}));
    EXPECT_EQ(Window.Selection().Invoice(), 1);
    EXPECT_EQ(Window.State().Acc().Record(1).AccName.Text(), QStringLiteral("Rechnung 1"));
    EXPECT_TRUE(Window.State().Acc().Modified());
    // Typing now reaches the moved invoice at its new place.
    QTest::keyClicks(Window.findChild<QLineEdit *>(QStringLiteral("Edit_BIC")), "BIC1");
    EXPECT_EQ(Window.State().Acc().Record(1).BankBIC.Text(), QStringLiteral("BIC1"));
    EXPECT_TRUE(Window.State().Acc().Record(0).BankBIC.IsEmpty());
}

TEST_F(MainCommands, TermsKeepTheirEntryOrderAndTypedAmounts)
{
    Open(Invoices(1));
    AccList()->setCurrentRow(0);
    // The first input keeps every default, giving the fixed day and a zero amount. The other three
    // have dates out of order.
    Inputs = {{{}, {}, {}, {}}, {{}, {}, QStringLiteral("01.03.2027"), QStringLiteral("12,5")},
              {{}, {}, QStringLiteral("01.01.2027"), QStringLiteral("7")},
              {{}, {}, QStringLiteral("01.02.2027"), QStringLiteral("1.2.3")}};
    for (int i = 0; i < 4; ++i)
        Trigger("mTermin_Add");
    EXPECT_EQ(Dialogs.first(), QStringLiteral("Zahlungstermin hinzufügen..."));
    // Rows keep the order in which they were entered, not date order.
    EXPECT_EQ(TermColumn(0), (QStringList{"11.12.2026", "01.03.2027", "01.01.2027", "01.02.2027"}));
    // Shown with a decimal comma; stored as typed, with the full stop.
    EXPECT_EQ(TermColumn(1), (QStringList{"0,00 €", "12,5 €", "7 €", "1,2,3 €"}));
    EXPECT_EQ(Window.State().Acc().Record(0).TermAmount[1].Text(), QStringLiteral("12.5 €"));
    // "12.5 €" counts as 6: four characters for the number, a space and the euro sign.
    EXPECT_EQ(Window.State().Acc().Record(0).TermAmount[1].Len, 6);
    // The new row is not selected.
    EXPECT_EQ(TermList()->selectedItems().size(), 0);
    // The next-terms box was rebuilt with the first open term.
    EXPECT_TRUE(Window.findChild<QTextEdit *>(QStringLiteral("RichEditNextTerms"))->toPlainText().contains(
        QStringLiteral("11.12.2026 (0,00 €)")));
}

TEST_F(MainCommands, SixteenTermsDisableAdd)
{
    TAccTable table = Invoices(1);
    // MaxTerms - 1 terms are preset; the one added through the dialog makes the 16 rows the check
    // expects.
    for (int t = 0; t < MaxTerms - 1; ++t)
        SetTerm(table[0], t, {QStringLiteral("01.01.2027"), QStringLiteral("1"), QString(), QString(), false});
    Open(table);
    AccList()->setCurrentRow(0);
    EXPECT_TRUE(Enabled("mTermin_Add"));
    Inputs = {{}};
    Trigger("mTermin_Add");
    EXPECT_EQ(TermList()->topLevelItemCount(), 16);
    EXPECT_FALSE(Enabled("mTermin_Add"));
    // The toolbar entry is disabled together with the menu entry.
    EXPECT_FALSE(Enabled("TB_Termin_Add"));
}

TEST_F(MainCommands, DeleteOfATermMovesTheLaterOnesWithTheirFlags)
{
    TAccTable table = Invoices(1);
    // Five terms on consecutive days, with the done flag set on terms 0, 2 and 4.
    for (int t = 0; t < 5; ++t)
        SetTerm(table[0], t, {QStringLiteral("0%1.01.2027").arg(t + 1), QStringLiteral("1"), QString(), QString(),
                              t % 2 == 0});
    Open(table);
    AccList()->setCurrentRow(0);
    TermList()->setCurrentItem(TermList()->topLevelItem(1));
    // Deleting term 1 moves old terms 2, 3 and 4 to slots 1, 2 and 3 with their flags: true,
    // false, true. Slot 4 is emptied and its flag reset to 0.
    Trigger("mTermin_Delete");
    EXPECT_EQ(TermColumn(0), (QStringList{"01.01.2027", "03.01.2027", "04.01.2027", "05.01.2027"}));
    const TAccRecord &record = Window.State().Acc().Record(0);
    EXPECT_TRUE(record.IsTermDone(1));
    EXPECT_FALSE(record.IsTermDone(2));
    EXPECT_TRUE(record.IsTermDone(3));
    EXPECT_TRUE(record.TermPayable[4].IsEmpty());
    EXPECT_EQ(record.TermDone[4], 0);
    EXPECT_EQ(TermList()->selectedItems().size(), 0);
}

TEST_F(MainCommands, MovingATermKeepsItSelectedAndRefreshesTheNextTerms)
{
    TAccTable table = Invoices(1);
    SetTerm(table[0], 0, {QStringLiteral("01.01.2027"), QStringLiteral("1"), QString(), QString(), false});
    SetTerm(table[0], 1, {QStringLiteral("01.02.2027"), QStringLiteral("2"), QString(), QString(), false});
    Open(table);
    AccList()->setCurrentRow(0);
    auto *next = Window.findChild<QTextEdit *>(QStringLiteral("RichEditNextTerms"));
    EXPECT_TRUE(next->toPlainText().contains(QStringLiteral("01.01.2027")));
    TermList()->setCurrentItem(TermList()->topLevelItem(1));
    // Moving term 1 up puts it first, keeps it current and selected, and rebuilds the next-terms
    // box from the new first term.
    Trigger("mTermin_Move_Up");
    EXPECT_EQ(TermColumn(0), (QStringList{"01.02.2027", "01.01.2027"}));
    EXPECT_EQ(TermList()->indexOfTopLevelItem(TermList()->currentItem()), 0);
    EXPECT_TRUE(TermList()->currentItem()->isSelected());
    // The next open term is the first in term order: the list shows the moved one.
    EXPECT_TRUE(next->toPlainText().contains(QStringLiteral("01.02.2027")));
    EXPECT_FALSE(next->toPlainText().contains(QStringLiteral("01.01.2027")));
}

TEST_F(MainCommands, CalendarAndNextTermsShowTheTableAfterEveryChange)
{
    // Two invoices due on the same day of the shown month: their order in
    // the calendar is their order in the table.
    TAccTable table = Invoices(2);
    SetTerm(table[0], 0, {QStringLiteral("15.12.2026"), QStringLiteral("1"), QString(), QString(), false});
    SetTerm(table[1], 0, {QStringLiteral("15.12.2026"), QStringLiteral("2"), QString(), QString(), false});
    Open(table);
    auto *image = Window.findChild<QLabel *>(QStringLiteral("ImageCalender"));
    auto *next = Window.findChild<QTextEdit *>(QStringLiteral("RichEditNextTerms"));
    // Both images are converted to one format before comparing, so a pixel-format difference alone
    // cannot fail the check.
    const auto current = [&] {
        return image->pixmap().toImage().convertToFormat(QImage::Format_RGB32)
               == Window.Calendar().Picture().convertToFormat(QImage::Format_RGB32);
    };
    ASSERT_TRUE(current());
    const QImage before = image->pixmap().toImage();

    AccList()->setCurrentRow(0);
    Trigger("mRechnung_Move_Down");
    EXPECT_EQ(AccList()->currentRow(), 1);
    EXPECT_TRUE(current());
    // Both invoices fall on the same day, so swapping their table order changes the drawn
    // calendar.
    EXPECT_NE(image->pixmap().toImage(), before);

    Inputs = {{QStringLiteral("Gas"), QStringLiteral("Keller"), {}, {}}};
    Trigger("mRechnung_Add");
    EXPECT_TRUE(current());
    // The added invoice has no term, so the next-terms box still lists exactly the two due
    // entries.
    EXPECT_EQ(next->toPlainText().count(QStringLiteral("15.12.2026")), 2);
}

TEST_F(MainCommands, KeysOfTheListsRunTheirCommands)
{
    TAccTable table = Invoices(2);
    SetTerm(table[0], 0, {QStringLiteral("01.01.2027"), QStringLiteral("1"), QString(), QString(), false});
    Open(table);
    // The window is shown and exposed before focus is set and keys are sent.
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    AccList()->setCurrentRow(0);

    // Enter in the term list edits the selected term.
    TermList()->setFocus();
    TermList()->setCurrentItem(TermList()->topLevelItem(0));
    // Only the amount is typed; the other fields keep the term's values.
    Inputs = {{{}, {}, {}, QStringLiteral("99")}};
    QTest::keyClick(TermList(), Qt::Key_Return);
    EXPECT_EQ(Dialogs.last(), QStringLiteral("Zahlungstermin bearbeiten..."));
    EXPECT_EQ(TermColumn(1), QStringList{QStringLiteral("99 €")});

    // Enter in the invoice list edits, Delete deletes after the question.
    AccList()->setFocus();
    Inputs = {{QStringLiteral("Umbenannt"), QString(), {}, {}}};
    QTest::keyClick(AccList(), Qt::Key_Return);
    EXPECT_EQ(Dialogs.last(), QStringLiteral("Rechnung bearbeiten..."));
    EXPECT_EQ(Entries().first(), QStringLiteral("Umbenannt#Text 1"));
    ForgetMessages();
    QTest::keyClick(AccList(), Qt::Key_Delete);
    EXPECT_EQ(NewMessages(), QStringList{QStringLiteral("Soll die Rechnung gelöscht werden?")});
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("Rechnung 2#Text 2")});
}

TEST_F(MainCommands, StateTimerFollowsTheSelection)
{
    // 31 invoices, with three terms on invoice 1, so rows 0 and 2 of its term list are its first
    // and last terms.
    TAccTable table = Invoices(31);
    for (int t = 0; t < 3; ++t)
        SetTerm(table[1], t, {QStringLiteral("01.01.2027"), QStringLiteral("1"), QString(), QString(), false});
    Open(table);
    struct Row
    {
        int Invoice;
        int Term;
        std::vector<std::pair<const char *, bool>> Expected;
    };
    const Row rows[] = {
        {-1, -1, {{"mRechnung_Add", false}, {"TB_Rechnung_Add", false}, {"mRechnung_Edit", false},
                  {"mRechnung_Delete", false}, {"mRechnung_Move_Up", false}, {"mRechnung_Move_Down", false},
                  {"mTermin_Add", false}, {"mTermin_Edit", false}}},
        {0, -1, {{"mRechnung_Edit", true}, {"TB_Rechnung_Delete", true}, {"mRechnung_Move_Up", false},
                 {"mRechnung_Move_Down", true}, {"mTermin_Add", true}, {"mTermin_Delete", false}}},
        {30, -1, {{"mRechnung_Move_Up", true}, {"mRechnung_Move_Down", false}}},
        {1, 0, {{"mTermin_Edit", true}, {"TB_Termin_Delete", true}, {"mTermin_Move_Up", false},
                {"mTermin_Move_Down", true}}},
        {1, 2, {{"mTermin_Move_Up", true}, {"mTermin_Move_Down", false}}},
    };
    // Rows are applied in order and the selection carries over. A -1 leaves the earlier choice in
    // place, and the first row is checked before anything is selected.
    for (const Row &row : rows) {
        if (row.Invoice >= 0)
            AccList()->setCurrentRow(row.Invoice);
        if (row.Term >= 0)
            TermList()->setCurrentItem(TermList()->topLevelItem(row.Term));
        for (const auto &[name, enabled] : row.Expected)
            EXPECT_EQ(Enabled(name), enabled) << name << " with invoice " << row.Invoice << ", term " << row.Term;
    }
}

TEST_F(MainCommands, EditingATermWithADamagedDateIsReported)
{
    TAccTable table = Invoices(1);
    // The stored date cannot be read as a date, so editing is refused with a message and the
    // dialog never opens.
    SetTerm(table[0], 0, {QStringLiteral("99.99.2026"), QStringLiteral("1"), QString(), QString(), false});
    Open(table);
    AccList()->setCurrentRow(0);
    TermList()->setCurrentItem(TermList()->topLevelItem(0));
    ForgetMessages();
    Trigger("mTermin_Edit");
    EXPECT_EQ(NewMessages(), QStringList{QStringLiteral("'99.99.2026' ist kein gültiges Datum.")});
    EXPECT_TRUE(Dialogs.isEmpty());
}

} // namespace
