// Feeds any bytes to the documents-file reader, in memory and from a file,
// and checks what the program relies on: a damaged file gives the one
// documents error and nothing else, the entries of a readable file tile it
// exactly, removing a key keeps every other entry byte for byte, the file
// reader finds what the memory reader finds, and JPEG data of any kind
// decodes or fails with the codec's error, never a crash or a leak.
#include "core/documents/DocuContainer.h"
#include "core/documents/JpegCodec.h"
#include "core/documents/PictureError.h"
#include "core/storage/Cp1252.h"
#include "core/storage/IoError.h"

#include "FuzzCheck.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

const QString &ScratchFile()
{
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zandivo-fuzz-docu-XXXXXX"));
    static const QString path = dir.filePath(QStringLiteral("fuzz.rcd"));
    return path;
}

void PutFile(const QString &path, QByteArrayView bytes)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(bytes.data(), bytes.size()) == bytes.size());
}

// The key text of an entry as the program would ask for it.
QString KeyText(const TDocuEntry &entry)
{
    return FromCp1252(entry.Key());
}

bool Decodes(QByteArrayView jpeg, TJpegScale scale)
{
    try {
        const QImage picture = DecodeJpeg(jpeg, scale);
        FUZZ_CHECK(!picture.isNull() && picture.format() == QImage::Format_RGB32);
        return true;
    } catch (const EPictureError &) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView file(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString &path = ScratchFile();
    PutFile(path, file);

    std::vector<TDocuEntry> entries;
    try {
        entries = SplitDocuFile(file);
    } catch (const EInOutError &e) {
        FUZZ_CHECK(e.Message() == DocuDamagedText());
        // The file reader may find an entry before the damage; else it
        // reports the same damage.
        try {
            LoadDocu(path, u"001", TJpegScale::Half);
        } catch (const EInOutError &e2) {
            FUZZ_CHECK(e2.Message() == DocuDamagedText());
        } catch (const EPictureError &) {
        }
        return 0;
    }

    qint64 offset = 0;
    for (const TDocuEntry &entry : entries) {
        FUZZ_CHECK(entry.Offset == offset);
        FUZZ_CHECK(entry.KeyLength <= TDocuEntry::MaxKeyLength && entry.JpegLength() >= 0);
        offset = entry.End();
    }
    FUZZ_CHECK(offset == file.size());
    if (entries.empty())
        return 0;

    // Removing the first entry's key keeps the others, byte for byte, in order.
    const QByteArray key = entries.front().Key().toByteArray();
    const QByteArray kept = DocuFileWithout(file, KeyText(entries.front()));
    QByteArray expected;
    for (const TDocuEntry &entry : entries)
        if (entry.Key() != key)
            expected += file.sliced(entry.Offset, entry.Length());
    FUZZ_CHECK(kept == expected);
    for (const TDocuEntry &entry : SplitDocuFile(kept))
        FUZZ_CHECK(entry.Key() != key);

    // The file reader finds the first entry of the key and decodes it as the
    // memory reader's bytes decode.
    const TDocuEntry &first = entries.front();
    const bool decodes = Decodes(file.sliced(first.JpegOffset(), first.JpegLength()), TJpegScale::Half);
    try {
        const std::optional<QImage> loaded = LoadDocu(path, KeyText(first), TJpegScale::Half);
        FUZZ_CHECK(loaded.has_value() && decodes);
    } catch (const EPictureError &) {
        FUZZ_CHECK(!decodes);
    }

    // A few more entries at full size, for the codec's other path.
    for (std::size_t i = 1; i < entries.size() && i < 4; ++i)
        Decodes(file.sliced(entries[i].JpegOffset(), entries[i].JpegLength()), TJpegScale::Full);
    return 0;
}
