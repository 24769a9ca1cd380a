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
// (a trailing '/' aside), or one folder on the disk reached by both
// (symbolic links, bind mounts, "..", doubled slashes).
bool SameDirectory(const QString &a, const QString &b);

// Whether the two are the same folder or one lies inside the other; a path
// still to be made counts as inside the folder it would be made in.
bool OverlapsDirectory(const QString &a, const QString &b);

enum class TBackupStatus
{
    Ok,
    Identical,              // the backup folder is the data directory
    Nested,                 // the backup folder lies inside the data directory or holds it
    RemoveFailed,           // an old backup file could not be moved out
    CreateFailed,           // the backup folder could not be made
    DataDirectoryMissing,
    CopyFailed,             // a file could not be copied whole
};

// Replaces the backup in backupDirectory by copies of the data directory's
// files, all or nothing: the copies are made and synced in a staging folder
// inside backupDirectory first, and only then replace the old backup's
// files, also those the data directory no longer has (see
// ReplaceFilesStaged). On any failure the old backup stays as it was.
// Other files in backupDirectory stay. A backup an earlier run left
// half-switched there is finished first.
TBackupStatus BackUpData(const QString &dataDirectory, const QString &backupDirectory);

enum class TRestoreStatus
{
    Ok,
    SourceMissing,
    Identical,      // the backup folder is the data directory
    Nested,         // the backup folder lies inside the data directory or holds it
    RemoveFailed,   // a present file of the data directory could not be moved aside
    CopyFailed,     // a backup file could not be copied, or a copy not moved in
    SourceUnfinished,   // a backup cut inside its switch that could not be finished there
};

// Replaces every invoice, notes and documents file of the data directory by
// those of the backup, also files the backup does not hold, all or nothing
// (see ReplaceFilesStaged): on any failure the data directory keeps its
// files as they were, and a kill half-way is finished by
// RecoverStagedReplaces at the next start.
TRestoreStatus RestoreData(const QString &sourceDirectory, const QString &dataDirectory);

// The hidden ".restore-XXXXXX" folders that restores of earlier versions
// left in the data directory when they were interrupted, as full paths
// ending with '/', sorted. Their "old/" may hold the only copy of files
// such a restore replaced: they are shown to the user, never removed.
QStringList EarlierRestoreFolders(const QString &dataDirectory);
