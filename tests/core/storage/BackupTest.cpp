// Backing the data directory up and restoring it, on temporary folders.
#include "core/storage/Backup.h"

#include "core/storage/FolderRelation.h"
#include "core/storage/StagedReplace.h"

#include "support/FileContent.h"
#include "support/ChildProcess.h"
#include "support/RenameKiller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/QtPrinters.h"
#include "support/RootRights.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// In a forked child only: the rest of the body runs without root's right
// to read and write everything.
// The status the step returns in a forked child that gave up root rights;
// nothing where the rights cannot be given up.
std::optional<int> StatusAsNobody(const std::function<int()> &step)
{
    // The step's int travels back from the child as decimal text, and toInt turns it into a number
    // again in the parent.
    const QString result = RunInChild([&] { return DropRootRights() ? QString::number(step()) : ChildSkipped; });
    if (result == ChildSkipped)
        return std::nullopt;
    return result.toInt();
}

// Every entry of the folder, hidden ones and folders included.
QStringList Entries(const QString &folder)
{
    // Dot entries are left out, but hidden and system entries are kept, so staging and restore
    // folders show up; the sort makes the comparisons independent of the directory's order.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// A data directory with two invoice files, their notes and documents, and
// things that are not the program's data.
class BackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Root.isValid());
        ASSERT_TRUE(QDir().mkpath(Data));
        Put(Data + "Haus.rcc", "haus-rechnungen");
        Put(Data + "Haus.rcp", "haus-notizen");
        // Later tests compare against this content, 700 KiB of the letter d, to tell the old
        // documents from new ones.
        Put(Data + "Haus.rcd", QByteArray(700 * 1024, 'd'));   // more than one buffer
        Put(Data + "Auto.rcc", "auto-rechnungen");
        Put(Data + "liesmich.txt", "fremd");
        // A leftover with a random suffix and a folder ending in .rcc are not data files: backups
        // must skip both, and restores must leave both in place.
        Put(Data + "Haus.rcc.kTzWqa", "abgebrochene Speicherung");
        ASSERT_TRUE(QDir().mkpath(Data + "Ordner.rcc"));
    }

    // Lets a child without root rights in: folders open to everyone.
    void OpenUp(const QStringList &folders)
    {
        // Mode 0777 lets the child in StatusAsNobody list, create and remove entries in every
        // folder passed in.
        for (const QString &folder : folders)
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0) << folder.toStdString();
    }

    QTemporaryDir Root;
    // Data ends with a slash so file names can be appended directly; Stick is the backup side,
    // outside the data directory.
    QString Data = Root.path() + "/Dokumente/Zandivo/";
    QString Stick = Root.path() + "/stick/";
};

TEST_F(BackupTest, BackupCopiesExactlyTheDataFilesIntoPathSlashName)
{
    // BackupDirectory appends the name to the given folder and ends the path with a slash.
    const QString target = BackupDirectory(Stick + "Sicherung", "Zandivo");
    EXPECT_EQ(target, Stick + "Sicherung/Zandivo/");
    // The invoice file's time is set an hour back, so the check below shows that the copy keeps
    // the source's modification time rather than the time of copying.
    const QDateTime stamp = QFileInfo(Data + "Haus.rcc").lastModified().addSecs(-3600);
    {
        QFile f(Data + "Haus.rcc");
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }

    ASSERT_EQ(BackUpData(Data, target), TBackupStatus::Ok);

    // Only the four data files are copied; the leftover, the text file and the .rcc folder stay
    // behind.
    EXPECT_EQ(Entries(target), QStringList({"Auto.rcc", "Haus.rcc", "Haus.rcd", "Haus.rcp"}));
    for (const QString &name : Entries(target))
        EXPECT_EQ(Bytes(target + name), Bytes(Data + name)) << name.toStdString();
    EXPECT_EQ(QFileInfo(target + "Haus.rcc").lastModified(), stamp);
    // The data directory itself is left as it was.
    EXPECT_EQ(Entries(Data), QStringList({"Auto.rcc", "Haus.rcc", "Haus.rcc.kTzWqa", "Haus.rcd", "Haus.rcp",
                                          "Ordner.rcc", "liesmich.txt"}));
}

