// The main window hands its invoices to the documents page, the takeover
// and the own accounts: what each shows and when it can run.
#include "core/documents/DocuContainer.h"
#include "core/storage/AccFileStore.h"
#include "core/terms/AccOperations.h"
#include "ui/banking/FormTransfer.h"
#include "ui/controls/TesselListView.h"
#include "ui/controls/TesselPreView.h"
#include "ui/controls/TesselTabsControl.h"
#include "ui/controls/VekDsgListBox.h"

#include "support/MainWindowFixture.h"

#include <QImage>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

class FeatureCommands : public TMainWindowFixture<>
{
protected:
    // Passes a fixed date to the base fixture, so anything that depends on today's date comes out
    // the same on every run.
    FeatureCommands() : TMainWindowFixture(QDate(2026, 12, 11)) {}

    // Builds a table of count invoices named "Rechnung 1" to "Rechnung n", with empty
    // descriptions, and opens it under the name "Haus". It returns the path from Open. Each call
    // replaces the open file, which the first test relies on to see the preview empty.
    QString OpenInvoices(int count)
    {
        TAccTable table;
        ClearAccTable(table);
        for (int i = 0; i < count; ++i)
            AddAccRecord(table, QStringLiteral("Rechnung %1").arg(i + 1), QString());
        return Open(table, QStringLiteral("Haus"));
    }

    // The takeover cases pass -1 here for the no-selection row.
    void Select(int row) { Find<TVekDsgListBox>("ListBoxAcc")->setCurrentRow(row); }
    bool Previewed() { return Find<TTesselPreView>("PreViewDocu")->PreViewOK(); }
    // Index 2 is the page the first test treats as "Dokumente"; the preview is expected to update
    // only while it is shown.
    void ShowPage(int index) { Find<TTesselTabsControl>("TesselTabsCalDocu")->SetTabIndex(index); }
};

// The preview follows the selection while the page "Dokumente" is shown,
// is brought up to date when the page comes up, and empties with a new file.
TEST_F(FeatureCommands, DocumentsPageShowsTheSelectedInvoicesDocument)
{
    // Two invoices, and only the first gets a document, so switching between them toggles the
    // preview.
    const QString path = OpenInvoices(2);
    QImage page(880, 1220, QImage::Format_RGB32);
    page.fill(Qt::darkBlue);
    // The image is stored in the documents folder that belongs to the opened path, under the first
    // record's AccId.
    StoreDocu(CompanionPaths(path).Documents, Window.State().Acc().Record(0).AccId.Text(), page);

    Select(0);
    EXPECT_FALSE(Previewed()) << "the calendar page is shown";
    // Switching pages with no new selection must still bring the preview up to date for invoice 0.
    ShowPage(2);
    EXPECT_TRUE(Previewed());
    Select(1);
    EXPECT_FALSE(Previewed()) << "the second invoice has no document";
    Select(0);
    EXPECT_TRUE(Previewed());

    OpenInvoices(1);
    EXPECT_FALSE(Previewed()) << "another file was opened";
}

TEST_F(FeatureCommands, TakeoverNeedsASelectedInvoiceAndAnother)
{
    struct Case
    {
        int Invoices;
        int Selected;
        bool Enabled;
    };
    // One invoice has nothing to take from, and two with row -1 have no target, so both stay
    // disabled. Any selected row with another invoice present enables both entries.
    const Case cases[] = {{1, 0, false}, {2, -1, false}, {2, 1, true}, {3, 0, true}};
    for (const Case &c : cases) {
        // A fresh file per case keeps the previous case's selection from carrying over.
        OpenInvoices(c.Invoices);
        Select(c.Selected);
        EXPECT_EQ(Enabled("mImport_Bank"), c.Enabled) << c.Invoices << " invoices, row " << c.Selected;
        EXPECT_EQ(Enabled("mImport_Kontakt"), c.Enabled) << c.Invoices << " invoices, row " << c.Selected;
    }
}

TEST_F(FeatureCommands, TakeoverAndOwnAccountsOpenTheirDialogs)
{
    OpenInvoices(2);
    Select(1);
    QStringList titles;
    // The handler records each title and rejects the dialog so Trigger returns. Titles arrive in
    // trigger order, which the index checks below depend on.
    Answerer.SetDialogHandler([&](QDialog *dialog) {
        titles << dialog->windowTitle();
        dialog->reject();
    });
    Trigger("mImport_Bank");
    Trigger("mVerwalten_OwnBank");
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[0], QStringLiteral("Übernahme - Bankverbindung"));
    EXPECT_EQ(titles[1], QStringLiteral("Eigene Konten"));
    EXPECT_FALSE(Window.State().Acc().Modified()) << "a cancelled takeover changes nothing";
}

