/*
 * Tests the main window's export commands. These write the invoice table as a worksheet, a text
 * document or a calendar file to a path picked in a save dialog, and copy bank data, contact data,
 * the note or the next-terms box to the clipboard. The fixture builds a two-invoice state in a
 * temporary folder and injects a save dialog and a file opener. The save dialog records each call
 * and returns Answer. The file opener records each path and returns OpenSucceeds. Each test
 * creates a TModalAnswerer before it triggers a command, so every message box is answered by a
 * policy and recorded in order in Seen() and Texts(). Written files are compared byte for byte
 * with what the core writers produce for the same table and title, so these tests check the
 * command flow and not the file formats.
 */
#include "ui/output/ExportCommands.h"

#include "core/model/AppState.h"
#include "core/output/ExcelExport.h"
#include "core/output/TextExport.h"
#include "core/terms/NextTerms.h"

#include "support/PresetSelection.h"
#include "support/ModalAnswerer.h"
#include "support/QtPrinters.h"

#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <vector>

namespace {

// These texts must match the command's boxes exactly, because Answers picks its reply by comparing
// them and the tests compare answerer.Texts() against them.
const QString OverwriteQuestion = QStringLiteral("Es existiert bereits eine Datei unter diesem Namen!\n"
                                                 "Soll diese Datei überschrieben werden?");
const QString ShowExcelQuestion = QStringLiteral("Soll die Exel-Tabelle jetzt angezeigt werden?");
const QString ShowTextQuestion = QStringLiteral("Soll die Textdatei jetzt angezeigt werden?");
const QString OpenFailed = QStringLiteral("Das externe Programm konnte nicht gestartet werden!");

// Returns a marker instead of an empty array when the file cannot be opened, so a missing file
// fails a byte comparison visibly and never matches an empty expectation.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// Used to create a file that already exists before a command runs, which makes the command ask the
// overwrite question.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// One recorded call of the injected save dialog, holding the title, filter and proposed name that
// the command passed in.
struct TDialogCall
{
    QString Title;
    QString Filter;
    QString Proposed;
};

// An invoice file "Versicherungen" with Kfz (short description, one open
// term) in slot 0 and Strom (bank and contact data) in slot 1; the save
// dialog, the opener and the three boxes of the main window are stand-ins.
class ExportCommands : public ::testing::Test
{
protected:
    // The file name set here is what the save dialog proposes, as its base name without folder or
    // extension. The tests rely on AddInvoice returning slots 0 and 1, because they select
    // invoices through Selection.SetInvoice with those numbers.
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        TAppState &s = State;
        s.Acc().SetFileName(Dir.filePath(QStringLiteral("Versicherungen.rcc")));
        const int kfz = s.Acc().AddInvoice(QStringLiteral("Kfz"), QStringLiteral("Haftpflicht"));
        s.Acc().AddTerm(kfz, {QStringLiteral("01.02.2018"), QStringLiteral("12.50"), QString(),
                            QStringLiteral("Überwiesen"), false});
        const int strom = s.Acc().AddInvoice(QStringLiteral("Strom"), QString());
        s.Acc().SetField(strom, TAccField::BankHolder, QStringLiteral("Stadtwerke Münster"));
        s.Acc().SetField(strom, TAccField::BankIBAN, QStringLiteral("DE02120300000000202051"));
        s.Acc().SetField(strom, TAccField::BankBIC, QStringLiteral("BYLADEM1001"));
        s.Acc().SetField(strom, TAccField::BankName, QStringLiteral("Deutsche Kreditbank"));
        s.Acc().SetField(strom, TAccField::BankUse1, QStringLiteral("Kunde 4711"));
        s.Acc().SetField(strom, TAccField::ContactName, QStringLiteral("Stadtwerke Münster GmbH"));
        s.Acc().SetField(strom, TAccField::ContactStreet, QStringLiteral("Hafenplatz 1"));
        s.Acc().SetField(strom, TAccField::ContactCity, QStringLiteral("48155 Münster"));
        s.Acc().SetField(strom, TAccField::ContactEMail, QStringLiteral("kundenservice@example.de"));

