/*
 * Turns the invoice table into formatted lines and then into an RTF file. TextExportLines lays out
 * the content, TextExportDocument passes each line to a TRtfWriter as one paragraph, and
 * ExportText writes the result.
 */
#include "core/output/TextExport.h"

#include "core/storage/FileIo.h"
#include "core/terms/ShownAmount.h"

namespace {

constexpr qsizetype ColumnWidth = 13;

const QColor TitleColor(0x80, 0x80, 0x80);
const QColor InvoiceColor(0x00, 0x00, 0x80);

} // namespace

QString TextExportTermLine(const QString &payable, const QString &amount, const QString &remark)
{
    // leftJustified pads but does not cut, so a value of 13 or more characters pushes the next
    // column to the right; a 10-character due date gets 3 blanks.
    return payable.leftJustified(ColumnWidth) + ShownAmount(amount).leftJustified(ColumnWidth) + remark;
}

std::vector<TTextExportLine> TextExportLines(const TAccTable &table, const QString &accFileTitle)
{
    const TRtfFormat plain;
    std::vector<TTextExportLine> lines;
    // The grey title, then an empty paragraph as a blank line.
    lines.push_back({accFileTitle, {TitleColor, false, false}});
    lines.push_back({QString(), plain});
    for (const TAccRecord &record : table) {
        // Unused slots give no lines at all.
        if (!record.IsUsed())
            continue;
        lines.push_back({record.AccName.Text(), {InvoiceColor, true, false}});
        if (!record.AccLegend.IsEmpty())
            lines.push_back({record.AccLegend.Text(), {InvoiceColor, false, false}});
        lines.push_back({QString(), plain});
        lines.push_back({TextExportHeader.toString(), {Qt::black, false, true}});
        // Unused term slots are skipped, so the term lines close up without gaps.
        for (int t = 0; t < MaxTerms; ++t) {
            if (!record.IsTermUsed(t))
                continue;
            const auto i = static_cast<std::size_t>(t);
            lines.push_back({TextExportTermLine(record.TermPayable[i].Text(), record.TermAmount[i].Text(),
                                                record.TermRemark[i].Text()),
                             plain});
        }
        // One empty paragraph follows each invoice, the last one included.
        lines.push_back({QString(), plain});
    }
    return lines;
}

QByteArray TextExportDocument(const TAccTable &table, const QString &accFileTitle)
{
    TRtfWriter writer;
    for (const TTextExportLine &line : TextExportLines(table, accFileTitle))
        writer.AddParagraph(line.Text, line.Format);
    return writer.Document();
}

void ExportText(const QString &path, const TAccTable &table, const QString &accFileTitle)
{
    WriteFileAtomically(path, TextExportDocument(table, accFileTitle));
}
