// The output and export commands as the main window offers them: which
// window each opens, and when the clipboard entries can run.
#include "core/terms/AccOperations.h"
#include "ui/controls/VekDsgListBox.h"
#include "ui/output/ExportCommands.h"

#include "support/MainWindowFixture.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Fixture for the main window's output and export commands; the date given to the fixture is nine
// days before the term that OpenOneInvoice sets.
class OutputCommands : public TMainWindowFixture<>
{
protected:
    OutputCommands() : TMainWindowFixture(QDate(2026, 12, 11)) {}

    // Builds a table with one record, "Miete"/"Wohnung", whose first term is 450,00 on 20.12.2026,
    // and opens it as "Haus"; the captions and exported file names below come from that name.
    void OpenOneInvoice()
    {
        TAccTable table;
        ClearAccTable(table);
        AddAccRecord(table, QStringLiteral("Miete"), QStringLiteral("Wohnung"));
        SetTerm(table[0], 0, TTermValues{QStringLiteral("20.12.2026"), QStringLiteral("450,00"), {}, {}, false});
        Open(table, QStringLiteral("Haus"));
    }

    // Row 0 holds the only record; the bank and contact clipboard entries are enabled only while a
    // record is selected.
    void SelectFirst() { Find<TVekDsgListBox>("ListBoxAcc")->setCurrentRow(0); }
};

// Menu entry and tool-bar button of each mode open the print window of
// that mode over the current file.
TEST_F(OutputCommands, PrintEntriesOpenThePrintWindowInTheirMode)
{
    OpenOneInvoice();
    struct Case
    {
        const char *Action;
        QString Caption;
    };
    // Each mode is listed twice, as a menu entry ("m" prefix) and as a tool-bar button ("TB"
    // prefix), and both expect the same caption.
    const Case cases[] = {
        {"mAusgabe_Print", QStringLiteral("Drucken \"Haus\"")},
        {"TB_Ausgabe_Print", QStringLiteral("Drucken \"Haus\"")},
        {"mAusgabe_Calculate", QStringLiteral("Berechnen \"Haus\"")},
        {"TB_Ausgabe_Calculate", QStringLiteral("Berechnen \"Haus\"")},
        {"mAusgabe_Diagramm", QStringLiteral("Diagramm \"Haus\"")},
        {"TB_Ausgabe_Diagramm", QStringLiteral("Diagramm \"Haus\"")},
    };
    for (const Case &c : cases) {
        QStringList captions;
        // The handler is set again in each pass with a fresh list, and rejecting the dialog lets
        // Trigger return, so exactly one caption per action is expected.
        Answerer.SetDialogHandler([&](QDialog *dialog) {
            captions << dialog->windowTitle();
            dialog->reject();
        });
        ASSERT_TRUE(Enabled(c.Action)) << c.Action;
        Trigger(c.Action);
        EXPECT_EQ(captions, QStringList{c.Caption}) << c.Action;
    }
}

TEST_F(OutputCommands, ClipboardEntriesFollowSelectionNoteAndNextTerms)
{
    // With the clock at 10:00 on 11 December, the term on 20 December counts among the next terms.
    Window.State().PinClock(QDateTime(QDate(2026, 12, 11), QTime(10, 0)));
    // With no file open, none of these entries is enabled.
    EXPECT_FALSE(Enabled("mExport_Clip_Bank"));
    EXPECT_FALSE(Enabled("mExport_Clip_Kontakt"));
    EXPECT_FALSE(Enabled("mExport_Clip_Notiz"));

    OpenOneInvoice();
    EXPECT_TRUE(Enabled("mExport_Clip_Termine")) << "the term on the 20th is among the next terms";
    SelectFirst();
    EXPECT_TRUE(Enabled("mExport_Clip_Bank"));
    EXPECT_TRUE(Enabled("mExport_Clip_Kontakt"));
    EXPECT_FALSE(Enabled("mExport_Clip_Notiz")) << "the note box is empty";

    auto *memo = Find<QPlainTextEdit>("MemoNotiz");
    // The memo needs the focus for the key clicks to reach it.
    memo->setFocus();
    QTest::keyClicks(memo, "Vertrag");
    ASSERT_TRUE(Enabled("mExport_Clip_Notiz"));
    Trigger("mExport_Clip_Notiz");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Vertrag"));
}

// The file exports are reached from the menu and write the file chosen.
TEST_F(OutputCommands, ExportEntriesWriteTheChosenFiles)
{
    OpenOneInvoice();
    QStringList asked;
    // The stubbed save dialog records each title and returns Data plus the proposed name, so the
    // exports land in Data as Haus.xls and Haus.rtf.
    Window.Exports().SetSaveDialog([&](QWidget *, const QString &title, const QString &, const QString &name) {
        asked << title;
        return Data + name;
    });
    // The file opener returns true without opening anything.
    Window.Exports().SetFileOpener([](const QString &) { return true; });
    Trigger("mExport_Excel");
    Trigger("mExport_Text");
    // The titles show that each export asked once, in the order triggered.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Excel-Tabelle speichern unter..."),
                                  QStringLiteral("Textdatei speichern unter...")}));
    EXPECT_TRUE(QFile::exists(Data + QStringLiteral("Haus.xls")));
    EXPECT_TRUE(QFile::exists(Data + QStringLiteral("Haus.rtf")));
}

} // namespace