TEST_F(BackupTest, SecondBackupDropsWhatWasDeletedAndReplacesWhatChanged)
{
    const QString target = BackupDirectory(Stick, "Zandivo");
    ASSERT_EQ(BackUpData(Data, target), TBackupStatus::Ok);
    // A foreign file placed in the backup folder must survive the next backup, while Auto.rcc,
    // deleted from the data directory, must disappear from the backup.
    Put(target + "Notiz an mich.txt", "bleibt");
    ASSERT_TRUE(QFile::remove(Data + "Auto.rcc"));
    Put(Data + "Haus.rcc", "neu");

    ASSERT_EQ(BackUpData(Data, target), TBackupStatus::Ok);

    EXPECT_EQ(Entries(target), QStringList({"Haus.rcc", "Haus.rcd", "Haus.rcp", "Notiz an mich.txt"}));
    EXPECT_EQ(Bytes(target + "Haus.rcc"), "neu");
}

TEST_F(BackupTest, DataDirectoryWithoutDocumentsBacksUp)
{
    ASSERT_TRUE(QFile::remove(Data + "Haus.rcd"));
    const QString target = BackupDirectory(Stick, "Zandivo");
    ASSERT_EQ(BackUpData(Data, target), TBackupStatus::Ok);
    // A second run over an existing backup, with no .rcd file anywhere, must succeed as well.
    ASSERT_EQ(BackUpData(Data, target), TBackupStatus::Ok);
    EXPECT_EQ(Entries(target), QStringList({"Auto.rcc", "Haus.rcc", "Haus.rcp"}));
}

TEST_F(BackupTest, SpecialFilesAreNeitherOpenedNorCopied)
{
    // Opening a FIFO for reading would wait for a writer that never comes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Data + "Rohr.rcc").constData(), 0600), 0);
    // One link points nowhere and one points to Haus.rcc. The dangling link and the FIFO must be
    // skipped, while the live link is copied.
    ASSERT_TRUE(QFile::link(Data + "fehlt.rcc", Data + "Verweis.rcc"));
    ASSERT_TRUE(QFile::link(Data + "Haus.rcc", Data + "Kopie.rcc"));
    const QString target = BackupDirectory(Stick, "Zandivo");

    ASSERT_EQ(BackUpData(Data, target), TBackupStatus::Ok);

    EXPECT_EQ(Entries(target), QStringList({"Auto.rcc", "Haus.rcc", "Haus.rcd", "Haus.rcp", "Kopie.rcc"}));
    // A link is copied as the file it points to.
    EXPECT_FALSE(QFileInfo(target + "Kopie.rcc").isSymLink());
    EXPECT_EQ(Bytes(target + "Kopie.rcc"), "haus-rechnungen");
}

