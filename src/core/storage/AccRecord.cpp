/*
 * Fixes the invoice record's byte layout at compile time and adds its helpers: counting used
 * terms, building an empty slot and masking every text field through ForEachText.
 */
#include "core/storage/AccRecord.h"

#include <cstddef>

// Each TShortString<N> takes N+1 bytes: AccId of width 3 ends at 4, and AccName of width 60 ends
// at 65, where AccLegend starts.
static_assert(offsetof(TAccRecord, AccName) == 4);
static_assert(offsetof(TAccRecord, AccLegend) == 65);
static_assert(offsetof(TAccRecord, TermPayable) == 166);
static_assert(offsetof(TAccRecord, TermAmount) == 342);
static_assert(offsetof(TAccRecord, TermDescript) == 518);
static_assert(offsetof(TAccRecord, TermRemark) == 1494);
static_assert(offsetof(TAccRecord, TermDone) == 1990);
static_assert(offsetof(TAccRecord, BankHolder) == 2006);
static_assert(offsetof(TAccRecord, BankCode) == 2228);
static_assert(offsetof(TAccRecord, BankUse1) == 2352);
static_assert(offsetof(TAccRecord, ContactName) == 2474);
static_assert(offsetof(TAccRecord, ContactEMail) == 2940);
static_assert(offsetof(TAccRecord, AccNote) == 3102);

int TAccRecord::TermCount() const
{
    int n = 0;
    // Stops at the first unused term, so a term after a gap is not counted: terms 0, 1 and 3 used
    // give 2.
    while (n < MaxTerms && IsTermUsed(n))
        ++n;
    return n;
}

TAccRecord EmptyAccRecord()
{
    TAccRecord record;
    record.AccId.SetBytes("000");
    return record;
}

void MaskAccRecord(TAccRecord &record)
{
    record.ForEachText([](auto &field) { field.Mask(); });
}
