// The backup and data-directory commands as the main window runs them: the
// save steps first, the end of the program after a restore or a new data
// directory.
#include "core/model/AppState.h"
#include "core/storage/AccFile.h"
#include "core/storage/AccFileStore.h"
#include "core/system/AppPaths.h"
#include "ui/controls/TesselTabsControl.h"
#include "ui/files/DataPathDialog.h"
#include "ui/files/FormBackup.h"
#include "ui/files/MaintenanceCommands.h"

#include "support/FileContent.h"
#include "support/ModalAnswerer.h"
#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Answers questions with Ja. The dialog the command opens gets one action,
// run from the event loop so that the messages it opens are answered too;
// should the dialog still be open afterwards, it is cancelled.
class TScript
{
public:
    // The handler sees each dialog the answerer reports. The first dialog gets the action through
    // a zero-time single shot with the dialog as context, so the action runs from the event loop
    // while the dialog is open, and Qt drops the call if the dialog is destroyed first.
    explicit TScript(std::function<void(QDialog *)> action)
    {
        Answerer.SetDialogHandler([this, action](QDialog *dialog) {
            // Once the action has been used, any further dialog is rejected at once, so an
            // unexpected second dialog cannot block the test.
            if (m_acted) {
                dialog->reject();
                return;
            }
            m_acted = true;
            QTimer::singleShot(0, dialog, [dialog, action] { action(dialog); });
        });
    }

    TModalAnswerer Answerer{[](const TSeenMessage &m) {
        return m.Buttons.contains(QStringLiteral("&Ja")) ? QMessageBox::Yes : QMessageBox::NoButton;
    }};

private:
    bool m_acted = false;
};

// ASSERT_NE returns from this void function without clicking when the button is missing.
void Click(QDialog *dialog, const char *name)
{
    auto *button = dialog->findChild<QPushButton *>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

class MaintenanceTest : public ::testing::Test
{
protected:
    // Points every path into the temporary tree and pins the clock. It creates two account files,
    // opens Haus with its notes path set to Haus's companion notes file, and saves own accounts
    // with a holder so that the bank file has content to compare.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(Config));
        ASSERT_TRUE(QDir().mkpath(Data));
        TAppPaths paths;
        paths.ProgramDataFolder = Config;
        paths.SettingsFile = Config + "VekRech.ini";
        paths.OwnBankFile = Config + "bankdata.own";
        paths.HelpFile = Root.path() + "/VekRech.html";
        paths.DataDirectory = Data;
        State.SetPaths(paths);
        State.PinClock(QDateTime(QDate(2026, 12, 11), QTime(9, 41)));

        CreateAccFile(Data + "Haus.rcc");
        CreateAccFile(Data + "Auto.rcc");
        State.Acc().Open(Data + "Haus.rcc");
        State.Pins().SetNotesPath(CompanionPaths(Data + "Haus.rcc").Notes);
        TOwnAccounts own{};
        own[0].OwnHolder.SetText(QStringLiteral("Erika Mustermann"));
        SaveOwnAccounts(State.Paths().OwnBankFile, own);
    }

    QTemporaryDir Root;
    QString Config = Root.path() + "/config/Zandivo/";
    QString Data = Root.path() + "/Dokumente/Zandivo/";
    QString Stick = Root.path() + "/stick";
    TAppState State;
};