// Spellings of the data directory that must all be refused as the backup's target.
TEST_F(BackupTest, TargetThatIsTheDataDirectoryIsRefused)
{
    // The link gives the documents folder a second path, which one of the cases below goes
    // through.
    ASSERT_TRUE(QFile::link(Root.path() + "/Dokumente", Root.path() + "/Verweis"));
    struct TCase
    {
        QString Path;
        QString Name;
        const char *Why;
    };
    const TCase cases[] = {
        {Root.path() + "/Dokumente", "Zandivo", "the parent with the folder's own name"},
        {Root.path() + "/dokumente/", "ZANDIVO", "the same text in other case"},
        {Root.path() + "/Verweis", "Zandivo", "a symbolic link to the parent"},
        {Data + "..", "Zandivo", "the parent spelt with .."},
        {Root.path() + "//Dokumente/", "Zandivo", "a doubled slash"},
    };
    for (const TCase &c : cases) {
        const QString target = BackupDirectory(c.Path, c.Name);
        // SameDirectory must hold for every spelling, including the other-case one whose folder
        // does not exist here; BackUpData must then refuse with Identical.
        EXPECT_TRUE(SameDirectory(Data, target)) << c.Why;
        EXPECT_EQ(BackUpData(Data, target), TBackupStatus::Identical) << c.Why;
        // A restore looks for its source first: the other-case spelling
        // names no folder on this file system.
        const TRestoreStatus restore = QFileInfo(target).isDir() ? TRestoreStatus::Identical
                                                                 : TRestoreStatus::SourceMissing;
        EXPECT_EQ(RestoreData(target, Data), restore) << c.Why;
    }
    // After all five refusals, the data directory still holds exactly its original entries.
    EXPECT_EQ(Entries(Data), QStringList({"Auto.rcc", "Haus.rcc", "Haus.rcc.kTzWqa", "Haus.rcd", "Haus.rcp",
                                          "Ordner.rcc", "liesmich.txt"}));
    // A folder inside the data directory, and a sibling whose name only starts with the same text,
    // are not the same directory.
    EXPECT_FALSE(SameDirectory(Data, Data + "Sicherung/"));
    EXPECT_FALSE(SameDirectory(Data, Root.path() + "/Dokumente/Zandivo2"));
}

// The documents folder mounted a second time elsewhere: the backup's target
// there is the data directory itself, whatever its path says.
TEST_F(BackupTest, DataDirectoryReachedThroughABindMountIsRefused)
{
    // The mount point's path shares nothing with Data's path beyond Root, so only the file system
    // can tell that the backup target is the data directory itself.
    const QString mountPoint = Root.path() + "/mnt/docs";
    ASSERT_TRUE(QDir().mkpath(mountPoint));
    const QStringList before = Entries(Data);
    // Making every mount private keeps the bind mount from spreading out of the child's namespace;
    // a failure at any step sends ChildSkipped instead of a result.
    const QString result = RunInChild([&] {
        // A mount namespace of the child's own: nothing is left mounted.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount(QFile::encodeName(Root.path() + "/Dokumente").constData(),
                       QFile::encodeName(mountPoint).constData(), nullptr, MS_BIND, nullptr) != 0)
            return ChildSkipped;
        const QString target = BackupDirectory(mountPoint, "Zandivo");
        // Both statuses, the nested backup's status and the listing are packed into one string,
        // because only text comes back from the child.
        return QStringLiteral("backup=%1 restore=%2 inside=%3 entries=%4")
            .arg(static_cast<int>(BackUpData(Data, target)))
            .arg(static_cast<int>(RestoreData(target, Data)))
            .arg(static_cast<int>(BackUpData(Data, BackupDirectory(target, "Sicherung"))))
            .arg(Entries(Data).join(u','));
    });
    if (result == ChildSkipped)
        GTEST_SKIP() << "mounting is not allowed here";
    // A backup into a folder under the mounted data directory must be Nested, and the data
    // directory must list the same entries as before the child ran.
    EXPECT_EQ(result, QStringLiteral("backup=%1 restore=%2 inside=%3 entries=%4")
                          .arg(static_cast<int>(TBackupStatus::Identical))
                          .arg(static_cast<int>(TRestoreStatus::Identical))
                          .arg(static_cast<int>(TBackupStatus::Nested))
                          .arg(before.join(u',')));
}

