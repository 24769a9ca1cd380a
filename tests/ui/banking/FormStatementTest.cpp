/*
 * Checks the statement-matching dialog built from four proposals, which SetUp derives from fixture
 * invoices and four bookings. The tests read row texts, tick states and the count label, change
 * ticks by keyboard and by mouse, and then pass TickedProposals to TStatementCommands::TickOff.
 * Finally the whole encoded table is compared with the fixture table in which only the ticked
 * terms are marked done.
 */
#include "ui/banking/FormStatement.h"

#include "core/model/AccFileModel.h"
#include "core/statement/StatementMatch.h"
#include "ui/banking/StatementCommands.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/TesselListView.h"

#include "support/OpenTable.h"
#include "support/StatementFixtures.h"

#include <QLabel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Four proposals: Strom's January term and the two insurance terms by
// IBAN (ticked), the rent by name (unticked).
class StatementDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Table = StatementInvoices();
        // The table is opened into Model from a file in the temporary directory, so the tests can
        // check Model's Modified flag and contents.
        OpenTable(Model, Table, Dir.filePath(QStringLiteral("Haushalt.rcc")));
        // Amounts are in cents and negative for outgoing payments, so -5800 is shown as "58,00 €".
        const QList<TBooking> bookings = {
            MakeBooking(QDate(2024, 1, 17), -5800, QStringLiteral("Stadtwerke Nordheide GmbH"),
                        QStringLiteral("DE89370400440532013000"), QStringLiteral("Abschlag Strom Januar")),
            MakeBooking(QDate(2024, 1, 31), -75000, QStringLiteral("Wohnungsbau Süd"), QString(),
                        QStringLiteral("Miete Februar")),
            MakeBooking(QDate(2024, 1, 9), -12050, QStringLiteral("Hanse Versicherung AG"),
                        QStringLiteral("DE02120300000000202051"), QStringLiteral("Beitrag")),
            MakeBooking(QDate(2024, 1, 21), -12050, QStringLiteral("Hanse Versicherung AG"),
                        QStringLiteral("DE02120300000000202051"), QStringLiteral("Beitrag")),
        };
        Proposals = MatchStatement(Table, bookings);
        // ASSERT in SetUp stops the test before any proposal index is used.
        ASSERT_EQ(Proposals.size(), 4);
    }

    static TTesselListView *List(TFormStatement &dialog)
    {
        return dialog.findChild<TTesselListView *>(QStringLiteral("ListViewStatement"));
    }

    static QString Count(TFormStatement &dialog)
    {
        return dialog.findChild<QLabel *>(QStringLiteral("LabelCount"))->text();
    }

    // Where the row's tick box lies in the list's viewport.
    static QPoint TickBoxCentre(TTesselListView &list, int row)
    {
        // Builds the option the way the item is painted, with check indicator, text and the row's
        // rect, so that the style returns the indicator's rect; without HasCheckIndicator there is
        // no such rect.
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.rect = list.visualRect(list.model()->index(row, 0));
        option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = list.topLevelItem(row)->text(0);
        option.widget = &list;
        return list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list).center();
    }

    QTemporaryDir Dir;
    TAccTable Table;
    TAccFileModel Model;
    QList<TMatchProposal> Proposals;
};

TEST_F(StatementDialog, ShowsBookingBesideTermAndTicksOnlyIbanFits)
{
    TFormStatement dialog(Proposals, Model, QString());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kontoauszug abgleichen"));
    TTesselListView *list = List(dialog);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->accessibleName(), QStringLiteral("Vorschläge"));
    ASSERT_EQ(list->topLevelItemCount(), 4);
    // Each row reads: booking date, amount, counterparty, purpose, account name, term date and
    // term amount.
    const QStringList expected[] = {
        {"17.01.2024", "58,00 €", "Stadtwerke Nordheide GmbH", "Abschlag Strom Januar", "Strom", "15.01.2024",
         "58,00 €"},
        {"31.01.2024", "750,00 €", "Wohnungsbau Süd", "Miete Februar", "Miete", "01.02.2024", "750,00 €"},
        {"09.01.2024", "120,50 €", "Hanse Versicherung AG", "Beitrag", "Versicherung", "10.01.2024", "120,50 €"},
        {"21.01.2024", "120,50 €", "Hanse Versicherung AG", "Beitrag", "Versicherung", "20.01.2024", "120,50 €"},
    };
    const Qt::CheckState ticks[] = {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Checked};
    for (int row = 0; row < 4; ++row) {
        QTreeWidgetItem *item = list->topLevelItem(row);
        for (int column = 0; column < 7; ++column)
            EXPECT_EQ(item->text(column), expected[row][column]) << row << "/" << column;
        EXPECT_EQ(item->checkState(0), ticks[row]) << row;
        // Every row must carry a non-empty accessible text.
        EXPECT_FALSE(item->data(0, Qt::AccessibleTextRole).toString().isEmpty()) << row;
    }
    EXPECT_TRUE(dialog.findChild<QLabel *>(QStringLiteral("LabelByName"))->isVisibleTo(&dialog));
    EXPECT_EQ(Count(dialog), QStringLiteral("3 von 4 Terminen werden als erledigt vermerkt."));
}

