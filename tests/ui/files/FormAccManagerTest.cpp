/*
 * Tests the invoice-file manager dialog on a temporary data directory that holds small files
 * written by each test. The manager lists .rcc files by base name, creates, renames and deletes
 * them, and reports the chosen file on open. TScriptedNames replaces its name dialog: answers come
 * from Answers, a nullopt meaning a cancelled dialog, and each title and proposal is recorded in
 * Titles and Proposals. Renaming and deleting carry the .rcp and .rcd files along. They are
 * refused while a live process holds the dot-named lock file next to the invoice file, and a stale
 * lock is removed with the change. Message boxes are answered by TModalAnswerer, whose script
 * drives the confirmation chains.
 */
#include "core/storage/AccFileStore.h"
#include "ui/files/FormAccEdit.h"
#include "ui/files/FormAccManager.h"
#include "core/storage/AccFile.h"

#include "support/ModalAnswerer.h"
#include "support/QtPrinters.h"
#include "support/ScriptedNames.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>


namespace {

// The manager with the name dialog answered from a script.
using TScriptedManager = TScriptedNames<TFormAccManager>;

class AccManager : public ::testing::Test
{
protected:
    QTemporaryDir Dir;

    // The data directory with a trailing slash, so full paths are formed as Data() plus file name,
    // for example Data() + "Haus.rcc".
    QString Data() const { return Dir.path() + u'/'; }

    // Creates or overwrites a file in the data directory. Distinct contents let a test tell files
    // apart after a rename.
    void Touch(const QString &file, const QByteArray &content = "x")
    {
        QFile f(Dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // The input holds the data folder, the current invoice file (empty by default), a path that
    // does not exist, and a fixed date, so results do not depend on today's date.
    std::unique_ptr<TScriptedManager> Open(const QString &current = QString())
    {
        return std::make_unique<TScriptedManager>(
            TFormAccManager::TInput{Data(), current, QStringLiteral("/nirgends/VekRech.html"), QDate(2017, 5, 1)});
    }

    // Names and Selected read the list's visible texts, which are base names without .rcc.
    static QStringList Names(const TFormAccManager &m)
    {
        auto *list = m.findChild<QListWidget *>(QStringLiteral("AccFilesList"));
        QStringList names;
        for (int i = 0; i < list->count(); ++i)
            names << list->item(i)->text();
        return names;
    }

    static QString Selected(const TFormAccManager &m)
    {
        auto *list = m.findChild<QListWidget *>(QStringLiteral("AccFilesList"));
        const auto items = list->selectedItems();
        return items.isEmpty() ? QString() : items.first()->text();
    }

    // ASSERT inside a void helper ends only the helper, not the calling test.
    static void Click(TFormAccManager &m, const char *button)
    {
        auto *b = m.findChild<QPushButton *>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }

    static bool Enabled(TFormAccManager &m, const char *button)
    {
        return m.findChild<QPushButton *>(QString::fromLatin1(button))->isEnabled();
    }
};

// With no files, edit, delete and open are off. The name dialog for a new file gets an empty
// proposal. Creating a file selects it and enables open, and the chosen file is the data path plus
// the name plus .rcc.
TEST_F(AccManager, EmptyDirectoryDisablesTheSelectionButtons)
{
    auto manager = Open();
    EXPECT_TRUE(Names(*manager).isEmpty());
    EXPECT_FALSE(Enabled(*manager, "btnEdit"));
    EXPECT_FALSE(Enabled(*manager, "btnDelete"));
    EXPECT_FALSE(Enabled(*manager, "btnOpen"));

    manager->Answers = {QStringLiteral("Rechnungen 2017")};
    Click(*manager, "btnNew");
    EXPECT_EQ(manager->Titles, QStringList{QStringLiteral("Neue Rechnungsdatei...")});
    EXPECT_EQ(manager->Proposals, QStringList{QString()});
    EXPECT_TRUE(Enabled(*manager, "btnOpen"));
    Click(*manager, "btnOpen");
    EXPECT_EQ(manager->result(), QDialog::Accepted);
    EXPECT_EQ(manager->ChosenFile(), Data() + QStringLiteral("Rechnungen 2017.rcc"));
}

// Opening selects the first entry, B. The new file A is inserted in sorted order and becomes the
// selection. It gets the full AccFileSize with an unused first record, so it is a fresh invoice
// file, not an empty one.
TEST_F(AccManager, NewFileIsSortedInSelectedAndHoldsEmptyRecords)
{
    Touch("B.rcc");
    Touch("C.rcc");
    auto manager = Open();
    EXPECT_EQ(Selected(*manager), QStringLiteral("B"));
    manager->Answers = {QStringLiteral("A")};
    Click(*manager, "btnNew");
    EXPECT_EQ(Names(*manager), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(Selected(*manager), QStringLiteral("A"));
    EXPECT_EQ(QFile(Dir.filePath(QStringLiteral("A.rcc"))).size(), AccFileSize);
    EXPECT_FALSE(ReadAccFile(Dir.filePath(QStringLiteral("A.rcc")))[0].IsUsed());
}

// The existing file is written in lower case, so the duplicate check ignores case. Names that
// would leave the folder get their own message, and nothing is created outside the directory.
TEST_F(AccManager, NamesThatExistOrLeaveTheFolderAreRefused)
{
    Touch("rechnungen 2018.rcc");
    auto manager = Open();
    struct Case
    {
        const char *Name;
        const char *MessageStart;
    };
    const Case cases[] = {
        {"Rechnungen 2018", "Die Rechnungsdatei \"Rechnungen 2018\" existiert bereits! Benutzen Sie bitte einen anderen Namen."},
        {"../draußen", "Der Name \"../draußen\" kann nicht verwendet werden!"},
        {"..", "Der Name \"..\" kann nicht verwendet werden!"},
    };
    for (const Case &c : cases) {
        TModalAnswerer answerer;
        manager->Answers = {QString::fromUtf8(c.Name)};
        Click(*manager, "btnNew");
        ASSERT_EQ(answerer.Seen().size(), 1) << c.Name;
        EXPECT_TRUE(answerer.Seen()[0].Text.startsWith(QString::fromUtf8(c.MessageStart))) << answerer.Seen()[0].Text.toStdString();
        EXPECT_EQ(answerer.Seen()[0].Title, QStringLiteral("Fehlermeldung"));
    }
    EXPECT_EQ(Names(*manager), QStringList{QStringLiteral("rechnungen 2018")});
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("rechnungen 2018.rcc")});
    EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("../draußen.rcc"))));

    // Cancel or blanks: nothing, no message.
    TModalAnswerer quiet;
    // nullopt acts as a cancelled name dialog, and a name of blanks only is dropped the same way;
    // neither shows a message.
    manager->Answers = {std::nullopt, QStringLiteral("   ")};
    Click(*manager, "btnNew");
    Click(*manager, "btnNew");
    EXPECT_TRUE(quiet.Seen().isEmpty());
    EXPECT_EQ(Names(*manager).size(), 1);
}

