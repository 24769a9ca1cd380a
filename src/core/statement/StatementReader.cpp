/*
 * Sorts statement bytes into CAMT, MT940 or CSV by their content and hands them to that format's
 * reader, after turning away empty, PDF and binary input with messages of their own. The device
 * overload goes through ReadStatementDevice, which reads the whole device within the size limit
 * and then calls the byte overload.
 */
#include "core/statement/StatementReader.h"

#include "core/statement/CamtReader.h"
#include "core/statement/CsvStatementReader.h"
#include "core/statement/Mt940Reader.h"

#include <algorithm>

namespace {

// Bytes looked at to tell a text from a binary file.
constexpr qsizetype SniffBytes = 4096;

QByteArrayView WithoutBomAndBlanks(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    qsizetype i = 0;
    // Only ASCII blanks, tabs and line breaks are skipped, so bytes holding nothing but these and
    // a UTF-8 byte order mark count as an empty file in ReadStatement.
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return bytes.sliced(i);
}

bool HasMt940Field(QByteArrayView bytes)
{
    for (const char *tag : {":20:", ":25:", ":61:"}) {
        if (bytes.startsWith(tag))
            return true;
        // A tag after a line feed is also found in files with CR LF line ends, since the CR comes
        // before the LF; the search covers all the bytes, not only the first SniffBytes.
        const QByteArray afterBreak = QByteArray("\n") + tag;
        if (bytes.indexOf(afterBreak) >= 0)
            return true;
    }
    return false;
}

} // namespace

TStatementFormat StatementFormatOf(QByteArrayView bytes)
{
    const QByteArrayView start = WithoutBomAndBlanks(bytes);
    if (start.startsWith("<"))
        return TStatementFormat::Camt;
    if (start.startsWith("{1:") || HasMt940Field(start))
        return TStatementFormat::Mt940;
    return TStatementFormat::Csv;
}

TStatement ReadStatement(QByteArrayView bytes)
{
    if (WithoutBomAndBlanks(bytes).isEmpty())
        return StatementError(QStringLiteral("die Datei ist leer"));
    if (WithoutBomAndBlanks(bytes).startsWith("%PDF"))
        return StatementError(QStringLiteral(
            "die Datei ist ein PDF-Dokument; abgleichen lassen sich Kontoauszüge im Format CAMT, MT940 oder CSV"));
    // The PDF test comes first, so a PDF gets its own message rather than this one; only the first
    // SniffBytes bytes are searched for a NUL.
    if (bytes.first(std::min(bytes.size(), SniffBytes)).contains('\0'))
        return StatementError(QStringLiteral("die Datei enthält keinen Text (etwa ein Bild)"));
    switch (StatementFormatOf(bytes)) {
    case TStatementFormat::Camt:
        return ReadCamt(bytes);
    case TStatementFormat::Mt940:
        return ReadMt940(bytes);
    case TStatementFormat::Csv:
        break;
    }
    return ReadCsvStatement(bytes);
}

TStatement ReadStatement(QIODevice *device)
{
    // The cast picks the QByteArrayView overload out of the two functions named ReadStatement.
    return ReadStatementDevice(device, static_cast<TStatementReader>(&ReadStatement));
}