// The same rule without a mount: folders reached through a symbolic link to
// a parent, by "..", and folders still to be made.
TEST_F(BackupTest, FolderRelationsAreSeenThroughLinks)
{
    ASSERT_TRUE(QFile::link(Root.path() + "/Dokumente", Root.path() + "/Verweis"));
    ASSERT_TRUE(QDir().mkpath(Data + "Sicherung"));
    ASSERT_TRUE(QDir().mkpath(Stick));
    struct TCase
    {
        QString Other;
        TFolderRelation Relation;
        const char *Why;
    };
    const TCase cases[] = {
        {Root.path() + "/Verweis/Zandivo", TFolderRelation::Same, "through a link to the parent"},
        {Root.path() + "/Verweis/Zandivo/Sicherung", TFolderRelation::Contains, "a folder inside, through the link"},
        {Root.path() + "/Verweis/Zandivo/Neu/Sicherung", TFolderRelation::Contains, "still to be made inside"},
        {Root.path() + "/Verweis", TFolderRelation::Inside, "the link to the parent itself"},
        {Root.path(), TFolderRelation::Inside, "a folder further up"},
        {Stick + "Zandivo", TFolderRelation::Apart, "elsewhere, still to be made"},
        {Stick, TFolderRelation::Apart, "elsewhere"},
        {Root.path() + "/Verweis/Zandivo2", TFolderRelation::Apart, "a sibling still to be made"},
    };
    // The relation tells where Other stands as seen from Data: Contains means Other lies inside
    // Data, and Inside means Data lies inside Other. Paths not yet on disk are judged through the
    // links in the part of them that exists.
    for (const TCase &c : cases)
        EXPECT_EQ(RelateFolders(Data, c.Other), c.Relation) << c.Why;

    // A backup below the data directory and one onto the link to its parent are both refused as
    // Nested.
    EXPECT_EQ(BackUpData(Data, BackupDirectory(Root.path() + "/Verweis/Zandivo", "Sicherung")), TBackupStatus::Nested);
    EXPECT_EQ(BackUpData(Data, BackupDirectory(Root.path() + "/Verweis", "")), TBackupStatus::Nested);
    // A restore from a folder inside the data directory is refused too, and the Sicherung folder
    // made above stays empty.
    EXPECT_EQ(RestoreData(Data + "Sicherung/", Data), TRestoreStatus::Nested);
    EXPECT_EQ(Entries(Data), QStringList({"Auto.rcc", "Haus.rcc", "Haus.rcc.kTzWqa", "Haus.rcd", "Haus.rcp",
                                          "Ordner.rcc", "Sicherung", "liesmich.txt"}));
    EXPECT_TRUE(Entries(Data + "Sicherung").isEmpty());
}

TEST_F(BackupTest, BackupFailuresAreTold)
{
    // A file where the backup's folder should be made.
    Put(Root.path() + "/datei", "x");
    // A plain file in the way makes creating the backup folder fail, and a missing data directory
    // is reported with a status of its own.
    EXPECT_EQ(BackUpData(Data, BackupDirectory(Root.path() + "/datei", "Zandivo")), TBackupStatus::CreateFailed);
    EXPECT_EQ(BackUpData(Root.path() + "/weg/", BackupDirectory(Stick, "Zandivo")),
              TBackupStatus::DataDirectoryMissing);
}

TEST_F(BackupTest, UnreadableFileLeavesTheOldBackupAsItWas)
{
    const QString target = BackupDirectory(Stick, "Zandivo");
    ASSERT_EQ(BackUpData(Data, target), TBackupStatus::Ok);
    Put(Data + "Haus.rcc", "neu");
    // Mode 0 makes Haus.rcp unreadable, but only to a process without root rights, which is why
    // the backup runs through StatusAsNobody.
    ASSERT_EQ(::chmod(QFile::encodeName(Data + "Haus.rcp").constData(), 0), 0);
    OpenUp({Root.path(), Root.path() + "/Dokumente", Data, Stick, target});

    const std::optional<int> status = StatusAsNobody([&] { return static_cast<int>(BackUpData(Data, target)); });
    if (!status)
        GTEST_SKIP() << "cannot give up root rights here";
    EXPECT_EQ(*status, static_cast<int>(TBackupStatus::CopyFailed));
    // Haus.rcc changed in the data directory, yet the backup still lists the same files with their
    // old contents: nothing is replaced unless every copy succeeds.
    EXPECT_EQ(Entries(target), QStringList({"Auto.rcc", "Haus.rcc", "Haus.rcd", "Haus.rcp"}));
    EXPECT_EQ(Bytes(target + "Haus.rcc"), "haus-rechnungen");
    EXPECT_EQ(Bytes(target + "Haus.rcp"), "haus-notizen");
}

