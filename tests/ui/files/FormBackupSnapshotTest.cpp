// The backup dialog's page of automatic snapshots on temporary folders:
// what it lists, and a restore through it.
#include "core/system/Clock.h"
#include "ui/controls/TesselListView.h"
#include "ui/controls/TesselTabsControl.h"
#include "ui/controls/VekDsgListBox.h"
#include "ui/files/FormBackup.h"

#include "support/FileContent.h"
#include "support/ModalAnswerer.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

namespace {

void PutWithFolder(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    Put(path, content);
}

class FormBackupSnapshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PutWithFolder(Data + "Haus.rcc", "jetzt");
        PutWithFolder(Data + "Haus.rcp", "jetzt");
        PutWithFolder(Data + "Garten.rcc", "Garten");
        // Two snapshots of "Haus" (the invoice file is no real table, so
        // its invoices show as "?"), one of "Auto".
        PutWithFolder(Snapshots + "Haus/2026-12-01_08-05-09/Haus.rcc", QByteArray(2048, 'a'));
        PutWithFolder(Snapshots + "Haus/2026-12-10_19-45-00/Haus.rcc", "zehnter");
        PutWithFolder(Snapshots + "Haus/2026-12-10_19-45-00/Haus.rcp", "Notizen vom zehnten");
        PutWithFolder(Snapshots + "Auto/2026-11-30_07-00-00/Auto.rcc", "auto");
        // The clock is pinned so that the snapshot a restore makes of the current state lands in a
        // folder whose name RestoreAsksKeepsTheStateBeforeAndAsksToRestart can predict; the
        // expected folder name has zero seconds because the pinned time has none.
        Clock.Pin(QDateTime(QDate(2026, 12, 11), QTime(9, 41)));
    }

    // Builds the dialog on the temporary folders. The ini file is never written in this fixture,
    // and the help path points into a folder that does not exist. The dialog is shown and then
    // switched to tab index 2, the snapshot page, where every test in this file starts.
    std::unique_ptr<TFormBackup> Open()
    {
        auto dialog = std::make_unique<TFormBackup>(
            TFormBackup::TInput{Data, Root.path() + "/VekRech.ini", Root.path() + "/nirgends/VekRech.html", Snapshots},
            Clock);
        dialog->show();
        dialog->findChild<TTesselTabsControl *>(QStringLiteral("VTabsBackup"))->SetTabIndex(2);
        return dialog;
    }

    // Joins the column texts of each top-level row with '|', so a whole list can be compared with
    // one QStringList. For example, Auto's only snapshot becomes date|time|size|invoices.
    static QStringList Rows(const QTreeWidget &list)
    {
        QStringList rows;
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < list.columnCount(); ++c)
                cells << list.topLevelItem(i)->text(c);
            rows << cells.join(u'|');
        }
        return rows;
    }

    // Root is declared before Data and Snapshots because members are initialised in declaration
    // order and both paths read Root.path(). QTemporaryDir removes the whole tree when the fixture
    // is destroyed.
    QTemporaryDir Root;
    QString Data = Root.path() + "/Dokumente/Zandivo/";
    QString Snapshots = Root.path() + "/Sicherungen/";
    TClock Clock;
};

TEST_F(FormBackupSnapshotTest, ListsFilesAndTheirSnapshotsNewestFirst)
{
    auto dialog = Open();
    auto *names = dialog->findChild<TVekDsgListBox *>(QStringLiteral("ListSnapshotFiles"));
    auto *list = dialog->findChild<TTesselListView *>(QStringLiteral("ListSnapshots"));
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btnOK"));
    ASSERT_TRUE(names && list && ok);

    // Garten has data but no snapshot folder, so only the two names under Snapshots are listed.
    // They are sorted with Auto first, and that first row is selected on opening.
    ASSERT_EQ(names->count(), 2);
    EXPECT_EQ(names->item(0)->text(), QStringLiteral("Auto"));
    EXPECT_EQ(names->item(1)->text(), QStringLiteral("Haus"));
    // "4 Bytes" is the length of "auto". The date and time columns are taken from the time-stamp
    // folder name and written with dots and colons.
    EXPECT_EQ(Rows(*list), QStringList({"30.11.2026|07:00:00|4 Bytes|?"}));
    EXPECT_EQ(ok->text(), QStringLiteral("Wiederherstellen"));
    EXPECT_TRUE(ok->isEnabled());

    names->setCurrentRow(1);
    // Snapshots are listed newest first. The size column adds up every file in a snapshot folder:
    // 7 bytes of "zehnter" plus 19 bytes of the notes make 26 Bytes. The 2048 bytes of 'a' show as
    // 2048 / 1024 = "2,0 kB", with a German decimal comma.
    EXPECT_EQ(Rows(*list), QStringList({"10.12.2026|19:45:00|26 Bytes|?", "01.12.2026|08:05:09|2,0 kB|?"}));
    // Changing the file preselects its newest snapshot, so OK works without a click in this list.
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));

    dialog->findChild<TTesselTabsControl *>(QStringLiteral("VTabsBackup"))->SetTabIndex(0);
    // The OK button's caption follows the tab: "Wiederherstellen" on the snapshot page and "OK" on
    // the first tab.
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
}

