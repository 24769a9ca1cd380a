/*
 * Tests the main window's handling of invoice files and its layout: opening through the file
 * manager, when typed text reaches the file, term row colours, splitter and status-line widths,
 * command texts and the notes file kept beside an invoice file. The fixture replaces the manager
 * dialog with a closure that takes scripted results from a queue. It counts each showing, and once
 * the queue is empty it answers with a cancel that names the current file. Tests write files into
 * the fixture's Data folder and read them back, comparing the disk with the table held in
 * Window.State(). Messages and dialogs pass through the fixture's Answerer, whose recorded texts
 * and titles the tests check.
 */
#include "ui/controls/TesselListView.h"
#include "ui/controls/VekDsgListBox.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/calendar/CalendarPane.h"
#include "core/storage/AccFileStore.h"
#include "core/storage/PinBoardFile.h"
#include "ui/files/FileCommands.h"
#include "ui/main/FormVekRech.h"
#include "ui/main/MainCommands.h"
#include "core/storage/AccFile.h"

#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <deque>

namespace {

using TManagerResult = TFileCommands::TManagerResult;

// The invoice-file manager answered from a script.
struct TManagerScript
{
    // Results are taken from the front, in the order the manager is shown.
    std::deque<TManagerResult> Script;
    // Counts every showing, including those answered after the script ran out.
    int ManagerShown = 0;

    // Open builds a result that chooses path and carries the current file name. Cancel builds one
    // that chooses no path.
    static TManagerResult Open(const QString &path, const QString &current)
    {
        return {true, path, current};
    }
    static TManagerResult Cancel(const QString &current) { return {false, QString(), current}; }
};

// Starts from EmptyAccRecord, so every field not set here keeps its empty value.
TAccRecord Invoice(const char *id, const QString &name, const QString &legend)
{
    TAccRecord r = EmptyAccRecord();
    r.AccId.SetText(QString::fromLatin1(id));
    r.AccName.SetText(name);
    r.AccLegend.SetText(legend);
    return r;
}

class MainWindow : public TMainWindowFixture<>
{
protected:
    MainWindow() : TMainWindowFixture(QDate(2026, 12, 11))
    {
        Window.Files().SetManagerDialog([this]() -> TManagerResult {
            ++Manager.ManagerShown;
            // An empty script answers with a cancel on the current file, so an extra showing
            // leaves the window where it is.
            if (Manager.Script.empty())
                return {false, QString(), Window.State().Acc().FileName()};
            TManagerResult next = Manager.Script.front();
            Manager.Script.pop_front();
            return next;
        });
    }

    // Shows the manager as the menu command does.
    void RunManager() { Window.Files().mDatei_AccManagerClick(); }

    TManagerScript Manager;

    QString WriteFile(const QString &name, const TAccTable &table)
    {
        const QString path = Data + name + QStringLiteral(".rcc");
        WriteAccFile(path, table);
        return path;
    }

    // "Miete" with a description and "Strom" without, in rows 0 and 1, written as "Haus.rcc".
    QString TwoInvoices()
    {
        TAccTable table;
        ClearAccTable(table);
        table[0] = Invoice("001", QStringLiteral("Miete"), QStringLiteral("Wohnung"));
        table[1] = Invoice("002", QStringLiteral("Strom"), QString());
        return WriteFile(QStringLiteral("Haus"), table);
    }

