/*
 * Tests the worksheet export from three sides: ExcelExportCells gives the cells as column, row and
 * text, ExcelExportBytes gives the file image, and ExportExcel writes that image to a path.
 * ExportFilePath, which chooses the file name, is tested here as well. ReadSheet parses the bytes
 * back into cells, so one expected list checks both the layout and the binary records. Byte
 * literals pin the exact encoding of names, amounts and the end record.
 */
#include "core/output/ExcelExport.h"
#include "core/output/ExportPath.h"
#include "core/storage/Cp1252.h"
#include "core/storage/IoError.h"

#include "ExportFixtures.h"
#include "XlsHeader.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

// Lets gtest print a cell in failure messages as a sheet reference with a one-based row, so Col 1,
// Row 5 shows as B6, followed by the quoted text.
inline void PrintTo(const TExportCell &cell, std::ostream *out)
{
    *out << char('A' + cell.Col) << cell.Row + 1 << " \"" << cell.Text.toStdString() << '"';
}

namespace {

quint16 U16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// Reads the file back: the header, LABEL records, EOF and nothing else.
std::vector<TExportCell> ReadSheet(const QByteArray &bytes)
{
    std::vector<TExportCell> cells;
    const QByteArray header = XlsHeader();
    EXPECT_EQ(bytes.left(header.size()), header);
    qsizetype at = header.size();
    // Each record starts with a two-byte id and a two-byte body length; without those four bytes
    // no further record can be read, and the loop falls through to the failure below.
    while (at + 4 <= bytes.size()) {
        const quint16 record = U16(bytes, at);
        const quint16 length = U16(bytes, at + 2);
        if (record == 0x000A) {
            EXPECT_EQ(length, 0);
            EXPECT_EQ(at + 4, bytes.size()) << "bytes after the EOF record";
            return cells;
        }
        EXPECT_EQ(record, 0x0204) << "only LABEL records between BOF and EOF";
        // An unexpected id or a body running past the end of the bytes stops parsing, which then
        // also reports the missing end record.
        if (record != 0x0204 || at + 4 + length > bytes.size())
            break;
        // A LABEL body holds row, column and format at two bytes each, then the text length and
        // the text, so the body length is the text length plus eight.
        const quint16 n = U16(bytes, at + 10);
        EXPECT_EQ(length, n + 8);
        EXPECT_EQ(U16(bytes, at + 8), 0) << "cell format";
        // The record stores the row before the column, but TExportCell takes the column first;
        // decoding the text from CP1252 lets umlauts and the euro sign compare as QStrings.
        cells.push_back({U16(bytes, at + 6), U16(bytes, at + 4), FromCp1252(bytes.mid(at + 12, n))});
        at += 4 + length;
    }
    ADD_FAILURE() << "no EOF record at the end";
    return cells;
}

TEST(ExcelExport, FileWithoutInvoicesHoldsOnlyItsName)
{
    const QString name = QStringLiteral("Versicherungen");
    // With an empty table the name alone fills the sheet: one LABEL record at row 0, column 0
    // between the header and the end record.
    const QByteArray bytes = ExcelExportBytes(EmptyTable(), name);
    EXPECT_EQ(bytes, XlsHeader() + QByteArray::fromHex("0402 1600 0000 0000 0000 0e00") + "Versicherungen"
                         + QByteArray::fromHex("0a00 0000"));
}

TEST(ExcelExport, CellsStandInTheirRows)
{
    TAccTable table = EmptyTable();
    AddInvoice(table, QStringLiteral("Kfz"), QStringLiteral("Haftpflicht"),
               {{QStringLiteral("01.03.2018"), QStringLiteral("99.50"), QStringLiteral("Überwiesen am 28.02.2018")},
                {QStringLiteral("01.09.2018"), QStringLiteral("1234.5"), QString()}});
    AddInvoice(table, QStringLiteral("Müllabfuhr"), QString(), {{QStringLiteral("15.05.2018"), QStringLiteral("40"), {}}});
    AddInvoice(table, QStringLiteral("Ohne Termine"), QString(), {});

    using C = TExportCell;
    // Rows follow a fixed layout: the file name in row 0, then for each invoice its name, its
    // short description if any, a blank row, the header and one row per term, with a blank row
    // before the next invoice. Traced: Kfz starts at 2, its header is at 5 and its terms at 6 and
    // 7, so Müllabfuhr starts at 9. Amounts get a decimal comma and " €", and an empty remark
    // still has its cell.
    const std::vector<TExportCell> expected = {
        C{0, 0, QStringLiteral("Versicherungen")},
        // Kfz: name, short description, a blank row, the header, two terms.
        C{0, 2, QStringLiteral("Kfz")},
        C{0, 3, QStringLiteral("Haftpflicht")},
        C{0, 5, QStringLiteral("Termin")}, C{1, 5, QStringLiteral("Betrag")},
        C{2, 5, QStringLiteral("Erledigungsvermerk")},
        C{0, 6, QStringLiteral("01.03.2018")}, C{1, 6, QStringLiteral("99,50 €")},
        C{2, 6, QStringLiteral("Überwiesen am 28.02.2018")},
        C{0, 7, QStringLiteral("01.09.2018")}, C{1, 7, QStringLiteral("1234,5 €")}, C{2, 7, QString()},
        // Without short description the header stands two rows below the name.
        C{0, 9, QStringLiteral("Müllabfuhr")},
        C{0, 11, QStringLiteral("Termin")}, C{1, 11, QStringLiteral("Betrag")},
        C{2, 11, QStringLiteral("Erledigungsvermerk")},
        C{0, 12, QStringLiteral("15.05.2018")}, C{1, 12, QStringLiteral("40 €")}, C{2, 12, QString()},
        // An invoice without terms still gets its header.
        C{0, 14, QStringLiteral("Ohne Termine")},
        C{0, 16, QStringLiteral("Termin")}, C{1, 16, QStringLiteral("Betrag")},
        C{2, 16, QStringLiteral("Erledigungsvermerk")},
    };
    EXPECT_EQ(ExcelExportCells(table, QStringLiteral("Versicherungen")), expected);
    EXPECT_EQ(ReadSheet(ExcelExportBytes(table, QStringLiteral("Versicherungen"))), expected);
}

TEST(ExcelExport, AmountAndUmlautBytes)
{
    TAccTable table = EmptyTable();
    AddInvoice(table, QStringLiteral("Müllabfuhr"), QString(), {{QStringLiteral("01.02.2018"), QStringLiteral("99.50"), {}}});
    const QByteArray bytes = ExcelExportBytes(table, QStringLiteral("Haus"));
    // Name in row 2, amount in row 5, column 1.
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("0402 1200 0200 0000 0000 0a00 4dfc6c6c6162667568 72")));
    // The amount "99,50 €" is stored in the single-byte encoding ReadSheet decodes, so the euro
    // sign takes one byte and the text is seven bytes long.
    EXPECT_TRUE(bytes.contains(QByteArray::fromHex("0402 0f00 0500 0100 0000 0700 39392c3530 2080")));
}