// The labels' mnemonics reach the lists, and Tab runs from the files to
// their snapshots and on to the buttons below, help first as it stands at
// the left.
TEST_F(FormBackupSnapshotTest, KeyboardReachesTheListsInReadingOrder)
{
    auto dialog = Open();
    // Key events and focus changes only reach an active window, so the dialog is activated before
    // any keys are sent.
    QApplication::setActiveWindow(dialog.get());
    auto *names = dialog->findChild<TVekDsgListBox *>(QStringLiteral("ListSnapshotFiles"));
    auto *list = dialog->findChild<TTesselListView *>(QStringLiteral("ListSnapshots"));
    auto *help = dialog->findChild<QPushButton *>(QStringLiteral("btnHelp"));
    auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("btnOK"));
    EXPECT_EQ(names->accessibleName(), QStringLiteral("Rechnungsdatei"));
    EXPECT_EQ(list->accessibleName(), QStringLiteral("Sicherungen"));

    // Alt+S is pressed first so that each mnemonic visibly moves focus. If Alt+R came first, it
    // might only confirm a focus that names already had.
    QTest::keyClick(dialog.get(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(dialog.get(), Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), names);
    // Tab is sent to whichever widget holds focus, just as a real key press would be.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), help);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), ok);
}

TEST_F(FormBackupSnapshotTest, WithoutSnapshotsNothingCanBeRestored)
{
    // With the snapshot root gone, the dialog finds no file and no snapshot at all.
    QDir(Snapshots).removeRecursively();
    auto dialog = Open();
    EXPECT_FALSE(dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->isEnabled());
    EXPECT_EQ(dialog->findChild<QLabel *>(QStringLiteral("LabelNoSnapshots"))->text(),
              QStringLiteral("Es sind noch keine automatischen Sicherungen vorhanden."));
}

TEST_F(FormBackupSnapshotTest, RestoreAsksKeepsTheStateBeforeAndAsksToRestart)
{
    // The answerer says Yes to any message that offers "&Ja" and returns NoButton for all others.
    TModalAnswerer answerer([](const TSeenMessage &m) {
        return m.Buttons.contains(QStringLiteral("&Ja")) ? QMessageBox::Yes : QMessageBox::NoButton;
    });
    auto dialog = Open();
    // Row 1 is Haus, because rows are sorted. Its newest snapshot is already current, so that is
    // the one restored.
    dialog->findChild<TVekDsgListBox *>(QStringLiteral("ListSnapshotFiles"))->setCurrentRow(1);
    dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();

    // The caller reads Accepted together with Restored() to know that a restart is needed.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->Restored());
    EXPECT_EQ(answerer.Texts(),
              QStringList({QStringLiteral("Soll die Rechnungsdatei \"Haus\" auf den Stand vom 10.12.2026 um 19:45 Uhr "
                                          "zurückgesetzt werden?\nIhre Rechnungen, Notizen und Dokumente werden durch "
                                          "die gesicherten ersetzt. Der jetzige Stand wird vorher als eigene Sicherung "
                                          "aufbewahrt."),
                           QStringLiteral("Das Wiederherstellen der Daten ist abgeschlossen.\nZur Datenübernahme "
                                          "muss das Programm neu gestartet werden!")}));
    // The data files are replaced by that snapshot's contents, while Garten, another file, keeps
    // its content.
    EXPECT_EQ(Bytes(Data + "Haus.rcc"), QByteArray("zehnter"));
    EXPECT_EQ(Bytes(Data + "Haus.rcp"), QByteArray("Notizen vom zehnten"));
    EXPECT_EQ(Bytes(Data + "Garten.rcc"), QByteArray("Garten"));
    // Before replacing anything, the restore kept the old "jetzt" content as a new snapshot under
    // the pinned clock time.
    EXPECT_EQ(Bytes(Snapshots + "Haus/2026-12-11_09-41-00/Haus.rcc"), QByteArray("jetzt"));
}

TEST_F(FormBackupSnapshotTest, NoToTheQuestionRestoresNothing)
{
    TModalAnswerer answerer;   // answers the question with Nein
    auto dialog = Open();
    dialog->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    // After the refused question the dialog stays open and reports no restore.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->Restored());
    EXPECT_EQ(Bytes(Data + "Haus.rcc"), QByteArray("jetzt"));
    EXPECT_FALSE(QFileInfo::exists(Snapshots + "Haus/2026-12-11_09-41-00"));
}

} // namespace
