/*
 * Checks the table of invoice records and the terms inside each record. Adding fills the first
 * free slot with the smallest unused three-digit number. Deleting moves later records or terms up
 * and empties the last one, and swapping exchanges whole records or terms together with their done
 * flags. Records are compared as "name/number" strings of the used slots, in slot order.
 */
#include "core/terms/AccOperations.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TAccTable Table(std::initializer_list<const char *> names)
{
    TAccTable table;
    // Cleared first so every slot starts unused; the names are then added in order and numbered
    // 001, 002 and so on.
    ClearAccTable(table);
    for (const char *name : names)
        AddAccRecord(table, QString::fromUtf8(name), QStringLiteral("Beschreibung"));
    return table;
}

QStringList Names(const TAccTable &table)
{
    QStringList names;
    for (const TAccRecord &r : table) {
        if (r.IsUsed())
            names << r.AccName.Text() + u'/' + r.AccId.Text();
    }
    return names;
}

TEST(AccOperations, AddGivesTheNextSlotAndTheSmallestFreeNumber)
{
    TAccTable table = Table({"Miete", "Strom"});
    EXPECT_EQ(Names(table), (QStringList{"Miete/001", "Strom/002"}));
    DeleteAccRecord(table, 0);
    // After slot 0 is deleted, Strom moves up to slot 0, so the next free slot is 1, and 001 is
    // the smallest number not in use.
    EXPECT_EQ(AddAccRecord(table, QStringLiteral("Wasser"), QString()), 1);
    // The number of the deleted invoice is given out again.
    EXPECT_EQ(Names(table), (QStringList{"Strom/002", "Wasser/001"}));
    EXPECT_EQ(UsedAccCount(table), 2);
}

TEST(AccOperations, NamesAreComparedWithoutCase)
{
    const TAccTable table = Table({"Miete", "Strom"});
    EXPECT_TRUE(HasAccName(table, QStringLiteral("MIETE")));
    EXPECT_TRUE(HasAccName(table, QStringLiteral("strom")));
    EXPECT_FALSE(HasAccName(table, QStringLiteral("Miete ")));
    EXPECT_EQ(AccListEntry(table[0]), QStringLiteral("Miete#Beschreibung"));
}

TEST(AccOperations, DeleteMovesTheRestUpAndEmptiesTheLastSlot)
{
    TAccTable table = Table({"A", "B", "C"});
    DeleteAccRecord(table, 1);
    EXPECT_EQ(Names(table), (QStringList{"A/001", "C/003"}));
    // After a delete, the slot left empty at the end shows the cleared number 000 again.
    EXPECT_EQ(table[30].AccId.Text(), QStringLiteral("000"));

    // A full table keeps its last slot empty after a delete.
    TAccTable full;
    ClearAccTable(full);
    for (int i = 0; i < MaxAccSlots; ++i)
        AddAccRecord(full, QStringLiteral("R%1").arg(i), QString());
    DeleteAccRecord(full, 0);
    // With all MaxAccSlots filled and one deleted, 30 remain, so the table has 31 slots and slot
    // 30 is the last.
    EXPECT_EQ(UsedAccCount(full), 30);
    EXPECT_FALSE(full[30].IsUsed());
}

TEST(AccOperations, SwapExchangesWholeRecords)
{
    TAccTable table = Table({"A", "B"});
    table[0].BankIBAN.SetText(QStringLiteral("DE02"));
    SwapAccRecords(table, 0, 1);
    // Numbers travel with their records: A keeps 001 in slot 1, and its IBAN moves along with it.
    EXPECT_EQ(Names(table), (QStringList{"B/002", "A/001"}));
    EXPECT_EQ(table[1].BankIBAN.Text(), QStringLiteral("DE02"));
}

TTermValues Term(const char *date, bool done)
{
    return {QString::fromLatin1(date), QStringLiteral("10.00"), QString::fromLatin1(date), QString(), done};
}

TEST(TermOperations, AmountKeepsItsSuffixOnlyInTheRecord)
{
    TAccRecord record = EmptyAccRecord();
    SetTerm(record, 0, {QStringLiteral("01.03.2027"), QStringLiteral("12.5"), QStringLiteral("Rate"),
                        QStringLiteral("Erledigt"), true});
    // The stored amount gets a blank and the euro sign appended, and Len counts characters: "12.5"
    // plus two is 6. Reading the term back strips the suffix again.
    EXPECT_EQ(record.TermAmount[0].Text(), QStringLiteral("12.5 €"));
    EXPECT_EQ(record.TermAmount[0].Len, 6);
    EXPECT_EQ(record.TermDone[0], 1);
    EXPECT_EQ(TermValuesOf(record, 0).Amount, QStringLiteral("12.5"));

    // Eight characters and the suffix fill the field exactly.
    SetTerm(record, 1, {QStringLiteral("01.03.2027"), QStringLiteral("12345.67"), QString(), QString(), false});
    EXPECT_EQ(record.TermAmount[1].Text(), QStringLiteral("12345.67 €"));
    EXPECT_EQ(TermValuesOf(record, 1).Amount, QStringLiteral("12345.67"));
}

TEST(TermOperations, DeleteMovesLaterTermsAndTheirFlagsUp)
{
    TAccRecord record = EmptyAccRecord();
    const bool flags[] = {false, true, false, true, true};
    const char *dates[] = {"01.01.2027", "01.02.2027", "01.03.2027", "01.04.2027", "01.05.2027"};
    for (int t = 0; t < 5; ++t)
        SetTerm(record, t, Term(dates[t], flags[t]));

    // Deleting term 1 moves terms 2 to 4 up to 1 to 3. The flags false, true, false, true, true
    // become false, false, true, true, and slot 4 is cleared with its flag.
    DeleteTerm(record, 1);
    EXPECT_EQ(record.TermCount(), 4);
    const char *left[] = {"01.01.2027", "01.03.2027", "01.04.2027", "01.05.2027"};
    const bool leftFlags[] = {false, false, true, true};
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(TermValuesOf(record, t).Payable, QString::fromLatin1(left[t])) << t;
        EXPECT_EQ(record.IsTermDone(t), leftFlags[t]) << t;
    }
    EXPECT_TRUE(record.TermPayable[4].IsEmpty());
    EXPECT_EQ(record.TermDone[4], 0);
}

TEST(TermOperations, SwapTakesTheFlagAlong)
{
    TAccRecord record = EmptyAccRecord();
    SetTerm(record, 0, Term("01.01.2027", true));
    SetTerm(record, 1, Term("01.02.2027", false));
    // Swapping 1 with 0 gives the same result as 0 with 1; the argument order does not matter.
    SwapTerms(record, 1, 0);
    EXPECT_EQ(TermValuesOf(record, 0), Term("01.02.2027", false));
    EXPECT_EQ(TermValuesOf(record, 1), Term("01.01.2027", true));
}

} // namespace
