// Any bytes as an MT940 statement: the reader never crashes, hangs or
// swells, and keeps the promises of CheckStatementReader.
#include "StatementFuzzChecks.h"

#include "core/statement/Mt940Reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    CheckStatementReader(bytes, static_cast<TStatement (*)(QByteArrayView)>(&ReadMt940),
                         static_cast<TStatement (*)(QIODevice *)>(&ReadMt940));
    return 0;
}
