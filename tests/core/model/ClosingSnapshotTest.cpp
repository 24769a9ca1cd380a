// Snapshots made when an invoice file is closed after runs with and
// without changes, on temporary folders.
#include "core/model/AppState.h"
#include "core/model/ClosingSnapshot.h"
#include "core/storage/AccFileStore.h"
#include "core/storage/FileIo.h"
#include "core/storage/Snapshots.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <sched.h>
#include <sys/mount.h>

namespace {

// A fixed starting time; Run moves the pinned clock one minute further after each closing.
const QDateTime Start(QDate(2024, 6, 15), QTime(9, 0));

class ClosingSnapshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_data.isValid() && m_root.isValid());
        TAppPaths paths;
        paths.DataDirectory = m_data.path() + u'/';
        paths.SnapshotFolder = m_root.path() + QStringLiteral("/Zandivo/Sicherungen/");
        m_state.SetPaths(paths);
        m_state.PinClock(Start);
        // The invoice file exists before the first run, so each run opens an existing file.
        m_path = AccFilePaths(m_state.Paths().DataDirectory, QStringLiteral("Haus")).Invoices;
        CreateAccFile(m_path);
    }

    // One run of the program on the file: open it, do what the user does,
    // save what changed, close it. The clock moves on a minute each run.
    QString Run(const std::function<void(TAppState &)> &work)
    {
        // Watching begins once the table and the notes are loaded and before the work, and the
        // cases below expect a snapshot only where the work changed something.
        m_state.Acc().Open(m_path);
        m_state.Pins().SetNotesPath(CompanionPaths(m_path).Notes);
        m_state.Pins().ReadPinBoardFile(CompanionPaths(m_path).Notes);
        WatchOpenedFile(m_state);
        work(m_state);
        // Both parts are saved before the closing step, so a snapshot holds the file as it was
        // last saved.
        m_state.Acc().SaveIfModified();
        m_state.Pins().SavePinsIfModified();
        // An empty text means the closing step found nothing to report.
        const QString failure = SnapshotClosingFile(m_state);
        m_state.PinClock(m_state.Clock().Now().addSecs(60));
        return failure;
    }

    // Counts the snapshots kept in the snapshot folder for one file name.
    qsizetype Snapshots(const QString &name = QStringLiteral("Haus")) const
    {
        return ListSnapshots(m_state.Paths().SnapshotFolder, name).size();
    }

    QTemporaryDir m_data;
    QTemporaryDir m_root;
    TAppState m_state;
    QString m_path;
};

void AddInvoice(TAppState &s)
{
    s.Acc().AddInvoice(QStringLiteral("Miete"), QStringLiteral("Wohnung"));
}

struct TRunCase
{
    const char *Why;
    std::function<void(TAppState &)> Work;
    qsizetype Expected;
};

TEST_F(ClosingSnapshotTest, WhatCountsAsAChange)
{
    // A stored or removed documents file counts as a change, although the table and the notes stay
    // as they were.
    const TRunCase cases[] = {
        {"nothing done", [](TAppState &) {}, 0},
        {"only looked: a save of an unchanged table writes nothing", [](TAppState &s) { s.Acc().SaveIfModified(); }, 0},
        {"an invoice added", AddInvoice, 1},
        {"a note added", [](TAppState &s) { s.Pins().Add(QStringLiteral("Zähler ablesen")); }, 1},
        {"a document stored",
         [](TAppState &s) { WriteFileAtomically(CompanionPaths(s.Acc().FileName()).Documents, "Dokument"); }, 1},
        {"a documents file removed", [](TAppState &s) { QFile::remove(CompanionPaths(s.Acc().FileName()).Documents); },
         1},
        {"changed, then the whole file deleted: nothing to keep",
         [](TAppState &s) {
             AddInvoice(s);
             s.Acc().Save();
             DeleteAccFile(CompanionPaths(s.Acc().FileName()));
         },
         0},
    };
    for (const TRunCase &c : cases) {
        SCOPED_TRACE(c.Why);
        // Snapshots pile up across the cases in one folder, so each case counts only its own.
        const qsizetype before = Snapshots();
        EXPECT_EQ(Run(c.Work), QString());
        EXPECT_EQ(Snapshots() - before, c.Expected);
    }
}