        // The dialog also checks that every command passes the fixture's Parent widget. Returning
        // Answer lets each test pick the path, and an empty Answer means the user cancelled.
        Commands.SetSaveDialog([this](QWidget *parent, const QString &title, const QString &filter,
                                      const QString &proposed) {
            EXPECT_EQ(parent, &Parent);
            DialogCalls.push_back({title, filter, proposed});
            return Answer;
        });
        // Returning OpenSucceeds lets a test make the opener report that no program was started.
        Commands.SetFileOpener([this](const QString &path) {
            Opened << path;
            return OpenSucceeds;
        });
    }

    // Joins a file name onto the temporary folder, which is removed with the fixture.
    QString Path(const QString &name) const { return Dir.filePath(name); }

    QTemporaryDir Dir;
    TAppState State;
    QWidget Parent;
    TAccSelection Selection;
    QString Note;
    QTextDocument NextTerms;
    // A pointer, so a test can set it to nullptr to model a main window that has no next-terms box
    // yet, as distinct from an empty one.
    const QTextDocument *NextTermsBox = &NextTerms;
    // Declared after every member it is given, because members are built in declaration order. The
    // two lambdas read Note and NextTermsBox each time they are called, so tests can change both
    // after construction.
    TExportCommands Commands{State, &Parent, Selection, [this] { return Note; },
                             [this] { return NextTermsBox; }};

    // Empty by default, so a test that sets no path gets the cancel path.
    QString Answer;
    std::vector<TDialogCall> DialogCalls;
    QStringList Opened;
    bool OpenSucceeds = true;
};

// Answers the overwrite warning and the show question as told.
TModalAnswerer::Policy Answers(QMessageBox::StandardButton overwrite, QMessageBox::StandardButton show)
{
    // Any other box, such as an error report, gets NoButton. The tests then find it in Seen() and
    // check it there.
    return [=](const TSeenMessage &m) {
        if (m.Text == OverwriteQuestion)
            return overwrite;
        if (m.Text == ShowExcelQuestion || m.Text == ShowTextQuestion)
            return show;
        return QMessageBox::NoButton;
    };
}

TEST_F(ExportCommands, SaveDialogsShowTheirTitleFilterAndTheInvoiceFileName)
{
    // The injected dialog returns an empty path for both commands, and each command stops before
    // writing or asking.
    Answer.clear();  // cancelled
    // Built without a policy only to record boxes; none is expected here.
    TModalAnswerer answerer;
    Commands.mExport_ExcelClick();
    Commands.mExport_TextClick();
    ASSERT_EQ(DialogCalls.size(), 2u);
    EXPECT_EQ(DialogCalls[0].Title, "Excel-Tabelle speichern unter...");
    EXPECT_EQ(DialogCalls[0].Filter, "Excel-Tabelle (*.xls)");
    EXPECT_EQ(DialogCalls[0].Proposed, "Versicherungen");
    EXPECT_EQ(DialogCalls[1].Title, "Textdatei speichern unter...");
    EXPECT_EQ(DialogCalls[1].Filter, "Textdatei (*.rtf)");
    EXPECT_EQ(DialogCalls[1].Proposed, "Versicherungen");
    // Cancelling writes nothing and asks nothing.
    EXPECT_TRUE(answerer.Seen().isEmpty());
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());
}

