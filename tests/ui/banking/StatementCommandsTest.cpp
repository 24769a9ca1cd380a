/*
 * Tests the statement-import command against an accounts file opened from a fixture in a fresh
 * temporary folder. The fixture swaps the file-open dialog for a lambda that records the title and
 * filter and returns whatever `Chosen` holds. A modal answerer handles any dialog or message box
 * that appears. Each test sets `Chosen`, calls `mImport_KontoauszugClick`, and then checks the
 * model, the messages seen and the statement file on disk. `ExpectUnchanged` compares the model
 * with the fixture copy kept in `Table`, so every failing or cancelled path must leave the model
 * exactly as it was opened.
 */
#include "ui/banking/StatementCommands.h"

#include "core/model/AccFileModel.h"
#include "core/system/AppPaths.h"
#include "ui/banking/FormStatement.h"
#include "ui/controls/TesselListView.h"

#include "support/OpenTable.h"
#include "support/ModalAnswerer.h"
#include "support/StatementFixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class StatementCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every path the tests use lies in this folder, including the opened table file, so
        // nothing can run without it.
        ASSERT_TRUE(Folder.isValid());
        // The fixture is kept so that `ExpectUnchanged` has a reference for the model's content.
        Table = StatementInvoices();
        OpenTable(Model, Table, Folder.filePath(QStringLiteral("Haushalt.rcc")));
        // The lambda reads `Chosen` at call time, so a test can change it between calls, and an
        // empty `Chosen` acts as the user cancelling the file choice.
        Commands.SetOpenDialog([this](QWidget *, const QString &title, const QString &filter) {
            AskedTitle = title;
            AskedFilter = filter;
            return Chosen;
        });
    }

    // The statement as a file of the given name in the test's folder.
    QString Place(const QString &name, const QByteArray &bytes)
    {
        const QString path = Folder.filePath(name);
        QFile file(path);
        // This uses EXPECT and not ASSERT because gtest's fatal assertions need a function
        // returning void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    void ExpectUnchanged()
    {
        EXPECT_FALSE(Model.Modified());
        // Both the flag and the encoded content must match, so a change that left the flag false
        // still fails.
        EXPECT_EQ(EncodeAccTable(Model.Table()), EncodeAccTable(Table));
    }

    QTemporaryDir Folder;
    TAccTable Table;
    TAccFileModel Model;
    TAppPaths Paths;
    // `Model` and `Paths` are declared above `Commands`, so they are built before `Commands`
    // receives them.
    TStatementCommands Commands{Model, Paths, nullptr};
    QString Chosen;
    QString AskedTitle;
    QString AskedFilter;
};

TEST_F(StatementCommand, AsksForTheStatementAndTicksOffWhatTheUserConfirms)
{
    const QByteArray bytes = StatementFixture("statement-cp1252.csv");
    Chosen = Place(QStringLiteral("umsatz.csv"), bytes);
    // The timestamp is taken before the import so the end of the test can show the statement was
    // not rewritten.
    const QDateTime written = QFileInfo(Chosen).lastModified();
    TModalAnswerer answerer;
    // Starting at -1 makes the row check fail if the dialog handler never ran.
    int rows = -1;
    // The handler runs while the matching dialog is modal; it counts the offered rows, ticks row 1
    // and accepts.
    answerer.SetDialogHandler([&rows](QDialog *d) {
        auto *list = d->findChild<TTesselListView *>(QStringLiteral("ListViewStatement"));
        rows = list->topLevelItemCount();
        // Take the rent, found by name, as well.
        list->topLevelItem(1)->setCheckState(0, Qt::Checked);
        d->accept();
    });

    Commands.mImport_KontoauszugClick();

    EXPECT_EQ(AskedTitle, QStringLiteral("Kontoauszug öffnen"));
    EXPECT_EQ(AskedFilter, QStringLiteral("Kontoauszüge (*.xml *.sta *.mt940 *.txt *.csv)"));
    EXPECT_EQ(answerer.Dialogs(), QStringList{QStringLiteral("Kontoauszug abgleichen")});
    EXPECT_EQ(rows, 2);
    // The success path shows no message box at all.
    EXPECT_TRUE(answerer.Seen().isEmpty());
    EXPECT_TRUE(Model.Modified());
    const TAccRecord &strom = Model.Record(Strom);
    // The first term of `Strom` is done although the handler ticked only row 1, so the other row's
    // booking must already be ticked when the dialog opens.
    EXPECT_TRUE(strom.IsTermDone(0));
    EXPECT_EQ(strom.TermRemark[0].Text(), QStringLiteral("Überwiesen am 17.01.2024"));
    // Only the matched term is ticked off; the second term stays open.
    EXPECT_FALSE(strom.IsTermDone(1));
    EXPECT_EQ(Model.Record(Miete).TermRemark[0].Text(), QStringLiteral("Überwiesen am 31.01.2024"));
    // The statement is only read.
    QFile file(Chosen);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_EQ(QFileInfo(Chosen).lastModified(), written);
}