    void OpenThroughManager(const QString &path)
    {
        // Exactly one scripted answer, so a second showing falls back to the empty-script cancel.
        Manager.Script = {TManagerScript::Open(path, Window.State().Acc().FileName())};
        RunManager();
    }
};

TEST_F(MainWindow, OpeningAFileFillsTheListWithNothingSelected)
{
    const QString path = TwoInvoices();
    OpenThroughManager(path);
    EXPECT_EQ(Window.State().Acc().FileName(), path);
    auto *list = Find<TVekDsgListBox>("ListBoxAcc");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Miete#Wohnung"));
    // An empty description still leaves the trailing '#'.
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Strom#"));
    EXPECT_EQ(Window.Selection().Invoice(), -1);
    EXPECT_FALSE(Find<QLineEdit>("Edit_Holder")->isEnabled());
    EXPECT_EQ(Find<TVistaGradPanel>("VPanelTitle")->Caption(), QStringLiteral("Haus"));
}

TEST_F(MainWindow, TypedTextReachesTheTableAndTheFileAtTheSaveMoments)
{
    const QString path = TwoInvoices();
    OpenThroughManager(path);
    Find<TVekDsgListBox>("ListBoxAcc")->setCurrentRow(0);
    ASSERT_EQ(Window.Selection().Invoice(), 0);
    auto *holder = Find<QLineEdit>("Edit_Holder");
    ASSERT_TRUE(holder->isEnabled());
    EXPECT_FALSE(Window.State().Acc().Modified());

    QTest::keyClicks(holder, "Hausverwaltung");
    EXPECT_TRUE(Window.State().Acc().Modified());
    EXPECT_EQ(Window.State().Acc().Record(0).BankHolder.Text(), QStringLiteral("Hausverwaltung"));
    // Typing changes the table only; the file keeps its old empty text until a save moment.
    EXPECT_EQ(ReadAccFile(path)[0].BankHolder.Text(), QString());

    // Selecting another invoice writes the file first.
    Find<TVekDsgListBox>("ListBoxAcc")->setCurrentRow(1);
    EXPECT_FALSE(Window.State().Acc().Modified());
    EXPECT_EQ(ReadAccFile(path)[0].BankHolder.Text(), QStringLiteral("Hausverwaltung"));
    // The holder field now shows invoice 1's empty holder.
    EXPECT_EQ(holder->text(), QString());

    // Closing writes what is left.
    QTest::keyClicks(Find<QLineEdit>("Edit12"), "info@example.org");
    // FormDestroy writes the change still pending on invoice 1.
    Window.FormDestroy();
    EXPECT_EQ(ReadAccFile(path)[1].ContactEMail.Text(), QStringLiteral("info@example.org"));
}

TEST_F(MainWindow, TermRowsShowTheirState)
{
    TAccTable table;
    ClearAccTable(table);
    table[0] = Invoice("001", QStringLiteral("Miete"), QString());
    // The reason for each row's expected colour is given in why[] below.
    const char *dates[] = {"11.12.2026", "01.01.2020", "12.12.2026", "99.99.2026"};
    const int done[] = {0, 1, 0, 0};
    for (int t = 0; t < 4; ++t) {
        table[0].TermPayable[static_cast<std::size_t>(t)].SetText(QString::fromLatin1(dates[t]));
        table[0].TermAmount[static_cast<std::size_t>(t)].SetText(QStringLiteral("12.50 €"));
        table[0].TermDone[static_cast<std::size_t>(t)] = static_cast<std::uint8_t>(done[t]);
    }
    OpenThroughManager(WriteFile(QStringLiteral("Termine"), table));
    Window.resize(1000, 700);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    Find<TVekDsgListBox>("ListBoxAcc")->setCurrentRow(0);
    auto *terms = Find<TTesselListView>("ListViewTerms");
    ASSERT_EQ(terms->topLevelItemCount(), 4);
    EXPECT_EQ(terms->topLevelItem(0)->text(1), QStringLiteral("12,50 €"));
    // The selection is cleared so its highlight does not cover the sampled pixels.
    terms->clearSelection();

    const QImage picture = terms->viewport()->grab().toImage();
    const QRgb expected[] = {0xF7C8C9, 0xB0E3C6, 0xE2DFCD, 0xE2DFCD};
    const char *why[] = {"due today", "settled long ago", "due tomorrow", "not a date"};
    for (int row = 0; row < 4; ++row) {
        const QRect rect = terms->visualItemRect(terms->topLevelItem(row));
        // Samples a pixel two from the left and three below the row top, inside the row
        // background.
        EXPECT_EQ(QColor(picture.pixel(2, rect.top() + 3)), QColor::fromRgb(expected[row])) << why[row];
    }
}

TEST_F(MainWindow, SplitterKeepsBothListsAtLeastTwoHundredWide)
{
    Window.resize(1000, 700);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    auto *splitter = Find<QSplitter>("SplitterDataList");
    // Both extreme requests are checked; each side must be clamped to at least 200.
    for (const QList<int> &wanted : {QList<int>{50, 900}, QList<int>{900, 50}}) {
        splitter->setSizes(wanted);
        const QList<int> sizes = splitter->sizes();
        EXPECT_GE(sizes[0], 200);
        EXPECT_GE(sizes[1], 200);
    }
}

TEST_F(MainWindow, AFileThatCannotBeReadNeverBecomesCurrent)
{
    const QString good = TwoInvoices();
    OpenThroughManager(good);
    // A change that is not yet saved, which must reach the good file before the damaged one is
    // tried.
    Window.State().Acc().SetField(0, TAccField::BankHolder, QStringLiteral("ungespeichert"));

    const QString damaged = Data + QStringLiteral("Kaputt.rcc");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(5000, 'x'));
    }
    // Open the damaged file, see the error, then leave the manager.
    Manager.Script = {TManagerScript::Open(damaged, good), TManagerScript::Cancel(good)};
    QSignalSpy closed(&Window, &TFormVekRech::Closed);
    const qsizetype before = Answerer.Seen().size();
    RunManager();

    EXPECT_EQ(Manager.ManagerShown, 3);
    EXPECT_EQ(Answerer.Texts().mid(before), QStringList{QStringLiteral("Versuch hinter dem Dateiende zu lesen.")});
    EXPECT_EQ(Answerer.Seen().last().Title, QStringLiteral("Zandivo"));
    EXPECT_EQ(Window.State().Acc().FileName(), good);
    EXPECT_EQ(Window.State().Acc().Record(0).AccName.Text(), QStringLiteral("Miete"));
    // The pending change went to the right file before the manager opened.
    EXPECT_EQ(ReadAccFile(good)[0].BankHolder.Text(), QStringLiteral("ungespeichert"));
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The damaged file is left exactly as written.
    EXPECT_EQ(f.readAll(), QByteArray(5000, 'x'));
    // Pending events are delivered first, so a queued close would be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(closed.count(), 0);
}

