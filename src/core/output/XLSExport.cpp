#include "core/output/XLSExport.h"

#include "core/storage/Cp1252.h"
#include "core/storage/IoError.h"

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>

#include <bit>
#include <cerrno>
#include <stdexcept>

namespace {

constexpr quint16 BofRecord = 0x0809;
constexpr quint16 CodePageRecord = 0x0042;
constexpr quint16 FontRecord = 0x0031;
constexpr quint16 FormatRecord = 0x001E;
constexpr quint16 XfRecord = 0x0043;
constexpr quint16 LabelRecord = 0x0204;
constexpr quint16 RkRecord = 0x027E;
constexpr quint16 NumberRecord = 0x0203;
constexpr quint16 EofRecord = 0x000A;

// An RK integer keeps 30 bits; the two low bits say "integer, not / 100".
constexpr qint32 RkMin = -(1 << 29);
constexpr qint32 RkMax = (1 << 29) - 1;

constexpr quint16 Windows1252 = 1252;
constexpr quint16 FontHeightTwips = 200;   // 10 pt

void Append16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void Append32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void Append64(QByteArray &out, quint64 value)
{
    char bytes[8];
    qToLittleEndian(value, bytes);
    out.append(bytes, 8);
}

QByteArray Record(quint16 record, QByteArrayView data)
{
    QByteArray out;
    Append16(out, record);
    Append16(out, static_cast<quint16>(data.size()));
    out.append(data.data(), data.size());
    return out;
}

// A text of up to 255 bytes after its length byte, as the early records
// keep their names.
QByteArray ShortText(QByteArrayView text)
{
    QByteArray out;
    out.append(static_cast<char>(text.size()));
    out.append(text.data(), text.size());
    return out;
}

// What a reader needs before the first cell: the code page of the texts
// (without it a reader guesses, often plain ASCII), and the font, number
// format and cell format that cell format 0 of every cell record names.
// The BOF record's version field 0 makes readers take the stream as the
// earliest format, so these are that format's records.
QByteArray SheetHeader()
{
    QByteArray codePage;
    Append16(codePage, Windows1252);
    QByteArray font;
    Append16(font, FontHeightTwips);
    Append16(font, 0);   // neither bold, italic, underlined nor struck out
    font += ShortText("Arial");
    // Font 0, no protection, number format 0, general alignment, no borders.
    const QByteArray cellFormat(4, '\0');
    return Record(CodePageRecord, codePage) + Record(FontRecord, font) + Record(FormatRecord, ShortText("General"))
         + Record(XfRecord, cellFormat);
}

quint16 CellIndex(int value, const char *what)
{
    if (value < 0 || value > 0xFFFF)
        throw std::out_of_range(what);
    return static_cast<quint16>(value);
}

// Record number, data length, row, column and cell format 0; the cell's
// value follows.
QByteArray CellRecord(quint16 record, quint16 length, int col, int row)
{
    QByteArray out;
    out.reserve(4 + length);
    Append16(out, record);
    Append16(out, length);
    Append16(out, CellIndex(row, "row"));
    Append16(out, CellIndex(col, "column"));
    Append16(out, 0);
    return out;
}

} // namespace

TXLSExport::TXLSExport(QIODevice &device)
    : m_device(device)
{
    QByteArray bof;
    Append16(bof, BofRecord);
    Append16(bof, 8);
    Append16(bof, 0x0000); // version
    Append16(bof, 0x0010); // worksheet
    Append16(bof, 0x0001); // build
    Append16(bof, 0x0000); // year
    Put(bof + SheetHeader());
}

void TXLSExport::Write(int col, int row, const QString &value)
{
    const QByteArray text = ToCp1252(QStringView(value).left(XlsMaxLabelLength));
    const auto n = static_cast<quint16>(text.size());
    QByteArray record = CellRecord(LabelRecord, static_cast<quint16>(n + 8), col, row);
    Append16(record, n);
    record.append(text);
    Put(record);
}

void TXLSExport::Write(int col, int row, qint32 value)
{
    if (value < RkMin || value > RkMax) {
        Write(col, row, static_cast<double>(value));
        return;
    }
    QByteArray record = CellRecord(RkRecord, 10, col, row);
    // value × 4 + 2, done unsigned so that negative values shift cleanly.
    Append32(record, (static_cast<quint32>(value) << 2) | 2u);
    Put(record);
}

void TXLSExport::Write(int col, int row, double value)
{
    QByteArray record = CellRecord(NumberRecord, 14, col, row);
    Append64(record, std::bit_cast<quint64>(value));
    Put(record);
}

void TXLSExport::Destroy()
{
    QByteArray eof;
    Append16(eof, EofRecord);
    Append16(eof, 0);
    Put(eof);
    m_closed = true;
}

void TXLSExport::Put(QByteArrayView bytes)
{
    if (m_closed)
        throw std::logic_error("TXLSExport: write after the EOF record");
    errno = 0;
    if (m_device.write(bytes.data(), bytes.size()) != bytes.size())
        throw EInOutError::FromErrno(ErrnoOrEio(errno));
}