// Qt's own save dialog: its title and filter, the invoice-file name in the
// documents folder, and no overwrite question of its own, since the command
// asks about the name with the extension added.
TEST_F(ExportCommands, DefaultSaveDialogLeavesTheOverwriteQuestionToTheCommand)
{
    // Built without injected dialogs, so the real file dialog opens. It has an empty selection and
    // returns no note and no box.
    TAccSelection none;
    TExportCommands commands(State, &Parent, none, [] { return QString(); },
                             [] { return nullptr; });
    const QString chosen = Path(QStringLiteral("Liste.txt"));
    const QString written = Path(QStringLiteral("Liste.txt.xls"));
    WriteFile(written, "old content");
    QString title;
    QStringList filters;
    QString proposed;
    bool confirmsOverwrite = true;
    TModalAnswerer answerer(Answers(QMessageBox::Yes, QMessageBox::No));
    // The handler gets the file dialog instead of a message box. It records the dialog's settings,
    // picks chosen and accepts, so the command continues with Liste.txt.
    answerer.SetDialogHandler([&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        ASSERT_NE(files, nullptr);
        title = files->windowTitle();
        filters = files->nameFilters();
        proposed = files->selectedFiles().value(0);
        // The command turns off the dialog's own confirmation because the dialog only sees
        // Liste.txt, while the file that is really written, Liste.txt.xls, is the one asked about.
        confirmsOverwrite = !files->testOption(QFileDialog::DontConfirmOverwrite);
        files->selectFile(chosen);
        dialog->accept();
    });
    commands.mExport_ExcelClick();
    EXPECT_EQ(title, "Excel-Tabelle speichern unter...");
    EXPECT_EQ(filters, QStringList{"Excel-Tabelle (*.xls)"});
    EXPECT_EQ(proposed, QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                            .filePath(QStringLiteral("Versicherungen")));
    EXPECT_FALSE(confirmsOverwrite);
    // Overwrite is answered Yes and show is answered No. The existing Liste.txt.xls is replaced,
    // and the opener is never called.
    EXPECT_EQ(answerer.Texts(), (QStringList{OverwriteQuestion, ShowExcelQuestion}));
    EXPECT_EQ(ReadAll(written), ExcelExportBytes(State.Acc().Table(), QStringLiteral("Versicherungen")));
}

// The extension is added unless the chosen name already ends in it, in
// any case; the file written is the one the core writers make.
TEST_F(ExportCommands, ExtensionRuleDecidesTheFileWritten)
{
    struct TCase
    {
        bool Excel;
        const char *Chosen;
        const char *Written;
    };
    // Worked cases: "Liste.XLS" already ends in the extension when case is ignored, so it is
    // written as it is. "Terme.xls" in text mode still gets ".rtf", because only the mode's own
    // extension counts.
    const TCase cases[] = {
        {true, "Liste.txt", "Liste.txt.xls"},
        {true, "Liste", "Liste.xls"},
        {true, "Liste.XLS", "Liste.XLS"},
        {false, "Terme.doc", "Terme.doc.rtf"},
        {false, "Terme.Rtf", "Terme.Rtf"},
        {false, "Terme.xls", "Terme.xls.rtf"},
    };
    const QString title = QStringLiteral("Versicherungen");
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Chosen);
        // Each case gets a fresh subfolder. This way entryList sees only that case's file, and no
        // file from an earlier case brings up the overwrite question.
        QTemporaryDir sub(Dir.filePath(QStringLiteral("case-XXXXXX")));
        Answer = sub.filePath(QString::fromUtf8(c.Chosen));
        TModalAnswerer answerer(Answers(QMessageBox::Yes, QMessageBox::No));
        if (c.Excel)
            Commands.mExport_ExcelClick();
        else
            Commands.mExport_TextClick();
        const QString written = sub.filePath(QString::fromUtf8(c.Written));
        // Comparing the whole listing proves that no file was also created under the chosen name
        // without the extension.
        EXPECT_EQ(QDir(sub.path()).entryList(QDir::Files), QStringList{QString::fromUtf8(c.Written)});
        const QByteArray expected = c.Excel ? ExcelExportBytes(State.Acc().Table(), title)
                                            : TextExportDocument(State.Acc().Table(), title);
        EXPECT_EQ(ReadAll(written), expected);
        // A new file needs no overwrite question, only the show question.
        EXPECT_EQ(answerer.Texts(), QStringList{c.Excel ? ShowExcelQuestion : ShowTextQuestion});
        // Show was answered No, so nothing may have been handed to the opener.
        EXPECT_TRUE(Opened.isEmpty());
    }
}

