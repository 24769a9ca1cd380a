/*
 * Checks the invoice list pane and the term list pane of an open file. For the invoice list it
 * checks each row's text as a screen reader reads it and as stored; for the term list it checks
 * the amount column. The ListPanes fixture holds the model, selection and clock the panes are
 * built on, and OpenFile fills the model with two invoices. The invoice pane is built before any
 * file is opened, so its test also shows that the list refills as the model changes.
 */
#include "core/model/AccFileModel.h"
#include "core/model/AccSelection.h"
#include "core/system/Clock.h"
#include "core/terms/AccOperations.h"
#include "ui/terms/AccListPane.h"
#include "ui/terms/TermListPane.h"

#include "support/OpenTable.h"

#include <QAccessible>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// The names a screen reader reads for the list's rows.
QStringList SpokenRows(QWidget *list)
{
    QStringList names;
    // A null interface yields an empty list, because the loop condition checks for it before
    // reading children.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list);
    for (int i = 0; iface != nullptr && i < iface->childCount(); ++i)
        names << iface->child(i)->text(QAccessible::Name);
    return names;
}

// Members are public because the lambdas in the steps table receive the fixture as a parameter and
// must reach its members.
class ListPanes : public ::testing::Test
{
public:
    // A file of two invoices, one without a short description.
    void OpenFile()
    {
        TAccTable table;
        ClearAccTable(table);
        AddAccRecord(table, QStringLiteral("Miete"), QStringLiteral("Wohnung Gartenstraße 12"));
        AddAccRecord(table, QStringLiteral("Strom"), QString());
        OpenTable(Model, table, Dir.filePath(QStringLiteral("Haushalt.rcc")));
    }

    QTemporaryDir Dir;
    TAccFileModel Model;
    TAccSelection Selection;
    TClock Clock;
};

TEST_F(ListPanes, InvoiceRowsAreReadAsOnePhraseAndKeepTheirStoredText)
{
    TAccListPane pane(Model, Selection);
    auto *list = pane.findChild<QListWidget *>(QStringLiteral("ListBoxAcc"));
    ASSERT_NE(list, nullptr);
    const struct
    {
        const char *Why;
        // A captureless lambda converts to this function pointer; each step changes the model
        // through the fixture it receives.
        void (*Change)(ListPanes &);
        QStringList Spoken;
        QStringList Stored;
    } steps[] = {
        {"file opened", [](ListPanes &f) { f.OpenFile(); },
         {QStringLiteral("Miete, Wohnung Gartenstraße 12"), QStringLiteral("Strom")},
         {QStringLiteral("Miete#Wohnung Gartenstraße 12"), QStringLiteral("Strom#")}},
        {"invoice added", [](ListPanes &f) { f.Model.AddInvoice(QStringLiteral("Grundsteuer"), QStringLiteral("Stadtkasse")); },
         {QStringLiteral("Miete, Wohnung Gartenstraße 12"), QStringLiteral("Strom"), QStringLiteral("Grundsteuer, Stadtkasse")},
         {QStringLiteral("Miete#Wohnung Gartenstraße 12"), QStringLiteral("Strom#"), QStringLiteral("Grundsteuer#Stadtkasse")}},
        {"invoice edited", [](ListPanes &f) { f.Model.EditInvoice(1, QStringLiteral("Strom"), QStringLiteral("Abschlag")); },
         {QStringLiteral("Miete, Wohnung Gartenstraße 12"), QStringLiteral("Strom, Abschlag"),
          QStringLiteral("Grundsteuer, Stadtkasse")},
         {QStringLiteral("Miete#Wohnung Gartenstraße 12"), QStringLiteral("Strom#Abschlag"),
          QStringLiteral("Grundsteuer#Stadtkasse")}},
        {"invoices moved", [](ListPanes &f) { f.Model.MoveInvoice(0, 1); },
         {QStringLiteral("Strom, Abschlag"), QStringLiteral("Miete, Wohnung Gartenstraße 12"),
          QStringLiteral("Grundsteuer, Stadtkasse")},
         {QStringLiteral("Strom#Abschlag"), QStringLiteral("Miete#Wohnung Gartenstraße 12"),
          QStringLiteral("Grundsteuer#Stadtkasse")}},
    };
    // The steps run in order, each on top of the one before; the move swaps invoices 0 and 1.
    for (const auto &step : steps) {
        step.Change(*this);
        // The spoken text joins name and description with a comma and drops an empty description;
        // the stored item text joins them with '#' and keeps an empty one, as in "Strom#".
        EXPECT_EQ(SpokenRows(list), step.Spoken) << step.Why;
        QStringList stored;
        for (int i = 0; i < list->count(); ++i)
            stored << list->item(i)->text();
        EXPECT_EQ(stored, step.Stored) << step.Why;
    }
}

TEST_F(ListPanes, TermAmountsAreShownWithADecimalCommaAndStoredAsTheyAre)
{
    OpenFile();
    const struct
    {
        const char *Typed;
        const char *Shown;
    } cases[] = {
        {"750.00", "750,00 €"},
        {"62", "62 €"},
        {"1234.5", "1234,5 €"},
    };
    for (const auto &c : cases)
        Model.AddTerm(0, {QStringLiteral("01.10.2026"), QString::fromLatin1(c.Typed), QStringLiteral("Oktober"), {}, false});
    // The pane is built after the terms exist, and selecting invoice 0 fills its tree.
    TTermListPane pane(Model, Selection, Clock);
    Selection.SetInvoice(0);
    auto *list = pane.findChild<QTreeWidget *>(QStringLiteral("ListViewTerms"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    for (int t = 0; t < 3; ++t) {
        // Column 1 shows the amount with a decimal comma and the euro sign, digits otherwise as
        // typed: "1234.5" becomes "1234,5 €".
        EXPECT_EQ(list->topLevelItem(t)->text(1), QString::fromUtf8(cases[t].Shown)) << cases[t].Typed;
        // The model stores the typed text with " €" appended.
        EXPECT_EQ(Model.Record(0).TermAmount[static_cast<std::size_t>(t)].Text(),
                  QString::fromLatin1(cases[t].Typed) + QStringLiteral(" €"))
            << "the stored text keeps its full stop";
    }
}

} // namespace
