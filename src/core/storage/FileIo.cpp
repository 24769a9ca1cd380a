#include "core/storage/FileIo.h"

#include "core/storage/IoError.h"

#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor when the read ends, also by an exception.
class TReadDescriptor
{
public:
    explicit TReadDescriptor(const QByteArray &path)
        // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
        : m_fd(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY))
    {
    }
    ~TReadDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TReadDescriptor(const TReadDescriptor &) = delete;
    TReadDescriptor &operator=(const TReadDescriptor &) = delete;

    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Anything but a regular file is refused before a byte is read.
void RequireRegularFile(const struct stat &status)
{
    if (S_ISDIR(status.st_mode))
        throw EInOutError::FromErrno(EISDIR);
    if (!S_ISREG(status.st_mode))
        throw EInOutError::NotRegularFile();
}

// Whether the file name holds six 'X' in a row, which the save's
// temporary-name template would take as its placeholder instead of adding
// one of its own.
bool HasPlaceholderRun(const QString &fileName)
{
    qsizetype run = 0;
    for (const QChar c : fileName) {
        run = c == u'X' ? run + 1 : 0;
        if (run >= 6)
            return true;
    }
    return false;
}

bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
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

    const TReadDescriptor fd(native);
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

void WriteFileAtomically(const QString &path, QByteArrayView data)
{
    // QSaveFile writes a temporary file beside the target and renames it over
    // the target only when everything was written. Its error classes are too
    // coarse for the user's message, so errno is taken right after the call
    // that failed.
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw EInOutError::FromErrno(ErrnoOrEio(errno));

    errno = 0;
    if (file.write(data.data(), data.size()) != data.size() || !file.flush()) {
        const int error = ErrnoOrEio(errno);
        file.cancelWriting();
        throw EInOutError::FromErrno(error);
    }

    errno = 0;
    if (!file.commit())
        throw EInOutError::FromErrno(ErrnoOrEio(errno));
}

bool IsStaleSaveCopyName(const QString &target, const QString &candidate)
{
    // QSaveFile names its temporary file after the target: the target's name,
    // ".", six random letters A-Z or a-z. Only when the target's own name
    // holds six 'X' in a row does the template put the letters there instead,
    // and then a copy cannot be told from another user file: none is taken.
    if (target.isEmpty() || HasPlaceholderRun(target))
        return false;
    if (candidate.size() != target.size() + 7 || !candidate.startsWith(target)
        || candidate.at(target.size()) != u'.')
        return false;
    return std::all_of(candidate.cbegin() + target.size() + 1, candidate.cend(), IsAsciiLetter);
}

void RemoveStaleSaveCopies(const QString &path)
{
    // The save follows symbolic links and writes beside the file they lead to.
    QFileInfo target(path);
    for (int depth = 0; target.isSymLink(); ++depth) {
        if (depth == 128)
            return;
        target.setFile(target.symLinkTarget());
    }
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
