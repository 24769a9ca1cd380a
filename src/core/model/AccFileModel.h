#pragma once

#include "core/storage/AccFile.h"
#include "core/terms/AccFields.h"
#include "core/terms/TermValues.h"

#include "core/storage/AccFileLock.h"
#include "core/storage/FileStamp.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The current invoice file in memory: its 31 slots, its path and its
// changed flag. The operations below are the only way to change it; each
// sets the changed flag (the file operations excepted) and tells what
// changed, so that every view can redraw itself. Slot i is entry i of the
// invoice list; used slots stay packed at the front.
class TAccFileModel : public QObject
{
    Q_OBJECT

public:
    explicit TAccFileModel(QObject *parent = nullptr);
    ~TAccFileModel() override;

    const TAccTable &Table() const { return m_table; }
    // The record of a slot; slot must lie within 0 … MaxAccSlots − 1.
    const TAccRecord &Record(int slot) const;
    QString FileName() const { return m_fileName; }
    bool Modified() const { return m_modified; }

    // Invoices in use.
    int Count() const;
    // The invoice list's text of a slot: name, "#", short description.
    QString ListEntry(int slot) const;
    // No invoice can be added any more (30 are in use).
    bool IsFull() const;
    // An invoice in use has this name, compared without regard to case.
    bool HasName(const QString &name) const;
    // An invoice in use has this list text, compared without regard to case.
    bool HasListEntry(const QString &name, const QString &legend) const;

    // Adds an invoice with a new number in the first free slot (texts cut to
    // their fields) and returns the slot; -1 when the file is full.
    int AddInvoice(const QString &name, const QString &legend);
    void EditInvoice(int slot, const QString &name, const QString &legend);
    // The slots after it move up; the last slot becomes empty.
    void DeleteInvoice(int slot);
    // Exchanges the invoice with its neighbour step places away; returns the
    // invoice's new slot, or slot itself when there is no such neighbour.
    int MoveInvoice(int slot, int step);

    // Appends a term and returns its index; -1 when all 16 are in use.
    int AddTerm(int slot, const TTermValues &values);
    void EditTerm(int slot, int term, const TTermValues &values);
    // The terms after it move up.
    void DeleteTerm(int slot, int term);
    // As MoveInvoice, for the terms of one invoice.
    int MoveTerm(int slot, int term, int step);

    // One of the bank, contact and note texts; nothing happens when the
    // stored text already equals the new one (cut to the field).
    void SetField(int slot, TAccField field, const QString &text);

    // Makes the file at path current: reads it whole, and only then takes
    // its table and name and clears the changed flag. When it cannot be
    // read, nothing changes and the error (EInOutError) is passed on.
    // The lock (see TAccFileLock), if any, is kept while the file stays
    // current; a file opened read-only is never written.
    void Open(const QString &path, std::unique_ptr<TAccFileLock> lock = nullptr, bool readOnly = false);
    bool ReadOnly() const { return m_readOnly; }
    // Whether the file on disk is no longer what was read or last saved
    // here: another size or another content (another program, or another
    // computer on a share, wrote it). The time alone does not count.
    bool ChangedOnDisk() const;
    // Asked before a save would write over a file ChangedOnDisk: true lets
    // it. Without a question such a save is refused with an error.
    void SetOverwriteQuestion(std::function<bool(const QString &path)> question);
    // Writes the table and clears the changed flag; nothing while the name
    // is blank. When the write fails, the file keeps its previous content,
    // the flag is set and the error is passed on. Before writing, a file
    // ChangedOnDisk is overwritten only when the question allows it; when
    // it does not, nothing is written and the flag stays set. A file opened
    // read-only gives an error and the flag is cleared, so that each change
    // is told once.
    void Save();
    void SaveIfModified();
    // The current file was renamed on disk: follow it.
    void SetFileName(const QString &path);

signals:
    // The whole table was replaced.
    void Reset();
    void InvoiceAdded(int slot);
    // Name or short description of the invoice changed.
    void InvoiceChanged(int slot);
    void InvoiceRemoved(int slot);
    void InvoicesSwapped(int a, int b);
    // A term of the invoice was added, changed, removed or moved.
    void TermsChanged(int slot);
    // After TermsChanged: a term was removed, or two terms exchanged.
    void TermRemoved(int slot, int term);
    void TermsSwapped(int slot, int a, int b);
    void FieldChanged(int slot, TAccField field);
    // After every change of what is due or of an invoice's name or place:
    // the moment for the next-terms list and the calendar to redraw.
    void ScheduleChanged();
    void ModifiedChanged(bool modified);
    void FileNameChanged(const QString &fileName);

private:
    TAccRecord &At(int slot);
    void SetModified(bool modified);
    void TakeTable(const TAccTable &table, const QString &fileName);

    void TakeDiskStamp();

    TAccTable m_table;
    QString m_fileName;
    bool m_modified = false;
    bool m_readOnly = false;
    TFileStamp m_diskStamp;   // the file as it was read or last written here
    std::unique_ptr<TAccFileLock> m_lock;
    std::function<bool(const QString &)> m_overwriteQuestion;
};
