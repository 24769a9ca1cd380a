/*
 * Holds one invoice file's table in memory for editing and saving. Edits reach a record through
 * Record's bounds check, change it through the AccOperations functions, set the modified flag and
 * emit signals, most ending with ScheduleChanged. Open stamps and reads the file and takes its
 * table and lock. Save compares that stamp with the disk, may ask before overwriting, then writes
 * and restamps. SetFileName moves the lock to a new name when it can.
 */
#include "core/model/AccFileModel.h"

#include "core/storage/AccFileLock.h"
#include "core/storage/IoError.h"
#include "core/terms/AccOperations.h"

#include <stdexcept>

TAccFileModel::TAccFileModel(QObject *parent)
    : QObject(parent)
{
    ClearAccTable(m_table);
}

TAccFileModel::~TAccFileModel() = default;

// Checks only the capacity MaxAccSlots, not whether the slot is in use.
const TAccRecord &TAccFileModel::Record(int slot) const
{
    if (slot < 0 || slot >= MaxAccSlots)
        throw std::out_of_range("invoice slot out of range");
    return m_table[static_cast<std::size_t>(slot)];
}

TAccRecord &TAccFileModel::At(int slot)
{
    // m_table is not const itself, so casting away the const of Record's result is how edits reuse
    // its bounds check.
    return const_cast<TAccRecord &>(Record(slot));
}

int TAccFileModel::Count() const
{
    return UsedAccCount(m_table);
}

QString TAccFileModel::ListEntry(int slot) const
{
    return AccListEntry(Record(slot));
}

bool TAccFileModel::IsFull() const
{
    // The limit is MaxAddableInvoices, not the table capacity MaxAccSlots.
    return Count() >= MaxAddableInvoices;
}

bool TAccFileModel::HasName(const QString &name) const
{
    return HasAccName(m_table, name);
}