// The sorted list is Auto, Haus, so row 1 is Haus. Renaming proposes the old name, moves all three
// files, and updates AccFileName because Haus was the current file.
TEST_F(AccManager, RenameTakesTheCompanionsAndFollowsTheCurrentFile)
{
    Touch("Haus.rcc", "rcc");
    Touch("Haus.rcp", "rcp");
    Touch("Haus.rcd", "rcd");
    Touch("Auto.rcc");
    const QString current = Data() + QStringLiteral("Haus.rcc");
    auto manager = Open(current);
    auto *list = manager->findChild<QListWidget *>(QStringLiteral("AccFilesList"));
    list->setCurrentRow(1);
    ASSERT_EQ(Selected(*manager), QStringLiteral("Haus"));

    manager->Answers = {QStringLiteral("Wohnung")};
    Click(*manager, "btnEdit");
    EXPECT_EQ(manager->Titles.last(), QStringLiteral("Rechnungsdatei umbenennen..."));
    EXPECT_EQ(manager->Proposals.last(), QStringLiteral("Haus"));
    // The entry keeps its place; the list is not sorted again.
    EXPECT_EQ(Names(*manager), (QStringList{"Auto", "Wohnung"}));
    EXPECT_EQ(manager->AccFileName(), Data() + QStringLiteral("Wohnung.rcc"));
    for (const char *f : {"Wohnung.rcc", "Wohnung.rcp", "Wohnung.rcd"})
        EXPECT_TRUE(QFile::exists(Dir.filePath(QString::fromLatin1(f)))) << f;
    for (const char *f : {"Haus.rcc", "Haus.rcp", "Haus.rcd"})
        EXPECT_FALSE(QFile::exists(Dir.filePath(QString::fromLatin1(f)))) << f;

    // Its own name in other case counts as taken.
    TModalAnswerer answerer;
    manager->Answers = {QStringLiteral("WOHNUNG")};
    Click(*manager, "btnEdit");
    ASSERT_EQ(answerer.Seen().size(), 1);
    EXPECT_TRUE(answerer.Seen()[0].Text.contains(QStringLiteral("existiert bereits")));
}

