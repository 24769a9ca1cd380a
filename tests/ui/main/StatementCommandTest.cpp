// Ticking off paid terms from a bank statement, run from the menu as the
// user does, with the invoice file on disk as the witness.
#include "core/storage/AccFile.h"
#include "ui/banking/StatementCommands.h"
#include "ui/controls/TesselListView.h"
#include "ui/controls/VekDsgListBox.h"

#include "support/MainWindowFixture.h"
#include "support/StatementFixtures.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Each test drives a fresh main window from the fixture, built with a fixed date, and answers the
// modal dialogs it opens through the fixture's Answerer.
class StatementCommandRun : public TMainWindowFixture<>
{
protected:
    StatementCommandRun() : TMainWindowFixture(QDate(2024, 2, 5)) {}

    // The statement as the user's download, and the open dialog that picks it.
    QString Download(const char *fixture)
    {
        // The name is fixed, so the file lands in the fixture's Data folder and a second call in
        // one test would overwrite the first statement.
        const QString path = Data + QStringLiteral("umsatz-januar.xml");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(StatementFixture(fixture));
        // Replaces the open dialog with a lambda that ignores parent, caption and filter and
        // returns path, so triggering the command reads this file without user input.
        Window.Statements().SetOpenDialog([path](QWidget *, const QString &, const QString &) { return path; });
        return path;
    }

    static QByteArray Bytes(const QString &path)
    {
        QFile file(path);
        // EXPECT rather than ASSERT: a failed open records the failure and the helper still
        // returns what readAll gives.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
};

TEST_F(StatementCommandRun, SitsInTheTakeoverMenuWhileAFileIsOpen)
{
    QAction *action = Action("mImport_Kontoauszug");
    EXPECT_EQ(action->text(), QStringLiteral("&Kontoauszug abgleichen..."));
    EXPECT_FALSE(Enabled("mImport_Kontoauszug")) << "no invoice file yet";
    Open(StatementInvoices());
    EXPECT_TRUE(Enabled("mImport_Kontoauszug"));
}

TEST_F(StatementCommandRun, ChangesTheFileOnDiskInTheTickedTermsOnly)
{
    const TAccTable before = StatementInvoices();
    const QString invoiceFile = Open(before);
    const QString statement = Download("statement.camt053.xml");
    const QByteArray statementBytes = Bytes(statement);
    QStringList shown;
    // Runs when the comparison dialog shows: records column 4 of every row, sets rows 1 and 2 and
    // accepts; row 0 is left as the dialog offers it, and the expected table below shows it taken.
    Answerer.SetDialogHandler([&shown](QDialog *dialog) {
        auto *list = dialog->findChild<TTesselListView *>(QStringLiteral("ListViewStatement"));
        for (int row = 0; row < list->topLevelItemCount(); ++row)
            shown << list->topLevelItem(row)->text(4);
        // The rent, found by name, is taken; the insurance left open.
        list->topLevelItem(1)->setCheckState(0, Qt::Checked);
        list->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        dialog->accept();
    });

    Trigger("mImport_Kontoauszug");

    EXPECT_EQ(Answerer.Dialogs(), QStringList{QStringLiteral("Kontoauszug abgleichen")});
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Strom"), QStringLiteral("Miete"), QStringLiteral("Versicherung")}));
    // Accepting changes the table in memory only; the file is written at the next saving moment.
    EXPECT_TRUE(Window.State().Acc().Modified());
    // The next saving moment: choosing an invoice writes the file.
    Find<TVekDsgListBox>("ListBoxAcc")->setCurrentRow(Miete);
    EXPECT_FALSE(Window.State().Acc().Modified());

    // Only term 0 of the two taken invoices changes, with done flag 1 and a remark giving the
    // transfer date; comparing the encoded tables checks every other field as well.
    TAccTable expected = before;
    expected[Strom].TermDone[0] = 1;
    expected[Strom].TermRemark[0].SetText(QStringLiteral("Überwiesen am 17.01.2024"));
    expected[Miete].TermDone[0] = 1;
    expected[Miete].TermRemark[0].SetText(QStringLiteral("Überwiesen am 31.01.2024"));
    EXPECT_EQ(EncodeAccTable(ReadAccFile(invoiceFile)), EncodeAccTable(expected));
    EXPECT_EQ(Bytes(statement), statementBytes) << "the statement is only read";
}

TEST_F(StatementCommandRun, CancelLeavesTheFileAsItWas)
{
    const QString invoiceFile = Open(StatementInvoices());
    // Read before the command, so the later comparison shows the cancelled run wrote nothing.
    const QByteArray onDisk = Bytes(invoiceFile);
    Download("statement.sta");
    Answerer.SetDialogHandler([](QDialog *dialog) { dialog->reject(); });
    Trigger("mImport_Kontoauszug");
    EXPECT_EQ(Answerer.Dialogs().size(), 1);
    EXPECT_FALSE(Window.State().Acc().Modified());
    // Selecting an invoice is the saving moment; with nothing modified, the bytes on disk stay
    // equal.
    Find<TVekDsgListBox>("ListBoxAcc")->setCurrentRow(Strom);
    EXPECT_EQ(Bytes(invoiceFile), onDisk);
}

} // namespace
