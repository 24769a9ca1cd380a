// The backup dialog on temporary folders: its settings, both operations,
// their messages and the pointer while they run.
#include "core/model/Settings.h"
#include "core/system/Clock.h"
#include "ui/controls/TesselTabsControl.h"
#include "ui/files/FormBackup.h"

#include "support/FileContent.h"
#include "support/ModalAnswerer.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>

namespace {

// The folder browser answered from a script; what each call offered is kept.
class TScriptedBackup : public TFormBackup
{
public:
    using TFormBackup::TFormBackup;

    // Queued browser answers, taken from the front, one per ChooseFolder call.
    std::deque<QString> Folders;
    // Records the offerNewFolder flag of each call in order, including calls that find the queue
    // empty.
    QList<bool> OfferedNewFolder;

    // Replaces the dialog's folder browser. An empty queue returns an empty string, which the
    // dialog handles like a cancelled browser, as FirstUseWaitsForAFolder shows by keeping the old
    // path.
    QString ChooseFolder(const QString &, bool offerNewFolder) override
    {
        OfferedNewFolder << offerNewFolder;
        if (Folders.empty())
            return {};
        const QString folder = Folders.front();
        Folders.pop_front();
        return folder;
    }
};

// Only plain and hidden files are listed, not folders. The names are sorted so that comparisons do
// not depend on directory order.
QStringList Files(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

// Answers questions with Ja and keeps whether the busy pointer showed
// while each message was up.
struct TAnswers
{
    // Holds one entry per message in the order seen: true if an override cursor, the busy pointer,
    // was set while that message was up.
    QList<bool> BusyDuringMessage;
    // Before answering, the handler records the cursor state. It answers Yes when "&Ja" is offered
    // and NoButton otherwise.
    TModalAnswerer Answerer{[this](const TSeenMessage &m) {
        BusyDuringMessage << (QApplication::overrideCursor() != nullptr);
        return m.Buttons.contains(QStringLiteral("&Ja")) ? QMessageBox::Yes : QMessageBox::NoButton;
    }};
};

// The list of possible causes that the tests expect after a blank line in the message for a folder
// that could not be made.
const QString Causes = QStringLiteral("\n\nMögliche Ursachen:\n- Kein Datenträger vorhanden\n"
                                      "- Datenträger ist schreibgeschützt\n- Es fehlen die nötigen Zugriffsrechte");

class FormBackupTest : public ::testing::Test
{
protected:
    // Creates the data and stick folders and Haus's three files (invoices, notes, documents). The
    // clock is pinned so that the stored time of the last backup can be predicted.
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(Data));
        ASSERT_TRUE(QDir().mkpath(Stick));
        Put(Data + "Haus.rcc", "haus");
        Put(Data + "Haus.rcp", "notizen");
        Put(Data + "Haus.rcd", "dokumente");
        Clock.Pin(QDateTime(QDate(2026, 12, 11), QTime(9, 41)));
    }

    // Ini exists only when a test writes it, so without that the dialog opens with no stored
    // backup settings.
    std::unique_ptr<TScriptedBackup> Open()
    {
        auto dialog = std::make_unique<TScriptedBackup>(
            TFormBackup::TInput{Data, Ini, Root.path() + "/nirgends/VekRech.html", Snapshots}, Clock);
        dialog->show();
        return dialog;
    }

