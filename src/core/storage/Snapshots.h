#pragma once

#include "core/storage/AccFileStore.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// Automatic snapshots: copies of an invoice file with its notes and
// documents, kept per invoice file name in folders named after the moment
// they were taken: <root>/<name>/<yyyy-MM-dd_hh-mm-ss>/. Folders and files
// of other names in the root are not ours and stay untouched.

// The folder name of a snapshot taken at that moment (local time).
QString SnapshotFolderName(const QDateTime &taken);

// The moment a folder name stands for; invalid for any other name.
QDateTime SnapshotMoment(const QString &folderName);

struct TSnapshotInfo
{
    QString Folder;      // ends with '/'
    QDateTime Taken;
    qint64 Size = 0;     // bytes of its files together
    int Invoices = -1;   // invoices in its invoice file; -1 when that cannot be read
};

// The invoice file names that have at least one snapshot, sorted without
// regard to case.
QStringList SnapshotNames(const QString &root);

// The snapshots of that name, newest first.
QList<TSnapshotInfo> ListSnapshots(const QString &root, const QString &name);

// Copies the invoice file and those of its notes and documents that exist
// into a new snapshot of the invoice file's name and returns its folder.
// The copies are written into a hidden folder first, each through the
// atomic write, and the folder gets its real name only when all are
// written; on a failure nothing of the snapshot stays. A snapshot of that
// second exists already: the next free second is taken. Throws EInOutError.
QString WriteSnapshot(const QString &root, const TAccFilePaths &files, const QDateTime &now);

// Removes the snapshots of that name the retention rule gives up. Failures
// to remove are passed over; the next prune tries again.
void PruneSnapshots(const QString &root, const QString &name, const QDateTime &now);
