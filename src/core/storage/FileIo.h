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

// Replaces the file's content as one step: a failed or interrupted write
// leaves the previous file whole.
void WriteFileAtomically(const QString &path, QByteArrayView data);

// A save killed between writing and renaming leaves its temporary copy
// beside the file: the file name, a full stop and six letters
// ("Haus.rcc.kTzWqa"). Removes those of this file and nothing else; a name
// that differs in any other way ("Haus.rcc.bak", "Haus.rcc.AbC12") stays.
// Call it before the file is read; failures to remove are ignored.
void RemoveStaleSaveCopies(const QString &path);

// Whether a file name is one of the temporary copies a save of the file
// named target may leave (both names without folder).
bool IsStaleSaveCopyName(const QString &target, const QString &candidate);
