#include "core/documents/DocuContainer.h"

#include "core/documents/FitBitmap.h"
#include "core/documents/JpegHeader.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An open descriptor, closed with the object.
class TDescriptor
{
public:
    TDescriptor() = default;
    ~TDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TDescriptor(const TDescriptor &) = delete;
    TDescriptor &operator=(const TDescriptor &) = delete;

    void Reset(int fd) { m_fd = fd; }
    int Get() const { return m_fd; }

private:
    int m_fd = -1;
};

// Anything but a regular file is refused before a byte is read.
void RequireRegularFile(const struct stat &status)
{
    if (S_ISDIR(status.st_mode))
        throw EInOutError::FromErrno(EISDIR);
    if (!S_ISREG(status.st_mode))
        throw EInOutError::NotRegularFile();
}

// The documents file opened for reading, closed when the operation ends,
// also by an exception. Reads go by offset, so that entries of other keys
// are stepped over without being read.
class TDocuReader
{
public:
    explicit TDocuReader(const QString &path)
    {
        const QByteArray native = QFile::encodeName(path);
        // A device may act on being opened, so its kind is checked first;
        // the check on the open descriptor is the one that counts.
        struct stat status {};
        if (::stat(native.constData(), &status) != 0) {
            if (errno == ENOENT)
                return;
            throw EInOutError::FromErrno(ErrnoOrEio(errno));
        }
        RequireRegularFile(status);
        // Without O_NONBLOCK a FIFO put in the file's place would block the open.
        m_fd.Reset(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
        if (m_fd.Get() < 0) {
            if (errno == ENOENT)
                return;
            throw EInOutError::FromErrno(ErrnoOrEio(errno));
        }
        if (::fstat(m_fd.Get(), &status) != 0)
            throw EInOutError::FromErrno(ErrnoOrEio(errno));
        RequireRegularFile(status);
        m_size = status.st_size;
    }

    bool Exists() const { return m_fd.Get() >= 0; }
    qint64 Size() const { return m_size; }

    // count bytes from offset; the file is trusted only as far as it really
    // ends, so a file cut short while it is read ends as a damaged one.
    QByteArray ReadAt(qint64 offset, qint64 count) const
    {
        QByteArray data(static_cast<qsizetype>(count), Qt::Uninitialized);
        qint64 filled = 0;
        while (filled < count) {
            const ssize_t n = ::pread(m_fd.Get(), data.data() + filled, static_cast<size_t>(count - filled),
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
    TDescriptor m_fd;
    qint64 m_size = 0;
};

// The whole file for a rewrite; no more room than the file has.
std::optional<QByteArray> ReadWholeDocuFile(const QString &path)
{
    RemoveStaleSaveCopies(path);
    return ReadFileStart(path, std::numeric_limits<qsizetype>::max());
}

// Every document is a page of DocuSize, so a picture far larger, or coded
// in more scans than any encoder writes, was made to cost memory and time:
// it is refused before the decoder reserves or works through anything.
void RequirePlausibleDocument(QByteArrayView jpeg)
{
    const TJpegHeader header = ReadJpegHeader(jpeg);
    if (qint64(header.Width) * header.Height > MaxDocuPicturePixels || header.Scans > MaxDocuJpegScans)
        throw EInOutError::Damaged(DocuDamagedText());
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
    // Reading is what a start after a killed store does first: its
    // temporary copy goes here, not only with the next store.
    RemoveStaleSaveCopies(docuPath);
    const TDocuReader reader(docuPath);
    if (!reader.Exists())
        return std::nullopt;

    const QByteArray keyBytes = DocuKeyBytes(key);
    qint64 offset = 0;
    while (offset < reader.Size()) {
        const qint64 available = reader.Size() - offset;
        const QByteArray head = reader.ReadAt(offset, std::min<qint64>(TDocuEntry::HeadSize, available));
        const TDocuEntry entry = TDocuEntry::ReadHead(head, offset, available);
        if (entry.Key() == keyBytes) {
            const QByteArray jpeg = reader.ReadAt(entry.JpegOffset(), entry.JpegLength());
            RequirePlausibleDocument(jpeg);
            return DecodeJpeg(jpeg, scale);
        }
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
