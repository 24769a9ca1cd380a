// Replacing a set of files all or nothing: a restore cut at each of its
// steps, and the recovery that the next start runs.
#include "core/storage/Backup.h"
#include "core/storage/StagedReplace.h"

#include "support/FileContent.h"
#include "support/ChildProcess.h"
#include "support/RenameKiller.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using TFileSet = QMap<QString, QByteArray>;

void PutAll(const QString &folder, const TFileSet &files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        Put(folder + it.key(), it.value());
}

// Every entry of the folder with its bytes; folders as "<folder>".
TFileSet Contents(const QString &folder)
{
    TFileSet contents;
    for (const QFileInfo &entry :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile f(entry.filePath());
        contents[entry.fileName()] = entry.isDir() ? QByteArray("<folder>")
                                                   : (f.open(QIODevice::ReadOnly) ? f.readAll() : "<unreadable>");
    }
    return contents;
}

QString Describe(const TFileSet &files)
{
    QStringList parts;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        parts << it.key() + u'=' + QString::fromLatin1(it.value().left(20));
    return parts.join(u", ");
}

class StagedReplaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Root.isValid());
        ASSERT_TRUE(QDir().mkpath(Data) && QDir().mkpath(Backup));
        PutAll(Data, Old);
        PutAll(Backup, New);
        Put(Backup + "fremd.txt", "bleibt im Backup");
    }

    // The data directory as it must look with one whole set of files.
    TFileSet WithForeign(TFileSet set) const
    {
        for (auto it = Foreign.cbegin(); it != Foreign.cend(); ++it)
            set[it.key()] = it.value();
        return set;
    }

    QTemporaryDir Root;
    QString Data = Root.path() + "/Zandivo/";
    QString Backup = Root.path() + "/Sicherung/";
    const TFileSet Old = {{"Auto.rcc", "alt-auto"},
                          {"Haus.rcc", "alt-haus"},
                          {"Haus.rcp", "alt-notizen"},
                          {"Haus.rcd", QByteArray(300 * 1024, 'a')},
                          {"liesmich.txt", "fremd"}};
    const TFileSet Foreign = {{"liesmich.txt", "fremd"}};
    const TFileSet New = {{"Haus.rcc", "neu-haus"}, {"Garten.rcc", "neu-garten"}, {"Garten.rcd", "neu-dokumente"}};
};

// The restore is cut before each of its renames in turn, until one run
// gets through. After every cut, the recovery of the next start must leave
// exactly the old or exactly the new files and no staging folder.
TEST_F(StagedReplaceTest, RestoreCutAtAnyStepEndsWholeAfterRecovery)
{
    int endedOld = 0;
    int endedNew = 0;
    int mixedBeforeRecovery = 0;
    for (int cut = 1;; ++cut) {
        ASSERT_LT(cut, 50) << "the restore never got through";
        QDir(Data).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Data));
        PutAll(Data, Old);

        const QString child = RunInChild([&] {
            if (!KillAtRename(cut))
                return ChildSkipped;
            return QString::number(static_cast<int>(RestoreData(Backup, Data)));
        });
        if (child == ChildSkipped)
            GTEST_SKIP() << "no seccomp filter here";
        if (child != QStringLiteral("<child died>")) {
            EXPECT_EQ(child, QString::number(static_cast<int>(TRestoreStatus::Ok)));
            EXPECT_EQ(Contents(Data), WithForeign(New)) << Describe(Contents(Data)).toStdString();
            break;
        }

        TFileSet cutState = Contents(Data);
        for (auto it = cutState.begin(); it != cutState.end();)
            it = IsStagingFolderName(it.key()) ? cutState.erase(it) : std::next(it);
        if (cutState != Old && cutState != WithForeign(New))
            ++mixedBeforeRecovery;

        const TStagedRecovery recovery = RecoverStagedReplaces(Data);
        const TFileSet after = Contents(Data);
        EXPECT_TRUE(after == Old || after == WithForeign(New))
            << "cut " << cut << ": " << Describe(after).toStdString();
        EXPECT_EQ(recovery.Failed, 0) << "cut " << cut;
        if (after == Old) {
            ++endedOld;
            EXPECT_EQ(recovery.Finished, 0) << "cut " << cut;
        } else {
            ++endedNew;
            EXPECT_EQ(recovery.Finished, 1) << "cut " << cut;
        }
        // A second start finds nothing left to do.
        EXPECT_FALSE(RecoverStagedReplaces(Data).Any()) << "cut " << cut;
    }
    // Cut at the journal: nothing switched yet. Cut later: finished.
    EXPECT_EQ(endedOld, 1);
    EXPECT_GT(endedNew, 3);
    EXPECT_GT(mixedBeforeRecovery, 0) << "the cuts fell inside the switch";
    EXPECT_EQ(Contents(Backup).size(), New.size() + 1) << "the backup is only read";
}

