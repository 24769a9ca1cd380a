#include "core/storage/FileIo.h"

#include "core/storage/FileDescriptor.h"
#include "core/storage/IoError.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Anything but a regular file is refused before a byte is read.
void RequireRegularFile(const struct stat &status)
{
    if (S_ISDIR(status.st_mode))
        throw EInOutError::FromErrno(EISDIR);
    if (!S_ISREG(status.st_mode))
        throw EInOutError::NotRegularFile();
}

// What follows the file's name in a temporary copy's name, before the
// random part. A user names no file like this, and it says whose it is.
constexpr QStringView SaveCopyMarker = u".zandivo-save-";
constexpr qsizetype SaveCopyRandomLength = 8;

bool IsRandomPartChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

QString RandomPart()
{
    static constexpr char Alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString part;
    for (qsizetype i = 0; i < SaveCopyRandomLength; ++i)
        part += QChar::fromLatin1(Alphabet[QRandomGenerator::system()->bounded(int(sizeof Alphabet - 1))]);
    return part;
}

// The copy being written: its descriptor closed and the copy removed
// unless the write got as far as renaming it.
class TSaveCopy
{
public:
    TSaveCopy() = default;
    ~TSaveCopy()
    {
        m_fd.Close();
        if (!m_path.isEmpty())
            ::unlink(m_path.constData());
    }
    TSaveCopy(const TSaveCopy &) = delete;
    TSaveCopy &operator=(const TSaveCopy &) = delete;

    // Creates a copy of a name no other file has; errno on failure.
    bool Create(const QString &folder, const QString &target, mode_t mode)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QByteArray path = QFile::encodeName(folder + u'/' + SaveCopyName(target, RandomPart()));
            m_fd = TFileDescriptor(::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode));
            if (m_fd.Valid()) {
                m_path = path;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    int Get() const { return m_fd.Get(); }
    const QByteArray &Path() const { return m_path; }
    bool Close() { return m_fd.Close(); }
    // After the rename the copy's name is the file's: nothing to remove.
    void Release() { m_path.clear(); }

private:
    TFileDescriptor m_fd;
    QByteArray m_path;
};

bool WriteAll(int fd, QByteArrayView data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, static_cast<size_t>(data.size() - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

std::optional<QByteArray> ReadFileStart(const QString &path, qsizetype maxBytes)
{
    const QByteArray native = QFile::encodeName(path);

    // A device can act on being opened (a tape rewinds), so its kind is
    // checked first; the check on the open descriptor below is the one that
    // counts, should the file be swapped in between.
    struct stat status {};
    if (::stat(native.constData(), &status) != 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw EInOutError::FromErrno(ErrnoOrEio(errno));
    }
    RequireRegularFile(status);

    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    const TFileDescriptor fd(::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) {
        if (errno == ENOENT)
            return std::nullopt;
        throw EInOutError::FromErrno(ErrnoOrEio(errno));
    }
    if (::fstat(fd.Get(), &status) != 0)
        throw EInOutError::FromErrno(ErrnoOrEio(errno));
    RequireRegularFile(status);

    // Room for what the file says it holds, whatever the caller allows, and
    // more, 4 KiB at a time, only while more arrives: a network file system
    // may tell a size that is too small.
    QByteArray data(std::clamp<qsizetype>(static_cast<qsizetype>(status.st_size), 0, maxBytes), Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == data.size()) {
            if (filled >= maxBytes)
                break;
            data.resize(std::min<qsizetype>(maxBytes, filled + 4096));
        }
        const ssize_t n = ::read(fd.Get(), data.data() + filled, static_cast<size_t>(data.size() - filled));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EInOutError::FromErrno(ErrnoOrEio(errno));
        }
        if (n == 0)
            break;
        filled += n;
    }
    data.truncate(filled);
    return data;
}

QString SavedFilePath(const QString &path)
{
    // A symbolic link stays a link: the file it leads to is replaced.
    QFileInfo target(path);
    for (int depth = 0; target.isSymLink(); ++depth) {
        if (depth == 128)
            break;
        target.setFile(target.symLinkTarget());
    }
    return target.absoluteFilePath();
}

void WriteFileAtomically(const QString &path, QByteArrayView data)
{
    const QFileInfo target(SavedFilePath(path));
    const QString folder = target.absolutePath();
    const QByteArray native = QFile::encodeName(target.absoluteFilePath());

    // The copy gets the rights of the file it replaces; a new file those
    // that the umask leaves of read and write for everyone.
    struct stat present {};
    const bool replaces = ::stat(native.constData(), &present) == 0;

    TSaveCopy copy;
    if (!copy.Create(folder, target.fileName(), 0666))
        throw EInOutError::FromErrno(ErrnoOrEio(errno));
    if (replaces && S_ISREG(present.st_mode) && ::fchmod(copy.Get(), present.st_mode & 07777) != 0)
        throw EInOutError::FromErrno(ErrnoOrEio(errno));
    if (!WriteAll(copy.Get(), data) || ::fsync(copy.Get()) != 0 || !copy.Close())
        throw EInOutError::FromErrno(ErrnoOrEio(errno));
    if (::rename(copy.Path().constData(), native.constData()) != 0)
        throw EInOutError::FromErrno(ErrnoOrEio(errno));
    copy.Release();
    SyncFolder(QFile::encodeName(folder));
}

void SyncFolder(const QByteArray &folder)
{
    const TFileDescriptor fd(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Valid())
        ::fsync(fd.Get());
}

QString SaveCopyName(const QString &target, const QString &randomPart)
{
    return u'.' + target + SaveCopyMarker.toString() + randomPart;
}

bool IsStaleSaveCopyName(const QString &target, const QString &candidate)
{
    if (target.isEmpty())
        return false;
    const qsizetype randomStart = 1 + target.size() + SaveCopyMarker.size();
    if (candidate.size() != randomStart + SaveCopyRandomLength || !candidate.startsWith(u'.')
        || QStringView(candidate).sliced(1, target.size()) != target
        || QStringView(candidate).sliced(1 + target.size(), SaveCopyMarker.size()) != SaveCopyMarker)
        return false;
    return std::all_of(candidate.cbegin() + randomStart, candidate.cend(), IsRandomPartChar);
}

void RemoveStaleSaveCopies(const QString &path)
{
    // The save writes beside the file a symbolic link leads to.
    const QFileInfo target(SavedFilePath(path));
    const QString name = target.fileName();
    const QByteArray folder = QFile::encodeName(target.absolutePath());

    // Names first, without a look at each file: a data folder may hold many.
    const std::unique_ptr<DIR, int (*)(DIR *)> entries(::opendir(folder.constData()), ::closedir);
    if (!entries)
        return;
    QByteArrayList copies;
    while (const dirent *entry = ::readdir(entries.get())) {
        if (IsStaleSaveCopyName(name, QFile::decodeName(entry->d_name)))
            copies << folder + '/' + entry->d_name;
    }
    for (const QByteArray &copy : copies) {
        // A temporary copy is a plain file; a link, folder or FIFO of that
        // name is not ours.
        struct stat status {};
        if (::lstat(copy.constData(), &status) == 0 && S_ISREG(status.st_mode))
            ::unlink(copy.constData());
    }
}