    // EXPECT_NE is used rather than ASSERT_NE because gtest's ASSERT macros can only be used in
    // functions that return void. A missing child is still reported together with its name.
    template <typename T>
    static T *Child(const QWidget &dialog, const char *name)
    {
        T *child = dialog.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    static QString Text(const QWidget &dialog, const char *edit) { return Child<QLineEdit>(dialog, edit)->text(); }
    static bool OkEnabled(const QWidget &dialog) { return Child<QPushButton>(dialog, "btnOK")->isEnabled(); }
    static void ShowTab(const QWidget &dialog, int index)
    {
        Child<TTesselTabsControl>(dialog, "VTabsBackup")->SetTabIndex(index);
    }

    QTemporaryDir Root;
    QString Data = Root.path() + "/Dokumente/Zandivo/";
    QString Stick = Root.path() + "/stick";
    QString Ini = Root.path() + "/VekRech.ini";
    QString Snapshots = Root.path() + "/Sicherungen/";
    TClock Clock;
};

// Without an ini, the backup path and restore path are empty, the name defaults to "Zandivo", the
// last backup is unknown, and OK is disabled on both tabs.
TEST_F(FormBackupTest, FirstUseWaitsForAFolder)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Zandivo - Datensicherung"));
    EXPECT_EQ(Text(*dialog, "EditBackupPath"), QString());
    EXPECT_EQ(Text(*dialog, "EditBackupName"), QStringLiteral("Zandivo"));
    EXPECT_EQ(Child<QLabel>(*dialog, "LabelLastBackup")->text(), QStringLiteral("Letzte Datensicherung: [unbekannt]"));
    EXPECT_EQ(Text(*dialog, "EditRestorePath"), QString());
    EXPECT_FALSE(OkEnabled(*dialog));
    ShowTab(*dialog, 1);
    EXPECT_FALSE(OkEnabled(*dialog));

    // The restore browser may not make folders, the backup one may.
    dialog->Folders = {Stick};
    Child<QPushButton>(*dialog, "btnChangeRestorePath")->click();
    EXPECT_EQ(Text(*dialog, "EditRestorePath"), Stick);
    // Once a restore path is set, OK is enabled on the restore tab, while the backup tab (302)
    // still lacks a backup path.
    EXPECT_TRUE(OkEnabled(*dialog));
    ShowTab(*dialog, 0);
    EXPECT_FALSE(OkEnabled(*dialog));
    dialog->Folders = {Stick};
    Child<QPushButton>(*dialog, "btnChangeBackupPath")->click();
    EXPECT_EQ(Text(*dialog, "EditBackupPath"), Stick);
    EXPECT_EQ(Child<QLineEdit>(*dialog, "EditBackupPath")->toolTip(), Stick);
    EXPECT_TRUE(OkEnabled(*dialog));
    // The restore button's browser was called first with false, then the backup button's with
    // true.
    EXPECT_EQ(dialog->OfferedNewFolder, QList<bool>({false, true}));

    // A cancelled browser keeps the path; a blank name holds OK back.
    Child<QPushButton>(*dialog, "btnChangeBackupPath")->click();
    EXPECT_EQ(Text(*dialog, "EditBackupPath"), Stick);
    // A name made only of spaces is enough to disable OK.
    Child<QLineEdit>(*dialog, "EditBackupName")->setText(QStringLiteral("  "));
    EXPECT_FALSE(OkEnabled(*dialog));
}