TEST_F(StatementCommand, CancelChangesNothing)
{
    Chosen = Place(QStringLiteral("auszug.sta"), StatementFixture("statement.sta"));
    TModalAnswerer answerer;
    // Rejecting the matching dialog must discard any ticks it holds.
    answerer.SetDialogHandler([](QDialog *d) { d->reject(); });
    Commands.mImport_KontoauszugClick();
    EXPECT_EQ(answerer.Dialogs().size(), 1);
    ExpectUnchanged();

    // Nor does cancelling the file choice.
    Chosen.clear();
    Commands.mImport_KontoauszugClick();
    // The count stays at one because the cleared choice ends the command before a matching dialog
    // opens.
    EXPECT_EQ(answerer.Dialogs().size(), 1);
    EXPECT_TRUE(answerer.Seen().isEmpty());
    ExpectUnchanged();
}

TEST_F(StatementCommand, TellsWhyAStatementCannotBeUsed)
{
    const QByteArray camt = StatementFixture("statement.camt053.xml");
    // Each case pairs a file with the single message text and icon expected for it; `Why` labels
    // the failure.
    struct Case
    {
        const char *Why;
        const char *Name;
        QByteArray Bytes;
        QMessageBox::Icon Icon;
        const char *Text;
    };
    // The first three cases are unreadable files and expect Critical; another currency expects
    // Warning; no matching booking or no bookings at all expect Information. The CAMT case keeps
    // only the first 600 bytes of a valid file, so the XML breaks partway through.
    const Case cases[] = {
        {"damaged CAMT", "auszug.xml", camt.left(600), QMessageBox::Critical,
         "Die Datei „auszug.xml“ ist kein lesbarer Kontoauszug: die XML-Struktur ist in Zeile 16 beschädigt."},
        {"damaged MT940", "auszug.sta", ":20:X\r\n:60F:C240301EUR0,00\r\n:61:2403D1,00\r\n", QMessageBox::Critical,
         "Die Datei „auszug.sta“ ist kein lesbarer Kontoauszug: Zeile 3 ist keine lesbare Umsatzzeile."},
        {"CSV without amounts", "umsatz.csv", "Buchungstag;Name\n01.02.2024;A\n", QMessageBox::Critical,
         "Die Datei „umsatz.csv“ ist kein lesbarer Kontoauszug: die Spalte „Betrag“ fehlt."},
        {"another currency", "usd.sta", ":20:X\r\n:60F:C240301USD0,00\r\n:61:240305D58,00NTRF\r\n",
         QMessageBox::Warning,
         "Der Kontoauszug „usd.sta“ enthält Buchungen in USD. Abgeglichen werden nur Kontoauszüge in Euro."},
        {"nothing fits", "januar.csv", "Buchungstag;Betrag;IBAN\n05.01.2024;-1,00;DE1\n", QMessageBox::Information,
         "Im Kontoauszug „januar.csv“ passt keine Buchung zu einem offenen Zahlungstermin."},
        {"no bookings", "leer.csv", "Buchungstag;Betrag;IBAN\n", QMessageBox::Information,
         "Der Kontoauszug „leer.csv“ enthält keine Buchungen."},
    };
    for (const Case &c : cases) {
        // The same `Commands` object runs every case, so each case also shows that an earlier
        // failure left the model untouched.
        Chosen = Place(QString::fromLatin1(c.Name), c.Bytes);
        // A fresh answerer per case makes `Seen` hold only this case's messages.
        TModalAnswerer answerer;
        Commands.mImport_KontoauszugClick();
        ASSERT_EQ(answerer.Seen().size(), 1) << c.Why;
        EXPECT_EQ(answerer.Seen().first().Text, QString::fromUtf8(c.Text)) << c.Why;
        EXPECT_EQ(answerer.Seen().first().Icon, c.Icon) << c.Why;
        EXPECT_TRUE(answerer.Dialogs().isEmpty()) << c.Why;
        ExpectUnchanged();
    }

    // This file is never written, which gives the message for a statement that cannot be opened.
    Chosen = Folder.filePath(QStringLiteral("fehlt.xml"));
    TModalAnswerer answerer;
    Commands.mImport_KontoauszugClick();
    ASSERT_EQ(answerer.Seen().size(), 1);
    EXPECT_EQ(answerer.Seen().first().Text,
              QStringLiteral("Die Datei „fehlt.xml“ ist kein lesbarer Kontoauszug: sie lässt sich nicht öffnen."));
    ExpectUnchanged();
}