TEST_F(StatementDialog, TickedRowsReachTheModelAsTypedTerms)
{
    TFormStatement dialog(Proposals, Model, QString());
    dialog.show();
    // Mouse positions depend on laid-out geometry, which exists only once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    TTesselListView *list = List(dialog);
    list->setFocus();

    // Keyboard: untick the first insurance term, tick the rent.
    list->setCurrentItem(list->topLevelItem(2));
    // Space toggles the tick of the current row.
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(list->topLevelItem(2)->checkState(0), Qt::Unchecked);
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Checked);
    // Mouse: a click on the tick box ticks the insurance row again, a
    // double click on the row, away from the box, unticks it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, TickBoxCentre(*list, 2));
    EXPECT_EQ(list->topLevelItem(2)->checkState(0), Qt::Checked);
    const QRect row = list->visualItemRect(list->topLevelItem(2));
    // A double click as the window system delivers it: press, release,
    // double click, release.
    const QPoint onPurpose(row.left() + 450, row.center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, onPurpose);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, onPurpose);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, onPurpose);
    // The single click on the row leaves the tick alone, and the double click toggles it once.
    EXPECT_EQ(list->topLevelItem(2)->checkState(0), Qt::Unchecked);
    // Rows 0, 1 and 3 are ticked, so the count is back at three of four.
    EXPECT_EQ(Count(dialog), QStringLiteral("3 von 4 Terminen werden als erledigt vermerkt."));

    QTest::mouseClick(dialog.findChild<TTesselButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // The ticked proposals come back in row order: 0, 1 and 3.
    const QList<TMatchProposal> ticked = dialog.TickedProposals();
    ASSERT_EQ(ticked.size(), 3);
    EXPECT_EQ(ticked[0], Proposals[0]);
    EXPECT_EQ(ticked[1], Proposals[1]);
    EXPECT_EQ(ticked[2], Proposals[3]);

    TStatementCommands::TickOff(Model, ticked);
    EXPECT_TRUE(Model.Modified());
    // What changed: exactly the three ticked terms, each done with the
    // booking's day; everything else as before.
    TAccTable expected = Table;
    // Marks one term done in the expected copy and sets its remark; the remark carries the
    // booking's date, which for Versicherung is the 21 January booking that matched term 1.
    const auto tick = [&expected](int slot, int term, const char *remark) {
        TAccRecord &r = expected[static_cast<std::size_t>(slot)];
        r.TermDone[static_cast<std::size_t>(term)] = 1;
        r.TermRemark[static_cast<std::size_t>(term)].SetText(QString::fromUtf8(remark));
    };
    tick(Strom, 0, "Überwiesen am 17.01.2024");
    tick(Miete, 0, "Überwiesen am 31.01.2024");
    tick(Versicherung, 1, "Überwiesen am 21.01.2024");
    // Comparing the encoded tables also checks that every other field kept its value.
    EXPECT_EQ(EncodeAccTable(Model.Table()), EncodeAccTable(expected));
}

TEST_F(StatementDialog, NothingTickedLeavesNothingToTakeOver)
{
    TFormStatement dialog(Proposals, Model, QString());
    TTesselListView *list = List(dialog);
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        list->topLevelItem(row)->setCheckState(0, Qt::Unchecked);
    // With nothing ticked, the OK button is disabled.
    EXPECT_FALSE(dialog.findChild<TTesselButton *>(QStringLiteral("btnOK"))->isEnabled());
    EXPECT_TRUE(dialog.TickedProposals().isEmpty());
    EXPECT_EQ(Count(dialog), QStringLiteral("0 von 4 Terminen werden als erledigt vermerkt."));
}

} // namespace
