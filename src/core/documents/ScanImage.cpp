/*
 * Assembles a page picture from raw frame bytes; each frame is BeginFrame, any number of Append
 * calls, then EndFrame, and TakeImage comes last. BeginFrame validates a description and either
 * creates a white RGB32 picture or checks a later three-pass channel against the first. Append
 * cuts the stream into rows, copying into m_row only when a row spans pieces. TakeRow converts
 * each row into the picture and grows it for pages of unknown length. TakeImage hands the picture
 * over and clears it, so the next BeginFrame starts a new page.
 */
#include "core/documents/ScanImage.h"

#include "core/documents/SaneError.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// A row longer than this is no scanner's row but a broken description.
constexpr qsizetype MaxBytesPerLine = 1 << 24;

int SamplesPerPixel(TScanFrameKind kind)
{
    return kind == TScanFrameKind::Rgb ? 3 : 1;
}

ESaneError BadFrame()
{
    return ESaneError(QStringLiteral("Der Scanner hat ungültige Bilddaten geliefert"));
}

// Sample i of a row, brought to 8 bits.
uchar Sample(const uchar *row, qsizetype i, int depth, bool setBitIsBlack)
{
    switch (depth) {
    case 1: {
        const bool set = (row[i >> 3] >> (7 - (i & 7))) & 1;
        return set != setBitIsBlack ? 255 : 0;
    }
    case 16: {
        quint16 value;
        std::memcpy(&value, row + 2 * i, sizeof value);
        return static_cast<uchar>(value >> 8);
    }
    default:
        return row[i];
    }
}

} // namespace

void TScanImage::BeginFrame(const TScanFrameFormat &format)
{
    if (format.Depth != 1 && format.Depth != 8 && format.Depth != 16)
        throw ESaneError(QStringLiteral("Farbtiefe %1 wird nicht unterstützt").arg(format.Depth),
                         ESaneError::TKind::UnsupportedFormat);
    // Example: 100 RGB pixels at depth 1 need (300 + 7) / 8 = 38 bytes. Longer rows (padding)
    // pass, shorter ones are refused. A line count of -1 means unknown and is counted as one line
    // in the size limit; 0 and values below -1 are refused.
    const qint64 needed = (qint64(format.PixelsPerLine) * SamplesPerPixel(format.Kind) * format.Depth + 7) / 8;
    if (format.PixelsPerLine <= 0 || format.BytesPerLine < needed || format.BytesPerLine > MaxBytesPerLine
        || format.Lines == 0 || format.Lines < -1
        || qint64(format.PixelsPerLine) * std::max(format.Lines, 1) > MaxScanPixels)
        throw BadFrame();

    const bool channel = format.Kind != TScanFrameKind::Gray && format.Kind != TScanFrameKind::Rgb;
    if (!m_image.isNull()) {
        // A later pass of a three-pass page: it must fit the first.
        if (!channel || !m_threePass || format.PixelsPerLine != m_format.PixelsPerLine
            || format.Lines != m_format.Lines)
            throw BadFrame();
    } else {
        m_threePass = channel;
        // For an unknown length the picture starts at most 1024 rows high; TakeRow grows it as
        // rows arrive.
        const int height = format.Lines > 0 ? format.Lines : std::min(format.PixelsPerLine, 1024);
        m_image = QImage(format.PixelsPerLine, height, QImage::Format_RGB32);
        if (m_image.isNull())
            throw std::bad_alloc();
        m_image.fill(Qt::white);
    }
    m_format = format;
    m_row = QByteArray(format.BytesPerLine, Qt::Uninitialized);
    m_rowFill = 0;
    // Each pass writes from row 0 again, so three channel passes overlay the same rows.
    m_rowsDone = 0;
}

