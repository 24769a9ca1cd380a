/*
 * Converts the eleven-slot own-account table to and from its fixed 4928-byte file form (11 × 448),
 * masking seven fields of each record on the way. Encoding masks a copy of each record and copies
 * it in whole. Decoding unmasks each complete record and packs the used ones to the front. Loading
 * and saving go through the whole-file routines.
 */
#include "core/storage/OwnBankRecord.h"

#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

// The offsets pin the layout: each field starts one byte past the previous field's capacity.
// OwnName takes 61 bytes, so OwnKind starts at 61, and 61 + 41 = 102.
static_assert(offsetof(TOwnBankRecord, OwnKind) == 61);
static_assert(offsetof(TOwnBankRecord, OwnHolder) == 102);
static_assert(offsetof(TOwnBankRecord, OwnBank) == 223);
static_assert(offsetof(TOwnBankRecord, OwnCode) == 324);
static_assert(offsetof(TOwnBankRecord, OwnNumber) == 355);
static_assert(offsetof(TOwnBankRecord, OwnIBAN) == 386);
static_assert(offsetof(TOwnBankRecord, OwnBIC) == 417);

void MaskOwnBankRecord(TOwnBankRecord &record)
{
    record.OwnKind.Mask();
    record.OwnHolder.Mask();
    record.OwnBank.Mask();
    record.OwnCode.Mask();
    record.OwnNumber.Mask();
    record.OwnIBAN.Mask();
    record.OwnBIC.Mask();
}

QByteArray EncodeOwnAccounts(const TOwnAccounts &accounts)
{
    // The loop copies every one of the 11 slots, so all 4928 uninitialised bytes get overwritten.
    QByteArray data(OwnAccountsFileSize, Qt::Uninitialized);
    char *out = data.data();
    for (const TOwnBankRecord &plain : accounts) {
        TOwnBankRecord masked = plain;
        MaskOwnBankRecord(masked);
        std::memcpy(out, &masked, OwnBankRecordSize);
        out += OwnBankRecordSize;
    }
    return data;
}

void DecodeOwnAccounts(QByteArrayView data, TOwnAccounts &accounts)
{
    accounts.fill(TOwnBankRecord{});
    // Used slots are packed to the front in their order: the dialog and the
    // transfer slip list slots 0…n-1.
    const auto complete = std::min<std::size_t>(static_cast<std::size_t>(data.size()) / OwnBankRecordSize,
                                                OwnAccountSlots);
    std::size_t next = 0;
    for (std::size_t slot = 0; slot < complete; ++slot) {
        TOwnBankRecord record;
        std::memcpy(&record, data.data() + slot * OwnBankRecordSize, OwnBankRecordSize);
        MaskOwnBankRecord(record);
        if (record.IsUsed())
            accounts[next++] = record;
    }
    // Complete records are stored before this throw, so a caller that catches it keeps the slots
    // the short file held.
    if (complete < OwnAccountSlots)
        throw EInOutError::EndOfFile();
}

void LoadOwnAccounts(const QString &path, TOwnAccounts &accounts)
{
    RemoveStaleSaveCopies(path);
    accounts.fill(TOwnBankRecord{});
    if (const auto data = ReadFileStart(path, OwnAccountsFileSize))
        DecodeOwnAccounts(*data, accounts);
}

void SaveOwnAccounts(const QString &path, const TOwnAccounts &accounts)
{
    WriteFileAtomically(path, EncodeOwnAccounts(accounts));
}
