/*
 * Checks the worksheet writer byte for byte by having it write into an in-memory QBuffer. The
 * writer emits the fixed header as soon as it is built and the EOF record when Destroy is called,
 * so CellBytes cuts both off and each case compares only the cell records. Text becomes a label
 * record in a single-byte code page, integers within the RK range become an RK record, and other
 * numbers become a double record. Cells outside 16 bits, a device that refuses writes, and cells
 * written after Destroy must each raise an exception.
 */
#include "core/output/XLSExport.h"
#include "core/storage/IoError.h"

#include "XlsHeader.h"
#include "support/QtPrinters.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

// Every test compares against this prefix, so any change to what the writer emits on construction
// must be made in XlsHeader too.
const QByteArray Header = XlsHeader();
const QByteArray Eof = QByteArray::fromHex("0a00 0000");

// The records written between the header and EOF by one action on the writer.
QByteArray CellBytes(const std::function<void(TXLSExport &)> &write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TXLSExport writer(buffer);
    write(writer);
    // Destroy appends the EOF record, so it has to run before the checks below, which look for
    // that record at the end.
    writer.Destroy();
    EXPECT_TRUE(bytes.startsWith(Header)) << bytes.toHex(' ').toStdString();
    EXPECT_TRUE(bytes.endsWith(Eof)) << bytes.toHex(' ').toStdString();
    // The slice between header and EOF; it is empty when the action writes no cell.
    return bytes.mid(Header.size(), bytes.size() - Header.size() - Eof.size());
}

TEST(XLSExport, EmptySheetIsHeaderAndEof)
{
    EXPECT_EQ(CellBytes([](TXLSExport &) {}), QByteArray());
}

TEST(XLSExport, LabelRecord)
{
    struct Case
    {
        int Col;
        int Row;
        QString Text;
        const char *Hex;
        const char *Why;
    };
    // Each case gives the column before the row, and the text is expected at one byte per
    // character. An empty string still yields a record, just with no text bytes.
    const Case cases[] = {
        {0, 5, QStringLiteral("Termin"), "0402 0e00 0500 0000 0000 0600 5465726d696e", "the header cell"},
        {2, 300, QString(), "0402 0800 2c01 0200 0000 0000", "an empty note still gets its cell"},
        {1, 7, QStringLiteral("99,50 €"), "0402 0f00 0700 0100 0000 0700 39392c3530 20 80", "euro sign as byte 80"},
        {0, 2, QStringLiteral("Müll"), "0402 0c00 0200 0000 0000 0400 4d fc 6c6c", "umlaut as byte FC"},
        {0, 0, QStringLiteral("a\u4E2Db"), "0402 0b00 0000 0000 0000 0300 61 3f 62", "outside the code page: '?'"},
        {65535, 65535, QStringLiteral("x"), "0402 0900 ffff ffff 0000 0100 78", "the last row and column"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CellBytes([&](TXLSExport &w) { w.Write(c.Col, c.Row, c.Text); }), QByteArray::fromHex(c.Hex))
            << c.Why;
    }
}

TEST(XLSExport, LabelIsCutTo255Characters)
{
    // A 300-character string must come out as its first 255 characters: 12 bytes of record fields
    // come before the text, and the two bytes at offset 10 hold its length.
    const QByteArray bytes = CellBytes([](TXLSExport &w) { w.Write(0, 0, QString(300, u'x')); });
    ASSERT_EQ(bytes.size(), 12 + 255);
    EXPECT_EQ(bytes.left(4), QByteArray::fromHex("0402 0701"));   // 255 + 8
    EXPECT_EQ(bytes.mid(10, 2), QByteArray::fromHex("ff00"));
}

TEST(XLSExport, RkRecordHoldsValueTimesFourPlusTwo)
{
    struct Case
    {
        qint32 Value;
        const char *Hex;
    };
    // Each expected tail is value × 4 + 2, little-endian: 1 gives 6, and 100 gives 402, hex 0x192,
    // written 92 01 00 00. The last two cases are the largest and smallest values still written as
    // RK.
    const Case cases[] = {
        {0, "7e02 0a00 0300 0100 0000 02000000"},
        {1, "7e02 0a00 0300 0100 0000 06000000"},
        {100, "7e02 0a00 0300 0100 0000 92010000"},
        {-1, "7e02 0a00 0300 0100 0000 feffffff"},
        {(1 << 29) - 1, "7e02 0a00 0300 0100 0000 feffff7f"},
        {-(1 << 29), "7e02 0a00 0300 0100 0000 02000080"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CellBytes([&](TXLSExport &w) { w.Write(1, 3, c.Value); }), QByteArray::fromHex(c.Hex)) << c.Value;
}

TEST(XLSExport, NumberRecordHoldsTheDouble)
{
    // 99.5 = 0x4058E00000000000
    EXPECT_EQ(CellBytes([](TXLSExport &w) { w.Write(2, 4, 99.5); }),
              QByteArray::fromHex("0302 0e00 0400 0200 0000 0000000000e05840"));
    // A negative fraction also goes into a double record, never into an RK record.
    EXPECT_EQ(CellBytes([](TXLSExport &w) { w.Write(0, 0, -0.25); }),
              QByteArray::fromHex("0302 0e00 0000 0000 0000 000000000000d0bf"));
}

TEST(XLSExport, IntegerBeyondRkRangeKeepsItsValueAsNumber)
{
    // Each value lies just past the RK bounds tested above, or at an end of qint32. The double
    // read back must equal the integer exactly, which holds because a double represents every
    // 32-bit integer.
    for (const qint32 value : {1 << 29, -(1 << 29) - 1, std::numeric_limits<qint32>::max(),
                               std::numeric_limits<qint32>::min()}) {
        const QByteArray bytes = CellBytes([&](TXLSExport &w) { w.Write(0, 1, value); });
        ASSERT_EQ(bytes.size(), 18) << value;
        EXPECT_EQ(bytes.left(4), QByteArray::fromHex("0302 0e00")) << value;
        double stored = 0;
        std::memcpy(&stored, bytes.constData() + 10, sizeof stored);
        EXPECT_EQ(stored, static_cast<double>(value));
    }
}

TEST(XLSExport, RowOrColumnOutside16BitsIsRefused)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TXLSExport writer(buffer);
    // Each overload refuses a row or column outside 0..65535 before writing anything, so the
    // buffer still holds only the header afterwards.
    EXPECT_THROW(writer.Write(0, 65536, QStringLiteral("x")), std::out_of_range);
    EXPECT_THROW(writer.Write(-1, 0, 1), std::out_of_range);
    EXPECT_THROW(writer.Write(0, -1, 1.0), std::out_of_range);
    EXPECT_EQ(bytes, Header) << "nothing of a refused cell is written";
}

TEST(XLSExport, DeviceThatRefusesTheWriteThrows)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A read-only buffer makes the header write inside the constructor fail, and that failure
    // surfaces as EInOutError.
    buffer.open(QIODevice::ReadOnly);
    EXPECT_THROW(TXLSExport writer(buffer), EInOutError);
}

TEST(XLSExport, NoCellAfterEof)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TXLSExport writer(buffer);
    // Once Destroy has written EOF, the writer must refuse further cells and leave the bytes as
    // they are.
    writer.Destroy();
    EXPECT_THROW(writer.Write(0, 0, QStringLiteral("x")), std::logic_error);
    EXPECT_EQ(bytes, Header + Eof);
}

} // namespace
