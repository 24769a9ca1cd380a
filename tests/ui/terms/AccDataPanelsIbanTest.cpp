// The bank pane's IBAN hint follows typing, switching invoices and takeovers.
#include "core/model/AccFileModel.h"
#include "core/terms/AccOperations.h"
#include "ui/terms/AccDataPanels.h"

#include "support/OpenTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(AccDataPanelsIban, HintFollowsTheShownInvoice)
{
    TAccTable table;
    ClearAccTable(table);
    AddAccRecord(table, QStringLiteral("Miete"), QString());
    AddAccRecord(table, QStringLiteral("Strom"), QString());
    table[0].BankIBAN.SetText(QStringLiteral("DE89 3704 0044 0532 0130 00"));
    table[1].BankIBAN.SetText(QStringLiteral("DE89 3704 0044 0532 0130 01"));
    QTemporaryDir dir;
    TAccFileModel model;
    OpenTable(model, table, dir.filePath(QStringLiteral("Haushalt.rcc")));
    TAccDataPanels panels(model);
    auto *hint = panels.findChild<QLabel *>(QStringLiteral("Edit_IBAN_Hint"));
    ASSERT_NE(hint, nullptr);

    // The hint follows whichever invoice is shown: the second invoice's IBAN gives a hint and the
    // first one's gives none.
    panels.ShowInvoice(1);
    EXPECT_FALSE(hint->text().isEmpty());
    panels.ShowInvoice(0);
    EXPECT_TRUE(hint->text().isEmpty());

    // A change from elsewhere reaches the field with its signals blocked.
    model.SetField(0, TAccField::BankIBAN, QStringLiteral("DE89"));
    // With four characters entered, the hint counts them against the 22 places a German IBAN has.
    EXPECT_EQ(hint->text(), QStringLiteral("Deutsche IBAN: 22 Stellen, hier 4."));

    auto *edit = panels.findChild<QLineEdit *>(QStringLiteral("Edit_IBAN"));
    // Emptying the field removes the hint, and typing XX00 brings one back.
    edit->clear();
    EXPECT_TRUE(hint->text().isEmpty());
    QTest::keyClicks(edit, "XX00");
    EXPECT_FALSE(hint->text().isEmpty());

    // With no invoice shown, the hint is cleared.
    panels.ShowInvoice(-1);
    EXPECT_TRUE(hint->text().isEmpty());
}

} // namespace
