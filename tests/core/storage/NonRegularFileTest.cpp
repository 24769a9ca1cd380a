// FIFOs, sockets and devices where a data file is expected, and the
// temporary copies a killed save leaves behind.
#include "core/storage/AccFile.h"
#include "core/storage/AccFileStore.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/storage/OwnBankRecord.h"
#include "support/ChildProcess.h"
#include "support/RenameKiller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/QtPrinters.h"
#include "support/IoErrorMessage.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Creates or truncates the file. On failure ASSERT_TRUE ends only this helper, not the calling
// test.
void Touch(const QString &path, const QByteArray &content = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as "<missing>", so a comparison fails visibly instead of
    // matching an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QStringList FilesIn(const QString &folder)
{
    // System brings in FIFOs, sockets and broken links, and Hidden brings in the dot-named save
    // copies, so every leftover shows. Sorting makes listings comparable regardless of directory
    // order.
    QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    files.sort();
    return files;
}

bool MakeFifo(const QString &path)
{
    // Mode 0600: only the owner may read or write the FIFO.
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A listening socket file; closed again at once, the file stays.
bool MakeSocket(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address{};
    // sun_path must also hold the terminating zero. Because the address was zeroed, any shorter
    // path stays terminated after the copy.
    if (native.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::copy(native.cbegin(), native.cend(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // bind is what creates the socket file. A failed socket call skips it and reports failure.
    const bool made = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return made;
}

// Each reader of a data file, by the path it reads.
struct TReader
{
    const char *Name;
    std::function<void(const QString &)> Read;
};

// Later tests take these by position, Readers[0] for the invoice file and Readers[1] for the
// own-accounts file, so the order must stay.
const TReader Readers[] = {
    {"ReadAccFile", [](const QString &path) { ReadAccFile(path); }},
    {"LoadOwnAccounts",
     [](const QString &path) {
         TOwnAccounts accounts;
         LoadOwnAccounts(path, accounts);
     }},
};

// Each reader meets a FIFO, a socket and a device behind a link; a folder is checked separately
// because it must keep its own error number.
TEST(NonRegularFiles, ReadersRefuseThemWithoutWaiting)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe.rcc"));
    const QString socket = dir.filePath(QStringLiteral("sock.rcc"));
    const QString device = dir.filePath(QStringLiteral("geraet.rcc"));
    ASSERT_TRUE(MakeFifo(fifo));
    ASSERT_TRUE(MakeSocket(socket));
    // A link to /dev/zero stands for a device. Readers must judge what the link leads to, and an
    // unchecked read of it would never reach an end.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));

    for (const TReader &reader : Readers) {
        for (const QString &path : {fifo, socket, device}) {
            // Each case runs in a child, so an open that waits on the FIFO, or an endless read of
            // the device, cannot hang the test itself.
            const QString message = RunInChild([&] {
                ::alarm(20);   // a read that waits for a writer ends the child, not the test
                return MessageOf([&] { reader.Read(path); });
            });
            // All three kinds, for both readers, must give the same refusal text.
            EXPECT_EQ(message, QStringLiteral("Keine gewöhnliche Datei")) << reader.Name << " " << path.toStdString();
        }
        // A folder keeps its number, as before.
        EXPECT_EQ(MessageOf([&] { reader.Read(dir.path()); }), QStringLiteral("E/A-Fehler %1").arg(EISDIR))
            << reader.Name;
    }
}

TEST(NonRegularFiles, AFileThatTellsTooSmallASizeIsReadAsFarAsItGoes)
{
    // Files of /proc tell the size 0 and still hold text.
    const auto status = ReadFileStart(QStringLiteral("/proc/self/status"), 100000);
    // ReadFileStart gives no value when it fails. Here it must succeed and return text even though
    // the file reports a size of 0.
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(status->startsWith("Name:")) << status->left(40).toStdString();
    // With a limit of 6, exactly the first six bytes come back: "Name:" and a tab.
    EXPECT_EQ(ReadFileStart(QStringLiteral("/proc/self/status"), 6), QByteArray("Name:\t"));
}

TEST(NonRegularFiles, ListingShowsRegularFilesOnly)
{
    QTemporaryDir dir;
    Touch(dir.filePath(QStringLiteral("Haus.rcc")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("Haus.rcc")), dir.filePath(QStringLiteral("Verweis.rcc"))));
    ASSERT_TRUE(MakeFifo(dir.filePath(QStringLiteral("pipe.rcc"))));
    ASSERT_TRUE(MakeSocket(dir.filePath(QStringLiteral("sock.rcc"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("pipe.rcc")), dir.filePath(QStringLiteral("zurpipe.rcc"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), dir.filePath(QStringLiteral("null.rcc"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("fehlt")), dir.filePath(QStringLiteral("tot.rcc"))));

    // Only Haus and its link Verweis, which leads to a regular file, are listed, and without the
    // extension. The FIFO, the socket, the link to the FIFO, the link to /dev/null and the broken
    // link are all left out.
    EXPECT_EQ(ListAccFiles(dir.path()), (QStringList{"Haus", "Verweis"}));
}

TEST(StaleSaveCopies, NamesOfTheSavesCopies)
{
    struct Case
    {
        const char *Target;
        const char *Candidate;
        bool Ours;
        const char *Why;
    };
    // The accepted form is a dot, the target name exactly as written with its case, the save
    // marker, and eight ASCII letters or digits. Each refused case changes one of these parts.
    const Case cases[] = {
        {"Haushalt.rcc", ".Haushalt.rcc.zandivo-save-AbCd1234", true, "the form a save makes"},
        {"bankdata.own", ".bankdata.own.zandivo-save-zzzzzzzz", true, "the form a save makes"},
        {"XXXXXX.rcc", ".XXXXXX.rcc.zandivo-save-AbCdEfGh", true, "no placeholder in the name matters"},
        {"Haushalt.rcc", "Haushalt.rcc.AbCdEf", false, "an earlier version's form, or the user's"},
        {"Haushalt.rcc", "Haushalt.rcc.backup", false, "the user's own copy"},
        {"Haushalt.rcc", "Haushalt.rcc.zandivo-save-AbCd1234", false, "not hidden"},
        {"Haushalt.rcc", ".Haushalt.rcc.zandivo-save-AbCd123", false, "random part too short"},
        {"Haushalt.rcc", ".Haushalt.rcc.zandivo-save-AbCd12345", false, "random part too long"},
        {"Haushalt.rcc", ".Haushalt.rcc.zandivo-save-AbCd-234", false, "not a letter or digit"},
        {"Haushalt.rcc", ".Haushalt.rcc.zandivo-copy-AbCd1234", false, "another marker"},
        {"Haushalt.rcc", ".haushalt.rcc.zandivo-save-AbCd1234", false, "another file's copy"},
        {"Haushalt.rcc", ".Haushalt.rcp.zandivo-save-AbCd1234", false, "another file's copy"},
        {"Haus.rcc", ".Haushalt.rcc.zandivo-save-AbCd1234", false, "another file's copy"},
        {"Haushalt.rcc", ".Haushalt.rcc", false, "no marker"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsStaleSaveCopyName(QString::fromLatin1(c.Target), QString::fromLatin1(c.Candidate)), c.Ours)
            << c.Target << " / " << c.Candidate << ": " << c.Why;
    // Ä is a letter but not ASCII, so the random part is refused.
    EXPECT_FALSE(IsStaleSaveCopyName(QStringLiteral("Haus.rcc"), QStringLiteral(".Haus.rcc.zandivo-save-AbCdÄf12")));
    const QString made = SaveCopyName(QStringLiteral("Haus.rcc"), QStringLiteral("k3Tz9QaB"));
    EXPECT_EQ(made, QStringLiteral(".Haus.rcc.zandivo-save-k3Tz9QaB"));
    // A name built by SaveCopyName must be accepted by IsStaleSaveCopyName for the same target.
    EXPECT_TRUE(IsStaleSaveCopyName(QStringLiteral("Haus.rcc"), made));
}

TEST(StaleSaveCopies, AKilledSaveLeavesACopyThatTheNextReadRemoves)
{
    struct Case
    {
        const char *File;
        std::function<void(const QString &)> Save;
        std::function<void(const QString &)> Read;
    };
    // Each case pairs a data file's writer with the entry of Readers that reads that file.
    const Case cases[] = {
        {"Haushalt.rcc",
         [](const QString &path) {
             TAccTable table;
             ClearAccTable(table);
             table[0].AccId.SetText(QStringLiteral("001"));
             table[0].AccName.SetText(QStringLiteral("Neu"));
             WriteAccFile(path, table);
         },
         Readers[0].Read},
        {"bankdata.own",
         [](const QString &path) {
             TOwnAccounts accounts;
             // Default records everywhere, so only slot 0 carries a name.
             accounts.fill(TOwnBankRecord{});
             accounts[0].OwnName.SetText(QStringLiteral("Neu"));
             SaveOwnAccounts(path, accounts);
         },
         Readers[1].Read},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString name = QString::fromLatin1(c.File);
        const QString path = dir.filePath(name);
        // A whole previous file: the save must replace it, so it renames.
        c.Save(path);
        const QByteArray previous = FileBytes(path);
        // Names close to a save copy: two suffixes of the user's kind, a six-character suffix, and
        // a true copy of a different file. None of them may be removed.
        const QStringList lookAlikes = {name + QStringLiteral(".bak"), name + QStringLiteral(".AbCdEf"),
                                        SaveCopyName(QStringLiteral("Anderes.rcc"), QStringLiteral("AbCdEfGh")),
                                        name + QStringLiteral(".backup")};
        for (const QString &file : lookAlikes)
            Touch(dir.filePath(file));
        // A folder or FIFO of a copy's name is not ours either.
        ASSERT_TRUE(QDir(dir.path()).mkdir(SaveCopyName(name, QStringLiteral("QwErTy12"))));
        ASSERT_TRUE(MakeFifo(dir.filePath(SaveCopyName(name, QStringLiteral("PiPePi12")))));
        // The listing before the killed save. After the next read the folder must match it
        // exactly.
        const QStringList before = FilesIn(dir.path());

        // The child is meant to die at the rename. Reaching the return after Save means no kill
        // happened.
        const QString child = RunInChild([&] {
            // Killed at its rename: after its temporary copy is complete
            // and before it replaces the file.
            if (!KillAtRename(1))
                return ChildSkipped;
            c.Save(path);
            return QStringLiteral("<saved without renaming>");
        });
        if (child == ChildSkipped)
            GTEST_SKIP() << "no seccomp filter here";
        // Only a child that died passes. The string returned after an unkilled save fails here.
        ASSERT_EQ(child, QStringLiteral("<child died>")) << c.File;

        // The killed save left exactly one copy, of the name taken for ours,
        // and the file itself as it was.
        QStringList left = FilesIn(dir.path());
        // Removing each earlier entry once leaves just what the killed save created.
        for (const QString &file : before)
            left.removeOne(file);
        ASSERT_EQ(left.size(), 1) << c.File;
        EXPECT_TRUE(IsStaleSaveCopyName(name, left.first())) << left.first().toStdString();
        EXPECT_EQ(FileBytes(path), previous) << c.File;

        // The read must remove the stale copy but none of the look-alikes, nor the folder or FIFO
        // that carry a copy's name.
        c.Read(path);
        EXPECT_EQ(FilesIn(dir.path()), before) << c.File;
    }
}

TEST(StaleSaveCopies, AreRemovedBesideTheFileALinkLeadsTo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("echt")));
    const QString real = dir.filePath(QStringLiteral("echt/Haus.rcc"));
    const QString link = dir.filePath(QStringLiteral("Haus.rcc"));
    TAccTable table;
    ClearAccTable(table);
    WriteAccFile(real, table);
    ASSERT_TRUE(QFile::link(real, link));
    // The copy name comes from "Haus.rcc", which is the name of both the link and the real file,
    // so both touched files look like copies.
    const QString copy = SaveCopyName(QStringLiteral("Haus.rcc"), QStringLiteral("AbCdEf12"));
    Touch(dir.filePath(QStringLiteral("echt/") + copy));
    Touch(dir.filePath(copy));   // not beside the file the save writes

    // The link is followed: cleanup happens in echt/ beside the real file, and the copy beside the
    // link stays.
    RemoveStaleSaveCopies(link);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("echt/") + copy)));
    EXPECT_TRUE(QFile::exists(dir.filePath(copy)));
}

TEST(StaleSaveCopies, GoWithTheFilesWhenTheyAreDeletedOrRenamed)
{
    QTemporaryDir dir;
    // Each name yields three data files in the same folder. The expected listing shows them as
    // .rcc, .rcd and .rcp.
    const TAccFilePaths haus = AccFilePaths(dir.path(), QStringLiteral("Haus"));
    const TAccFilePaths hof = AccFilePaths(dir.path(), QStringLiteral("Hof"));
    const TAccFilePaths neu = AccFilePaths(dir.path(), QStringLiteral("Neu"));
    for (const TAccFilePaths &p : {haus, hof}) {
        for (const QString &file : {p.Invoices, p.Notes, p.Documents}) {
            Touch(file);
            const QFileInfo info(file);
            // Each data file gets a save copy and a .bak file beside it.
            Touch(info.dir().filePath(SaveCopyName(info.fileName(), QStringLiteral("AbCdEf12"))));
            Touch(file + QStringLiteral(".bak"));
        }
    }

    // Deleting Haus takes its three files and their save copies, but none of its .bak files.
    ASSERT_TRUE(DeleteAccFile(haus));
    // Renaming Hof to Neu moves the three files and removes Hof's save copies. Its .bak files keep
    // the old name.
    ASSERT_TRUE(RenameAccFile(hof, neu));
    // No hidden entry may remain; every .bak file stays.
    EXPECT_EQ(FilesIn(dir.path()),
              (QStringList{"Haus.rcc.bak", "Haus.rcd.bak", "Haus.rcp.bak", "Hof.rcc.bak", "Hof.rcd.bak", "Hof.rcp.bak",
                           "Neu.rcc", "Neu.rcd", "Neu.rcp"}));
}

} // namespace