TEST_F(ClosingSnapshotTest, TwoRunsWithChangesGiveTwoSnapshotsOneWithoutNone)
{
    Run(AddInvoice);
    Run(AddInvoice);
    Run([](TAppState &) {});

    const QList<TSnapshotInfo> list = ListSnapshots(m_state.Paths().SnapshotFolder, QStringLiteral("Haus"));
    ASSERT_EQ(list.size(), 2);
    // Each holds the file as its run left it, after the last save.
    EXPECT_EQ(list[0].Invoices, 2);
    EXPECT_EQ(list[1].Invoices, 1);
    // The newest comes first: it has two invoices and was taken one minute after Start, at the
    // second run.
    EXPECT_EQ(list[0].Taken, Start.addSecs(60));
}

TEST_F(ClosingSnapshotTest, RenamedFileIsNoChangeAndIsKeptUnderItsNewName)
{
    m_state.Acc().Open(m_path);
    WatchOpenedFile(m_state);
    const TAccFilePaths renamed = AccFilePaths(m_state.Paths().DataDirectory, QStringLiteral("Wohnung"));
    // Renaming the file on disk and in the model, with no other change, makes no snapshot.
    ASSERT_TRUE(RenameAccFile(CompanionPaths(m_path), renamed));
    m_state.Acc().SetFileName(renamed.Invoices);
    EXPECT_EQ(SnapshotClosingFile(m_state), QString());
    EXPECT_EQ(Snapshots(QStringLiteral("Wohnung")), 0);

    m_path = renamed.Invoices;
    // A later change is kept under the new name only.
    Run(AddInvoice);
    EXPECT_EQ(Snapshots(QStringLiteral("Wohnung")), 1);
    EXPECT_EQ(Snapshots(QStringLiteral("Haus")), 0);
}

TEST_F(ClosingSnapshotTest, OneClosingMakesOneSnapshot)
{
    m_state.Acc().Open(m_path);
    WatchOpenedFile(m_state);
    AddInvoice(m_state);
    m_state.Acc().Save();
    SnapshotClosingFile(m_state);
    // The end steps after a file was already closed by opening none.
    SnapshotClosingFile(m_state);
    // The second call adds nothing, so there is still one snapshot.
    EXPECT_EQ(Snapshots(), 1);
}

TEST_F(ClosingSnapshotTest, FullDiskIsReportedAndTheFilesStayAsSaved)
{
    const QString result = RunInChild([&] {
        // A 16 KiB tmpfs is laid over the snapshot root inside a private mount namespace; if any
        // step fails, the case is skipped.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", QFile::encodeName(m_root.path()).constData(), "tmpfs", 0, "size=16k") != 0)
            return ChildSkipped;
        // A 64 KiB documents file cannot fit in the 16 KiB the snapshot has.
        WriteFileAtomically(CompanionPaths(m_path).Documents, QByteArray(64 * 1024, 'd'));
        QString failure;
        // A throw would be a failure of its own and is reported as <threw>.
        try {
            failure = Run(AddInvoice);
        } catch (...) {
            return QStringLiteral("<threw>");
        }
        // The next closing is a new one: the failure is not repeated.
        const QString again = SnapshotClosingFile(m_state);
        return QStringLiteral("%1|%2|%3|saved=%4")
            .arg(failure, again)
            .arg(Snapshots())
            .arg(m_state.Acc().Modified() ? "no" : "yes");
    });
    if (result == ChildSkipped)
        GTEST_SKIP() << "no private tmpfs here";
    // The message reports the failed snapshot, the second closing reports nothing, no snapshot
    // exists, and the invoice save in the data folder still succeeded.
    EXPECT_EQ(result, QStringLiteral("Automatische Sicherung von \"Haus\" fehlgeschlagen: Zu wenig Speicherplatz||0|saved=yes"));
}

} // namespace
