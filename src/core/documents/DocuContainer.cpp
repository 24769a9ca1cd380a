#include "core/documents/DocuContainer.h"

#include "core/documents/FitBitmap.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The documents file opened for reading; closed when the operation ends,
// also by an exception. Reads go by offset, so that entries of other keys
// are stepped over without being read.
class TDocuReader
{
public:
    explicit TDocuReader(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC))
    {
        if (m_fd < 0) {
            if (errno == ENOENT)
                return;
            throw EInOutError::FromErrno(ErrnoOrEio(errno));
        }
        struct stat status;
        if (::fstat(m_fd, &status) != 0) {
            const int error = ErrnoOrEio(errno);
            ::close(m_fd);
            throw EInOutError::FromErrno(error);
        }
        m_size = status.st_size;
    }
    ~TDocuReader()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TDocuReader(const TDocuReader &) = delete;
    TDocuReader &operator=(const TDocuReader &) = delete;

    bool Exists() const { return m_fd >= 0; }
    qint64 Size() const { return m_size; }

    // count bytes from offset; the file is trusted only as far as it really
    // ends, so a file cut short while it is read ends as a damaged one.
    QByteArray ReadAt(qint64 offset, qint64 count) const
    {
        QByteArray data(static_cast<qsizetype>(count), Qt::Uninitialized);
        qint64 filled = 0;
        while (filled < count) {
            const ssize_t n = ::pread(m_fd, data.data() + filled, static_cast<size_t>(count - filled),
                                      static_cast<off_t>(offset + filled));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw EInOutError::FromErrno(ErrnoOrEio(errno));
            }
            if (n == 0)
                throw EInOutError::Damaged(DocuDamagedText());
            filled += n;
        }
        return data;
    }

private:
    int m_fd;
    qint64 m_size = 0;
};

std::optional<QByteArray> ReadWholeDocuFile(const QString &path)
{
    const TDocuReader reader(path);
    if (!reader.Exists())
        return std::nullopt;
    return reader.ReadAt(0, reader.Size());
}

} // namespace

std::vector<TDocuEntry> SplitDocuFile(QByteArrayView file)
{
    std::vector<TDocuEntry> entries;
    qint64 offset = 0;
    while (offset < file.size()) {
        const qint64 available = file.size() - offset;
        const TDocuEntry entry = TDocuEntry::ReadHead(
            file.sliced(offset, std::min<qint64>(TDocuEntry::HeadSize, available)), offset, available);
        entries.push_back(entry);
        offset = entry.End();
    }
    return entries;
}

QByteArray DocuFileWithout(QByteArrayView file, QStringView key)
{
    const QByteArray keyBytes = DocuKeyBytes(key);
    QByteArray kept;
    kept.reserve(file.size());
    for (const TDocuEntry &entry : SplitDocuFile(file)) {
        if (entry.Key() != keyBytes)
            kept.append(file.sliced(entry.Offset, entry.Length()));
    }
    return kept;
}

void StoreDocu(const QString &docuPath, QStringView key, const QImage &picture)
{
    // Encoded first: a picture the codec refuses leaves the file untouched.
    const QByteArray entry = EncodeDocuEntry(key, EncodeJpeg(picture, DocuJpegQuality));
    QByteArray file;
    if (const std::optional<QByteArray> previous = ReadWholeDocuFile(docuPath))
        file = DocuFileWithout(*previous, key);
    file.append(entry);
    WriteFileAtomically(docuPath, file);
}

std::optional<QImage> LoadDocu(const QString &docuPath, QStringView key, TJpegScale scale)
{
    const TDocuReader reader(docuPath);
    if (!reader.Exists())
        return std::nullopt;

    const QByteArray keyBytes = DocuKeyBytes(key);
    qint64 offset = 0;
    while (offset < reader.Size()) {
        const qint64 available = reader.Size() - offset;
        const QByteArray head = reader.ReadAt(offset, std::min<qint64>(TDocuEntry::HeadSize, available));
        const TDocuEntry entry = TDocuEntry::ReadHead(head, offset, available);
        if (entry.Key() == keyBytes)
            return DecodeJpeg(reader.ReadAt(entry.JpegOffset(), entry.JpegLength()), scale);
        offset = entry.End();
    }
    return std::nullopt;
}

void RemoveDocu(const QString &docuPath, QStringView key)
{
    const std::optional<QByteArray> previous = ReadWholeDocuFile(docuPath);
    if (!previous)
        return;
    const QByteArray file = DocuFileWithout(*previous, key);
    // Nothing to remove: the file stays as it is, not even rewritten.
    if (file.size() != previous->size())
        WriteFileAtomically(docuPath, file);
}

std::optional<QImage> LoadDocuPreview(const QString &docuPath, QStringView key, TJpegScale scale,
                                      QSize controlSize)
{
    std::optional<QImage> document = LoadDocu(docuPath, key, scale);
    if (document)
        *document = FittedPicture(*document, controlSize);
    return document;
}
