// The invoice file model: every operation, what it tells its views, the
// changed flag, and the file steps.
#include "core/model/AccFileModel.h"
#include "core/storage/IoError.h"
#include "core/terms/AccOperations.h"

#include "support/OpenTable.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Builds a term from a due date and an amount only: the two other texts stay empty and the flag
// false, so the cases below compare terms by due date alone.
TTermValues Term(const char *due, const char *amount)
{
    return {QString::fromLatin1(due), QString::fromLatin1(amount), QString(), QString(), false};
}

// A file of three invoices; the second has three terms.
TAccTable ThreeInvoices()
{
    TAccTable table;
    // The table is cleared first, so the three records land in slots 0, 1 and 2 in the order
    // listed.
    ClearAccTable(table);
    for (const char *name : {"Miete", "Strom", "Wasser"})
        AddAccRecord(table, QString::fromLatin1(name), QStringLiteral("Haus"));
    // Slot 1 is the invoice named Strom, and its term indices 0 to 2 give the due dates that every
    // case checks afterwards.
    SetTerm(table[1], 0, Term("01.02.2026", "10.00"));
    SetTerm(table[1], 1, Term("01.03.2026", "20.00"));
    SetTerm(table[1], 2, Term("01.04.2026", "30.00"));
    return table;
}

// Records every signal of the model as one text, in order.
struct TSignalLog
{
    // Each signal becomes one line of text in the order it arrives, so a case can check both which
    // signals came and their order with a single list.
    explicit TSignalLog(TAccFileModel &model)
    {
        QObject::connect(&model, &TAccFileModel::Reset, [this] { Seen << QStringLiteral("reset"); });
        QObject::connect(&model, &TAccFileModel::InvoiceAdded, [this](int s) { Seen << QStringLiteral("added %1").arg(s); });
        QObject::connect(&model, &TAccFileModel::InvoiceChanged,
                         [this](int s) { Seen << QStringLiteral("changed %1").arg(s); });
        QObject::connect(&model, &TAccFileModel::InvoiceRemoved,
                         [this](int s) { Seen << QStringLiteral("removed %1").arg(s); });
        QObject::connect(&model, &TAccFileModel::InvoicesSwapped,
                         [this](int a, int b) { Seen << QStringLiteral("swapped %1 %2").arg(a).arg(b); });
        QObject::connect(&model, &TAccFileModel::TermsChanged, [this](int s) { Seen << QStringLiteral("terms %1").arg(s); });
        QObject::connect(&model, &TAccFileModel::TermRemoved,
                         [this](int s, int t) { Seen << QStringLiteral("term removed %1 %2").arg(s).arg(t); });
        QObject::connect(&model, &TAccFileModel::TermsSwapped, [this](int s, int a, int b) {
            Seen << QStringLiteral("terms swapped %1 %2 %3").arg(s).arg(a).arg(b);
        });
        QObject::connect(&model, &TAccFileModel::FieldChanged,
                         [this](int s, TAccField f) { Seen << QStringLiteral("field %1 %2").arg(s).arg(int(f)); });
        QObject::connect(&model, &TAccFileModel::ScheduleChanged, [this] { Seen << QStringLiteral("schedule"); });
        QObject::connect(&model, &TAccFileModel::ModifiedChanged,
                         [this](bool m) { Seen << (m ? QStringLiteral("modified") : QStringLiteral("saved")); });
    }
    // Returns what was seen so far and empties the log, so the next Take holds only later signals.
    QStringList Take()
    {
        QStringList all = Seen;
        Seen.clear();
        return all;
    }
    QStringList Seen;
};

// One operation on a freshly opened three-invoice file and what it must leave behind. An empty
// Signals list marks an operation that must change nothing, and the test then also expects the
// modified flag to stay clear.
struct TOperationCase
{
    const char *Name;
    std::function<void(TAccFileModel &)> Run;
    QStringList Signals;
    // The invoice list after the operation, "name#legend" per slot.
    QStringList Entries;
    // Due dates of the second slot afterwards.
    QStringList Terms;
};

QStringList EntriesOf(const TAccFileModel &model)
{
    QStringList entries;
    for (int slot = 0; slot < model.Count(); ++slot)
        entries << model.ListEntry(slot);
    return entries;
}

QStringList DueDatesOf(const TAccRecord &record)
{
    QStringList dates;
    for (int t = 0; t < record.TermCount(); ++t)
        dates << record.TermPayable[static_cast<std::size_t>(t)].Text();
    return dates;
}