TEST_F(ExportCommands, WorksheetOnDiskHoldsTheInvoicesAsCells)
{
    // The chosen name keeps its ".txt", and the worksheet lands next to it with ".xls" added.
    Answer = Path(QStringLiteral("Liste.txt"));
    TModalAnswerer answerer(Answers(QMessageBox::Yes, QMessageBox::No));
    Commands.mExport_ExcelClick();
    const QByteArray bytes = ReadAll(Path(QStringLiteral("Liste.txt.xls")));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("Liste.txt"))));
    // Only the fixed leading and trailing bytes are compared; the cells between them are searched
    // for below.
    EXPECT_TRUE(bytes.startsWith(QByteArray::fromHex("090808000000100001000000")));
    EXPECT_TRUE(bytes.endsWith(QByteArray::fromHex("0A000000")));
    // "Termin" in A6 (row 5), the amount with its comma and euro byte in B7.
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("04020E000500000000000600") + "Termin"));
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("04020F000600010000000700") + "12,50 \x80"));
    EXPECT_TRUE(bytes.contains("\xDC" "berwiesen"));
}

TEST_F(ExportCommands, OverwriteQuestionAnsweredNoLeavesTheOldFile)
{
    // Each mode meets an existing file that already has its own extension. No extension is added,
    // so the overwrite question is asked about exactly this path.
    for (const bool excel : {true, false}) {
        SCOPED_TRACE(excel ? "xls" : "rtf");
        const QString path = Path(excel ? QStringLiteral("Alt.xls") : QStringLiteral("Alt.rtf"));
        WriteFile(path, "old content");
        Answer = path;
        // Overwrite is answered No while show would be answered Yes. Seen() holding a single box
        // proves the show question never came.
        TModalAnswerer answerer(Answers(QMessageBox::No, QMessageBox::Yes));
        if (excel)
            Commands.mExport_ExcelClick();
        else
            Commands.mExport_TextClick();
        EXPECT_EQ(ReadAll(path), "old content");
        ASSERT_EQ(answerer.Seen().size(), 1);
        EXPECT_EQ(answerer.Seen()[0].Text, OverwriteQuestion);
        EXPECT_EQ(answerer.Seen()[0].Title, "Hinweis");
        EXPECT_EQ(answerer.Seen()[0].Icon, QMessageBox::Warning);
        // Button captions are compared with their mnemonic markers, as the box holds them.
        EXPECT_EQ(answerer.Seen()[0].Buttons, (QStringList{"&Ja", "&Nein"}));
        EXPECT_TRUE(Opened.isEmpty());
    }
}

TEST_F(ExportCommands, OverwriteQuestionAnsweredYesReplacesTheFile)
{
    const QString path = Path(QStringLiteral("Terme.doc.rtf"));
    WriteFile(path, "old content");
    // The existing file is Terme.doc.rtf and the chosen name is Terme.doc. The question is asked
    // because the name with the extension added already exists.
    Answer = Path(QStringLiteral("Terme.doc"));
    TModalAnswerer answerer(Answers(QMessageBox::Yes, QMessageBox::No));
    Commands.mExport_TextClick();
    EXPECT_EQ(ReadAll(path), TextExportDocument(State.Acc().Table(), QStringLiteral("Versicherungen")));
    EXPECT_EQ(answerer.Texts(), (QStringList{OverwriteQuestion, ShowTextQuestion}));
    // Only the name with the extension is written, never the name that was chosen.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("Terme.doc"))));
}