// The commands are made before the start steps find the help file; the
// dialog's help button must use the path found then.
TEST_F(StatementCommand, HelpButtonUsesTheHelpFileFoundAfterTheCommandsWereMade)
{
    Chosen = Place(QStringLiteral("umsatz.csv"), StatementFixture("statement-cp1252.csv"));
    // `HelpFile` is set after the fixture built `Commands`, so the help button must read `Paths`
    // when it is clicked, not when the commands were made.
    Paths.HelpFile = Place(QStringLiteral("hilfe.html"), "<html><body><h1>Hilfe</h1></body></html>");
    TModalAnswerer answerer;
    answerer.SetDialogHandler([](QDialog *d) {
        // The help button is clicked first and the dialog is then rejected; the test fails only if
        // a "not found" text was seen.
        d->findChild<QPushButton *>(QStringLiteral("btnHelp"))->click();
        d->reject();
    });

    Commands.mImport_KontoauszugClick();

    EXPECT_EQ(answerer.Dialogs().size(), 1);
    EXPECT_FALSE(answerer.Texts().contains(QStringLiteral("Die Hilfedatei wurde nicht gefunden!")))
        << answerer.Texts().join(u'|').toStdString();
}

TEST_F(StatementCommand, RunsOnlyWhileAFileIsOpen)
{
    // The fixture's model had a file opened in SetUp.
    EXPECT_TRUE(Commands.CanRun());
    // The command on a model before any file was opened.
    TAccFileModel none;
    // `none` has never opened a file.
    TStatementCommands closed{none, Paths, nullptr};
    closed.SetOpenDialog([this](QWidget *, const QString &title, const QString &) {
        AskedTitle = title;
        return Chosen;
    });
    EXPECT_FALSE(closed.CanRun());
    Chosen = Place(QStringLiteral("auszug.sta"), StatementFixture("statement.sta"));
    TModalAnswerer answerer;
    AskedTitle.clear();
    closed.mImport_KontoauszugClick();
    // An empty title shows the file-open dialog was never asked, so the command stops before the
    // file choice.
    EXPECT_TRUE(AskedTitle.isEmpty());
    EXPECT_TRUE(answerer.Dialogs().isEmpty());
}

} // namespace
