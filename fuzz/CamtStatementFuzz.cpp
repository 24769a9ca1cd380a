// Any bytes as CAMT.052/053 XML: the reader never crashes, hangs or
// swells, and keeps the promises of CheckStatementReader.
#include "StatementFuzzChecks.h"

#include "core/statement/CamtReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    CheckStatementReader(bytes, static_cast<TStatement (*)(QByteArrayView)>(&ReadCamt),
                         static_cast<TStatement (*)(QIODevice *)>(&ReadCamt));
    return 0;
}
