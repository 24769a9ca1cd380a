/*
 * Tests taking over an invoice's bank connection or contact from another invoice: the enabling
 * rule and menu caption, RunDataTakeover driven through its dialog by a TModalAnswerer,
 * CopyAccData called directly, and the TFormImport dialog itself. The Takeover fixture opens a
 * file of three invoices whose fields hold distinct texts and shows invoice 0 in the data panels.
 * Each check can so tell which invoice a stored or shown text came from.
 */
#include "ui/banking/DataTakeover.h"

#include "core/model/AccFileModel.h"
#include "core/terms/AccOperations.h"
#include "ui/banking/FormImport.h"
#include "ui/terms/AccDataPanels.h"

#include "support/OpenTable.h"
#include "support/ModalAnswerer.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Invoice i has every bank and contact field set to a text that names the
// invoice and the field, so that any text landing in the wrong place shows.
QString Value(int invoice, TAccField field)
{
    // Example: invoice 2 and a field whose enum value is 5 give "R2 F5 äß". The non-ASCII letters
    // check that text passes the file and the copy unchanged.
    return QStringLiteral("R%1 F%2 äß").arg(invoice).arg(static_cast<int>(field));
}

class Takeover : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TAccTable table;
        ClearAccTable(table);
        const char *names[] = {"Miete", "Strom", "Wasser"};
        for (int i = 0; i < 3; ++i) {
            // The later checks rely on these landing in slots 0 to 2 in order, as Record(2) being
            // "Wasser" confirms.
            const int slot = AddAccRecord(table, QString::fromLatin1(names[i]), QStringLiteral("Kurz %1").arg(i));
            TAccRecord &r = table[static_cast<std::size_t>(slot)];
            for (const TAccField f : BankFields)
                SetFieldText(r, f, Value(i, f));
            for (const TAccField f : ContactFields)
                SetFieldText(r, f, Value(i, f));
            SetFieldText(r, TAccField::AccNote, QStringLiteral("Notiz %1").arg(i));
            // One term per invoice lets the tests check that a takeover leaves terms alone.
            r.TermPayable[0].SetText(QStringLiteral("01.02.2026"));
            r.TermAmount[0].SetText(QStringLiteral("12.50 €"));
        }
        // Written and then reopened, so the model starts unmodified, which the cancel test relies
        // on.
        OpenTable(Model, table, Dir.filePath(QStringLiteral("Haushalt.rcc")));
        // Invoice 0 is the target of every takeover below; showing it lets the Shown checks see
        // the panes refresh.
        Panels.ShowInvoice(0);
    }

    // Answers the takeover dialog by choosing the row, or cancels it (-1).
    void Choose(TModalAnswerer &answerer, int row)
    {
        // Runs inside the dialog's exec(). The title is recorded before answering, so dialogs are
        // counted even when cancelled.
        answerer.SetDialogHandler([this, row](QDialog *d) {
            Titles << d->windowTitle();
            if (row < 0) {
                d->reject();
                return;
            }
            // Choosing a row is what enables OK, as the dialog test shows; the EXPECT catches a
            // dialog where it does not.
            d->findChild<QListWidget *>(QStringLiteral("ListBoxImport"))->setCurrentRow(row);
            auto *ok = d->findChild<QPushButton *>(QStringLiteral("btnOK"));
            EXPECT_TRUE(ok->isEnabled());
            ok->click();
        });
    }

    // Reads a panel widget by object name: a combo box gives its current text, and anything else
    // is taken to be a QLineEdit.
    QString Shown(const char *name)
    {
        QWidget *w = Panels.findChild<QWidget *>(QString::fromLatin1(name));
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return combo->currentText();
        return qobject_cast<QLineEdit *>(w)->text();
    }

    // Member order matters. Panels takes Model in its initializer and is destroyed before it, and
    // Dir is destroyed last, after the model whose file lies in it.
    QTemporaryDir Dir;
    TAccFileModel Model;
    TAccDataPanels Panels{Model};
    QStringList Titles;
};

