#include "core/storage/Backup.h"

#include "core/storage/FolderRelation.h"
#include "core/storage/StagedReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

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

// The names of the files that take part: regular files of the patterns.
QStringList DataFileNames(const QString &folder)
{
    QStringList names;
    for (const QString &pattern : BackupPatterns())
        for (const QFileInfo &file : RegularFiles(folder, pattern))
            names << file.fileName();
    return names;
}

// Every entry of the patterns that is no folder: what a replace takes away.
QStringList DataEntryNames(const QString &folder)
{
    QStringList names;
    for (const QString &pattern : BackupPatterns())
        for (const QFileInfo &entry : NonFolders(folder, pattern))
            names << entry.fileName();
    return names;
}

// A replace's outcome as a backup or restore tells it: a present file that
// could not be moved out, or anything else that failed.
template <typename TStatus>
TStatus Told(TStagedReplaceStatus status, TStatus ok, TStatus removeFailed, TStatus copyFailed)
{
    switch (status) {
    case TStagedReplaceStatus::Ok:
        return ok;
    case TStagedReplaceStatus::MoveAsideFailed:
        return removeFailed;
    case TStagedReplaceStatus::StagingFailed:
    case TStagedReplaceStatus::CopyFailed:
    case TStagedReplaceStatus::MoveInFailed:
        break;
    }
    return copyFailed;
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
    // The texts as well: a folder that does not exist yet may still be
    // spelt like the other one in another case.
    return WithSlash(a).compare(WithSlash(b), Qt::CaseInsensitive) == 0
           || RelateFolders(a, b) == TFolderRelation::Same;
}

bool OverlapsDirectory(const QString &a, const QString &b)
{
    return SameDirectory(a, b) || RelateFolders(a, b) != TFolderRelation::Apart;
}

TBackupStatus BackUpData(const QString &dataDirectory, const QString &backupDirectory)
{
    if (SameDirectory(dataDirectory, backupDirectory))
        return TBackupStatus::Identical;
    if (OverlapsDirectory(dataDirectory, backupDirectory))
        return TBackupStatus::Nested;
    if (!QFileInfo(dataDirectory).isDir())
        return TBackupStatus::DataDirectoryMissing;
    const bool made = !QFileInfo(backupDirectory).isDir();
    if (made && !QDir().mkpath(backupDirectory))
        return TBackupStatus::CreateFailed;

    // A backup killed half-way is finished first: the folder then holds
    // one whole backup to be replaced.
    RecoverStagedReplaces(backupDirectory);
    const TStagedReplaceStatus status = ReplaceFilesStaged(dataDirectory, DataFileNames(dataDirectory),
                                                           backupDirectory, DataEntryNames(backupDirectory));
    const TBackupStatus result = Told(status, TBackupStatus::Ok, TBackupStatus::RemoveFailed, TBackupStatus::CopyFailed);
    // A folder this backup made and could not fill goes again.
    if (result != TBackupStatus::Ok && made)
        QDir().rmdir(backupDirectory);
    return result;
}

TRestoreStatus RestoreData(const QString &sourceDirectory, const QString &dataDirectory)
{
    if (!QFileInfo(sourceDirectory).isDir())
        return TRestoreStatus::SourceMissing;
    if (SameDirectory(sourceDirectory, dataDirectory))
        return TRestoreStatus::Identical;
    if (OverlapsDirectory(sourceDirectory, dataDirectory))
        return TRestoreStatus::Nested;
    if (!QDir().mkpath(dataDirectory))
        return TRestoreStatus::CopyFailed;

    // A backup interrupted in its source folder is finished before its
    // files are taken. On read-only media it stays as it is, and its files
    // may be a mix of two backups: such a backup is not restored.
    RecoverStagedReplaces(sourceDirectory);
    if (HasUnfinishedSwitch(sourceDirectory))
        return TRestoreStatus::SourceUnfinished;
    const TStagedReplaceStatus status = ReplaceFilesStaged(sourceDirectory, DataFileNames(sourceDirectory),
                                                           dataDirectory, DataEntryNames(dataDirectory));
    return Told(status, TRestoreStatus::Ok, TRestoreStatus::RemoveFailed, TRestoreStatus::CopyFailed);
}

QStringList EarlierRestoreFolders(const QString &dataDirectory)
{
    static constexpr QStringView Prefix = u".restore-";
    QStringList folders;
    for (const QString &name : QDir(dataDirectory).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                             QDir::Name)) {
        if (name.size() != Prefix.size() + 6 || !name.startsWith(Prefix))
            continue;
        const bool random = std::all_of(name.cbegin() + Prefix.size(), name.cend(), [](QChar c) {
            return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
        });
        if (random)
            folders << WithSlash(WithSlash(dataDirectory) + name);
    }
    return folders;
}