void TScanImage::Append(const uchar *data, qsizetype length)
{
    const qsizetype rowLength = m_row.size();
    while (length > 0) {
        // Rows beyond the announced count are dropped; with a count of -1 this never stops
        // reading.
        if (m_format.Lines > 0 && m_rowsDone >= m_format.Lines)
            return;
        // A whole row at the start of a piece is converted straight from the input without
        // copying.
        if (m_rowFill == 0 && length >= rowLength) {
            TakeRow(data);
            data += rowLength;
            length -= rowLength;
            continue;
        }
        const qsizetype part = std::min(length, rowLength - m_rowFill);
        std::memcpy(m_row.data() + m_rowFill, data, part);
        m_rowFill += part;
        data += part;
        length -= part;
        if (m_rowFill == rowLength) {
            TakeRow(reinterpret_cast<const uchar *>(m_row.constData()));
            m_rowFill = 0;
        }
    }
}

void TScanImage::EndFrame()
{
    m_rowFill = 0;
    // m_rowsKept is the most rows any pass delivered.
    m_rowsKept = std::max(m_rowsKept, m_rowsDone);
}

QImage TScanImage::TakeImage()
{
    m_rowsKept = std::max(m_rowsKept, m_rowsDone);
    if (m_image.isNull() || m_rowsKept == 0)
        throw ESaneError(QStringLiteral("Der Scanner hat kein Bild geliefert"));
    // A known length is moved out as is. An unknown length is cut to the rows kept, so 1500 rows
    // in a picture grown to 2048 give 1500.
    QImage page = m_format.Lines > 0 ? std::move(m_image) : m_image.copy(0, 0, m_image.width(), m_rowsKept);
    m_image = QImage();
    m_rowsKept = 0;
    m_rowsDone = 0;
    return page;
}

void TScanImage::Grow()
{
    const qint64 width = m_image.width();
    // The height doubles but stays within MaxScanPixels. At width 5000 the cap is 8000 rows, so
    // 4096 grows to 8000; at 8000 the height cannot grow and the page is too large.
    const qint64 height = std::min<qint64>(qint64(m_image.height()) * 2, MaxScanPixels / width);
    if (height <= m_image.height())
        throw ESaneError(QStringLiteral("Die gescannte Seite ist zu groß"));
    QImage larger(m_image.width(), static_cast<int>(height), QImage::Format_RGB32);
    if (larger.isNull())
        throw std::bad_alloc();
    larger.fill(Qt::white);
    // A later pass of a three-pass page keeps the rows of the first.
    const int filled = std::max(m_rowsKept, m_rowsDone);
    for (int y = 0; y < filled; ++y)
        std::memcpy(larger.scanLine(y), m_image.constScanLine(y), std::size_t(width) * sizeof(QRgb));
    m_image = std::move(larger);
}

void TScanImage::TakeRow(const uchar *row)
{
    if (m_rowsDone >= m_image.height())
        Grow();
    auto *target = reinterpret_cast<QRgb *>(m_image.scanLine(m_rowsDone));
    const int depth = m_format.Depth;
    const int width = m_format.PixelsPerLine;
    switch (m_format.Kind) {
    case TScanFrameKind::Gray:
        for (int x = 0; x < width; ++x) {
            const uchar v = Sample(row, x, depth, true);
            target[x] = qRgb(v, v, v);
        }
        break;
    case TScanFrameKind::Rgb:
        for (int x = 0; x < width; ++x) {
            const qsizetype i = 3 * qsizetype(x);
            target[x] = qRgb(Sample(row, i, depth, false), Sample(row, i + 1, depth, false),
                             Sample(row, i + 2, depth, false));
        }
        break;
    // Channel passes keep the other two channels already in the row. Because the picture starts
    // white, a channel that never arrives stays at 255.
    case TScanFrameKind::Red:
        for (int x = 0; x < width; ++x)
            target[x] = qRgb(Sample(row, x, depth, false), qGreen(target[x]), qBlue(target[x]));
        break;
    case TScanFrameKind::Green:
        for (int x = 0; x < width; ++x)
            target[x] = qRgb(qRed(target[x]), Sample(row, x, depth, false), qBlue(target[x]));
        break;
    case TScanFrameKind::Blue:
        for (int x = 0; x < width; ++x)
            target[x] = qRgb(qRed(target[x]), qGreen(target[x]), Sample(row, x, depth, false));
        break;
    }
    ++m_rowsDone;
}