// Every takeover entry of the main window copies what it names: the menu's
// two entries, and the data tabs' pop-up entry on the bank and contact tab.
TEST_F(FeatureCommands, EachTakeoverEntryCopiesWhatItNames)
{
    struct Case
    {
        const char *Action;
        int Tab;   // the data tab shown
        const char *Title;
        bool Bank;   // the bank connection arrives, else the contact
    };
    // The menu entries ignore the data tab. PM_Import_Data follows it: tab 0 gives the bank
    // takeover and tab 1 gives the contact takeover.
    const Case cases[] = {
        {"mImport_Bank", 0, "Übernahme - Bankverbindung", true},
        {"mImport_Bank", 1, "Übernahme - Bankverbindung", true},
        {"mImport_Kontakt", 0, "Übernahme - Kontakt", false},
        {"mImport_Kontakt", 1, "Übernahme - Kontakt", false},
        {"PM_Import_Data", 0, "Übernahme - Bankverbindung", true},
        {"PM_Import_Data", 1, "Übernahme - Kontakt", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.Action) + " on tab " + std::to_string(c.Tab));
        TAccTable table;
        ClearAccTable(table);
        AddAccRecord(table, QStringLiteral("Miete"), QString());
        AddAccRecord(table, QStringLiteral("Strom"), QString());
        // Only record 0 has a holder and a contact, so any text that shows up in the selected
        // record 1 was copied from it.
        table[0].BankHolder.SetText(QStringLiteral("Hausverwaltung"));
        table[0].ContactName.SetText(QStringLiteral("Frau Berger"));
        Open(table);
        Select(1);
        Find<TTesselTabsControl>("TesselTabsData")->SetTabIndex(c.Tab);
        QString title;
        Answerer.SetDialogHandler([&](QDialog *dialog) {
            title = dialog->windowTitle();
            // Row 0 of the import list is taken as the source invoice before accepting.
            dialog->findChild<QListWidget *>(QStringLiteral("ListBoxImport"))->setCurrentRow(0);
            dialog->accept();
        });
        // Asserted before triggering, so a disabled entry ends the case instead of comparing a
        // stale title.
        ASSERT_TRUE(Enabled(c.Action));
        Trigger(c.Action);
        EXPECT_EQ(title, QString::fromUtf8(c.Title));
        const TAccRecord &into = Window.State().Acc().Record(1);
        // Each case expects the field it does not name to stay empty, so a takeover that copies
        // both fields fails.
        EXPECT_EQ(into.BankHolder.Text(), c.Bank ? QStringLiteral("Hausverwaltung") : QString());
        EXPECT_EQ(into.ContactName.Text(), c.Bank ? QString() : QStringLiteral("Frau Berger"));
    }
}

// The slip opens for the selected invoice with the selected term's amount.
TEST_F(FeatureCommands, TransferSlipTakesTheSelectedTermsAmount)
{
    TAccTable table;
    ClearAccTable(table);
    AddAccRecord(table, QStringLiteral("Miete"), QString());
    // Amounts are stored with a full stop; the slip is expected to show them with a decimal comma,
    // as the cases below list.
    SetTerm(table[0], 0, TTermValues{QStringLiteral("01.01.2027"), QStringLiteral("1250.00"), {}, {}, false});
    SetTerm(table[0], 1, TTermValues{QStringLiteral("01.02.2027"), QStringLiteral("80.00"), {}, {}, false});
    Open(table);
    EXPECT_FALSE(Enabled("mAusgabe_Transfer")) << "no invoice is selected";
    Select(0);
    ASSERT_TRUE(Enabled("TB_Ausgabe_Transfer"));

    struct Case
    {
        int Term;
        QString Amount;
    };
    // With no term selected the slip starts at "0,00".
    const Case cases[] = {{-1, QStringLiteral("0,00")}, {0, QStringLiteral("1250,00")}, {1, QStringLiteral("80,00")}};
    for (const Case &c : cases) {
        auto *terms = Find<TTesselListView>("ListViewTerms");
        // Clearing the current item alone may leave a row selected, so the -1 case also clears the
        // selection.
        terms->setCurrentItem(c.Term < 0 ? nullptr : terms->topLevelItem(c.Term));
        if (c.Term < 0)
            terms->clearSelection();
        QString amount;
        Answerer.SetDialogHandler([&](QDialog *dialog) {
            // Only the slip form fills amount; any other dialog leaves it empty and fails the
            // check.
            if (auto *slip = qobject_cast<TFormTransfer *>(dialog))
                amount = slip->Field(TSlipField::Amount)->text();
            dialog->reject();
        });
        Trigger("mAusgabe_Transfer");
        EXPECT_EQ(amount, c.Amount) << "term " << c.Term;
    }
}

} // namespace