// The backup medium fills up while the new copies are made: the previous
// backup must still be there, whole, and the half copy gone.
TEST_F(BackupTest, FullBackupMediumKeepsThePreviousBackup)
{
    const QString target = BackupDirectory(Stick, "Zandivo");
    ASSERT_TRUE(QDir().mkpath(Stick));
    // A private 1 MiB tmpfs over Stick holds the first backup of about 700 KiB, but the second run
    // needs 1200 KiB for the documents alone and so runs out of space.
    const QString result = RunInChild([&] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", QFile::encodeName(Stick).constData(), "tmpfs", 0, "size=1m") != 0)
            return ChildSkipped;
        if (BackUpData(Data, target) != TBackupStatus::Ok)
            return QStringLiteral("<first backup failed>");
        const QStringList before = Entries(target);
        QFile big(Data + "Haus.rcd");
        if (!big.open(QIODevice::WriteOnly) || big.write(QByteArray(1200 * 1024, 'n')) != 1200 * 1024)
            return QStringLiteral("<setup failed>");
        big.close();
        const TBackupStatus status = BackUpData(Data, target);
        // kept compares the listings, and documents compares the old content, so a half-written
        // new Haus.rcd left behind would show up as other.
        return QStringLiteral("%1|kept=%2|entries=%3|documents=%4")
            .arg(static_cast<int>(status))
            .arg(Entries(target) == before ? "yes" : "no")
            .arg(Entries(target).join(u','))
            .arg(Bytes(target + "Haus.rcd") == QByteArray(700 * 1024, 'd') ? "old" : "other");
    });
    if (result == ChildSkipped)
        GTEST_SKIP() << "no private tmpfs here";
    EXPECT_EQ(result, QStringLiteral("%1|kept=yes|entries=Auto.rcc,Haus.rcc,Haus.rcd,Haus.rcp|documents=old")
                          .arg(static_cast<int>(TBackupStatus::CopyFailed)));
}

TEST_F(BackupTest, ReadOnlyBackupFolderStopsTheBackupBeforeAnythingChanges)
{
    const QString target = BackupDirectory(Stick, "Zandivo");
    ASSERT_EQ(BackUpData(Data, target), TBackupStatus::Ok);
    Put(Data + "Haus.rcc", "neu");
    OpenUp({Root.path(), Root.path() + "/Dokumente", Data, Stick});
    // With mode 0555 the child may read the backup folder but create nothing in it, so the backup
    // must fail before any old file is replaced.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0555), 0);

    const std::optional<int> status = StatusAsNobody([&] { return static_cast<int>(BackUpData(Data, target)); });
    if (!status)
        GTEST_SKIP() << "cannot give up root rights here";
    EXPECT_EQ(*status, static_cast<int>(TBackupStatus::CopyFailed));
    EXPECT_EQ(Bytes(target + "Haus.rcc"), "haus-rechnungen");
}