bool TAccFileModel::HasListEntry(const QString &name, const QString &legend) const
{
    // The joined name#legend is compared, ignoring case, with the list entry of each slot below
    // Count.
    const QString entry = name + u'#' + legend;
    const int count = Count();
    for (int slot = 0; slot < count; ++slot) {
        if (QString::compare(ListEntry(slot), entry, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void TAccFileModel::SetModified(bool modified)
{
    // Signals only a real change of the flag.
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit ModifiedChanged(modified);
}

int TAccFileModel::AddInvoice(const QString &name, const QString &legend)
{
    // Full: returns -1, with no change and no signal.
    if (IsFull())
        return -1;
    const int slot = AddAccRecord(m_table, name, legend);
    SetModified(true);
    emit InvoiceAdded(slot);
    emit ScheduleChanged();
    return slot;
}

void TAccFileModel::EditInvoice(int slot, const QString &name, const QString &legend)
{
    TAccRecord &record = At(slot);
    record.AccName.SetText(name);
    record.AccLegend.SetText(legend);
    SetModified(true);
    emit InvoiceChanged(slot);
    emit ScheduleChanged();
}

void TAccFileModel::DeleteInvoice(int slot)
{
    // Called only for its out-of-range throw before deleting.
    At(slot);
    DeleteAccRecord(m_table, slot);
    SetModified(true);
    emit InvoiceRemoved(slot);
    emit ScheduleChanged();
}

int TAccFileModel::MoveInvoice(int slot, int step)
{
    const int target = slot + step;
    // A move out of range, or a step of 0, returns the slot unchanged and signals nothing. Slot 2
    // with step -1 swaps slots 2 and 1 and returns 1.
    if (slot < 0 || target < 0 || target >= Count() || slot >= Count() || step == 0)
        return slot;
    SwapAccRecords(m_table, slot, target);
    SetModified(true);
    emit InvoicesSwapped(slot, target);
    emit ScheduleChanged();
    return target;
}

int TAccFileModel::AddTerm(int slot, const TTermValues &values)
{
    TAccRecord &record = At(slot);
    const int term = record.TermCount();
    // MaxTerms reached: returns -1 with no change.
    if (term >= MaxTerms)
        return -1;
    SetTerm(record, term, values);
    SetModified(true);
    emit TermsChanged(slot);
    emit ScheduleChanged();
    return term;
}

void TAccFileModel::EditTerm(int slot, int term, const TTermValues &values)
{
    TAccRecord &record = At(slot);
    if (term < 0 || term >= record.TermCount())
        return;
    SetTerm(record, term, values);
    SetModified(true);
    emit TermsChanged(slot);
    emit ScheduleChanged();
}

void TAccFileModel::DeleteTerm(int slot, int term)
{
    TAccRecord &record = At(slot);
    if (term < 0 || term >= record.TermCount())
        return;
    ::DeleteTerm(record, term);
    SetModified(true);
    emit TermsChanged(slot);
    emit TermRemoved(slot, term);
    emit ScheduleChanged();
}

int TAccFileModel::MoveTerm(int slot, int term, int step)
{
    TAccRecord &record = At(slot);
    const int target = term + step;
    const int count = record.TermCount();
    if (term < 0 || term >= count || target < 0 || target >= count || step == 0)
        return term;
    SwapTerms(record, term, target);
    SetModified(true);
    emit TermsChanged(slot);
    emit TermsSwapped(slot, term, target);
    emit ScheduleChanged();
    return target;
}

void TAccFileModel::SetField(int slot, TAccField field, const QString &text)
{
    TAccRecord &record = At(slot);
    const QString before = FieldText(record, field);
    SetFieldText(record, field, text);
    // A text that ends up stored the same as before neither marks the file modified nor signals.
    if (FieldText(record, field) == before)
        return;
    SetModified(true);
    emit FieldChanged(slot, field);
}

void TAccFileModel::TakeTable(const TAccTable &table, const QString &fileName)
{
    m_table = table;
    const bool renamed = m_fileName != fileName;
    m_fileName = fileName;
    // The flag is cleared before the signals, and FileNameChanged fires only for a new name.
    SetModified(false);
    if (renamed)
        emit FileNameChanged(fileName);
    emit Reset();
    emit ScheduleChanged();
}

void TAccFileModel::Open(const QString &path, std::unique_ptr<TAccFileLock> lock, bool readOnly)
{
    // The stamp before the read: a change in between shows as one later,
    // never the other way round.
    const TFileStamp stamp = StampOf(path, AccFileSize);
    const TAccTable table = ReadAccFile(path);
    // A new lock object for the file already locked here holds nothing of
    // its own; the one kept is the one that made the lock file.
    if (!(lock && !lock->Held() && m_lock && m_lock->LockFilePath() == lock->LockFilePath()))
        m_lock = std::move(lock);
    // These are set only after ReadAccFile succeeded, so a failed read leaves the open file, flag
    // and stamp as they were.
    m_readOnly = readOnly;
    m_diskStamp = stamp;
    TakeTable(table, path);
}

bool TAccFileModel::ChangedOnDisk() const
{
    const TFileStamp now = StampOf(m_fileName, AccFileSize);
    // Existence, size and content hash are compared.
    return now.Exists != m_diskStamp.Exists || now.Size != m_diskStamp.Size || now.Hash != m_diskStamp.Hash;
}

void TAccFileModel::SetOverwriteQuestion(std::function<bool(const QString &)> question)
{
    m_overwriteQuestion = std::move(question);
}

// An empty name does nothing. Read-only clears the flag and then throws, so the same change is not
// offered for saving again. A declined overwrite keeps the change modified, and any failure sets
// modified and rethrows.
void TAccFileModel::Save()
{
    if (m_fileName.trimmed().isEmpty())
        return;
    if (m_readOnly) {
        SetModified(false);
        throw EInOutError::Damaged(QStringLiteral("Die Rechnungsdatei ist schreibgeschützt geöffnet, "
                                                  "die Änderung wurde nicht gespeichert"));
    }
    try {
        if (ChangedOnDisk()) {
            if (!m_overwriteQuestion)
                throw EInOutError::Damaged(QStringLiteral("Die Rechnungsdatei wurde von einem anderen Programm "
                                                          "geändert und nicht überschrieben"));
            if (!m_overwriteQuestion(m_fileName)) {
                SetModified(true);
                return;
            }
        }
        WriteAccFile(m_fileName, m_table);
        // The new stamp is taken from the bytes just written, so only later outside changes count.
        m_diskStamp = StampOfWritten(m_fileName, EncodeAccTable(m_table));
    } catch (...) {
        SetModified(true);
        throw;
    }
    SetModified(false);
}

void TAccFileModel::SaveIfModified()
{
    if (m_modified)
        Save();
}

void TAccFileModel::SetFileName(const QString &path)
{
    if (m_fileName == path)
        return;
    // The lock follows the file to its new name.
    if (m_lock) {
        // If the new name cannot be locked, the old lock is kept; with no lock held, none is
        // tried.
        auto moved = std::make_unique<TAccFileLock>(path);
        if (moved->TryLock() == TAccFileLock::TResult::Acquired)
            m_lock = std::move(moved);
    }
    m_fileName = path;
    emit FileNameChanged(path);
}
