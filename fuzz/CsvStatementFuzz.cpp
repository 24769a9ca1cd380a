// Any bytes as a CSV turnover list: the reader never crashes, hangs or
// swells, and keeps the promises of CheckStatementReader.
#include "StatementFuzzChecks.h"

#include "core/statement/CsvStatementReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    CheckStatementReader(bytes, static_cast<TStatement (*)(QByteArrayView)>(&ReadCsvStatement),
                         static_cast<TStatement (*)(QIODevice *)>(&ReadCsvStatement));
    return 0;
}