// A kill while the copies were still being made leaves a staging folder
// without a journal: the recovery removes it and counts a rollback.
TEST_F(StagedReplaceTest, UnfinishedCopiesAreRolledBackAndReported)
{
    const QString staging = Data + ".zandivo-staging-AbC123";
    ASSERT_TRUE(QDir().mkpath(staging + "/new") && QDir().mkpath(staging + "/old"));
    Put(staging + "/new/Haus.rcc", "halb");
    // Folders that look alike but are not ours stay, an earlier version's too.
    ASSERT_TRUE(QDir().mkpath(Data + ".restore-Xy12Ab/old"));
    Put(Data + ".restore-Xy12Ab/old/Auto.rcc", "einzige Kopie");
    ASSERT_TRUE(QDir().mkpath(Data + ".zandivo-staging-zu-lang"));

    const TStagedRecovery recovery = RecoverStagedReplaces(Data);

    EXPECT_EQ(recovery.RolledBack, 1);
    EXPECT_EQ(recovery.Finished, 0);
    EXPECT_EQ(recovery.Failed, 0);
    TFileSet expected = Old;
    expected[".restore-Xy12Ab"] = "<folder>";
    expected[".zandivo-staging-zu-lang"] = "<folder>";
    EXPECT_EQ(Contents(Data), expected);
    EXPECT_EQ(Contents(Data + ".restore-Xy12Ab/old"), TFileSet({{"Auto.rcc", "einzige Kopie"}}));
}

// A journal that is not whole or not ours is never acted on.
TEST_F(StagedReplaceTest, StrangeJournalLeavesEverythingAlone)
{
    const QString staging = Data + ".zandivo-staging-AbC123";
    ASSERT_TRUE(QDir().mkpath(staging + "/new") && QDir().mkpath(staging + "/old"));
    Put(staging + "/new/Haus.rcc", "neu");
    const QByteArray journals[] = {
        "zandivo staged replace 1\nin Haus.rcc\nout Haus.rcc\n",          // cut before its end
        "zandivo staged replace 1\nin ..%2FAuto.rcc\nend\n",              // a path, not a name
        "etwas anderes\nin Haus.rcc\nend\n",
    };
    for (const QByteArray &journal : journals) {
        Put(staging + "/journal", journal);
        const TStagedRecovery recovery = RecoverStagedReplaces(Data);
        EXPECT_EQ(recovery.Failed, 1) << journal.constData();
        EXPECT_EQ(Contents(staging + "/new"), TFileSet({{"Haus.rcc", "neu"}})) << journal.constData();
        TFileSet data = Contents(Data);
        data.remove(".zandivo-staging-AbC123");
        EXPECT_EQ(data, Old) << journal.constData();
    }
}

TEST_F(StagedReplaceTest, ReplacesOnlyTheNamedFiles)
{
    ASSERT_EQ(ReplaceFilesStaged(Backup, {"Haus.rcc", "Garten.rcc"}, Data, {"Auto.rcc", "fehlt.rcc"}),
              TStagedReplaceStatus::Ok);
    EXPECT_EQ(Contents(Data), TFileSet({{"Haus.rcc", "neu-haus"},
                                        {"Garten.rcc", "neu-garten"},
                                        {"Haus.rcp", "alt-notizen"},
                                        {"Haus.rcd", QByteArray(300 * 1024, 'a')},
                                        {"liesmich.txt", "fremd"}}));
    // A name the source does not hold fails before anything changed.
    EXPECT_EQ(ReplaceFilesStaged(Backup, {"Haus.rcc", "gibt-es-nicht.rcc"}, Data, {}),
              TStagedReplaceStatus::CopyFailed);
    EXPECT_EQ(Contents(Data).value("Haus.rcc"), "neu-haus");
    EXPECT_EQ(Contents(Data).size(), 5);
}

} // namespace