TEST_F(MaintenanceTest, BackupWritesTheOpenFileFirstAndRestoreEndsTheProgram)
{
    // Stored backup settings let the dialog start with path Stick and name Zandivo, so OK can be
    // clicked at once.
    WriteBackupSettings(State.Paths().SettingsFile, {Stick, QStringLiteral("Zandivo"), QStringLiteral("[unbekannt]")});
    // This invoice and the pin exist only in memory when the backup command starts.
    State.Acc().AddInvoice(QStringLiteral("Miete"), QStringLiteral("Wohnung"));
    State.Pins().Add(QStringLiteral("1#10#10#Zählerstand ablesen"));
    {
        TScript script([](QDialog *dialog) { Click(dialog, "btnOK"); });
        const TMaintenanceOutcome outcome = RunBackup(State, nullptr);
        EXPECT_FALSE(outcome.EndProgram);
        // The command opened exactly one dialog, the one with the backup title.
        EXPECT_EQ(script.Answerer.Dialogs(), QStringList({QStringLiteral("Zandivo - Datensicherung")}));
    }
    // The backup holds what was only in memory when the command began.
    EXPECT_EQ(ReadAccFile(Stick + "/Zandivo/Haus.rcc")[0].AccName.Text(), QStringLiteral("Miete"));
    EXPECT_TRUE(QFileInfo::exists(Stick + "/Zandivo/Haus.rcp"));
    EXPECT_TRUE(QFileInfo::exists(Stick + "/Zandivo/Auto.rcc"));

    // Meanwhile the open file changes in memory and another file comes.
    State.Acc().AddInvoice(QStringLiteral("Strom"), QString());
    CreateAccFile(Data + "Garten.rcc");
    // Copies of the bank file and the settings, taken before the restore, for 584 and 585.
    const QByteArray ownAccounts = Bytes(State.Paths().OwnBankFile);
    const QByteArray settings = Bytes(State.Paths().SettingsFile);
    {
        TScript script([](QDialog *dialog) {
            dialog->findChild<TTesselTabsControl *>(QStringLiteral("VTabsBackup"))->SetTabIndex(1);
            Click(dialog, "btnOK");
        });
        const TMaintenanceOutcome outcome = RunBackup(State, nullptr);
        EXPECT_TRUE(outcome.EndProgram);
    }
    EXPECT_EQ(ListAccFiles(Data), QStringList({"Auto", "Haus"}));
    const TAccTable restored = ReadAccFile(Data + "Haus.rcc");
    EXPECT_EQ(restored[0].AccName.Text(), QStringLiteral("Miete"));
    // Row 1 is empty because the backup held only "Miete"; the in-memory "Strom" was not written
    // over the restored file.
    EXPECT_EQ(restored[1].AccName.Text(), QString());
    // Nothing in memory is left to be written over the restored files.
    EXPECT_FALSE(State.Acc().Modified());
    EXPECT_FALSE(State.Pins().PinsModified());
    EXPECT_EQ(Bytes(State.Paths().OwnBankFile), ownAccounts);
    EXPECT_EQ(Bytes(State.Paths().SettingsFile), settings);
}

TEST_F(MaintenanceTest, CancelledBackupDialogEndsNothing)
{
    TScript script([](QDialog *dialog) { Click(dialog, "btnCancel"); });
    EXPECT_FALSE(RunBackup(State, nullptr).EndProgram);
    // With the dialog cancelled, the settings file is never created.
    EXPECT_FALSE(QFileInfo::exists(State.Paths().SettingsFile));
}

TEST_F(MaintenanceTest, DefaultFolderChosenEndsTheProgramAndKeepsTheOtherFolder)
{
    ASSERT_TRUE(QDir().mkpath(Stick));
    // The state starts with false and Stick. Checking the default box then sets DataPathDefault
    // while DataPathOther keeps Stick.
    State.SetDataPaths(false, Stick);
    TScript script([](QDialog *dialog) {
        dialog->findChild<QCheckBox *>(QStringLiteral("CheckBox_Default"))->click();
        Click(dialog, "btnOK");
    });

    EXPECT_TRUE(RunDataPathDialog(State, nullptr).EndProgram);
    // A single Information message tells the user that the program will end.
    EXPECT_EQ(script.Answerer.Texts(),
              QStringList({QStringLiteral("Zur Übernahme des Datenverzeichnis wird das Programm beendet. "
                                          "Bitte starten Sie das Programm anschließend neu.")}));
    EXPECT_EQ(script.Answerer.Seen().constFirst().Title, QStringLiteral("Information"));
    EXPECT_TRUE(State.Settings().DataPathDefault);
    EXPECT_EQ(State.Settings().DataPathOther, Stick);

    // What the end steps write, the next start reads.
    WriteSettings(State.Paths().SettingsFile, State.Settings());
    const TSettings next = ReadSettings(State.Paths().SettingsFile, {});
    EXPECT_EQ(DataDirectoryFor(next.DataPathDefault, next.DataPathOther), DefaultDataDirectory());
    EXPECT_EQ(next.DataPathOther, Stick);
}

TEST_F(MaintenanceTest, CancelledDataPathDialogChangesNothing)
{
    // Checking the other folder and then cancelling must leave the settings as they were: default
    // on and no other folder.
    TScript script([](QDialog *dialog) {
        dialog->findChild<QCheckBox *>(QStringLiteral("CheckBox_Other"))->click();
        Click(dialog, "btnCancel");
    });
    EXPECT_FALSE(RunDataPathDialog(State, nullptr).EndProgram);
    EXPECT_TRUE(State.Settings().DataPathDefault);
    EXPECT_EQ(State.Settings().DataPathOther, QString());
}

} // namespace
