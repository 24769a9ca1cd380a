// The questions before an invoice file that another computer holds open is
// opened here, answered as a user would.
#include "ui/files/AccFileQuestions.h"

#include "core/storage/AccFile.h"
#include "support/ForeignLock.h"
#include "support/ModalAnswerer.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {


// Returns the lock file's raw text, or an empty array when the file is missing. Tests look for
// key=value entries in it to see whose lock remains.
QByteArray LockText(const QString &lockPath)
{
    QFile f(lockPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}


// Each case scripts the answers in order. Once the script runs out, the answerer returns No, so an
// extra question shows up as a count mismatch.
TEST(AccFileQuestions, AnswersDecideHowTheFileOpens)
{
    struct TCase
    {
        const char *Why;
        bool OtherHost;   // else a process of this computer that is gone
        QList<QMessageBox::StandardButton> Answers;
        // TakenOver means this process holds the lock afterwards and the former owner's user entry
        // is gone from the file.
        bool Open;
        bool ReadOnly;
        bool TakenOver;
    };
    // A lock from another computer first asks whether to open the file read-only, and a No leads
    // to a second question about taking over. A lock left by an ended process of this computer
    // skips the read-only question and asks only about taking over.
    const TCase cases[] = {
        {"only looks", true, {QMessageBox::Yes}, true, true, false},
        {"knows it is stale there", true, {QMessageBox::No, QMessageBox::Yes}, true, false, true},
        {"leaves it", true, {QMessageBox::No, QMessageBox::No}, false, false, false},
        {"takes over a lock of a process that is gone", false, {QMessageBox::Yes}, true, false, true},
        {"leaves a lock of a process that is gone", false, {QMessageBox::No}, false, false, false},
    };
    for (const TCase &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Haus.rcc"));
        CreateAccFile(path);
        const QString lockPath = dir.filePath(QStringLiteral(".Haus.rcc.zandivo-lock"));
        const QString host = c.OtherHost ? QStringLiteral("anderer-pc") : QSysInfo::machineHostName();
        // EndedProcess gives a pid on this host that no longer runs.
        PutLock(lockPath, host, c.OtherHost ? 4711 : EndedProcess());

        int next = 0;
        TModalAnswerer answerer([&](const TSeenMessage &) {
            return next < c.Answers.size() ? c.Answers[next++] : QMessageBox::No;
        });
        TAccFileAccess access = LockAccFileForOpening(nullptr, path);

        EXPECT_EQ(next, c.Answers.size()) << c.Why;
        EXPECT_EQ(answerer.Seen().size(), c.Answers.size()) << c.Why;
        ASSERT_FALSE(answerer.Seen().isEmpty()) << c.Why;
        // The first question names who has the file open.
        const QString first = answerer.Seen().first().Text;
        EXPECT_TRUE(first.contains(QStringLiteral("erika")) && first.contains(host)) << first.toStdString();
        EXPECT_EQ(access.Open, c.Open) << c.Why;
        EXPECT_EQ(access.ReadOnly, c.ReadOnly) << c.Why;
        // A lock object comes back in every case, even when the file stays closed; Held tells
        // whether it was acquired.
        ASSERT_TRUE(access.Lock) << c.Why;
        EXPECT_EQ(access.Lock->Held(), c.TakenOver) << c.Why;
        // The previous owner's user entry remains exactly when no takeover happened.
        EXPECT_EQ(LockText(lockPath).contains("user=erika"), !c.TakenOver) << c.Why;
    }
}

// Enter on a question that would overwrite what someone else changed
// answers No; on the harmless ones it answers Yes.
TEST(AccFileQuestions, EnterNeverGivesAwayAnotherComputersChanges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Haus.rcc"));
    CreateAccFile(path);
    const QString lockPath = dir.filePath(QStringLiteral(".Haus.rcc.zandivo-lock"));
    PutLock(lockPath, QStringLiteral("anderer-pc"), 4711);

    {
        // "Schreibgeschützt?" refused by a click, the takeover by Enter.
        int asked = 0;
        // The first question gets an explicit No; every later one is answered with its default
        // button, as Enter would answer it.
        TModalAnswerer answerer([&](const TSeenMessage &seen) {
            return asked++ == 0 ? QMessageBox::No : seen.Default;
        });
        TAccFileAccess access = LockAccFileForOpening(nullptr, path);
        ASSERT_EQ(answerer.Seen().size(), 2);
        EXPECT_EQ(answerer.Seen()[0].Default, QMessageBox::Yes);
        // The takeover question defaults to No, so Enter leaves the other computer's lock in
        // place, as the host entry still in the file confirms.
        EXPECT_EQ(answerer.Seen()[1].Default, QMessageBox::No);
        EXPECT_FALSE(access.Open);
        EXPECT_TRUE(LockText(lockPath).contains("host=anderer-pc"));
    }

    // AskOverwriteChangedAccFile returns false when its default button, No, is chosen.
    TModalAnswerer enter([](const TSeenMessage &seen) { return seen.Default; });
    EXPECT_FALSE(AskOverwriteChangedAccFile(nullptr, path));
    ASSERT_EQ(enter.Seen().size(), 1);
    EXPECT_EQ(enter.Seen()[0].Default, QMessageBox::No);
}

// With no lock file present, the file opens read-write and the lock is held, without any question.
TEST(AccFileQuestions, AFreeFileOpensWithoutAQuestion)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Haus.rcc"));
    CreateAccFile(path);
    TModalAnswerer answerer;
    TAccFileAccess access = LockAccFileForOpening(nullptr, path);
    EXPECT_TRUE(answerer.Seen().isEmpty());
    EXPECT_TRUE(access.Open);
    EXPECT_FALSE(access.ReadOnly);
    EXPECT_TRUE(access.Lock && access.Lock->Held());
}

} // namespace