TEST_F(MainWindow, LeavingTheManagerAtStartEndsTheProgram)
{
    QSignalSpy closed(&Window, &TFormVekRech::Closed);
    // A cancel with no current file; Closed may arrive later, so the test waits up to 2000 ms.
    Manager.Script = {TManagerScript::Cancel(QString())};
    RunManager();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() > 0; }, 2000));
}

TEST_F(MainWindow, ChosenFileThatVanishedIsCreatedEmpty)
{
    const QString gone = Data + QStringLiteral("Weg.rcc");
    OpenThroughManager(gone);
    EXPECT_EQ(Window.State().Acc().FileName(), gone);
    // A missing chosen file is created at the full AccFileSize with no invoices in it.
    EXPECT_EQ(QFile(gone).size(), AccFileSize);
    EXPECT_EQ(Find<TVekDsgListBox>("ListBoxAcc")->count(), 0);
}

TEST_F(MainWindow, RenamingTheCurrentFileIsFollowed)
{
    const QString path = TwoInvoices();
    OpenThroughManager(path);
    const QString renamed = Data + QStringLiteral("Wohnung.rcc");
    ASSERT_TRUE(QFile::rename(path, renamed));
    // The cancel carries the renamed path, and the window takes both the file name and the title
    // from it.
    Manager.Script = {TManagerScript::Cancel(renamed)};
    RunManager();
    EXPECT_EQ(Window.State().Acc().FileName(), renamed);
    EXPECT_EQ(Find<TVistaGradPanel>("VPanelTitle")->Caption(), QStringLiteral("Wohnung"));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(MainWindow, InformationNamesTheVersionAndTheWayToTheMakers)
{
    QString version;
    QString web;
    // Reads both labels before accepting, while the dialog still exists.
    Answerer.SetDialogHandler([&](QDialog *dialog) {
        version = dialog->findChild<QLabel *>(QStringLiteral("LabelVersion"))->text();
        web = dialog->findChild<QLabel *>(QStringLiteral("UrlLabel"))->text();
        dialog->accept();
    });
    Window.Commands().Action(QStringLiteral("mHilfe_Info"))->trigger();
    EXPECT_EQ(Answerer.Dialogs().last(), QStringLiteral("Information"));
    EXPECT_TRUE(version.startsWith(QStringLiteral("Version ")));
    EXPECT_TRUE(web.contains(QStringLiteral("zandivo")));
}

TEST_F(MainWindow, EveryCommandCarriesItsTexts)
{
    struct Case
    {
        const char *Name;
        const char16_t *Caption;
        const char *ShortCut;
        const char16_t *Hint;
        bool Enabled;
    };
    // A sample of actions. Empty shortcut and hint strings expect an empty key sequence and status
    // tip. The two disabled entries need a selection, and none exists here.
    const Case cases[] = {
        {"mDatei_AccManager", u"&Rechnungsverwaltung", "Ctrl+R", u"Rechnungsdateien verwalten", true},
        {"mDatei_Close", u"&Beenden", "Ctrl+B", u"Programm beenden", true},
        {"mRechnung_Add", u"&Hinzufügen", "Ctrl+H", u"Neue Rechnung aufnehmen", true},
        {"mTermin_Delete", u"&Löschen", "Ctrl+Alt+L", u"Gewählten Zahlungstermin entfernen", false},
        {"mAusgabe_Transfer", u"Über&weisung", "F7", u"SEPA-Überweisungsschein als Vordruck", false},
        {"mCalendar_Back", u"Einen Monat &zurück", "Ctrl+Alt+Z", u"", true},
        {"TB_Calendar_Back", u"Kalender - einen Monat Zurück", "", u"Kalender - einen Monat Zurück", true},
        {"mAusgabe_Print", u"&Drucken", "F4", u"Übersicht aller Rechnungen", true},
        {"TB_AccManager", u"Rechnungsdateien verwalten", "", u"Rechnungsdateien verwalten", true},
    };
    for (const Case &c : cases) {
        QAction *a = Window.Commands().Action(QString::fromLatin1(c.Name));
        EXPECT_EQ(a->text(), QString::fromUtf16(c.Caption)) << c.Name;
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(c.ShortCut))) << c.Name;
        EXPECT_EQ(a->statusTip(), QString::fromUtf16(c.Hint)) << c.Name;
        EXPECT_EQ(a->isEnabled(), c.Enabled) << c.Name;
    }
}

} // namespace

