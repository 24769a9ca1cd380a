// Every German failure text from a real failure of the operating system.
#include "core/model/AccFileModel.h"
#include "core/storage/AccFile.h"
#include "core/storage/IoError.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/QtPrinters.h"
#include "support/IoErrorMessage.h"
#include "support/RootRights.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Root may read and write anything; the child gives that up first.
TAccTable OneInvoice()
{
    // Starts from a cleared table and an empty record, so only slot 0 holds data: account "001"
    // named "Miete".
    TAccTable table;
    ClearAccTable(table);
    table[0] = EmptyAccRecord();
    table[0].AccId.SetText(QStringLiteral("001"));
    table[0].AccName.SetText(QStringLiteral("Miete"));
    return table;
}

// Related error numbers share one text. A number with no text of its own shows as "E/A-Fehler"
// plus the number: EIO, which is 5 on Linux, gives "E/A-Fehler 5".
TEST(IoErrorText, MapsErrorNumbers)
{
    const std::pair<int, const char16_t *> cases[] = {
        {EMFILE, u"Zu viele geöffnete Dateien"},
        {ENFILE, u"Zu viele geöffnete Dateien"},
        {EACCES, u"Dateizugriff verweigert"},
        {EROFS, u"Dateizugriff verweigert"},
        {ENOSPC, u"Zu wenig Speicherplatz"},
        {EIO, u"E/A-Fehler 5"},
        {EISDIR, u"E/A-Fehler 21"},
    };
    for (const auto &[number, text] : cases)
        EXPECT_EQ(IoErrorText(number), QString::fromUtf16(text)) << number;
}

TEST(IoFailure, ReadingAFileWithoutRightsIsDenied)
{
    QTemporaryDir dir;
    // Group and others may enter and list the folder. The denial must therefore come from the
    // file's own bits, which after the next step keep only the owner's write right.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                          | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    const QString path = dir.filePath(QStringLiteral("geheim.rcc"));
    WriteAccFile(path, OneInvoice());
    QFile::setPermissions(path, QFile::WriteOwner);

    // The checks run on the string the child returns. ChildSkipped marks a child that could not
    // give up root.
    const QString message = RunInChild([&] {
        if (!DropRootRights())
            return ChildSkipped;
        return MessageOf([&] { ReadAccFile(path); });
    });
    if (message == ChildSkipped)
        GTEST_SKIP() << "cannot give up root rights here";
    EXPECT_EQ(message, QStringLiteral("Dateizugriff verweigert"));
}

TEST(IoFailure, SavingIntoAReadOnlyFolderIsDeniedAndKeepsTheFlag)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Haus.rcc"));
    WriteAccFile(path, OneInvoice());
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Neither the folder nor the file keeps a write bit, so the save can neither replace the file
    // nor create anything beside it.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                                          | QFile::ReadGroup | QFile::ExeGroup);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup);

    const QString result = RunInChild([&] {
        if (!DropRootRights())
            return ChildSkipped;
        TAccFileModel model;
        model.Open(path);
        model.EditInvoice(0, QStringLiteral("Strom"), QString());
        const QString message = MessageOf([&] { model.Save(); });
        // Joins the message, the modified flag and slot 0's name with '|', so one comparison
        // covers all three.
        return message + u'|' + (model.Modified() ? u'1' : u'0') + u'|' + model.Record(0).AccName.Text();
    });
    // Restores the owner's write right before any skip or check, so the temporary folder can still
    // be deleted when the test ends.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (result == ChildSkipped)
        GTEST_SKIP() << "cannot give up root rights here";
    // A failed save keeps the edit in memory and the modified flag set.
    EXPECT_EQ(result, QStringLiteral("Dateizugriff verweigert|1|Strom"));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file on disk must match, byte for byte, what it held before the save.
    EXPECT_EQ(f.readAll(), before);
}

TEST(IoFailure, FullDiskLeavesThePreviousFileWhole)
{
    QTemporaryDir dir;
    // Unsharing the mount namespace and making all mounts private keeps the 160k tmpfs inside the
    // child. The test process never sees it over its temporary folder.
    const QString result = RunInChild([&] {
        // A private, tiny file system that fills up half way through the write.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=160k") != 0)
            return ChildSkipped;

        // Room for the file once and a half: the next whole write cannot fit.
        const QString path = dir.filePath(QStringLiteral("Haus.rcc"));
        // The previous file is written with plain QFile rather than through the model. This leaves
        // the save under test as the only write that can run out of room.
        const QByteArray previous = EncodeAccTable(OneInvoice());
        {
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(previous) != previous.size())
                return QStringLiteral("<setup failed>");
        }
        TAccFileModel model;
        model.Open(path);
        model.EditInvoice(0, QStringLiteral("Strom"), QString());
        const QString message = MessageOf([&] { model.Save(); });

        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const bool whole = f.readAll() == previous;
        // Hidden entries are counted too, so a temporary copy left by the save would push the
        // count above 1.
        const qsizetype files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size();
        return QStringLiteral("%1|whole=%2|files=%3|modified=%4")
            .arg(message)
            .arg(whole ? "yes" : "no")
            .arg(files)
            .arg(model.Modified() ? "yes" : "no");
    });
    if (result == ChildSkipped)
        GTEST_SKIP() << "no private tmpfs here";
    // Expected: the out-of-space text, the old file unchanged, no second file, and the edit still
    // pending.
    EXPECT_EQ(result, QStringLiteral("Zu wenig Speicherplatz|whole=yes|files=1|modified=yes"));
}

TEST(IoFailure, TooManyOpenFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Haus.rcc"));
    WriteAccFile(path, OneInvoice());

    const QString message = RunInChild([&] {
        // The sanitizer's dynamic-type check needs a descriptor the first time
        // it meets a type; let it meet the error type while there are some.
        MessageOf([] { throw EInOutError::EndOfFile(); });
        // Every descriptor below the limit is taken: the next open fails.
        const int next = ::dup(0);
        ::close(next);
        // dup returns the lowest free descriptor, so every number below it is in use, and capping
        // the limit there leaves no room for another. Example: with 0 to 3 open, dup gives 4, the
        // limit becomes 4, and opening the file fails with EMFILE.
        const rlimit limit{static_cast<rlim_t>(next), static_cast<rlim_t>(next)};
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            return ChildSkipped;
        return MessageOf([&] { ReadAccFile(path); });
    });
    EXPECT_EQ(message, QStringLiteral("Zu viele geöffnete Dateien"));
}

TEST(IoFailure, OtherErrorsShowTheirNumber)
{
    QTemporaryDir dir;
    // Opening a folder as a data file fails with EISDIR, which has no text of its own and so shows
    // its number, 21 on Linux.
    EXPECT_EQ(MessageOf([&] { ReadAccFile(dir.path()); }), QStringLiteral("E/A-Fehler %1").arg(EISDIR));
}

TEST(IoFailure, ShortFileOnDiskReadsSlotZeroThenFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurz.rcc"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Only a prefix of the encoded table reaches the disk. Reading therefore stops at the end
        // of the file rather than on an operating-system error.
        f.write(EncodeAccTable(OneInvoice()).left(3353));
    }
    EXPECT_EQ(MessageOf([&] { ReadAccFile(path); }), QStringLiteral("Versuch hinter dem Dateiende zu lesen"));
}

} // namespace
