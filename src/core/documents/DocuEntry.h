#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>

// One entry of the documents file (.rcd). The file is nothing but entries
// back to back, each
//   N       signed 32-bit little-endian: the bytes that follow (4 + JPEG)
//   length  one byte, the key's length (3 for every key written)
//   key     three bytes, Windows-1252; only `length` of them count
//   JPEG    N − 4 bytes
// The next entry begins N + 4 bytes after this one.
struct TDocuEntry
{
    // N and the key field: what a reader needs to decide on an entry.
    static constexpr qsizetype HeadSize = 8;
    static constexpr int MaxKeyLength = 3;

    qint64 Offset = 0;     // where the entry begins in the file
    qint32 BodyLength = 0; // N
    quint8 KeyLength = 0;
    std::array<char, MaxKeyLength> KeyBytes{};

    QByteArrayView Key() const { return QByteArrayView(KeyBytes.data(), KeyLength); }
    qint64 Length() const { return 4 + qint64(BodyLength); }
    qint64 End() const { return Offset + Length(); }
    qint64 JpegOffset() const { return Offset + HeadSize; }
    qint64 JpegLength() const { return qint64(BodyLength) - (HeadSize - 4); }

    // The entry whose head is `head` (its first bytes, up to HeadSize) at
    // `offset`, with `available` bytes from there to the end of the file.
    // Throws EInOutError (DocuDamagedError) when N or the key length cannot
    // be right: N below 4 or past the end, a key longer than three bytes, or
    // fewer than four bytes left for N.
    static TDocuEntry ReadHead(QByteArrayView head, qint64 offset, qint64 available);
};

// The text of every damaged documents file.
QString DocuDamagedText();

// The key's bytes as the file holds them: Windows-1252, cut to three
// characters.
QByteArray DocuKeyBytes(QStringView key);

// A whole entry: N, the key field and the JPEG data.
QByteArray EncodeDocuEntry(QStringView key, QByteArrayView jpeg);