TEST_F(ExportCommands, ShowQuestionAnsweredYesOpensTheFile)
{
    // Without an extension, the worksheet goes to Liste.xls and the text to Liste.rtf in the same
    // folder, so neither export finds an existing file.
    Answer = Path(QStringLiteral("Liste"));
    {
        TModalAnswerer answerer(Answers(QMessageBox::Yes, QMessageBox::Yes));
        Commands.mExport_ExcelClick();
        EXPECT_EQ(Opened, QStringList{Path(QStringLiteral("Liste.xls"))});
        ASSERT_EQ(answerer.Seen().size(), 1);
        EXPECT_EQ(answerer.Seen()[0].Text, ShowExcelQuestion);
        EXPECT_EQ(answerer.Seen()[0].Title, "Bestätigung");
        EXPECT_EQ(answerer.Seen()[0].Icon, QMessageBox::Question);
    }
    // Cleared so that the second check sees only the path from the text export.
    Opened.clear();
    {
        TModalAnswerer answerer(Answers(QMessageBox::Yes, QMessageBox::Yes));
        Commands.mExport_TextClick();
        EXPECT_EQ(Opened, QStringList{Path(QStringLiteral("Liste.rtf"))});
        EXPECT_EQ(answerer.Texts(), QStringList{ShowTextQuestion});
    }
}

TEST_F(ExportCommands, OpenerThatStartsNoProgramIsReported)
{
    // The opener now fails for both modes, after the show question was answered Yes.
    OpenSucceeds = false;
    for (const bool excel : {true, false}) {
        SCOPED_TRACE(excel ? "xls" : "rtf");
        Opened.clear();
        Answer = Path(QStringLiteral("Offen"));
        const QString written = Path(excel ? QStringLiteral("Offen.xls") : QStringLiteral("Offen.rtf"));
        TModalAnswerer answerer(Answers(QMessageBox::Yes, QMessageBox::Yes));
        if (excel)
            Commands.mExport_ExcelClick();
        else
            Commands.mExport_TextClick();
        EXPECT_EQ(Opened, QStringList{written});
        // The failure box is the last one seen, after the show question.
        ASSERT_FALSE(answerer.Seen().isEmpty());
        const TSeenMessage &last = answerer.Seen().back();
        EXPECT_EQ(last.Text, OpenFailed);
        EXPECT_EQ(last.Title, "Fehlermeldung");
        EXPECT_EQ(last.Icon, QMessageBox::Critical);
        EXPECT_EQ(last.Buttons, QStringList{"OK"});
        // The exported file stays.
        EXPECT_TRUE(QFile::exists(written));
    }
}

// A file that cannot be written reaches the general error report; nothing
// is offered to open and an existing file keeps its content.
TEST_F(ExportCommands, WriteFailureIsReportedAndNothingIsOpened)
{
    struct TCase
    {
        bool Excel;
        QString Chosen;
    };
    // A folder in the way of the file: it exists, so the overwrite question
    // comes first, but no file can replace it.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("Ordner.xls")));
    // The two "fehlt" cases name a subfolder that does not exist. The third names the folder
    // created above, which the worksheet command cannot replace even after the overwrite question
    // is answered Yes.
    const TCase cases[] = {
        {true, Path(QStringLiteral("fehlt/Liste"))},
        {false, Path(QStringLiteral("fehlt/Terme"))},
        {true, Path(QStringLiteral("Ordner.xls"))},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Chosen.toStdString());
        Answer = c.Chosen;
        TModalAnswerer answerer(Answers(QMessageBox::Yes, QMessageBox::Yes));
        if (c.Excel)
            Commands.mExport_ExcelClick();
        else
            Commands.mExport_TextClick();
        // The error text comes from the failed write, so only its title, icon and that it is not
        // empty are checked.
        ASSERT_FALSE(answerer.Seen().isEmpty());
        const TSeenMessage &last = answerer.Seen().back();
        EXPECT_EQ(last.Title, "Zandivo");
        EXPECT_EQ(last.Icon, QMessageBox::Critical);
        EXPECT_FALSE(last.Text.isEmpty());
        // Neither show question appears, because the command stops at the failed write.
        EXPECT_FALSE(answerer.Texts().contains(ShowExcelQuestion));
        EXPECT_FALSE(answerer.Texts().contains(ShowTextQuestion));
        EXPECT_TRUE(Opened.isEmpty());
    }
    // The command creates no missing folder while it writes.
    EXPECT_FALSE(QDir(Path(QStringLiteral("fehlt"))).exists());
    // The folder in the way is still a folder after the overwrite was refused by the file system.
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("Ordner.xls"))).isDir());
}

