// Writing, listing and pruning automatic snapshots on temporary folders.
#include "core/storage/Snapshots.h"

#include "core/storage/AccFile.h"
#include "core/storage/IoError.h"
#include "support/FileContent.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>

namespace {

// With 5 seconds, the snapshot folder is named 2024-06-15_18-30-05.
const QDateTime Moment(QDate(2024, 6, 15), QTime(18, 30, 5));

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Records after count stay cleared. Ids are zero-padded to three digits, so 1 becomes "001".
TAccTable Invoices(int count)
{
    TAccTable table;
    ClearAccTable(table);
    for (int i = 0; i < count; ++i) {
        table[static_cast<std::size_t>(i)] = EmptyAccRecord();
        table[static_cast<std::size_t>(i)].AccId.SetText(QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0')));
        table[static_cast<std::size_t>(i)].AccName.SetText(QStringLiteral("Rechnung %1").arg(i + 1));
    }
    return table;
}

class SnapshotsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_data.isValid() && m_root.isValid());
        // The three files get known sizes: the invoice file, 7 bytes of notes and 5000 bytes of
        // documents. This lets the tests check snapshot sizes as sums.
        m_files = AccFilePaths(Data(), QStringLiteral("Haus"));
        WriteAccFile(m_files.Invoices, Invoices(3));
        Put(m_files.Notes, "Notizen");
        Put(m_files.Documents, QByteArray(5000, 'd'));
    }

    // Both paths end in a slash, because the tests append names directly.
    QString Data() const { return m_data.path() + u'/'; }
    QString Root() const { return m_root.path() + u'/'; }

    QTemporaryDir m_data;
    QTemporaryDir m_root;
    TAccFilePaths m_files;
};

TEST_F(SnapshotsTest, CopiesTheThreeFilesIntoAFolderNamedAfterTheMoment)
{
    const QString folder = WriteSnapshot(Root(), m_files, Moment);

    EXPECT_EQ(folder, Root() + QStringLiteral("Haus/2024-06-15_18-30-05/"));
    EXPECT_EQ(Entries(folder), QStringList({"Haus.rcc", "Haus.rcd", "Haus.rcp"}));
    // Each copy in the snapshot must match its source byte for byte.
    for (const QString &file : {m_files.Invoices, m_files.Notes, m_files.Documents})
        EXPECT_EQ(Bytes(folder + QFileInfo(file).fileName()), Bytes(file)) << file.toStdString();
    // Nothing else is left in the name's folder: no unfinished copy.
    EXPECT_EQ(Entries(Root() + QStringLiteral("Haus")), QStringList({"2024-06-15_18-30-05"}));
}

TEST_F(SnapshotsTest, ListsNamesAndSnapshotsNewestFirstWithSizeAndInvoices)
{
    WriteSnapshot(Root(), m_files, Moment);
    // The second snapshot has no documents file and five invoices, so its size is the invoice file
    // plus the 7 notes bytes.
    QFile::remove(m_files.Documents);
    WriteAccFile(m_files.Invoices, Invoices(5));
    WriteSnapshot(Root(), m_files, Moment.addDays(1));
    // Not ours: a stray file, a folder without snapshots, a folder of another name pattern.
    Put(Root() + QStringLiteral("liesmich.txt"), "x");
    QDir().mkpath(Root() + QStringLiteral("Leer/kein-datum"));
    QDir().mkpath(Root() + QStringLiteral("auto/2024-01-02_03-04-05"));
    QDir().mkpath(Root() + QStringLiteral("kurz/2024-01-02_03-04-05"));
    Put(Root() + QStringLiteral("kurz/2024-01-02_03-04-05/kurz.rcc"), "zu kurz");

    // Leer holds no dated folder and liesmich.txt is a file, so neither counts as a name. The
    // expected order puts auto before Haus, which is not byte order.
    EXPECT_EQ(SnapshotNames(Root()), QStringList({"auto", "Haus", "kurz"}));
    const QList<TSnapshotInfo> list = ListSnapshots(Root(), QStringLiteral("Haus"));
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].Taken, Moment.addDays(1));
    EXPECT_EQ(list[0].Invoices, 5);
    EXPECT_EQ(list[0].Size, AccFileSize + 7);
    EXPECT_EQ(list[1].Taken, Moment);
    EXPECT_EQ(list[1].Invoices, 3);
    EXPECT_EQ(list[1].Size, AccFileSize + 7 + 5000);
    // A snapshot without a readable invoice file says so instead of a count.
    EXPECT_EQ(ListSnapshots(Root(), QStringLiteral("auto")).value(0).Invoices, -1);
    // kurz has an invoice file, but one too short to read, so its count is -1, like auto's missing
    // file.
    EXPECT_EQ(ListSnapshots(Root(), QStringLiteral("kurz")).value(0).Invoices, -1);
}