// Garten.rcc appears after the list was built, so the check against the list lets the name
// through. The rename must then fail on the file itself, leave Garten's content as it was, and
// keep Haus selected.
TEST_F(AccManager, RenameOntoAFileTheListDoesNotShowFails)
{
    Touch("Haus.rcc", "haus");
    auto manager = Open();
    ASSERT_EQ(Selected(*manager), QStringLiteral("Haus"));
    // A file that appeared after the list was made.
    Touch("Garten.rcc", "garten");
    TModalAnswerer answerer;
    manager->Answers = {QStringLiteral("Garten")};
    Click(*manager, "btnEdit");
    EXPECT_EQ(answerer.Texts(), QStringList{QStringLiteral("Die Rechnungsdatei konnte nicht geändert werden!")});
    QFile garten(Dir.filePath(QStringLiteral("Garten.rcc")));
    ASSERT_TRUE(garten.open(QIODevice::ReadOnly));
    EXPECT_EQ(garten.readAll(), QByteArray("garten"));
    EXPECT_EQ(Selected(*manager), QStringLiteral("Haus"));
}

// Deletion needs Yes to two questions in a row. With noAt 1 the first answer is No; with noAt 2
// the second is. Either way the file stays.
TEST_F(AccManager, DeleteAsksTwiceAndRemovesAllThree)
{
    Touch("Haus.rcc");
    Touch("Haus.rcp");
    Touch("Haus.rcd");
    auto manager = Open();

    // The first No, then the second No, keep the file.
    for (int noAt : {1, 2}) {
        int asked = 0;
        TModalAnswerer answerer([&](const TSeenMessage &) {
            return ++asked == noAt ? QMessageBox::No : QMessageBox::Yes;
        });
        Click(*manager, "btnDelete");
        EXPECT_EQ(answerer.Seen().size(), noAt);
        EXPECT_TRUE(QFile::exists(Dir.filePath(QStringLiteral("Haus.rcc"))));
    }

    // With both answers Yes, all three files and the list entry go.
    TModalAnswerer answerer([](const TSeenMessage &) { return QMessageBox::Yes; });
    Click(*manager, "btnDelete");
    ASSERT_EQ(answerer.Seen().size(), 2);
    EXPECT_EQ(answerer.Seen()[0].Text,
              QStringLiteral("Soll die folgende Rechnungsdatei entfernt werden?\n\n\"Haus\"\n\n"
                             "Alle zu dieser Rechnung gehörenden Notizen und Dokumente werden ebenfalls gelöscht."));
    EXPECT_EQ(answerer.Seen()[1].Text, QStringLiteral("Sind Sie sicher, dass die Rechnungsdatei gelöscht werden soll?"));
    EXPECT_EQ(answerer.Seen()[1].Title, QStringLiteral("Bestätigung"));
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(Names(*manager).isEmpty());
}

TEST_F(AccManager, AFileOpenElsewhereIsNeitherRenamedNorDeleted)
{
    const QString host = QSysInfo::machineHostName();
    // A process of this computer that is gone.
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    struct TCase
    {
        const char *Why;
        QString Host;
        qint64 Pid;
        bool Refused;
    };
    const TCase cases[] = {
        {"another computer has it open", QStringLiteral("anderer-pc"), 4711, true},
        {"another program here has it open", host, ::getppid(), true},
        {"the program that had it open is gone", host, ended, false},
    };
    const QString lockPath = Dir.filePath(QStringLiteral(".Haus.rcc.zandivo-lock"));
    // Each case runs for both rename and delete, with a fresh file and lock each time.
    for (const TCase &c : cases) {
        for (const char *button : {"btnEdit", "btnDelete"}) {
            Touch("Haus.rcc", "haus");
            // The lock file is key=value text giving host, pid and user.
            Touch(".Haus.rcc.zandivo-lock", QStringLiteral("host=%1\npid=%2\nuser=erika\n").arg(c.Host).arg(c.Pid).toUtf8());
            auto manager = Open();
            ASSERT_EQ(Selected(*manager), QStringLiteral("Haus"));
            manager->Answers = {QStringLiteral("Wohnung")};
            TModalAnswerer answerer([](const TSeenMessage &) { return QMessageBox::Yes; });
            Click(*manager, button);

            const bool renaming = QByteArray(button) == "btnEdit";
            if (c.Refused) {
                ASSERT_EQ(answerer.Seen().size(), 1) << c.Why << ' ' << button;
                EXPECT_EQ(answerer.Seen()[0].Title, QStringLiteral("Fehlermeldung"));
                EXPECT_EQ(answerer.Seen()[0].Text,
                          QStringLiteral("Die Rechnungsdatei \"Haus\" ist in einem anderen Programm geöffnet:\n\n"
                                         "Benutzer: erika\nComputer: %1\nProzess: %2\n\n"
                                         "Sie kann erst %3 werden, wenn sie dort geschlossen wurde.")
                              .arg(c.Host)
                              .arg(c.Pid)
                              .arg(renaming ? QStringLiteral("umbenannt") : QStringLiteral("gelöscht")));
                // The lock is checked before the name dialog, so a refused rename never asks for a
                // name.
                EXPECT_TRUE(manager->Titles.isEmpty()) << "no name is asked for in vain";
                EXPECT_EQ(Names(*manager), QStringList{QStringLiteral("Haus")});
                EXPECT_TRUE(QFile::exists(Dir.filePath(QStringLiteral("Haus.rcc")))) << c.Why << ' ' << button;
                EXPECT_TRUE(QFile::exists(lockPath)) << "the other's lock stays";
            } else {
                // A stale lock lets the change go ahead. Rename asks nothing, delete asks its two
                // confirmations, and the lock file goes with the change.
                EXPECT_EQ(answerer.Seen().size(), renaming ? 0 : 2) << c.Why << ' ' << button;
                EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("Haus.rcc")))) << c.Why << ' ' << button;
                EXPECT_EQ(QFile::exists(Dir.filePath(QStringLiteral("Wohnung.rcc"))), renaming);
                EXPECT_FALSE(QFile::exists(lockPath)) << "the stale lock goes with the change";
            }
            // Cleanup, so the next pass starts with just Haus.rcc and its new lock.
            QFile::remove(Dir.filePath(QStringLiteral("Wohnung.rcc")));
            QFile::remove(lockPath);
        }
    }
}

