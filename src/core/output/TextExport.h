#pragma once

#include "core/output/RtfWriter.h"
#include "core/storage/AccFile.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

// The payment terms of all invoices as a rich-text document: the
// invoice-file name, then per invoice its name, short description, an
// underlined header and one line per term in fixed-width columns.

// "Termin", "Betrag" and "Erledigungsvermerk" in 61 characters.
inline constexpr QStringView TextExportHeader = u"Termin           Betrag        Erledigungsvermerk            ";

struct TTextExportLine
{
    QString Text;
    TRtfFormat Format;
};

// The term line: due date and amount (decimal comma) each padded to 13
// characters, then the completion note as it stands.
QString TextExportTermLine(const QString &payable, const QString &amount, const QString &remark);

// The paragraphs in order. accFileTitle is the invoice file's name without
// ".rcc" (AccFileNameOf).
std::vector<TTextExportLine> TextExportLines(const TAccTable &table, const QString &accFileTitle);

// The whole .rtf file.
QByteArray TextExportDocument(const TAccTable &table, const QString &accFileTitle);

// Writes the .rtf file to path in one step: a failed write leaves no half
// file and an existing one whole. Throws EInOutError.
void ExportText(const QString &path, const TAccTable &table, const QString &accFileTitle);
