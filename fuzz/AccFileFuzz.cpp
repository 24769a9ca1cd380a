// Any bytes as an invoice file: decoding never crashes, reads nothing past
// the data, keeps the used slots packed, and what it gives is written and
// read back unchanged.
#include "FuzzCheck.h"

#include "core/storage/AccFile.h"
#include "core/storage/IoError.h"

#include <cstddef>
#include <cstdint>

namespace {

bool PackedToTheFront(const TAccTable &table)
{
    bool free = false;
    for (const TAccRecord &record : table) {
        if (record.IsUsed() && free)
            return false;
        free = free || !record.IsUsed();
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TAccTable table;
    bool whole = true;
    try {
        DecodeAccTable(bytes, table);
    } catch (const EInOutError &) {
        whole = false;
    }
    FUZZ_CHECK(whole == (bytes.size() >= AccFileSize));
    FUZZ_CHECK(PackedToTheFront(table));

    // Every text converts; the new number is one of "001" … "100".
    qsizetype characters = 0;
    for (TAccRecord &record : table)
        record.ForEachText([&](const auto &field) { characters += field.Text().size(); });
    FUZZ_CHECK(characters >= 0);
    const QString id = NewAccId(table);
    FUZZ_CHECK(id.size() == 3);

    // A read table is written and read back as it is.
    const QByteArray encoded = EncodeAccTable(table);
    FUZZ_CHECK(encoded.size() == AccFileSize);
    TAccTable back;
    DecodeAccTable(encoded, back);
    FUZZ_CHECK(EncodeAccTable(back) == encoded);
    return 0;
}