TEST_F(ExportCommands, ClipboardGetsTheBankTextOfTheSelectedInvoice)
{
    // Uses the application's real clipboard, so each check compares the whole text that was placed
    // there.
    QClipboard *clipboard = QGuiApplication::clipboard();
    TModalAnswerer answerer;

    // Kfz has no bank data: nine lines, each ending in CR LF.
    Selection.SetInvoice(0);
    // Kfz has no bank fields, so every label appears with nothing after it and the lines keep
    // their fixed count.
    Commands.mExport_Clip_BankClick();
    EXPECT_EQ(clipboard->text(), QStringLiteral("Empfänger: \r\n"
                                                "Konto-Nr.: \r\n"
                                                "Bankleitzahl: \r\n"
                                                "IBAN: \r\n"
                                                "BIC: \r\n"
                                                "Kreditinstitut: \r\n"
                                                "Kunden-Referenznummer - Verwendungszweck: \r\n"
                                                "\r\n"
                                                "\r\n"));

    // Slot 1 has holder, IBAN, BIC, bank name and the first purpose line. The account-number and
    // bank-code lines stay empty because those fields were never set, and the purpose text follows
    // on its own line.
    Selection.SetInvoice(1);
    Commands.mExport_Clip_BankClick();
    EXPECT_EQ(clipboard->text(), QStringLiteral("Empfänger: Stadtwerke Münster\r\n"
                                                "Konto-Nr.: \r\n"
                                                "Bankleitzahl: \r\n"
                                                "IBAN: DE02120300000000202051\r\n"
                                                "BIC: BYLADEM1001\r\n"
                                                "Kreditinstitut: Deutsche Kreditbank\r\n"
                                                "Kunden-Referenznummer - Verwendungszweck: \r\n"
                                                "Kunde 4711\r\n"
                                                "\r\n"));
    // None of the clipboard commands shows a box.
    EXPECT_TRUE(answerer.Seen().isEmpty());
}

TEST_F(ExportCommands, ClipboardGetsTheContactOfTheSelectedInvoice)
{
    TModalAnswerer answerer;
    // Preset, so the check can tell that the contact text replaced it.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    Selection.SetInvoice(1);
    Commands.mExport_Clip_KontaktClick();
    // Lines whose fields are unset, such as contact person, phone, fax and web, keep their label
    // with nothing after it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Name/Firma: Stadtwerke Münster GmbH\r\n"
                                                                   "Ansprechpartner: \r\n"
                                                                   "Straße: Hafenplatz 1\r\n"
                                                                   "Plz/Ort: 48155 Münster\r\n"
                                                                   "Tel.: \r\n"
                                                                   "Fax: \r\n"
                                                                   "E-Mail: kundenservice@example.de\r\n"
                                                                   "Internet: \r\n"));
    EXPECT_TRUE(answerer.Seen().isEmpty());
}