TEST(TakeoverRules, NeedsASelectedInvoiceAndAnotherOne)
{
    // The selection must lie in 0 to Count-1 and at least one other invoice must exist. So -1
    // fails, a sole invoice fails, selection 2 of 2 is out of range, and 30 of 31 passes.
    const struct
    {
        int Selected;
        int Count;
        bool Enabled;
        const char *Why;
    } cases[] = {
        {-1, 0, false, "empty file"},
        {-1, 3, false, "nothing selected"},
        {0, 1, false, "the only invoice"},
        {0, 2, true, "first of two"},
        {1, 2, true, "second of two"},
        {30, 31, true, "last of a full file"},
        {2, 2, false, "selection past the invoices"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CanTakeOver(c.Selected, c.Count), c.Enabled) << c.Why;
}

TEST(TakeoverRules, PopupCaptionFollowsTheTab)
{
    EXPECT_EQ(ImportMenuCaption(0), QStringLiteral("&Bankverbindung übernehmen aus..."));
    EXPECT_EQ(ImportMenuCaption(1), QStringLiteral("&Kontakt übernehmen aus..."));
    // Tabs past 0 (bank) and 1 (contact) have no menu entry, shown by the empty caption.
    EXPECT_TRUE(ImportMenuCaption(2).isEmpty());
    EXPECT_EQ(ImportModeOfTab(0), TImportMode::Bank);
    EXPECT_EQ(ImportModeOfTab(1), TImportMode::Contact);
}

TEST_F(Takeover, BankConnectionArrivesAsIfTypedAndLeavesTheRest)
{
    // Snapshot of invoice 0 before the takeover, so the contact fields can be shown unchanged.
    const TAccRecord before = Model.Record(0);
    TModalAnswerer answerer;
    // Row 2 is Wasser, invoice 2, because the dialog lists all three invoices in slot order.
    Choose(answerer, 2);
    ASSERT_TRUE(RunDataTakeover(Model, 0, TImportMode::Bank, QString(), nullptr));
    EXPECT_EQ(Titles, QStringList{QStringLiteral("Übernahme - Bankverbindung")});

    for (const TAccField f : BankFields)
        EXPECT_EQ(FieldText(Model.Record(0), f), Value(2, f)) << static_cast<int>(f);
    for (const TAccField f : ContactFields)
        EXPECT_EQ(FieldText(Model.Record(0), f), FieldText(before, f)) << static_cast<int>(f);
    EXPECT_EQ(Model.Record(0).AccName.Text(), QStringLiteral("Miete"));
    EXPECT_EQ(Model.Record(0).AccLegend.Text(), QStringLiteral("Kurz 0"));
    EXPECT_EQ(FieldText(Model.Record(0), TAccField::AccNote), QStringLiteral("Notiz 0"));
    EXPECT_EQ(Model.Record(0).TermAmount[0].Text(), QStringLiteral("12.50 €"));
    EXPECT_EQ(Model.Record(2).AccName.Text(), QStringLiteral("Wasser"));
    EXPECT_TRUE(Model.Modified());

    // The bank pane shows what arrived, both purpose lines included; the
    // contact pane shows what it showed before.
    EXPECT_EQ(Shown("Edit_Holder"), Value(2, TAccField::BankHolder));
    EXPECT_EQ(Shown("ComboBox_Name"), Value(2, TAccField::BankName));
    EXPECT_EQ(Shown("Edit_IBAN"), Value(2, TAccField::BankIBAN));
    EXPECT_EQ(Shown("Edit_Use1"), Value(2, TAccField::BankUse1));
    EXPECT_EQ(Shown("Edit_Use2"), Value(2, TAccField::BankUse2));
    // Edit6 and Edit13 belong to the contact pane and must still show invoice 0's texts.
    EXPECT_EQ(Shown("Edit6"), Value(0, TAccField::ContactName));
    EXPECT_EQ(Shown("Edit13"), Value(0, TAccField::ContactInternet));
}

TEST_F(Takeover, ContactArrivesAndTheBankConnectionStays)
{
    TModalAnswerer answerer;
    Choose(answerer, 1);
    ASSERT_TRUE(RunDataTakeover(Model, 0, TImportMode::Contact, QString(), nullptr));
    EXPECT_EQ(Titles, QStringList{QStringLiteral("Übernahme - Kontakt")});
    for (const TAccField f : ContactFields)
        EXPECT_EQ(FieldText(Model.Record(0), f), Value(1, f)) << static_cast<int>(f);
    for (const TAccField f : BankFields)
        EXPECT_EQ(FieldText(Model.Record(0), f), Value(0, f)) << static_cast<int>(f);
    // Edit9 from the contact pane took invoice 1's city; Edit_Use2 from the bank pane kept invoice
    // 0's text.
    EXPECT_EQ(Shown("Edit9"), Value(1, TAccField::ContactCity));
    EXPECT_EQ(Shown("Edit_Use2"), Value(0, TAccField::BankUse2));
    EXPECT_TRUE(Model.Modified());
}

TEST_F(Takeover, CancelOrTooFewInvoicesChangeNothing)
{
    {
        TModalAnswerer answerer;
        Choose(answerer, -1);
        EXPECT_FALSE(RunDataTakeover(Model, 0, TImportMode::Bank, QString(), nullptr));
        // Exactly one dialog opened and was cancelled, and RunDataTakeover reported false.
        EXPECT_EQ(Titles.size(), 1);
    }
    // Checked after the answerer's scope has ended: the cancelled takeover wrote nothing.
    EXPECT_FALSE(Model.Modified());
    EXPECT_EQ(FieldText(Model.Record(0), TAccField::BankUse1), Value(0, TAccField::BankUse1));

    // No dialog at all without a selection.
    TModalAnswerer answerer;
    // The handler would pick row 1 if asked, but Titles stays at one because selection -1 opens no
    // dialog.
    Choose(answerer, 1);
    EXPECT_FALSE(RunDataTakeover(Model, -1, TImportMode::Bank, QString(), nullptr));
    EXPECT_EQ(Titles.size(), 1);
    EXPECT_FALSE(Model.Modified());
}

TEST_F(Takeover, FromTheInvoiceItselfWritesTheSameValues)
{
    // Copying an invoice onto itself, without any dialog, must leave each bank field as it was.
    CopyAccData(Model, 1, 1, TImportMode::Bank);
    for (const TAccField f : BankFields)
        EXPECT_EQ(FieldText(Model.Record(1), f), Value(1, f));
}

TEST_F(Takeover, DialogListsEveryInvoiceAndShowsTheChosenOneReadOnly)
{
    TFormImport dialog(TImportMode::Bank, Model, QString());
    // The dialog's fixed size of 644 × 318 is pinned here.
    EXPECT_EQ(dialog.size(), QSize(644, 318));
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("ListBoxImport"));
    ASSERT_EQ(list->count(), 3);
    // List rows read name#legend, here "Strom#Kurz 1".
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Strom#Kurz 1"));
    EXPECT_EQ(list->accessibleName(), QStringLiteral("Rechnungen"));
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("btnOK"));
    EXPECT_EQ(ok->text(), QStringLiteral("Übernehmen"));
    // Until a row is chosen, OK is disabled and ChosenIndex is -1.
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_EQ(dialog.ChosenIndex(), -1);

    auto *holder = dialog.findChild<QLineEdit *>(QStringLiteral("ImportBankHolder"));
    auto *use2 = dialog.findChild<QLineEdit *>(QStringLiteral("ImportBankUse2"));
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(use2, nullptr);
    EXPECT_TRUE(holder->text().isEmpty());
    EXPECT_TRUE(holder->isReadOnly());
    // isVisibleTo is measured against the unshown dialog: bank mode shows the bank panel and hides
    // the contact panel.
    EXPECT_TRUE(dialog.findChild<QWidget *>(QStringLiteral("PanelBank"))->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.findChild<QWidget *>(QStringLiteral("PanelContact"))->isVisibleTo(&dialog));

    list->setCurrentRow(1);
    EXPECT_EQ(dialog.ChosenIndex(), 1);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(holder->text(), Value(1, TAccField::BankHolder));
    EXPECT_EQ(use2->text(), Value(1, TAccField::BankUse2));
    // Typing into the read-only field changes neither the field nor the model.
    QTest::keyClicks(holder, "x");
    EXPECT_EQ(holder->text(), Value(1, TAccField::BankHolder));
    EXPECT_EQ(FieldText(Model.Record(1), TAccField::BankHolder), Value(1, TAccField::BankHolder));

    // Contact mode swaps which panel is visible, and choosing row 2 fills the contact fields from
    // invoice 2.
    TFormImport contact(TImportMode::Contact, Model, QString());
    EXPECT_FALSE(contact.findChild<QWidget *>(QStringLiteral("PanelBank"))->isVisibleTo(&contact));
    EXPECT_TRUE(contact.findChild<QWidget *>(QStringLiteral("PanelContact"))->isVisibleTo(&contact));
    contact.findChild<QListWidget *>(QStringLiteral("ListBoxImport"))->setCurrentRow(2);
    EXPECT_EQ(contact.findChild<QLineEdit *>(QStringLiteral("ImportContactEMail"))->text(),
              Value(2, TAccField::ContactEMail));
}

} // namespace
