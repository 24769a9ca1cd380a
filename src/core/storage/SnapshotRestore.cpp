/*
 * Puts a snapshot back in three stages, and each stage that fails returns its own status before
 * the next one starts. It checks that the snapshot still has its invoice file, keeps the present
 * files of that name through WriteSnapshot, and then leaves the copying to ReplaceFilesStaged. A
 * failed keep therefore leaves the data directory untouched.
 */
#include "core/storage/SnapshotRestore.h"

#include "core/storage/AccFileStore.h"
#include "core/storage/IoError.h"
#include "core/storage/StagedReplace.h"

#include <QDir>
#include <QFileInfo>

TSnapshotRestoreResult RestoreSnapshot(const QString &root, const TSnapshotInfo &snapshot, const QString &name,
                                       const QString &dataDirectory, const QDateTime &now)
{
    const TAccFilePaths saved = AccFilePaths(snapshot.Folder, name);
    if (!QFileInfo(saved.Invoices).isFile())
        return {TSnapshotRestoreStatus::SnapshotMissing, {}};

    const TAccFilePaths present = AccFilePaths(dataDirectory, name);
    // With no present invoice file there is nothing to keep, and the restore goes straight to the
    // replace.
    if (QFileInfo(present.Invoices).isFile()) {
        try {
            WriteSnapshot(root, present, now);
        } catch (const EInOutError &e) {
            return {TSnapshotRestoreStatus::KeepFailed, e.Message()};
        }
    }

    QStringList names;
    QStringList removed;
    for (const QString &file : {saved.Invoices, saved.Notes, saved.Documents})
        (QFileInfo(file).isFile() ? names : removed) << QFileInfo(file).fileName();
    if (!QDir().mkpath(dataDirectory)
        || ReplaceFilesStaged(snapshot.Folder, names, dataDirectory, removed) != TStagedReplaceStatus::Ok)
        return {TSnapshotRestoreStatus::ReplaceFailed, {}};
    return {TSnapshotRestoreStatus::Ok, {}};
}