// Without a selected invoice (or with a selection on an empty slot) the
// bank and contact entries leave the clipboard alone.
TEST_F(ExportCommands, ClipboardKeepsItsTextWithoutAnInvoice)
{
    TModalAnswerer answerer;
    // Each value must leave both commands doing nothing: -1 selects nothing, 2 is an unused slot
    // here, and 31 is treated as beyond the table in the enabling cases below.
    for (const int slot : {-1, 2, 30, 31}) {
        SCOPED_TRACE(slot);
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
        Selection.SetInvoice(slot);
        Commands.mExport_Clip_BankClick();
        Commands.mExport_Clip_KontaktClick();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "vorher");
    }
    EXPECT_TRUE(answerer.Seen().isEmpty());
}

TEST_F(ExportCommands, ClipboardGetsTheNoteAsTyped)
{
    // The note comes from a real text edit filled through key events. The command gets a
    // TPresetSelection on slot 1 and no next-terms box.
    QPlainTextEdit memo;
    memo.setObjectName(QStringLiteral("MemoNotiz"));
    TPresetSelection second(1);
    TExportCommands commands(State, &Parent, second, [&memo] { return memo.toPlainText(); },
                             [] { return nullptr; });
    memo.show();
    memo.setFocus();
    QTest::keyClicks(&memo, QStringLiteral("Kundennummer 4711"));
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, QStringLiteral("Z"));
    QTest::sendKeyEvent(QTest::KeyAction::Click, &memo, Qt::Key_unknown, QStringLiteral("ä"), Qt::NoModifier);
    QTest::keyClicks(&memo, QStringLiteral("hlerstand  am 1. "));
    // The Return key became a single "\n", and the double blank and the trailing blank were kept.
    ASSERT_EQ(memo.toPlainText(), QStringLiteral("Kundennummer 4711\nZählerstand  am 1. "));

    commands.mExport_Clip_NotizClick();
    // Line breaks become CR LF as elsewhere on the clipboard; blanks and the
    // end stay as typed, nothing is added.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Kundennummer 4711\r\nZählerstand  am 1. "));
}

TEST_F(ExportCommands, ClipboardGetsTheNextTermsAsPlainText)
{
    // On 15 Jan 2018, Kfz's term of 1 Feb 2018 lands in the box. The clipboard receives its plain
    // text with CR LF breaks and the amount in German form with a euro sign.
    FillNextTerms(NextTerms, State.Acc().Table(), QDate(2018, 1, 15));
    Commands.mExport_Clip_TermineClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Kfz\r\n"
                                                                   "Haftpflicht\r\n"
                                                                   "01.02.2018 (12,50 €)\r\n"
                                                                   "\r\n"));

    // An empty box leaves the clipboard alone.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    // Three ways of having nothing to copy are tried: a cleared document, no box at all, and an
    // empty note. None of them may replace "vorher".
    NextTerms.clear();
    Commands.mExport_Clip_TermineClick();
    NextTermsBox = nullptr;
    Commands.mExport_Clip_TermineClick();
    Note.clear();
    Commands.mExport_Clip_NotizClick();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "vorher");
}