TEST(AccFileModel, EveryOperationChangesTheTableSetsTheFlagAndTellsWhatChanged)
{
    // Entries and Strom's due dates as ThreeInvoices leaves them; every case that changes nothing
    // expects these.
    const QStringList base = {"Miete#Haus", "Strom#Haus", "Wasser#Haus"};
    const QStringList terms = {"01.02.2026", "01.03.2026", "01.04.2026"};
    // Every changing case expects modified first and, except for a field change, schedule last.
    // Moves return the new slot or index, and at either end they return the same one and emit
    // nothing. A deleted term reports terms before term removed, and a moved term reports terms
    // before terms swapped.
    const TOperationCase cases[] = {
        {"add invoice", [](TAccFileModel &m) { EXPECT_EQ(m.AddInvoice("Gas", "Keller"), 3); },
         {"modified", "added 3", "schedule"}, base + QStringList{"Gas#Keller"}, terms},
        {"edit invoice", [](TAccFileModel &m) { m.EditInvoice(1, "Strom", "Wohnung"); },
         {"modified", "changed 1", "schedule"}, {"Miete#Haus", "Strom#Wohnung", "Wasser#Haus"}, terms},
        {"delete invoice", [](TAccFileModel &m) { m.DeleteInvoice(0); },
         {"modified", "removed 0", "schedule"}, {"Strom#Haus", "Wasser#Haus"}, terms},
        {"move invoice down", [](TAccFileModel &m) { EXPECT_EQ(m.MoveInvoice(1, +1), 2); },
         {"modified", "swapped 1 2", "schedule"}, {"Miete#Haus", "Wasser#Haus", "Strom#Haus"}, terms},
        {"move the first invoice up does nothing", [](TAccFileModel &m) { EXPECT_EQ(m.MoveInvoice(0, -1), 0); },
         {}, base, terms},
        {"move the last invoice down does nothing", [](TAccFileModel &m) { EXPECT_EQ(m.MoveInvoice(2, +1), 2); },
         {}, base, terms},
        {"add term", [](TAccFileModel &m) { EXPECT_EQ(m.AddTerm(1, Term("01.05.2026", "5")), 3); },
         {"modified", "terms 1", "schedule"}, base, terms + QStringList{"01.05.2026"}},
        {"edit term", [](TAccFileModel &m) { m.EditTerm(1, 1, Term("15.03.2026", "20")); },
         {"modified", "terms 1", "schedule"}, base, {"01.02.2026", "15.03.2026", "01.04.2026"}},
        {"delete term", [](TAccFileModel &m) { m.DeleteTerm(1, 0); },
         {"modified", "terms 1", "term removed 1 0", "schedule"}, base, {"01.03.2026", "01.04.2026"}},
        {"move term up", [](TAccFileModel &m) { EXPECT_EQ(m.MoveTerm(1, 2, -1), 1); },
         {"modified", "terms 1", "terms swapped 1 2 1", "schedule"}, base, {"01.02.2026", "01.04.2026", "01.03.2026"}},
        {"move the last term down does nothing", [](TAccFileModel &m) { EXPECT_EQ(m.MoveTerm(1, 2, +1), 2); },
         {}, base, terms},
        {"edit a term that is not there does nothing", [](TAccFileModel &m) { m.EditTerm(1, 5, Term("x", "1")); },
         {}, base, terms},
        {"set a field", [](TAccFileModel &m) { m.SetField(1, TAccField::BankIBAN, "DE02 1203 0000 0000 2020 51"); },
         {"modified", QStringLiteral("field 1 %1").arg(int(TAccField::BankIBAN))}, base, terms},
        {"set a field to what it holds does nothing", [](TAccFileModel &m) { m.SetField(1, TAccField::BankIBAN, ""); },
         {}, base, terms},
    };
    QTemporaryDir dir;
    for (const TOperationCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from a new model opened on a new copy of the three invoices, so earlier
        // cases leave no trace.
        TAccFileModel model;
        OpenTable(model, ThreeInvoices(), dir.filePath(QStringLiteral("Haus.rcc")));
        // The log is attached after opening, so the signals of the open itself are not counted.
        TSignalLog log(model);
        c.Run(model);
        EXPECT_EQ(log.Take(), c.Signals);
        // The flag must be set exactly when some signal was expected, which ties every no-op case
        // to an unchanged flag.
        EXPECT_EQ(model.Modified(), !c.Signals.isEmpty());
        EXPECT_EQ(EntriesOf(model), c.Entries);
        // Strom is found by name because deleting or moving invoices shifts its slot: after slot 0
        // is deleted it sits in slot 0, and after it moves down it sits in slot 2.
        const QStringList entries = EntriesOf(model);
        const auto strom = std::find_if(entries.begin(), entries.end(),
                                        [](const QString &e) { return e.startsWith(QStringLiteral("Strom#")); });
        if (strom != entries.end()) {
            EXPECT_EQ(DueDatesOf(model.Record(static_cast<int>(strom - entries.begin()))), c.Terms);
        }
    }
}