// After one rename and one delete, the directory, hidden files included, holds only the renamed
// file, so no lock taken during either change is left behind.
TEST_F(AccManager, ChangesLeaveNoLockBehind)
{
    Touch("Haus.rcc");
    Touch("Auto.rcc");
    auto manager = Open();
    manager->Answers = {QStringLiteral("Wohnung")};
    Click(*manager, "btnEdit");   // Auto becomes Wohnung
    manager->findChild<QListWidget *>(QStringLiteral("AccFilesList"))->setCurrentRow(1);
    ASSERT_EQ(Selected(*manager), QStringLiteral("Haus"));
    TModalAnswerer answerer([](const TSeenMessage &) { return QMessageBox::Yes; });
    Click(*manager, "btnDelete");   // Haus goes
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Wohnung.rcc")});
}

TEST_F(AccManager, TheCurrentFileCannotBeDeleted)
{
    Touch("Haus.rcc");
    // The current file is given as HAUS.rcc, so matching it against Haus.rcc ignores case.
    // Deletion is refused with an information message before any confirmation.
    auto manager = Open(Data() + QStringLiteral("HAUS.rcc"));
    TModalAnswerer answerer;
    Click(*manager, "btnDelete");
    EXPECT_EQ(answerer.Texts(), QStringList{QStringLiteral("Die aktuelle Rechnungsdatei kann nicht entfernt werden!")});
    EXPECT_EQ(answerer.Seen()[0].Title, QStringLiteral("Information"));
    EXPECT_TRUE(QFile::exists(Dir.filePath(QStringLiteral("Haus.rcc"))));
}

// Cancel rejects with no chosen file. Return in the focused list accepts and chooses the selected
// file.
TEST_F(AccManager, CancelAndKeysLeaveOrOpen)
{
    Touch("Haus.rcc");
    {
        auto manager = Open();
        Click(*manager, "btnCancel");
        EXPECT_EQ(manager->result(), QDialog::Rejected);
        EXPECT_TRUE(manager->ChosenFile().isEmpty());
    }
    {
        auto manager = Open();
        manager->show();
        auto *list = manager->findChild<QListWidget *>(QStringLiteral("AccFilesList"));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(manager->result(), QDialog::Accepted);
        EXPECT_EQ(manager->ChosenFile(), Data() + QStringLiteral("Haus.rcc"));
    }
}

// The combo offers this year and next year, derived from the given date, and starts with the name
// passed in. OK is enabled only for non-empty text, and Name returns the text as typed,
// surrounding blanks included.
TEST(AccEdit, ProposesThisAndNextYearAndNeedsAName)
{
    TFormAccEdit dialog(QString(), QStringLiteral("Alt"), QDate(2017, 5, 1), QString());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rechnungsdatei"));
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("ComboAccName"));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Alt"));
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Rechnungen 2017"));
    EXPECT_EQ(combo->itemText(1), QStringLiteral("Rechnungen 2018"));

    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("btnOK"));
    combo->setEditText(QString());
    EXPECT_FALSE(ok->isEnabled());
    combo->setEditText(QStringLiteral("  Neu  "));
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Name(), QStringLiteral("  Neu  "));
}

} // namespace