TEST_F(ExportCommands, ClipboardEntriesEnabledByTheStateTimerRules)
{
    enum class TBox
    {
        None,
        Empty,
        Filled,
    };
    struct TCase
    {
        int Selected;
        const char *Note;
        TBox NextTerms;
        TExportCommands::TClipEnabling Expected;
        const char *Why;
    };
    // Expected flags are in the order Bank, Kontakt, Notiz, Termine. Bank and contact follow a
    // selected slot that holds an invoice, Notiz any text including a single blank, and Termine a
    // box with text.
    const TCase cases[] = {
        {-1, "", TBox::Empty, {false, false, false, false}, "nothing selected, boxes empty"},
        {0, "", TBox::Empty, {true, true, false, false}, "an invoice is selected"},
        {1, "", TBox::Empty, {true, true, false, false}, "a later invoice is selected"},
        {2, "", TBox::Empty, {false, false, false, false}, "the selection names an empty slot"},
        {31, "", TBox::Empty, {false, false, false, false}, "the selection lies beyond the table"},
        {-1, "x", TBox::Empty, {false, false, true, false}, "the note box has text"},
        {-1, " ", TBox::Empty, {false, false, true, false}, "a blank is text, too"},
        {-1, "", TBox::Filled, {false, false, false, true}, "the next-terms box has text"},
        {-1, "", TBox::None, {false, false, false, false}, "no next-terms box yet"},
        {0, "Notiz", TBox::Filled, {true, true, true, true}, "everything there"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Why);
        Selection.SetInvoice(c.Selected);
        Note = QString::fromUtf8(c.Note);
        NextTerms.clear();
        if (c.NextTerms == TBox::Filled)
            FillNextTerms(NextTerms, State.Acc().Table(), QDate(2018, 1, 15));
        // None is modelled by a null box, so the enabling code must handle a missing box as well
        // as an empty document.
        NextTermsBox = c.NextTerms == TBox::None ? nullptr : &NextTerms;
        // Queried only after selection, note and box are all set, because ClipEnabled reads the
        // same three inputs as the clipboard commands.
        const TExportCommands::TClipEnabling e = Commands.ClipEnabled();
        EXPECT_EQ(e.Bank, c.Expected.Bank);
        EXPECT_EQ(e.Kontakt, c.Expected.Kontakt);
        EXPECT_EQ(e.Notiz, c.Expected.Notiz);
        EXPECT_EQ(e.Termine, c.Expected.Termine);
    }
}

} // namespace

namespace {

TEST_F(ExportCommands, CalendarFileOfTheOpenTermsWithTheReminderDaysAsAlarm)
{
    TAppPaths paths = State.Paths();
    // The settings path is moved into the temporary folder, so the reminder days are read from the
    // file written next.
    paths.SettingsFile = Path(QStringLiteral("VekRech.ini"));
    State.SetPaths(paths);
    // Days=5 becomes the alarm "TRIGGER:-P5D" checked below, even though Enabled is 0.
    WriteFile(State.Paths().SettingsFile, "[REMINDER]\nEnabled=0\nDays=5\n");
    // Pinning the clock to 15 Jan 2018, 10:00 UTC fixes the stamp "20180115T100000Z". It also
    // makes Kfz's 1 Feb 2018 term count as open.
    State.PinClock(QDateTime(QDate(2018, 1, 15), QTime(10, 0), QTimeZone::utc()));
    const QString question = QStringLiteral("Soll die Kalenderdatei jetzt geöffnet werden?");

    Answer = Path(QStringLiteral("Termine"));
    // Only the calendar's open question is answered Yes; no other box is expected.
    TModalAnswerer answerer([&](const TSeenMessage &m) {
        return m.Text == question ? QMessageBox::Yes : QMessageBox::NoButton;
    });
    Commands.mExport_KalenderClick();
    ASSERT_EQ(DialogCalls.size(), 1u);
    EXPECT_EQ(DialogCalls[0].Title, "Kalenderdatei speichern unter...");
    EXPECT_EQ(DialogCalls[0].Filter, "Kalenderdateien (*.ics)");
    EXPECT_EQ(DialogCalls[0].Proposed, "Versicherungen");
    EXPECT_EQ(answerer.Texts(), QStringList{question});
    const QString written = Path(QStringLiteral("Termine.ics"));
    EXPECT_EQ(Opened, QStringList{written});

    const QByteArray text = ReadAll(written);
    EXPECT_EQ(text.count("BEGIN:VEVENT"), 1) << "Kfz's one open term; Strom has none";
    // The format escapes the comma of the amount.
    EXPECT_TRUE(text.contains(QStringLiteral("SUMMARY:Kfz: 12\\,50 €\r\n").toUtf8())) << text.toStdString();
    // The term 01.02.2018 is written as an all-day date.
    EXPECT_TRUE(text.contains("DTSTART;VALUE=DATE:20180201\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("TRIGGER:-P5D\r\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("DTSTAMP:20180115T100000Z\r\n")) << text.toStdString();
}

} // namespace
