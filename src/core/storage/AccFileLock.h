#pragma once

#include <QString>
#include <QtGlobal>

// Who holds an invoice file open.
struct TLockOwner
{
    QString Host;
    qint64 Pid = 0;
    QString User;

    bool operator==(const TLockOwner &) const = default;
};

// The lock of one invoice file while this program has it open: a small file
// beside it that names host, process and user. It lives beside the file, not
// in the user's runtime folder, so that two computers sharing the data
// directory see each other's locks. Its name (".Haus.rcc.zandivo-lock") is
// one that neither the save-copy sweep, the backup nor the invoice-file list
// ever touches. The lock file goes when the object does, if it is still ours.
class TAccFileLock
{
public:
    enum class TResult
    {
        Acquired,
        HeldByOther,   // a running program, or one on another computer
        Stale,         // left by a process of this computer that is gone
        Failed,        // the lock file could not be written (read-only folder)
    };

    explicit TAccFileLock(const QString &accFilePath);
    ~TAccFileLock();
    TAccFileLock(const TAccFileLock &) = delete;
    TAccFileLock &operator=(const TAccFileLock &) = delete;

    // Takes the lock when nobody holds it. When another does, Owner() tells
    // who. A lock this very process made through another object counts as
    // acquired, but stays that object's to remove (Held() is false).
    TResult TryLock();
    // Replaces another's lock by ours, after the user agreed: the lock of a
    // process that is gone, or one the user knows to be stale.
    bool TakeOver();
    // Leaves the lock file to whoever takes it next, if it is still ours.
    void Release();

    bool Held() const { return m_held; }
    const TLockOwner &Owner() const { return m_owner; }
    const QString &AccFilePath() const { return m_accFilePath; }
    QString LockFilePath() const;

    // The lock file's name for an invoice file's name (without folder).
    static QString LockFileName(const QString &accFileName);
    // This process as a lock names it.
    static TLockOwner ThisProcess();

private:
    QString m_accFilePath;
    TLockOwner m_owner;
    bool m_held = false;
};