TEST_F(BackupTest, OldBackupFileThatCannotBeMovedOutPutsEveryFileBack)
{
    const QString target = BackupDirectory(Stick, "Zandivo");
    ASSERT_EQ(BackUpData(Data, target), TBackupStatus::Ok);
    Put(Data + "Haus.rcc", "neu");
    // Handing files to another user with chown needs root; StatusAsNobody then runs the backup as
    // that user.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to hand files to another user";
    OpenUp({Root.path(), Root.path() + "/Dokumente", Data, Stick});
    // In a sticky folder only a file's owner may move it: the child owns
    // the old Auto.rcc and Haus.rcc, not root's Haus.rcd.
    for (const char *name : {"Auto.rcc", "Haus.rcc"})
        ASSERT_EQ(::chown(QFile::encodeName(target + QString::fromLatin1(name)).constData(), NobodyId, NobodyId), 0);
    // 01777 sets the sticky bit together with full rights for everyone.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 01777), 0);
    const QStringList before = Entries(target);

    const std::optional<int> status = StatusAsNobody([&] { return static_cast<int>(BackUpData(Data, target)); });
    if (!status)
        GTEST_SKIP() << "cannot give up root rights here";
    // RemoveFailed must come with the same listing and the old content, so the files the child did
    // move out were moved back.
    EXPECT_EQ(*status, static_cast<int>(TBackupStatus::RemoveFailed));
    EXPECT_EQ(Entries(target), before);
    EXPECT_EQ(Bytes(target + "Haus.rcc"), "haus-rechnungen");
}

TEST_F(BackupTest, RestoreReplacesEveryDataFileAndLeavesTheRest)
{
    const QString source = Stick + "Zandivo/";
    ASSERT_TRUE(QDir().mkpath(source));
    Put(source + "Haus.rcc", "alte-haus-rechnungen");
    Put(source + "Garten.rcc", "garten");
    Put(source + "Garten.rcp", "garten-notizen");
    Put(source + "fremd.txt", "bleibt im Backup");

    ASSERT_EQ(RestoreData(source, Data), TRestoreStatus::Ok);

    // Auto.rcc and the documents of Haus are gone: the backup has none.
    EXPECT_EQ(Entries(Data), QStringList({"Garten.rcc", "Garten.rcp", "Haus.rcc", "Haus.rcc.kTzWqa", "Ordner.rcc",
                                          "liesmich.txt"}));
    EXPECT_EQ(Bytes(Data + "Haus.rcc"), "alte-haus-rechnungen");
    EXPECT_EQ(Bytes(Data + "Garten.rcp"), "garten-notizen");
    EXPECT_EQ(Bytes(Data + "liesmich.txt"), "fremd");
    // The source is only read: its entries, including the foreign text file, are the same after
    // the restore.
    EXPECT_EQ(Entries(source), QStringList({"Garten.rcc", "Garten.rcp", "Haus.rcc", "fremd.txt"}));
}

TEST_F(BackupTest, BackupAndRestoreGoRoundTrip)
{
    const QString target = BackupDirectory(Stick, "Zandivo");
    ASSERT_EQ(BackUpData(Data, target), TBackupStatus::Ok);
    const QByteArray documents = Bytes(Data + "Haus.rcd");
    // Both the overwritten documents and a file made after the backup must be undone by the
    // restore.
    Put(Data + "Haus.rcd", "überschrieben");
    Put(Data + "Neu.rcc", "später angelegt");

    ASSERT_EQ(RestoreData(target, Data), TRestoreStatus::Ok);

    EXPECT_EQ(Bytes(Data + "Haus.rcd"), documents);
    EXPECT_FALSE(QFileInfo::exists(Data + "Neu.rcc"));
}

TEST_F(BackupTest, RestoreFromMissingFolderChangesNothing)
{
    // A missing source folder is caught before any data file changes.
    EXPECT_EQ(RestoreData(Stick + "gibt-es-nicht/", Data), TRestoreStatus::SourceMissing);
    EXPECT_EQ(Bytes(Data + "Haus.rcc"), "haus-rechnungen");
}