namespace {

TEST_F(MainWindow, AClickOnTheSelectedInvoiceRunsTheSelectionStep)
{
    const QString path = TwoInvoices();
    OpenThroughManager(path);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    auto *list = Find<TVekDsgListBox>("ListBoxAcc");
    const QPoint first = list->visualItemRect(list->item(0)).center();
    // Clicks the centre of the first row to select it.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    ASSERT_EQ(Window.Selection().Invoice(), 0);
    QTest::keyClicks(Find<QLineEdit>("Edit_Holder"), "Stadtwerke");
    ASSERT_TRUE(Window.State().Acc().Modified());

    // The same entry again: the changed table is written.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    EXPECT_EQ(Window.Selection().Invoice(), 0);
    EXPECT_FALSE(Window.State().Acc().Modified());
    EXPECT_EQ(ReadAccFile(path)[0].BankHolder.Text(), QStringLiteral("Stadtwerke"));
}

TEST_F(MainWindow, TheRegionTakesItsTextsWidthAndTheCountTheRest)
{
    Window.resize(1000, 700);
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    auto *info = Find<TVistaGradPanel>("VStatusInfo");
    auto *region = Find<TVistaGradPanel>("VStatusRegion");
    auto *datum = Find<TVistaGradPanel>("VStatusDatum");
    // As wide as its text (with its insets), not half the line.
    EXPECT_EQ(region->Caption(), QStringLiteral("Region: Kein Bundesland"));
    EXPECT_EQ(region->width(), region->sizeHint().width());
    EXPECT_LT(region->width(), 250);
    // The three panels together fill the central widget; the region takes its size hint and the
    // info panel takes the rest.
    EXPECT_EQ(info->width() + region->width() + datum->width(), Window.centralWidget()->width());
    EXPECT_GT(info->width(), region->width());
}

} // namespace

namespace {

TEST_F(MainWindow, NotesComeWithTheirFileAndAreWrittenBeforeAnotherOpens)
{
    const QString haus = TwoInvoices();
    TAccTable empty;
    ClearAccTable(empty);
    const QString garten = WriteFile(QStringLiteral("Garten"), empty);
    // One note line is written beside "Haus" before it is opened.
    SavePinBoardFile(CompanionPaths(haus).Notes, {QStringLiteral("1#10#10#Zählerstand melden")});

    OpenThroughManager(haus);
    TPinItems &pins = Window.State().Pins();
    ASSERT_EQ(pins.Count(), 1);
    EXPECT_EQ(pins.Note(0).Text, QStringLiteral("Zählerstand melden"));
    ASSERT_TRUE(pins.Add(QStringLiteral("2#40#40#Abschlag prüfen")));

    // The manager writes the changed notes before another file opens.
    OpenThroughManager(garten);
    EXPECT_EQ(pins.Count(), 0);
    EXPECT_EQ(ReadPinBoardFile(CompanionPaths(haus).Notes).size(), 2);

    // Reopening the first file loads both notes again.
    OpenThroughManager(haus);
    EXPECT_EQ(pins.Count(), 2);
}

} // namespace
