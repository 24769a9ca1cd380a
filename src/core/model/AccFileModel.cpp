#include "core/model/AccFileModel.h"

#include "core/terms/AccOperations.h"

#include <stdexcept>

TAccFileModel::TAccFileModel(QObject *parent)
    : QObject(parent)
{
    ClearAccTable(m_table);
}

const TAccRecord &TAccFileModel::Record(int slot) const
{
    if (slot < 0 || slot >= MaxAccSlots)
        throw std::out_of_range("invoice slot out of range");
    return m_table[static_cast<std::size_t>(slot)];
}

TAccRecord &TAccFileModel::At(int slot)
{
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
    return Count() >= MaxAddableInvoices;
}

bool TAccFileModel::HasName(const QString &name) const
{
    return HasAccName(m_table, name);
}

bool TAccFileModel::HasListEntry(const QString &name, const QString &legend) const
{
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
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit ModifiedChanged(modified);
}

int TAccFileModel::AddInvoice(const QString &name, const QString &legend)
{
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
    At(slot);
    DeleteAccRecord(m_table, slot);
    SetModified(true);
    emit InvoiceRemoved(slot);
    emit ScheduleChanged();
}

int TAccFileModel::MoveInvoice(int slot, int step)
{
    const int target = slot + step;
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
    SetModified(false);
    if (renamed)
        emit FileNameChanged(fileName);
    emit Reset();
    emit ScheduleChanged();
}

void TAccFileModel::Open(const QString &path)
{
    const TAccTable table = ReadAccFile(path);
    TakeTable(table, path);
}

void TAccFileModel::Load()
{
    TAccTable table;
    try {
        table = ReadAccFile(m_fileName);
    } catch (...) {
        ClearAccTable(table);
        TakeTable(table, QString());
        throw;
    }
    TakeTable(table, m_fileName);
}

void TAccFileModel::Save()
{
    if (m_fileName.trimmed().isEmpty())
        return;
    try {
        WriteAccFile(m_fileName, m_table);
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
    m_fileName = path;
    emit FileNameChanged(path);
}

void TAccFileModel::Replace(const TAccTable &table, const QString &fileName)
{
    TakeTable(table, fileName);
}