TEST(AccFileModel, LimitsAndNameChecksComeFromTheTable)
{
    TAccFileModel model;
    TAccTable table;
    ClearAccTable(table);
    // Twenty-nine records leave one free slot: the next invoice goes to slot 29 and fills the
    // table at thirty.
    for (int i = 0; i < 29; ++i)
        AddAccRecord(table, QStringLiteral("R%1").arg(i), QStringLiteral("x"));
    QTemporaryDir dir;
    OpenTable(model, table, dir.filePath(QStringLiteral("Haus.rcc")));
    EXPECT_FALSE(model.IsFull());
    EXPECT_EQ(model.AddInvoice(QStringLiteral("Neu"), QString()), 29);
    EXPECT_TRUE(model.IsFull());
    // A full table refuses the invoice with -1 and keeps its count.
    EXPECT_EQ(model.AddInvoice(QStringLiteral("Zuviel"), QString()), -1);
    EXPECT_EQ(model.Count(), 30);

    // Names without regard to case; list texts with the invoice itself.
    EXPECT_TRUE(model.HasName(QStringLiteral("neu")));
    // HasName matches the whole name, so a longer name is no match.
    EXPECT_FALSE(model.HasName(QStringLiteral("Neu2")));
    // HasListEntry compares both name and legend without case, and a different legend alone is
    // enough for no match.
    EXPECT_TRUE(model.HasListEntry(QStringLiteral("r3"), QStringLiteral("X")));
    EXPECT_FALSE(model.HasListEntry(QStringLiteral("R3"), QStringLiteral("y")));

    // Sixteen terms at most.
    for (int t = 0; t < MaxTerms; ++t)
        EXPECT_EQ(model.AddTerm(0, Term("01.01.2027", "1")), t);
    // After MaxTerms terms numbered from 0 upwards, one more is refused with -1.
    EXPECT_EQ(model.AddTerm(0, Term("01.01.2027", "1")), -1);
}

TEST(AccFileModel, SaveWithoutAFileNameWritesNothingAndKeepsTheFlag)
{
    // No file opened yet.
    TAccFileModel model;
    // The model has no file name here, but adding and editing still set the modified flag.
    model.AddInvoice(QStringLiteral("Miete"), QString());
    model.EditInvoice(0, QStringLiteral("Miete"), QStringLiteral("neu"));
    // Save has nowhere to write, so the flag must stay set for a later save.
    model.Save();
    EXPECT_TRUE(model.Modified());
}

TEST(AccFileModel, SaveAndOpenClearTheFlagAndReset)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Haus.rcc"));
    TAccFileModel model;
    OpenTable(model, ThreeInvoices(), path);
    model.EditInvoice(0, QStringLiteral("Miete 1"), QString());
    // The spy starts after the edit, so it counts only the flag change of the save.
    QSignalSpy saved(&model, &TAccFileModel::ModifiedChanged);
    model.SaveIfModified();
    EXPECT_FALSE(model.Modified());
    // A save writes the whole file, so its size is AccFileSize whatever the invoices hold.
    EXPECT_EQ(QFile(path).size(), AccFileSize);
    ASSERT_EQ(saved.count(), 1);
    // With the flag clear, a second SaveIfModified emits no further ModifiedChanged.
    model.SaveIfModified();
    EXPECT_EQ(saved.count(), 1);

    // An unsaved edit followed by a reopen of the same file: the reopen drops the edit, clears the
    // flag first, then resets and reports the schedule.
    model.EditInvoice(0, QStringLiteral("geändert"), QString());
    TSignalLog log(model);
    model.Open(path);
    EXPECT_EQ(log.Take(), (QStringList{"saved", "reset", "schedule"}));
    EXPECT_EQ(model.Record(0).AccName.Text(), QStringLiteral("Miete 1"));

    // A second model that opens the saved file gets the path, one FileNameChanged and the three
    // invoices.
    TAccFileModel other;
    QSignalSpy renamed(&other, &TAccFileModel::FileNameChanged);
    other.Open(path);
    EXPECT_EQ(other.FileName(), path);
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_EQ(other.Count(), 3);
}

TEST(AccFileModel, AFileThatCannotBeReadChangesNothingOnOpenAndIsNeverWrittenOver)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("gut.rcc"));
    // A readable file to have open before the damaged one is tried.
    WriteAccFile(good, ThreeInvoices());
    const QString path = dir.filePath(QStringLiteral("kaputt.rcc"));
    // The damaged file holds only the first 5000 bytes of a valid encoding.
    const QByteArray damaged = EncodeAccTable(ThreeInvoices()).left(5000);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
    }

    TAccFileModel model;
    model.Open(good);
    model.EditInvoice(0, QStringLiteral("ungespeichert"), QString());
    // The failed open throws and leaves the file name, the unsaved edit and the flag exactly as
    // they were.
    EXPECT_THROW(model.Open(path), EInOutError);
    EXPECT_EQ(model.FileName(), good);
    EXPECT_TRUE(model.Modified());
    EXPECT_EQ(model.Record(0).AccName.Text(), QStringLiteral("ungespeichert"));

    // The pending save goes to the good file, which is still open, and the damaged file keeps its
    // bytes.
    model.SaveIfModified();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), damaged);
}

} // namespace
