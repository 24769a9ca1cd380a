/*
 * Turns the invoice table into worksheet cells, writes them through TXLSExport into an in-memory
 * buffer, and hands the bytes to WriteFileAtomically. ExcelExportCells alone decides the layout;
 * the other two functions only stream its cells in order.
 */
#include "core/output/ExcelExport.h"

#include "core/output/XLSExport.h"
#include "core/storage/FileIo.h"
#include "core/terms/ShownAmount.h"

#include <QBuffer>

std::vector<TExportCell> ExcelExportCells(const TAccTable &table, const QString &accFileTitle)
{
    std::vector<TExportCell> cells;
    int r = 0;
    cells.push_back({0, r, accFileTitle});
    // Leaves row 1 empty between the title and the first invoice.
    r += 2;
    for (const TAccRecord &record : table) {
        if (record.IsUsed()) {
            cells.push_back({0, r, record.AccName.Text()});
            if (!record.AccLegend.IsEmpty()) {
                ++r;
                cells.push_back({0, r, record.AccLegend.Text()});
            }
            // Two rows past the name or legend: without a legend, a name on row r puts the header
            // on r + 2; with one, the legend is on r + 1 and the header on r + 3.
            r += 2;
            cells.push_back({0, r, QStringLiteral("Termin")});
            cells.push_back({1, r, QStringLiteral("Betrag")});
            cells.push_back({2, r, QStringLiteral("Erledigungsvermerk")});
            ++r;
            for (int t = 0; t < MaxTerms; ++t) {
                if (!record.IsTermUsed(t))
                    continue;
                const auto i = static_cast<std::size_t>(t);
                cells.push_back({0, r, record.TermPayable[i].Text()});
                cells.push_back({1, r, ShownAmount(record.TermAmount[i].Text())});
                // Also an empty note gets its cell.
                cells.push_back({2, r, record.TermRemark[i].Text()});
                ++r;
            }
        }
        // Every slot, an empty one too, moves on by one row.
        ++r;
    }
    return cells;
}

QByteArray ExcelExportBytes(const TAccTable &table, const QString &accFileTitle)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TXLSExport writer(buffer);
    for (const TExportCell &cell : ExcelExportCells(table, accFileTitle))
        writer.Write(cell.Col, cell.Row, cell.Text);
    // The writer is finished before the buffer is closed, while the buffer still accepts writes.
    writer.Destroy();
    buffer.close();
    return bytes;
}

void ExportExcel(const QString &path, const TAccTable &table, const QString &accFileTitle)
{
    WriteFileAtomically(path, ExcelExportBytes(table, accFileTitle));
}
