/*
 * Keeps the own account slots packed from slot 0: Add fills the slot after the last used one,
 * Delete shifts later ones up, and each change sets the flag SaveIfModified clears.
 */
#include "core/model/OwnAccountsModel.h"

#include <cstddef>

TOwnAccountsModel::TOwnAccountsModel(QObject *parent)
    : QObject(parent)
{
}

void TOwnAccountsModel::Load(const QString &path)
{
    // Name and flag are set before the read, so a throwing LoadOwnAccounts still leaves the path
    // for later saves.
    m_fileName = path;
    m_modified = false;
    LoadOwnAccounts(path, m_accounts);
}

const TOwnBankRecord &TOwnAccountsModel::Record(int slot) const
{
    Q_ASSERT(slot >= 0 && slot < OwnAccountSlots);
    return m_accounts[static_cast<std::size_t>(slot)];
}

int TOwnAccountsModel::UsedCount() const
{
    int used = 0;
    // Counting stops at the first unused slot, relying on the packing: slots 0 and 1 used, 2 empty
    // gives 2.
    while (used < OwnAccountSlots && m_accounts[static_cast<std::size_t>(used)].IsUsed())
        ++used;
    return used;
}

bool TOwnAccountsModel::IsUsedSlot(int slot) const
{
    return slot >= 0 && slot < UsedCount();
}

QString TOwnAccountsModel::StorableName(const QString &name)
{
    // A temporary field of the name's type cuts and converts the text as storing would.
    decltype(TOwnBankRecord::OwnName) stored;
    stored.SetText(name);
    return stored.Text();
}

bool TOwnAccountsModel::HoldsName(const QString &name) const
{
    const QString stored = StorableName(name);
    for (int slot = 0; slot < UsedCount(); ++slot) {
        if (Record(slot).OwnName.Text().compare(stored, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

int TOwnAccountsModel::Add(const QString &name)
{
    const int slot = UsedCount();
    if (slot >= MaxOwnAccounts)
        return -1;
    TOwnBankRecord &record = m_accounts[static_cast<std::size_t>(slot)];
    // Clearing first leaves no details of an earlier account in the slot.
    record = TOwnBankRecord{};
    record.OwnName.SetText(name);
    m_modified = true;
    emit AccountAdded(slot);
    return slot;
}

void TOwnAccountsModel::Rename(int slot, const QString &name)
{
    if (!IsUsedSlot(slot))
        return;
    m_accounts[static_cast<std::size_t>(slot)].OwnName.SetText(name);
    m_modified = true;
    emit AccountRenamed(slot);
}

void TOwnAccountsModel::Delete(int slot)
{
    if (!IsUsedSlot(slot))
        return;
    for (auto s = static_cast<std::size_t>(slot); s + 1 < m_accounts.size(); ++s)
        m_accounts[s] = m_accounts[s + 1];
    // The last slot is emptied because its record was copied one place up.
    m_accounts.back() = TOwnBankRecord{};
    m_modified = true;
    emit AccountDeleted(slot);
}

void TOwnAccountsModel::SetDetails(int slot, const TOwnBankRecord &details)
{
    if (!IsUsedSlot(slot))
        return;
    TOwnBankRecord &record = m_accounts[static_cast<std::size_t>(slot)];
    TOwnBankRecord changed = details;
    // The stored name is kept; only the listed detail fields are compared, and equal ones leave
    // the flag untouched.
    changed.OwnName = record.OwnName;
    if (record.OwnKind == changed.OwnKind && record.OwnHolder == changed.OwnHolder && record.OwnBank == changed.OwnBank
        && record.OwnCode == changed.OwnCode && record.OwnNumber == changed.OwnNumber
        && record.OwnIBAN == changed.OwnIBAN && record.OwnBIC == changed.OwnBIC)
        return;
    record = changed;
    m_modified = true;
}

void TOwnAccountsModel::SaveIfModified()
{
    if (!m_modified)
        return;
    SaveOwnAccounts(m_fileName, m_accounts);
    // The flag clears only after a write that did not throw.
    m_modified = false;
}