TEST_F(FormBackupTest, ConfirmedBackupCopiesKeepsTheSettingsAndIsOfferedForRestore)
{
    // The ini already holds other sections, to prove that the backup keeps them unchanged at the
    // start of the file.
    Put(Ini, "[WINDOW]\nLeft=33\n[LAND]\nRegion=9\n");
    {
        TAnswers answers;
        auto dialog = Open();
        dialog->Folders = {Stick};
        Child<QPushButton>(*dialog, "btnChangeBackupPath")->click();
        Child<QPushButton>(*dialog, "btnOK")->click();

        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_FALSE(dialog->Restored());
        EXPECT_EQ(answers.Answerer.Texts(),
                  QStringList({QStringLiteral("Soll die Datensicherung jetzt durchgeführt werden?"),
                               QStringLiteral("Die Datensicherung wurde erfolgreich abgeschlossen.")}));
        // Both messages appeared with the normal pointer, and 333 shows that no override cursor is
        // left behind.
        EXPECT_EQ(answers.BusyDuringMessage, QList<bool>({false, false}));
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    // The copy goes into the chosen path plus the name, with all three of Haus's files.
    EXPECT_EQ(Files(Stick + "/Zandivo"), QStringList({"Haus.rcc", "Haus.rcd", "Haus.rcp"}));
    const TBackupSettings stored = ReadBackupSettings(Ini);
    EXPECT_EQ(stored.Path, Stick);
    EXPECT_EQ(stored.Name, QStringLiteral("Zandivo"));
    // The stored time of the last backup is the pinned clock as day.month.year hours:minutes
    // followed by "Uhr".
    EXPECT_EQ(stored.Last, QStringLiteral("11.12.2026 09:41 Uhr"));
    // The earlier sections stay byte for byte at the start, so the backup settings come after
    // them.
    EXPECT_TRUE(Bytes(Ini).startsWith("[WINDOW]\nLeft=33\n[LAND]\nRegion=9\n")) << Bytes(Ini).toStdString();

    // A second dialog reads the stored settings back. Its restore path is the backup path plus the
    // name.
    auto again = Open();
    EXPECT_EQ(Text(*again, "EditBackupPath"), Stick);
    EXPECT_EQ(Text(*again, "EditRestorePath"), Stick + "/Zandivo");
    EXPECT_EQ(Child<QLabel>(*again, "LabelLastBackup")->text(),
              QStringLiteral("Letzte Datensicherung: 11.12.2026 09:41 Uhr"));
}

TEST_F(FormBackupTest, NoToTheQuestionDoesNothing)
{
    TModalAnswerer answerer;   // answers the question with Nein
    auto dialog = Open();
    dialog->Folders = {Stick};
    Child<QPushButton>(*dialog, "btnChangeBackupPath")->click();
    Child<QPushButton>(*dialog, "btnOK")->click();

    EXPECT_TRUE(dialog->isVisible());
    // Only the question was shown. No ini and no backup folder exist afterwards, so nothing is
    // written before a Yes.
    EXPECT_EQ(answerer.Texts().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(Ini));
    EXPECT_FALSE(QFileInfo::exists(Stick + "/Zandivo"));
}

// Each failure keeps the dialog open and shows its message with the normal pointer.
TEST_F(FormBackupTest, FailuresAreToldAndKeepTheDialogOpen)
{
    // A plain file named "datei", so that making a folder at that path must fail.
    Put(Root.path() + "/datei", "x");
    // LastWritten is whether the ini exists after the failure. Why labels each case in the failure
    // output.
    struct TCase
    {
        QString Path;
        QString Name;
        QString Message;
        bool LastWritten;
        const char *Why;
    };
    // The first case expects the data folder to be recognised even though "ZANDIVO" differs in
    // letter case. The first two cases write the ini before failing, while the bad name in the
    // third is refused before anything is written.
    const TCase cases[] = {
        {Root.path() + "/Dokumente", "ZANDIVO", "Backup- und Datenverzeichnis dürfen nicht identisch sein!", true,
         "the data directory's parent with its own name"},
        {Root.path() + "/datei", "Zandivo",
         "Verzeichnis für die Datensicherung konnte nicht angelegt werden!" + Causes, true,
         "a file where the folder should be made"},
        {Stick, "../Dokumente", "Der Name \"../Dokumente\" kann nicht verwendet werden!\nEin Name darf keinen "
                                "Schrägstrich (/) enthalten und nicht \".\" oder \"..\" lauten.",
         false, "a name that leaves the chosen folder"},
    };
    for (const TCase &c : cases) {
        // The ini is removed each round, so LastWritten reflects only the current case.
        QFile::remove(Ini);
        TAnswers answers;
        auto dialog = Open();
        dialog->Folders = {c.Path};
        Child<QPushButton>(*dialog, "btnChangeBackupPath")->click();
        Child<QLineEdit>(*dialog, "EditBackupName")->setText(c.Name);
        Child<QPushButton>(*dialog, "btnOK")->click();

        EXPECT_TRUE(dialog->isVisible()) << c.Why;
        // ASSERT stops the case before constLast() could be called on an empty list.
        ASSERT_FALSE(answers.Answerer.Seen().isEmpty()) << c.Why;
        const TSeenMessage &last = answers.Answerer.Seen().constLast();
        EXPECT_EQ(last.Text, c.Message) << c.Why;
        EXPECT_EQ(last.Title, QStringLiteral("Fehlermeldung")) << c.Why;
        EXPECT_EQ(answers.BusyDuringMessage.constLast(), false) << c.Why;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.Why;
        EXPECT_EQ(QFileInfo::exists(Ini), c.LastWritten) << c.Why;
        // The rejected name stays in the edit, so the user can correct it.
        EXPECT_EQ(Text(*dialog, "EditBackupName"), c.Name) << c.Why;
    }
    // None of the three failures touched the data folder.
    EXPECT_EQ(Files(Data), QStringList({"Haus.rcc", "Haus.rcd", "Haus.rcp"}));
}

TEST_F(FormBackupTest, RestoreReplacesTheDataAndAsksToRestart)
{
    const QString source = Stick + "/Zandivo";
    ASSERT_TRUE(QDir().mkpath(source));
    Put(source + "/Garten.rcc", "garten");
    // The stored BACKUP section presets the restore path to the path plus the name, which 418
    // checks.
    Put(Ini, "[BACKUP]\nPath=" + Stick.toUtf8() + "\nName=Zandivo\nLast=01.12.2026 08:00 Uhr\n");
    // The ini is kept byte for byte, to show in 431 that a restore does not rewrite the settings,
    // including the time of the last backup.
    const QByteArray settings = Bytes(Ini);

    TAnswers answers;
    auto dialog = Open();
    ShowTab(*dialog, 1);
    EXPECT_EQ(Text(*dialog, "EditRestorePath"), source);
    Child<QPushButton>(*dialog, "btnOK")->click();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->Restored());
    EXPECT_EQ(answers.Answerer.Texts(),
              QStringList({QStringLiteral("Sollen die gesicherten Daten wieder hergestellt werden?\nBeim "
                                          "Wiederherstellen werden alle vorhandenen Daten durch die gesicherten "
                                          "Daten ersetzt!"),
                           QStringLiteral("Das Wiederherstellen der Daten ist abgeschlossen.\nZur Datenübernahme "
                                          "muss das Programm neu gestartet werden!")}));
    EXPECT_EQ(answers.BusyDuringMessage, QList<bool>({false, false}));
    // The data folder now holds only Garten.rcc. Haus's three files were replaced, not merged with
    // the restored ones.
    EXPECT_EQ(Files(Data), QStringList({"Garten.rcc"}));
    EXPECT_EQ(Bytes(Ini), settings);
}

TEST_F(FormBackupTest, RestoreFromAVanishedFolderIsToldAndChangesNothing)
{
    const QString source = Stick + "/Zandivo";
    ASSERT_TRUE(QDir().mkpath(source));
    Put(Ini, "[BACKUP]\nPath=" + Stick.toUtf8() + "\nName=Zandivo\n");
    TAnswers answers;
    auto dialog = Open();
    ShowTab(*dialog, 1);
    // The folder disappears after the dialog has filled in the path, so the dialog can only find
    // out when OK is pressed.
    ASSERT_TRUE(QDir(source).removeRecursively());
    Child<QPushButton>(*dialog, "btnOK")->click();

    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->Restored());
    EXPECT_EQ(answers.Answerer.Texts().constLast(), QStringLiteral("Backupverzeichnis wurde nicht gefunden!"));
    EXPECT_EQ(Files(Data), QStringList({"Haus.rcc", "Haus.rcd", "Haus.rcp"}));
}

} // namespace
