#pragma once

#include "core/statement/Statement.h"

#include <QByteArrayView>

class QIODevice;

enum class TStatementFormat
{
    Camt,
    Mt940,
    Csv,
};

// The format of a statement file, told by its content, not its name: XML is
// CAMT, a file with MT940 fields (":20:", ":61:" at the start of a line, or
// the SWIFT envelope) is MT940, anything else is taken for CSV.
TStatementFormat StatementFormatOf(QByteArrayView bytes);

// Reads a statement of any of the three formats. An empty file and one that
// holds no text (a PDF, a picture) give an error of their own.
TStatement ReadStatement(QByteArrayView bytes);
TStatement ReadStatement(QIODevice *device);