TEST_F(BackupTest, RestoreWithUnreadableFileLeavesTheDataDirectoryAsItWas)
{
    const QString source = Stick + "Zandivo/";
    ASSERT_TRUE(QDir().mkpath(source));
    Put(source + "Haus.rcc", "alte-haus-rechnungen");
    Put(source + "Haus.rcp", "gesperrt");
    // With Haus.rcp in the backup unreadable, the restore must fail with CopyFailed and leave
    // every data file untouched, Haus.rcc included.
    ASSERT_EQ(::chmod(QFile::encodeName(source + "Haus.rcp").constData(), 0), 0);
    OpenUp({Root.path(), Root.path() + "/Dokumente", Data, Stick, source});
    const QStringList before = Entries(Data);

    const std::optional<int> status = StatusAsNobody([&] { return static_cast<int>(RestoreData(source, Data)); });
    if (!status)
        GTEST_SKIP() << "cannot give up root rights here";
    EXPECT_EQ(*status, static_cast<int>(TRestoreStatus::CopyFailed));
    EXPECT_EQ(Entries(Data), before);
    EXPECT_EQ(Bytes(Data + "Haus.rcc"), "haus-rechnungen");
    EXPECT_EQ(Bytes(Data + "Haus.rcp"), "haus-notizen");
}

TEST_F(BackupTest, RestoreThatCannotMoveAPresentFileAsidePutsEveryFileBack)
{
    const QString source = Stick + "Zandivo/";
    ASSERT_TRUE(QDir().mkpath(source));
    Put(source + "Haus.rcc", "alte-haus-rechnungen");
    Put(source + "Haus.rcd", "alte-dokumente");
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to hand files to another user";
    OpenUp({Root.path(), Root.path() + "/Dokumente", Stick, source});
    // In a sticky folder only a file's owner may move it: the child may make
    // its own staging folder and move its own files, not root's Haus.rcd.
    // The moves before that one succeed and must be undone.
    for (const char *name : {"Auto.rcc", "Haus.rcc", "Haus.rcp"})
        ASSERT_EQ(::chown(QFile::encodeName(Data + QString::fromLatin1(name)).constData(), NobodyId, NobodyId), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(Data).constData(), 01777), 0);
    const QStringList before = Entries(Data);

    const std::optional<int> status = StatusAsNobody([&] { return static_cast<int>(RestoreData(source, Data)); });
    if (!status)
        GTEST_SKIP() << "cannot give up root rights here";
    // RemoveFailed together with the old listing and old contents shows that the moves already
    // made were reversed.
    EXPECT_EQ(*status, static_cast<int>(TRestoreStatus::RemoveFailed));
    EXPECT_EQ(Entries(Data), before);
    EXPECT_EQ(Bytes(Data + "Haus.rcc"), "haus-rechnungen");
    EXPECT_EQ(Bytes(Data + "Haus.rcd"), QByteArray(700 * 1024, 'd'));
}


