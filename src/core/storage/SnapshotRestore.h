#pragma once

#include "core/storage/Snapshots.h"

#include <QDateTime>
#include <QString>

enum class TSnapshotRestoreStatus
{
    Ok,
    SnapshotMissing,   // the snapshot or its invoice file is gone
    KeepFailed,        // the present state could not be kept; nothing was restored
    ReplaceFailed,     // the files could not be replaced; the present ones stay
};

struct TSnapshotRestoreResult
{
    TSnapshotRestoreStatus Status = TSnapshotRestoreStatus::Ok;
    QString Reason;   // the error text where keeping the present state failed
};

// Puts the invoice file name back as the snapshot holds it: its invoice
// file, notes and documents in the data directory become the snapshot's,
// and one the snapshot does not hold goes; no other file is touched. The
// present state of that name is first kept as a snapshot of its own, so
// that the restore can itself be undone. The replace is all or nothing
// and is finished or rolled back at the next start should a kill interrupt
// it (see ReplaceFilesStaged).
TSnapshotRestoreResult RestoreSnapshot(const QString &root, const TSnapshotInfo &snapshot, const QString &name,
                                       const QString &dataDirectory, const QDateTime &now);
