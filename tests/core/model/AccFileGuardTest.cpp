// An invoice file shared by two computers: the lock beside it while it is
// open, and the check before every save that nobody changed it meanwhile.
#include "core/model/AccFileModel.h"
#include "core/storage/AccFile.h"
#include "core/storage/AccFileLock.h"
#include "core/storage/AccFileStore.h"
#include "core/storage/Backup.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include "support/ForeignLock.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Clears the table first and then fills only the first row; its name is what the tests read back
// to tell whose save is on disk.
TAccTable TableNamed(const QString &name)
{
    TAccTable table;
    ClearAccTable(table);
    table[0].AccId.SetText(QStringLiteral("001"));
    table[0].AccName.SetText(name);
    return table;
}

QString NameIn(const QString &path)
{
    // Reads the file anew on each call, so it shows what is on disk, not what a model holds.
    return ReadAccFile(path)[0].AccName.Text();
}



class AccFileGuard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // Every test starts from a file whose first invoice is named "Start".
        WriteAccFile(Path, TableNamed(QStringLiteral("Start")));
    }

    QTemporaryDir Dir;
    QString Path = Dir.filePath(QStringLiteral("Haus.rcc"));
    // The lock is a hidden file beside the invoice file, named after it; fixing the name here lets
    // tests see when the lock creates and removes it.
    QString LockPath = Dir.filePath(QStringLiteral(".Haus.rcc.zandivo-lock"));
};

TEST_F(AccFileGuard, ASecondOpenerLearnsWhoHoldsTheFile)
{
    const QString here = QSysInfo::machineHostName();
    struct TCase
    {
        const char *Why;
        QString Host;
        qint64 Pid;
        TAccFileLock::TResult Result;
    };
    // A lock from another host is held whatever its process; on this host the parent process is
    // surely running, while an ended process makes the lock stale.
    const TCase cases[] = {
        {"another computer, whatever its process", QStringLiteral("anderer-pc"), EndedProcess(),
         TAccFileLock::TResult::HeldByOther},
        {"a running process here", here, qint64(::getppid()), TAccFileLock::TResult::HeldByOther},
        {"a process here that is gone", here, EndedProcess(), TAccFileLock::TResult::Stale},
    };
    for (const TCase &c : cases) {
        PutLock(LockPath, c.Host, c.Pid, QStringLiteral("erika"));
        TAccFileLock lock(Path);
        EXPECT_EQ(lock.TryLock(), c.Result) << c.Why;
        // Neither result acquires the lock, and Owner reports the lock file's contents either way.
        EXPECT_FALSE(lock.Held()) << c.Why;
        EXPECT_EQ(lock.Owner(), (TLockOwner{c.Host, c.Pid, QStringLiteral("erika")})) << c.Why;
    }
    // Going away without the lock leaves the other's lock in place.
    EXPECT_TRUE(QFile::exists(LockPath));
}

TEST_F(AccFileGuard, TheLockIsOursUntilReleasedAndSurvivesEverySweep)
{
    {
        TAccFileLock lock(Path);
        ASSERT_EQ(lock.TryLock(), TAccFileLock::TResult::Acquired);
        EXPECT_EQ(lock.LockFilePath(), LockPath);
        EXPECT_EQ(lock.Owner(), TAccFileLock::ThisProcess());

        TAccFileLock second(Path);
        // A second lock object in the same process on the same file also acquires it.
        EXPECT_EQ(second.TryLock(), TAccFileLock::TResult::Acquired) << "this process holds it already";

        // Reading, saving, listing and backing up leave the lock alone.
        ReadAccFile(Path);
        WriteAccFile(Path, TableNamed(QStringLiteral("neu")));
        EXPECT_EQ(ListAccFiles(Dir.path()), QStringList{QStringLiteral("Haus")});
        const QTemporaryDir stick;
        ASSERT_EQ(BackUpData(Dir.path(), stick.path()), TBackupStatus::Ok);
        // The backup holds only the invoice file; the hidden lock is not copied even though hidden
        // entries are listed.
        EXPECT_EQ(QDir(stick.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("Haus.rcc")});
        EXPECT_TRUE(QFile::exists(LockPath));
    }
    // Once both lock objects are gone, the lock file is removed.
    EXPECT_FALSE(QFile::exists(LockPath));
}

TEST_F(AccFileGuard, ATakenOverLockIsNotRemovedByItsFormerHolder)
{
    auto first = std::make_unique<TAccFileLock>(Path);
    ASSERT_EQ(first->TryLock(), TAccFileLock::TResult::Acquired);
    // The user elsewhere declared it stale and took it over.
    PutLock(LockPath, QStringLiteral("anderer-pc"), 4711, QStringLiteral("erika"));
    first.reset();
    EXPECT_TRUE(QFile::exists(LockPath));

    TAccFileLock mine(Path);
    ASSERT_EQ(mine.TryLock(), TAccFileLock::TResult::HeldByOther);
    // After taking over, another lock object in this process acquires it, so the lock file now
    // names this process.
    ASSERT_TRUE(mine.TakeOver());
    EXPECT_TRUE(mine.Held());
    TAccFileLock again(Path);
    EXPECT_EQ(again.TryLock(), TAccFileLock::TResult::Acquired);
}

