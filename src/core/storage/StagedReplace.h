#pragma once

#include <QString>
#include <QStringList>

// Replaces a set of files in a folder all or nothing, also when the process
// is killed half-way or the disk fills up.
//
// 1. The new files are copied into a hidden staging folder inside the
//    target folder (".zandivo-staging-XXXXXX/new/") and synced.
// 2. A journal in the staging folder then records the names to move in and
//    the present files to move out; it is written as one step.
// 3. Only then does the switch start: each present file is renamed into the
//    staging folder's "old/", each copy renamed into the target folder.
// 4. The staging folder goes, with the files that were replaced.
//
// A kill before step 2 leaves the target folder untouched; one after it
// leaves a journal from which RecoverStagedReplaces finishes the switch.
// Renames inside one folder's file system are single steps, so the target
// folder holds, after a recovery, exactly the old set or exactly the new
// one. Nothing in the target folder is touched but the named files.

enum class TStagedReplaceStatus
{
    Ok,
    StagingFailed,      // the staging folder or the journal could not be made
    CopyFailed,         // a new file could not be copied whole
    MoveAsideFailed,    // a present file could not be moved out; every file is back
    MoveInFailed,       // a copy could not be moved in; every file is back
};

// Copies the regular files names (file names, no folders) of sourceFolder
// into targetFolder, in place of the files of those names and of the entries
// named in removedNames, which leave the target folder. An entry of either
// list that is not there is passed over; a folder is never moved. On any
// failure the target folder keeps every file as it was and the staging
// folder is removed. targetFolder must exist.
TStagedReplaceStatus ReplaceFilesStaged(const QString &sourceFolder, const QStringList &names,
                                        const QString &targetFolder, const QStringList &removedNames);

// What RecoverStagedReplaces found in a folder.
struct TStagedRecovery
{
    int Finished = 0;     // switches a kill interrupted, now completed
    int RolledBack = 0;   // copies a kill left unfinished, removed unused
    int Failed = 0;       // staging folders that could not be dealt with; left for the next try
    bool Any() const { return Finished + RolledBack + Failed > 0; }
};

// Finishes or rolls back every replace that was interrupted in the folder
// and removes its staging folder. Call it before any file of the folder is
// read. Other hidden folders, also those of earlier versions, stay.
TStagedRecovery RecoverStagedReplaces(const QString &folder);

// What a recovery did, in a sentence or two for the user; empty when it
// found nothing to do.
QString StagedRecoveryText(const TStagedRecovery &recovery);

// Whether a name in a folder is a staging folder's name: ".zandivo-staging-"
// and six letters or digits.
bool IsStagingFolderName(const QString &name);

// Whether the folder holds a staging folder: a replace is under way there,
// or one was interrupted and not yet recovered.
bool HasStagedReplace(const QString &folder);

// Whether the folder may hold a mix of its old and new files: a staging
// folder whose switch began (its journal is there) or cannot be looked
// into. What RecoverStagedReplaces could not finish, on read-only media.
bool HasUnfinishedSwitch(const QString &folder);
