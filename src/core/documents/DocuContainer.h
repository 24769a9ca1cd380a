#pragma once

#include "core/documents/DocuEntry.h"
#include "core/documents/JpegCodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

// The documents file (.rcd) beside an invoice file: at most one picture per
// invoice, found by the invoice's number (AccId) as key, so documents stay
// with their invoices when these move. Entries stand in the order they were
// stored. Every operation opens and reads the file anew; nothing is cached.
//
// Failures throw: EInOutError for file access and for a damaged file
// ("Die Dokumentdatei ist beschädigt.", with nothing written), EPictureError
// for JPEG data that cannot be coded. A damaged file is never written over.

// Every stored document is a page of this size.
inline constexpr int DocuWidth = 880;
inline constexpr int DocuHeight = 1220;
inline constexpr QSize DocuSize(DocuWidth, DocuHeight);

// A stored picture whose JPEG header declares more pixels than four pages,
// or more scans than an encoder writes (a progressive one about ten), is
// taken for a damaged file when loaded.
inline constexpr qint64 MaxDocuPicturePixels = 4 * qint64(DocuWidth) * DocuHeight;
inline constexpr int MaxDocuJpegScans = 100;

// Stores the picture as the document of key, encoded as JPEG with quality
// 90, in place of any earlier one: its entry moves to the end. The picture
// is stored at its own size (callers bring an 880 × 1220 page). Creates the
// file when there is none. The whole new file is written in one step, so an
// interrupted write leaves the previous file whole.
void StoreDocu(const QString &docuPath, QStringView key, const QImage &picture);

// The document of key (the first entry with that key), decoded in
// QImage::Format_RGB32 at full size or at half size (440 × 610 for a page);
// std::nullopt when there is none or no documents file.
// Temporary copies an interrupted store left beside the file are removed
// first. A picture over MaxDocuPicturePixels or MaxDocuJpegScans is refused
// as damaged before it is decoded.
std::optional<QImage> LoadDocu(const QString &docuPath, QStringView key, TJpegScale scale);

// Removes every entry of key. A missing file stays missing; a file left
// without entries stays as a 0-byte file.
void RemoveDocu(const QString &docuPath, QStringView key);

// The entries of a whole documents file in memory, in file order. Throws
// EInOutError when the file is damaged.
std::vector<TDocuEntry> SplitDocuFile(QByteArrayView file);

// The file without the entries of key, the others unchanged and in order.
QByteArray DocuFileWithout(QByteArrayView file, QStringView key);
