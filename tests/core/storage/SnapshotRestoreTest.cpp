// Putting an invoice file back from one of its automatic snapshots.
#include "core/storage/SnapshotRestore.h"

#include "core/storage/StagedReplace.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/FileContent.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The restore time. The snapshot of the state before a restore is stamped with it.
const QDateTime Moment(QDate(2024, 6, 15), QTime(18, 30));

// Every entry of the folder with its content, hidden ones too.
QStringList Contents(const QString &folder)
{
    QStringList list;
    for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                                     QDir::Name))
        list << name + u'=' + QString::fromLatin1(Bytes(folder + name));
    return list;
}

class SnapshotRestoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(Data);
        // The snapshot: the invoice file and notes, no documents yet then.
        const QString old = Root + QStringLiteral("Haus/2024-06-01_08-00-00/");
        QDir().mkpath(old);
        Put(old + "Haus.rcc", "alte Rechnungen");
        Put(old + "Haus.rcp", "alte Notizen");
        // Now: all three, and another invoice file beside them.
        Put(Data + "Haus.rcc", "neue Rechnungen");
        Put(Data + "Haus.rcp", "neue Notizen");
        Put(Data + "Haus.rcd", "neue Dokumente");
        Put(Data + "Garten.rcc", "Garten");
        // Garten.rcc belongs to another name, and Haus.rcc.txt only shares a prefix. Every restore
        // must leave both of them untouched.
        Put(Data + "Haus.rcc.txt", "fremd");
    }

    // ListSnapshots returns the newest first, so the last entry is the oldest. Before any restore
    // it is the only one.
    TSnapshotInfo Old() const { return ListSnapshots(Root, QStringLiteral("Haus")).constLast(); }

    QTemporaryDir m_dir;
    // These initializers use m_dir, which is declared before them and so is already constructed.
    QString Data = m_dir.path() + "/Daten/";
    QString Root = m_dir.path() + "/Sicherungen/";
};

TEST_F(SnapshotRestoreTest, ReplacesExactlyItsFilesAndKeepsTheStateBefore)
{
    const TSnapshotRestoreResult result = RestoreSnapshot(Root, Old(), QStringLiteral("Haus"), Data, Moment);

    EXPECT_EQ(result.Status, TSnapshotRestoreStatus::Ok);
    // Haus.rcd is gone because the snapshot had no documents file. Haus's files now match the
    // snapshot exactly.
    EXPECT_EQ(Contents(Data), QStringList({"Garten.rcc=Garten", "Haus.rcc=alte Rechnungen",
                                           "Haus.rcc.txt=fremd", "Haus.rcp=alte Notizen"}));
    // The state before is the newest snapshot now; the restored one stays.
    const QList<TSnapshotInfo> list = ListSnapshots(Root, QStringLiteral("Haus"));
    ASSERT_EQ(list.size(), 2);
    // The kept state takes Moment as its stamp, and its folder holds all three files as they were
    // before the restore.
    EXPECT_EQ(list[0].Taken, Moment);
    EXPECT_EQ(Contents(list[0].Folder), QStringList({"Haus.rcc=neue Rechnungen", "Haus.rcd=neue Dokumente",
                                                     "Haus.rcp=neue Notizen"}));
    EXPECT_EQ(Contents(list[1].Folder), QStringList({"Haus.rcc=alte Rechnungen", "Haus.rcp=alte Notizen"}));
}

TEST_F(SnapshotRestoreTest, RestoringTheStateBeforeUndoesTheRestore)
{
    ASSERT_EQ(RestoreSnapshot(Root, Old(), QStringLiteral("Haus"), Data, Moment).Status,
              TSnapshotRestoreStatus::Ok);
    // The newest snapshot now is the state saved just before the first restore.
    const TSnapshotInfo before = ListSnapshots(Root, QStringLiteral("Haus")).constFirst();
    // The second restore uses a time one minute later, so the state it keeps gets a stamp of its
    // own.
    ASSERT_EQ(RestoreSnapshot(Root, before, QStringLiteral("Haus"), Data, Moment.addSecs(60)).Status,
              TSnapshotRestoreStatus::Ok);
    EXPECT_EQ(Contents(Data), QStringList({"Garten.rcc=Garten", "Haus.rcc=neue Rechnungen", "Haus.rcc.txt=fremd",
                                           "Haus.rcd=neue Dokumente", "Haus.rcp=neue Notizen"}));
}

TEST_F(SnapshotRestoreTest, FailuresChangeNothingInTheDataDirectory)
{
    const QStringList before = Contents(Data);
    {
        SCOPED_TRACE("the snapshot vanished");
        TSnapshotInfo gone = Old();
        // The folder is deleted after Old() listed it, so the info points at a snapshot that no
        // longer exists.
        QDir(gone.Folder).removeRecursively();
        EXPECT_EQ(RestoreSnapshot(Root, gone, QStringLiteral("Haus"), Data, Moment).Status,
                  TSnapshotRestoreStatus::SnapshotMissing);
        EXPECT_EQ(Contents(Data), before);
    }
    {
        SCOPED_TRACE("the present state cannot be kept");
        // The first block deleted the snapshot, so it is rebuilt here with the invoice file only.
        const QString old = Root + QStringLiteral("Haus/2024-06-01_08-00-00/");
        QDir().mkpath(old);
        Put(old + "Haus.rcc", "alte Rechnungen");
        // A file where the snapshot root should be: no snapshot can be written.
        const QString blocked = m_dir.path() + "/blockiert";
        Put(blocked, "x");
        TSnapshotInfo info = Old();
        const TSnapshotRestoreResult result =
            RestoreSnapshot(blocked + "/Sicherungen/", info, QStringLiteral("Haus"), Data, Moment);
        // The state before could not be kept, so a reason is given and nothing in Data changes.
        EXPECT_EQ(result.Status, TSnapshotRestoreStatus::KeepFailed);
        EXPECT_FALSE(result.Reason.isEmpty());
        EXPECT_EQ(Contents(Data), before);
    }
}

} // namespace
