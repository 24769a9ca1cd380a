#pragma once

#include "core/storage/OwnBankRecord.h"

#include <QObject>
#include <QString>

// The user's own bank accounts while the program runs, with the file they
// live in. Used slots stay packed from slot 0. Every change goes through an
// operation and sets the changed flag; the file is written only when its
// owner asks, so that a dialog decides the moments.
class TOwnAccountsModel : public QObject
{
    Q_OBJECT

public:
    explicit TOwnAccountsModel(QObject *parent = nullptr);

    // Reads the file and keeps its name for later saves. The slots that
    // could be read stay when the read throws (see LoadOwnAccounts).
    void Load(const QString &path);
    const QString &FileName() const { return m_fileName; }

    const TOwnAccounts &Accounts() const { return m_accounts; }
    const TOwnBankRecord &Record(int slot) const;
    int UsedCount() const;
    bool IsFull() const { return UsedCount() >= MaxOwnAccounts; }
    // The name as the file keeps it: cut to its 60 characters, in the
    // file's character set.
    static QString StorableName(const QString &name);
    // A used slot already carries this name, compared in its stored form
    // and without regard to case.
    bool HoldsName(const QString &name) const;

    // Adds an account of that name after the used ones; -1 when all ten
    // are in use.
    int Add(const QString &name);
    void Rename(int slot, const QString &name);
    // Takes the account out; the later ones move up a slot.
    void Delete(int slot);
    // Sets everything but the name of a used slot; the flag is set only
    // when a stored text really changed.
    void SetDetails(int slot, const TOwnBankRecord &details);

    // Something changed since the file was read or written.
    bool Modified() const { return m_modified; }
    // Writes all eleven slots when something changed. A failed write throws
    // and keeps the flag, so that the next call tries again.
    void SaveIfModified();

signals:
    void AccountAdded(int slot);
    void AccountRenamed(int slot);
    void AccountDeleted(int slot);

private:
    bool IsUsedSlot(int slot) const;

    TOwnAccounts m_accounts{};
    QString m_fileName;
    bool m_modified = false;
};
