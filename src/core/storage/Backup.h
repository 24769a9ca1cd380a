#pragma once

#include <QString>
#include <QStringList>

// Backing the data directory up into a folder of plain copies and restoring
// it from there. Only the invoice, notes and documents files take part;
// everything else in either folder stays untouched. Only regular files
// (also behind a symbolic link) are copied; folders, FIFOs, sockets and
// devices are passed over.

// The name patterns of the files that take part, in the order they are handled.
QStringList BackupPatterns();

// Path + '/' + Name + '/', with no slash doubled.
QString BackupDirectory(const QString &path, const QString &name);

// Why the name cannot name the backup's folder inside the chosen one, or an
// empty text when it can: it must be one folder name, not a path.
QString BackupNameProblem(const QString &name);

// Whether both name the same folder: equal texts without regard to case
// (a trailing '/' aside), or one existing folder reached by both (symbolic
// links, "..", doubled slashes).
bool SameDirectory(const QString &a, const QString &b);

// Deletes every entry of the folder that matches the pattern and is no
// folder, permanently and without asking. A pattern that matches nothing is
// a success; false after the first entry that could not be deleted.
bool RemoveFilesByPattern(const QString &folder, const QString &pattern);

// Copies every regular file of from that matches the pattern into to under
// its name, replacing a file of that name as one step. Returns how many
// copies failed; the others are still made.
int CopyFilesByPattern(const QString &from, const QString &to, const QString &pattern);

enum class TBackupStatus
{
    Ok,
    Identical,              // the backup folder is the data directory
    RemoveFailed,           // an old backup file could not be deleted
    CreateFailed,           // the backup folder could not be made
    DataDirectoryMissing,
    CopyFailed,             // at least one file could not be copied
};

// Replaces the backup in backupDirectory by copies of the data directory's
// files: the old ones of each pattern go first, so a file deleted from the
// data directory leaves the backup as well.
TBackupStatus BackUpData(const QString &dataDirectory, const QString &backupDirectory);

enum class TRestoreStatus
{
    Ok,
    SourceMissing,
    Identical,      // the backup folder is the data directory
    RemoveFailed,   // a present file of the data directory could not be moved aside
    CopyFailed,     // a backup file could not be copied, or a copy not moved in
};

// Replaces every invoice, notes and documents file of the data directory by
// those of the backup, also files the backup does not hold. The copies are
// first made in a folder inside the data directory; only when every copy
// succeeded are the present files moved aside and the copies moved in. On
// any failure the data directory keeps its files as they were.
TRestoreStatus RestoreData(const QString &sourceDirectory, const QString &dataDirectory);