// Another computer saves the file while it is open here: the next save
// here must not silently write over it.
TEST_F(AccFileGuard, ASaveOverAFileChangedMeanwhileIsAskedFirst)
{
    struct TCase
    {
        const char *Why;
        bool HasQuestion;
        bool Answer;
        bool Throws;
        const char *OnDisk;
        bool ModifiedAfter;
    };
    // Without a question Save throws and the other's save stays, with the edit still unsaved;
    // answering no keeps the other's save without throwing; answering yes writes ours and clears
    // the modified state.
    const TCase cases[] = {
        {"no one to ask: refused", false, false, true, "dort", true},
        {"the user keeps the other's file", true, false, false, "dort", true},
        {"the user overwrites it", true, true, false, "hier", false},
    };
    for (const TCase &c : cases) {
        // A fresh file and a fresh model per case, so no case sees another's save.
        WriteAccFile(Path, TableNamed(QStringLiteral("Start")));
        TAccFileModel model;
        model.Open(Path);
        int asked = 0;
        if (c.HasQuestion)
            model.SetOverwriteQuestion([&](const QString &path) {
                ++asked;
                EXPECT_EQ(path, Path);
                return c.Answer;
            });
        model.EditInvoice(0, QStringLiteral("hier"), QString());
        // Plays another computer saving after Open; ChangedOnDisk must notice it before any save.
        WriteAccFile(Path, TableNamed(QStringLiteral("dort")));
        EXPECT_TRUE(model.ChangedOnDisk()) << c.Why;

        bool threw = false;
        try {
            model.Save();
        } catch (const EInOutError &) {
            threw = true;
        }
        EXPECT_EQ(threw, c.Throws) << c.Why;
        // The question comes once per save, and only when one was set.
        EXPECT_EQ(asked, c.HasQuestion ? 1 : 0) << c.Why;
        EXPECT_EQ(NameIn(Path), QString::fromLatin1(c.OnDisk)) << c.Why;
        EXPECT_EQ(model.Modified(), c.ModifiedAfter) << c.Why;
    }
}

TEST_F(AccFileGuard, OwnSavesAndUnchangedContentAskNothing)
{
    TAccFileModel model;
    model.Open(Path);
    int asked = 0;
    model.SetOverwriteQuestion([&](const QString &) {
        ++asked;
        return false;
    });
    model.EditInvoice(0, QStringLiteral("eins"), QString());
    model.Save();
    model.EditInvoice(0, QStringLiteral("zwei"), QString());
    model.Save();
    // The same bytes written again by another program (a copy back from a
    // stick) change the time only.
    const QByteArray same = EncodeAccTable(model.Table());
    WriteFileAtomically(Path, same);
    EXPECT_FALSE(model.ChangedOnDisk());
    model.EditInvoice(0, QStringLiteral("drei"), QString());
    model.Save();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(NameIn(Path), QStringLiteral("drei"));

    // A file deleted meanwhile is a change as well.
    ASSERT_TRUE(QFile::remove(Path));
    EXPECT_TRUE(model.ChangedOnDisk());
}

TEST_F(AccFileGuard, AFileOpenedReadOnlyIsNeverWritten)
{
    TAccFileModel model;
    // No lock and read-only: Save must throw and leave the file as it was.
    model.Open(Path, nullptr, true);
    EXPECT_TRUE(model.ReadOnly());
    model.EditInvoice(0, QStringLiteral("hier"), QString());
    EXPECT_THROW(model.Save(), EInOutError);
    EXPECT_EQ(NameIn(Path), QStringLiteral("Start"));
    EXPECT_NO_THROW(model.SaveIfModified()) << "told once per change";
}

TEST_F(AccFileGuard, TheModelHoldsTheLockWhileTheFileIsOpen)
{
    const QString other = Dir.filePath(QStringLiteral("Auto.rcc"));
    WriteAccFile(other, TableNamed(QStringLiteral("Auto")));
    TAccFileModel model;
    auto lock = std::make_unique<TAccFileLock>(Path);
    ASSERT_EQ(lock->TryLock(), TAccFileLock::TResult::Acquired);
    // The model takes ownership of the lock for as long as this file stays open.
    model.Open(Path, std::move(lock), false);
    EXPECT_TRUE(QFile::exists(LockPath));

    // Opening the same file again keeps the lock.
    auto same = std::make_unique<TAccFileLock>(Path);
    ASSERT_EQ(same->TryLock(), TAccFileLock::TResult::Acquired);
    // Reopening the same file with a new lock object keeps the lock file in place.
    model.Open(Path, std::move(same), false);
    EXPECT_TRUE(QFile::exists(LockPath));

    auto next = std::make_unique<TAccFileLock>(other);
    ASSERT_EQ(next->TryLock(), TAccFileLock::TResult::Acquired);
    model.Open(other, std::move(next), false);
    // Opening another file releases the first lock, removing its file, and holds the new one.
    EXPECT_FALSE(QFile::exists(LockPath));
    EXPECT_TRUE(QFile::exists(Dir.filePath(QStringLiteral(".Auto.rcc.zandivo-lock"))));
}

} // namespace