TEST_F(BackupTest, BackupCutInsideItsSwitchOnReadOnlyMediaIsNotRestored)
{
    const QString target = BackupDirectory(Stick, "Zandivo");
    ASSERT_EQ(BackUpData(Data, target), TBackupStatus::Ok);
    Put(Data + "Haus.rcc", "neue-haus-rechnungen");
    // The next backup dies after its journal and one old file moved out:
    // the folder holds Haus of the old backup but no Auto.
    const QString child = RunInChild([&] {
        // If KillAtRename cannot set up its filter, the child reports ChildSkipped; otherwise the
        // child must die inside BackUpData, so the marker text after it never comes back.
        if (!KillAtRename(3))
            return ChildSkipped;
        BackUpData(Data, target);
        return QStringLiteral("<backup got through>");
    });
    if (child == ChildSkipped)
        GTEST_SKIP() << "no seccomp filter here";
    ASSERT_EQ(child, QStringLiteral("<child died>"));
    // The cut backup leaves exactly one staging folder in the target, and HasUnfinishedSwitch must
    // notice it.
    QStringList staging = Entries(target).filter(QStringLiteral(".zandivo-staging-"));
    ASSERT_EQ(staging.size(), 1);
    EXPECT_TRUE(HasUnfinishedSwitch(target));
    // Readable, but not writable for the restoring user, as on media
    // mounted read-only.
    OpenUp({Root.path(), Root.path() + "/Dokumente", Data, Stick, target + staging.first(),
            target + staging.first() + "/old", target + staging.first() + "/new"});
    // The target folder itself is not opened up, so the child can look into the staging folders
    // but cannot finish the switch.
    const QStringList before = Entries(Data);

    const std::optional<int> status = StatusAsNobody([&] { return static_cast<int>(RestoreData(target, Data)); });
    if (!status)
        GTEST_SKIP() << "cannot give up root rights here";
    // SourceUnfinished means the restore saw the cut switch, could not finish it, and changed
    // nothing in the data directory.
    EXPECT_EQ(*status, static_cast<int>(TRestoreStatus::SourceUnfinished));
    EXPECT_EQ(Entries(Data), before);
    EXPECT_EQ(Bytes(Data + "Haus.rcc"), "neue-haus-rechnungen");
    EXPECT_EQ(Bytes(Data + "Auto.rcc"), "auto-rechnungen");

    // Where it can be finished, it is, and the restore goes ahead.
    ASSERT_EQ(RestoreData(target, Data), TRestoreStatus::Ok);
    // Outside the child the switch is finished first, so the backup holds the new Haus.rcc, and
    // the restore brings that content back along with Auto.rcc.
    EXPECT_FALSE(HasStagedReplace(target));
    EXPECT_EQ(Bytes(Data + "Haus.rcc"), "neue-haus-rechnungen");
    EXPECT_EQ(Bytes(Data + "Auto.rcc"), "auto-rechnungen");
}

TEST(EarlierRestoreFolders, OnlyFoldersOfThatShapeAreFoundAndNothingIsRemoved)
{
    QTemporaryDir root;
    const QString data = root.path() + u'/';
    struct TCase
    {
        const char *Name;
        bool Folder;
        bool Found;
        const char *Why;
    };
    // A folder is found only if it is hidden and named .restore- plus six letters or digits. Each
    // folder gets an old/Haus.rcc, so a removal would show.
    const TCase cases[] = {
        {".restore-Ab12Cd", true, true, "the shape an earlier restore gave its folder"},
        {".restore-zzzzzz", true, true, "six letters"},
        {".restore-Ab12C", true, false, "five characters are not that shape"},
        {".restore-Ab12Cd7", true, false, "nor are seven"},
        {".restore-Ab-2Cd", true, false, "a sign that the random part never holds"},
        {"restore-Ab12Cd", true, false, "not hidden"},
        {".restore-Xy98Zw", false, false, "a file of that name"},
        {".zandivo-staging-Ab12Cd", true, false, "the staging folder of this version"},
    };
    for (const TCase &c : cases) {
        if (c.Folder) {
            ASSERT_TRUE(QDir().mkpath(data + QString::fromLatin1(c.Name) + QStringLiteral("/old"))) << c.Name;
            Put(data + QString::fromLatin1(c.Name) + QStringLiteral("/old/Haus.rcc"), "einzige Kopie");
        } else {
            Put(data + QString::fromLatin1(c.Name), "datei");
        }
    }
    const QStringList before = Entries(data);

    QStringList expected;
    for (const TCase &c : cases)
        if (c.Found)
            expected << data + QString::fromLatin1(c.Name) + u'/';
    expected.sort();
    // The results are full paths ending in a slash, sorted; the second call shows that a data path
    // without its trailing slash gives the same paths.
    EXPECT_EQ(EarlierRestoreFolders(data), expected);
    EXPECT_EQ(EarlierRestoreFolders(root.path()), expected) << "without the trailing slash";
    // Finding the folders must not remove or change them: the listing and the only copy inside
    // stay as they were.
    EXPECT_EQ(Entries(data), before);
    EXPECT_EQ(Bytes(data + QStringLiteral(".restore-Ab12Cd/old/Haus.rcc")), QByteArray("einzige Kopie"));
}

} // namespace
