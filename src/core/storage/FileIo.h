#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// Whole-file reads and writes for the data files. Failures throw
// EInOutError with the German text of the operating system's error.

// Reads at most maxBytes from the start of the file; bytes after them are
// ignored. std::nullopt when the file does not exist. Only a regular file
// is read: a FIFO, socket or device is refused without waiting on it, a
// folder gives "E/A-Fehler 21".
std::optional<QByteArray> ReadFileStart(const QString &path, qsizetype maxBytes);

// Replaces the file's content as one step: the data goes into a temporary
// copy beside the file (see SaveCopyName), is synced to the disk and then
// renamed over the file, so a failed or interrupted write leaves the
// previous file whole. A symbolic link stays: the file it leads to is
// replaced, and the copy is written beside that one.
void WriteFileAtomically(const QString &path, QByteArrayView data);

// Makes the renames in a folder last across a power loss; a folder that
// cannot be synced (some network file systems) is no error.
void SyncFolder(const QByteArray &folder);

// The file a save of path replaces: path with symbolic links followed.
QString SavedFilePath(const QString &path);

// The name of a save's temporary copy of the file named target: hidden,
// the file's name, ".zandivo-save-" and eight random letters or digits
// (".Haus.rcc.zandivo-save-k3Tz9QaB").
QString SaveCopyName(const QString &target, const QString &randomPart);

// Whether a file name has exactly the form SaveCopyName gives for target
// (both names without folder). Anything else is a user's file, also the
// "Haus.rcc.AbCdEf" of earlier versions, which cannot be told from one.
bool IsStaleSaveCopyName(const QString &target, const QString &candidate);

// A save killed before renaming leaves its temporary copy. Removes those of
// this file (beside the file a link leads to) and nothing else. Call it
// before the file is read; failures to remove are ignored.
void RemoveStaleSaveCopies(const QString &path);
