// Any bytes as the own-account file: decoding never crashes, keeps the used
// slots packed, and what it gives is written and read back unchanged.
#include "FuzzCheck.h"

#include "core/storage/IoError.h"
#include "core/storage/OwnBankRecord.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TOwnAccounts accounts;
    // Stays true only if decoding finished without an EInOutError; the check below requires a
    // throw exactly when the input is shorter than the full file.
    bool whole = true;
    try {
        DecodeOwnAccounts(bytes, accounts);
    } catch (const EInOutError &) {
        whole = false;
    }
    FUZZ_CHECK(whole == (bytes.size() >= OwnAccountsFileSize));

    // Set once an unused record is met; a used record after it would mean the used slots are not
    // packed at the front.
    bool free = false;
    for (const TOwnBankRecord &record : accounts) {
        FUZZ_CHECK(!(record.IsUsed() && free));
        free = free || !record.IsUsed();
        const qsizetype characters = record.OwnName.Text().size() + record.OwnKind.Text().size()
                                     + record.OwnHolder.Text().size() + record.OwnBank.Text().size()
                                     + record.OwnCode.Text().size() + record.OwnNumber.Text().size()
                                     + record.OwnIBAN.Text().size() + record.OwnBIC.Text().size();
        // The eight texts together stay within 60 + 40 + 120 + 100 + 4 × 30 = 440 characters.
        FUZZ_CHECK(characters <= 60 + 40 + 120 + 100 + 4 * 30);
    }

    // Whatever was decoded, even from a short input, encodes to a full-size file, and decoding
    // that file and encoding it again gives the same bytes.
    const QByteArray encoded = EncodeOwnAccounts(accounts);
    FUZZ_CHECK(encoded.size() == OwnAccountsFileSize);
    TOwnAccounts back;
    DecodeOwnAccounts(encoded, back);
    FUZZ_CHECK(EncodeOwnAccounts(back) == encoded);
    return 0;
}
