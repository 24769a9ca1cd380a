#pragma once

#include "core/storage/AccFileLock.h"

#include <QString>

#include <memory>

class QWidget;

// How an invoice file is to be opened after its lock was looked at.
struct TAccFileAccess
{
    bool Open = false;       // false: the user chose not to open it
    bool ReadOnly = false;   // another has it open and the user only looks
    std::unique_ptr<TAccFileLock> Lock;   // ours while the file is open; may hold nothing
};

// Takes the lock of the invoice file at path. When another program has it
// open, tells who and offers to open it read-only, or, when the user is
// sure that it is no longer open there, to take the lock over; a lock left
// by a process of this computer that is gone is taken over after a
// question. A folder that takes no lock file (read-only media) opens the
// file without one.
TAccFileAccess LockAccFileForOpening(QWidget *parent, const QString &path);

// Takes the lock of the invoice file at path before it is renamed or
// deleted, and holds it until the returned object goes. Nothing, after
// telling the user who has it open, when another program here or on
// another computer has it open; a lock left by a process of this computer
// that is gone is taken over. action completes "Sie kann erst ... werden"
// ("umbenannt", "gelöscht").
std::unique_ptr<TAccFileLock> LockAccFileForChange(QWidget *parent, const QString &path, const QString &action);

// Asked before a save would write over an invoice file that another program
// changed after it was read: true when the user wants it overwritten.
bool AskOverwriteChangedAccFile(QWidget *parent, const QString &path);
