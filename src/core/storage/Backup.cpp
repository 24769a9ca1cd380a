#include "core/storage/Backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

QString WithSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// Case matters: the program itself only ever writes lower-case extensions,
// and the invoice-file list ignores other spellings too.
QFileInfoList Matching(const QString &folder, const QString &pattern, QDir::Filters kinds)
{
    return QDir(folder).entryInfoList({pattern}, kinds | QDir::Hidden | QDir::CaseSensitive, QDir::Name);
}

// Regular files (also behind a link); FIFOs, sockets, devices and dangling
// links are left out by not asking for system entries.
QFileInfoList RegularFiles(const QString &folder, const QString &pattern)
{
    QFileInfoList files;
    for (const QFileInfo &entry : Matching(folder, pattern, QDir::Files))
        if (entry.isFile())
            files << entry;
    return files;
}

// Everything but folders: also a dangling link or a FIFO of that name goes.
QFileInfoList NonFolders(const QString &folder, const QString &pattern)
{
    QFileInfoList entries;
    for (const QFileInfo &entry : Matching(folder, pattern, QDir::Files | QDir::System))
        if (!entry.isDir())
            entries << entry;
    return entries;
}

bool MoveEntry(const QString &from, const QString &to)
{
    // rename(2) replaces a file of that name and moves a link itself, not
    // what it points to; QFile::rename would refuse an existing target.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The copy is written beside its final name and renamed over it, so an
// interrupted copy never leaves half a file under the real name.
bool CopyRegularFile(const QString &from, const QString &to)
{
    // Without O_NONBLOCK, opening a FIFO swapped in since the listing would
    // wait for a writer forever.
    const int fd = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    QFile in;
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        return false;

    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        const qint64 n = in.read(buffer.data(), static_cast<qint64>(buffer.size()));
        if (n < 0)
            return false;   // the save file is discarded unwritten
        if (n == 0)
            break;
        if (out.write(buffer.data(), n) != n)
            return false;
    }
    if (!out.commit())
        return false;

    // A plain copy keeps the file's times, as copying on the desktop does.
    const struct timespec times[2] = {status.st_atim, status.st_mtim};
    ::utimensat(AT_FDCWD, QFile::encodeName(to).constData(), times, 0);
    return true;
}

// Moves entries back where they came from after a step that failed; names
// are file names, the same in both folders.
bool MoveBack(const QStringList &names, const QString &from, const QString &to)
{
    bool all = true;
    for (const QString &name : names)
        all = MoveEntry(from + name, to + name) && all;
    return all;
}

} // namespace

QStringList BackupPatterns()
{
    return {QStringLiteral("*.rcc"), QStringLiteral("*.rcp"), QStringLiteral("*.rcd")};
}

QString BackupDirectory(const QString &path, const QString &name)
{
    return WithSlash(WithSlash(path) + name);
}

QString BackupNameProblem(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (name.contains(u'/') || name.contains(QChar(0)) || trimmed == u"." || trimmed == u"..")
        return QStringLiteral("Der Name \"%1\" kann nicht verwendet werden!\n"
                              "Ein Name darf keinen Schrägstrich (/) enthalten und nicht \".\" oder \"..\" lauten.")
            .arg(name);
    return {};
}

bool SameDirectory(const QString &a, const QString &b)
{
    if (WithSlash(a).compare(WithSlash(b), Qt::CaseInsensitive) == 0)
        return true;
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

bool RemoveFilesByPattern(const QString &folder, const QString &pattern)
{
    for (const QFileInfo &entry : NonFolders(folder, pattern))
        if (!QFile::remove(entry.filePath()))
            return false;
    return true;
}

int CopyFilesByPattern(const QString &from, const QString &to, const QString &pattern)
{
    int failures = 0;
    for (const QFileInfo &file : RegularFiles(from, pattern))
        if (!CopyRegularFile(file.filePath(), WithSlash(to) + file.fileName()))
            ++failures;
    return failures;
}

TBackupStatus BackUpData(const QString &dataDirectory, const QString &backupDirectory)
{
    if (SameDirectory(dataDirectory, backupDirectory))
        return TBackupStatus::Identical;
    if (QFileInfo(backupDirectory).isDir()) {
        for (const QString &pattern : BackupPatterns())
            if (!RemoveFilesByPattern(backupDirectory, pattern))
                return TBackupStatus::RemoveFailed;
    } else if (!QDir().mkpath(backupDirectory)) {
        return TBackupStatus::CreateFailed;
    }
    if (!QFileInfo(dataDirectory).isDir())
        return TBackupStatus::DataDirectoryMissing;

    int failures = 0;
    for (const QString &pattern : BackupPatterns())
        failures += CopyFilesByPattern(dataDirectory, backupDirectory, pattern);
    return failures == 0 ? TBackupStatus::Ok : TBackupStatus::CopyFailed;
}

TRestoreStatus RestoreData(const QString &sourceDirectory, const QString &dataDirectory)
{
    if (!QFileInfo(sourceDirectory).isDir())
        return TRestoreStatus::SourceMissing;
    if (SameDirectory(sourceDirectory, dataDirectory))
        return TRestoreStatus::Identical;
    const QString data = WithSlash(dataDirectory);
    if (!QDir().mkpath(data))
        return TRestoreStatus::CopyFailed;

    // Inside the data directory, so that the moves below are renames on
    // one file system; hidden, so that nothing lists it meanwhile.
    QTemporaryDir staging(data + QStringLiteral(".restore-XXXXXX"));
    if (!staging.isValid())
        return TRestoreStatus::CopyFailed;
    const QString incoming = WithSlash(staging.path()) + QStringLiteral("new/");
    const QString previous = WithSlash(staging.path()) + QStringLiteral("old/");
    if (!QDir().mkdir(incoming) || !QDir().mkdir(previous))
        return TRestoreStatus::CopyFailed;

    int failures = 0;
    for (const QString &pattern : BackupPatterns())
        failures += CopyFilesByPattern(sourceDirectory, incoming, pattern);
    if (failures > 0)
        return TRestoreStatus::CopyFailed;

    // From here on the present files live in the staging folder for a
    // while: it must not vanish with them should a step fail.
    staging.setAutoRemove(false);

    QStringList movedAside;
    for (const QString &pattern : BackupPatterns()) {
        for (const QFileInfo &entry : NonFolders(data, pattern)) {
            if (!MoveEntry(entry.filePath(), previous + entry.fileName())) {
                if (MoveBack(movedAside, previous, data))
                    staging.setAutoRemove(true);
                return TRestoreStatus::RemoveFailed;
            }
            movedAside << entry.fileName();
        }
    }

    QStringList movedIn;
    for (const QString &name : QDir(incoming).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!MoveEntry(incoming + name, data + name)) {
            if (MoveBack(movedIn, data, incoming) && MoveBack(movedAside, previous, data))
                staging.setAutoRemove(true);
            return TRestoreStatus::CopyFailed;
        }
        movedIn << name;
    }

    // The replaced files go with the staging folder.
    staging.setAutoRemove(true);
    return TRestoreStatus::Ok;
}
