/*
 * Reads and writes the eight-byte head of a documents-file entry. ReadHead checks the head against
 * the bytes left in the file, so callers can step from entry to entry by End().
 */
#include "core/documents/DocuEntry.h"

#include "core/documents/PictureError.h"
#include "core/storage/Cp1252.h"
#include "core/storage/IoError.h"

#include <QtEndian>

#include <algorithm>
#include <limits>

QString DocuDamagedText()
{
    return QStringLiteral("Die Dokumentdatei ist beschädigt.");
}

TDocuEntry TDocuEntry::ReadHead(QByteArrayView head, qint64 offset, qint64 available)
{
    if (available < 4 || head.size() < 4)
        throw EInOutError::Damaged(DocuDamagedText());
    TDocuEntry entry;
    entry.Offset = offset;
    entry.BodyLength = qFromLittleEndian<qint32>(head.data());
    // N covers at least the key field and never more than the file holds.
    if (entry.BodyLength < 4 || entry.BodyLength > available - 4 || head.size() < HeadSize)
        throw EInOutError::Damaged(DocuDamagedText());
    entry.KeyLength = static_cast<quint8>(head[4]);
    if (entry.KeyLength > MaxKeyLength)
        throw EInOutError::Damaged(DocuDamagedText());
    // All three key bytes are copied; Key() uses only the first KeyLength of them.
    std::copy_n(head.data() + 5, MaxKeyLength, entry.KeyBytes.begin());
    return entry;
}

QByteArray DocuKeyBytes(QStringView key)
{
    return ToCp1252(key).left(TDocuEntry::MaxKeyLength);
}

QByteArray EncodeDocuEntry(QStringView key, QByteArrayView jpeg)
{
    const QByteArray keyBytes = DocuKeyBytes(key);
    const qint64 bodyLength = 4 + qint64(jpeg.size());
    // N must fit its signed 32-bit field.
    if (bodyLength > std::numeric_limits<qint32>::max())
        throw EPictureError(QStringLiteral("Das Dokument ist zu groß für die Dokumentdatei."));

    // Zero-filled, so the key bytes after a shorter key stay zero.
    QByteArray entry(TDocuEntry::HeadSize, '\0');
    qToLittleEndian<qint32>(static_cast<qint32>(bodyLength), entry.data());
    entry[4] = static_cast<char>(keyBytes.size());
    std::copy(keyBytes.begin(), keyBytes.end(), entry.begin() + 5);
    entry.append(jpeg.data(), jpeg.size());
    return entry;
}
