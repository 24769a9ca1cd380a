/*
 * Converts between QString and Windows-1252 bytes; only 0x80–0x9F differ from Latin-1, so both
 * directions pass other values through and use one 32-entry table for that block.
 */
#include "core/storage/Cp1252.h"

#include <array>

namespace {

// 0x80…0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> HighControlBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char EncodeUnit(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<char>(unit);
    // A unit found at index i of the table becomes byte 0x80 + i.
    for (std::size_t i = 0; i < HighControlBlock.size(); ++i) {
        if (HighControlBlock[i] == unit)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QByteArray ToCp1252(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A whole surrogate pair gives one '?' and skips its low half; a lone surrogate reaches
        // EncodeUnit and also gives '?'.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out.append('?');
            ++i;
            continue;
        }
        out.append(EncodeUnit(c.unicode()));
    }
    return out;
}

QString FromCp1252(QByteArrayView bytes)
{
    // Each byte is exactly one UTF-16 unit, so the uninitialised buffer is filled completely.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        dst[i] = (b >= 0x80 && b < 0xA0) ? QChar(HighControlBlock[b - 0x80]) : QChar(b);
    }
    return out;
}