TEST(ExcelExport, WritesTheFileWhole)
{
    QTemporaryDir dir;
    TAccTable table = EmptyTable();
    AddInvoice(table, QStringLiteral("Miete"), QString(), {{QStringLiteral("01.02.2018"), QStringLiteral("500"), {}}});
    const QString path = dir.filePath(QStringLiteral("Liste.xls"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // A file longer than the export stands at the path first; if ExportExcel wrote over it without
    // truncating, the trailing x bytes would survive and the comparison below would fail.
    old.write(QByteArray(5000, 'x'));
    old.close();

    ExportExcel(path, table, QStringLiteral("Haus"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), ExcelExportBytes(table, QStringLiteral("Haus"))) << "the old, longer file is replaced";
}

TEST(ExcelExport, UnwritablePlaceGivesAnErrorAndNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fehlt/Liste.xls"));
    EXPECT_THROW(ExportExcel(path, EmptyTable(), QStringLiteral("Haus")), EInOutError);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ExportFilePath, AppendsTheExtensionUnlessTheNameHasIt)
{
    struct Case
    {
        const char *Chosen;
        const char *Extension;
        const char *Expected;
    };
    // Only the last suffix of the file name counts, and it is compared without case: "Liste.XLS"
    // is kept, "Liste.xlsx" gets ".xls" added, and a dot in a folder name such as "a.xls" does not
    // count.
    const Case cases[] = {
        {"/home/a/Liste.txt", ".xls", "/home/a/Liste.txt.xls"},
        {"/home/a/Liste", ".xls", "/home/a/Liste.xls"},
        {"/home/a/Liste.xls", ".xls", "/home/a/Liste.xls"},
        {"/home/a/Liste.XLS", ".xls", "/home/a/Liste.XLS"},
        {"/home/a/Liste.xlsx", ".xls", "/home/a/Liste.xlsx.xls"},
        {"/home/a.xls/Liste", ".xls", "/home/a.xls/Liste.xls"},
        {"/home/a/Terme.doc", ".rtf", "/home/a/Terme.doc.rtf"},
        {"/home/a/Terme.Rtf", ".rtf", "/home/a/Terme.Rtf"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ExportFilePath(QString::fromUtf8(c.Chosen), QString::fromUtf8(c.Extension)),
                  QString::fromUtf8(c.Expected));
    }
    EXPECT_EQ(ExportFilePath(QStringLiteral("Liste.txt"), XlsExtension), QStringLiteral("Liste.txt.xls"));
    EXPECT_EQ(ExportFilePath(QStringLiteral("Terme.doc"), RtfExtension), QStringLiteral("Terme.doc.rtf"));
}

} // namespace