TEST_F(SnapshotsTest, SecondSnapshotInTheSameSecondTakesTheNextOne)
{
    WriteSnapshot(Root(), m_files, Moment);
    const QString second = WriteSnapshot(Root(), m_files, Moment);
    // The first snapshot already used that second's name, so the folder of the following second is
    // taken.
    EXPECT_EQ(second, Root() + QStringLiteral("Haus/2024-06-15_18-30-06/"));
    EXPECT_EQ(ListSnapshots(Root(), QStringLiteral("Haus")).size(), 2);
}

TEST_F(SnapshotsTest, MissingInvoiceFileMakesNoSnapshot)
{
    QFile::remove(m_files.Invoices);
    // Without an invoice file the write throws, and not even the name's folder is left behind.
    EXPECT_THROW(WriteSnapshot(Root(), m_files, Moment), EInOutError);
    EXPECT_TRUE(SnapshotNames(Root()).isEmpty());
}

TEST_F(SnapshotsTest, PruneRemovesWhatTheRuleGivesUpAndNothingElse)
{
    // 22 snapshots one hour apart, all within the same June.
    for (int i = 0; i < 22; ++i)
        WriteSnapshot(Root(), m_files, Moment.addSecs(-3600 * i));
    const QString foreign = Root() + QStringLiteral("Haus/meine-kopie/");
    QDir().mkpath(foreign);
    Put(foreign + QStringLiteral("Haus.rcc"), "eigene");

    PruneSnapshots(Root(), QStringLiteral("Haus"), Moment);

    const QList<TSnapshotInfo> left = ListSnapshots(Root(), QStringLiteral("Haus"));
    // All 22 fall in one month, so the newest twenty stay plus the newer of the two older ones.
    // That leaves 21, the last taken 20 hours before Moment.
    ASSERT_EQ(left.size(), 21);
    EXPECT_EQ(left.last().Taken, Moment.addSecs(-3600 * 20));
    // A folder not named after a moment is never pruned.
    EXPECT_EQ(Bytes(foreign + QStringLiteral("Haus.rcc")), QByteArray("eigene"));
}

TEST_F(SnapshotsTest, FullDiskLeavesNoPartOfTheSnapshot)
{
    const QString result = RunInChild([&] {
        // A private, tiny file system as the snapshot root: the documents fill it.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", QFile::encodeName(m_root.path()).constData(), "tmpfs", 0, "size=64k") != 0)
            return ChildSkipped;
        // 200 KiB of documents cannot fit into 64 KiB.
        Put(m_files.Documents, QByteArray(200 * 1024, 'd'));
        QString message = QStringLiteral("<no error>");
        try {
            WriteSnapshot(Root(), m_files, Moment);
        } catch (const EInOutError &e) {
            message = e.Message();
        }
        // The error message and the contents left in the Haus folder are joined into the string
        // the lambda returns.
        return message + u'|' + Entries(Root() + QStringLiteral("Haus")).join(u',');
    });
    if (result == ChildSkipped)
        GTEST_SKIP() << "no private tmpfs here";
    // An empty list after the '|' means that no partial snapshot folder remained.
    EXPECT_EQ(result, QStringLiteral("Zu wenig Speicherplatz|"));
}

} // namespace
