#include "core/documents/JpegHeader.h"

namespace {

constexpr unsigned char MarkerStart = 0xff;
constexpr unsigned char StartOfImage = 0xd8;
constexpr unsigned char EndOfImage = 0xd9;
constexpr unsigned char StartOfScan = 0xda;

// SOF0 … SOF15 but DHT (C4), JPG (C8) and DAC (CC), which share the range.
bool IsFrameHeader(unsigned char marker)
{
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Markers without a length: restart markers and TEM.
bool StandsAlone(unsigned char marker)
{
    return (marker >= 0xd0 && marker <= 0xd7) || marker == 0x01;
}

unsigned Byte(QByteArrayView data, qsizetype at)
{
    return static_cast<unsigned char>(data[at]);
}

unsigned Word(QByteArrayView data, qsizetype at)
{
    return Byte(data, at) << 8 | Byte(data, at + 1);
}

// From inside entropy-coded data to its next marker: a 0xFF followed by
// a stuffed zero or a restart marker still belongs to the data.
qsizetype SkipEntropyData(QByteArrayView data, qsizetype at)
{
    while (at + 1 < data.size()) {
        if (Byte(data, at) == MarkerStart) {
            const unsigned next = Byte(data, at + 1);
            if (next != 0x00 && next != MarkerStart && !StandsAlone(static_cast<unsigned char>(next)))
                return at;
        }
        ++at;
    }
    return data.size();
}

} // namespace

TJpegHeader ReadJpegHeader(QByteArrayView data)
{
    TJpegHeader header;
    if (data.size() < 2 || Byte(data, 0) != MarkerStart || Byte(data, 1) != StartOfImage)
        return header;
    qsizetype at = 2;
    bool frameSeen = false;
    while (at + 1 < data.size()) {
        if (Byte(data, at) != MarkerStart)
            return header;
        // Any number of 0xFF may pad before a marker.
        while (at + 1 < data.size() && Byte(data, at + 1) == MarkerStart)
            ++at;
        if (at + 1 >= data.size())
            break;
        const auto marker = static_cast<unsigned char>(Byte(data, at + 1));
        at += 2;
        if (marker == EndOfImage)
            break;
        if (StandsAlone(marker))
            continue;
        if (at + 2 > data.size())
            break;
        const unsigned length = Word(data, at);
        if (length < 2 || at + length > data.size())
            return header;
        if (IsFrameHeader(marker) && !frameSeen && length >= 7) {
            frameSeen = true;
            header.Height = static_cast<int>(Word(data, at + 3));
            header.Width = static_cast<int>(Word(data, at + 5));
        }
        at += length;
        if (marker == StartOfScan) {
            ++header.Scans;
            at = SkipEntropyData(data, at);
        }
    }
    return header;
}
