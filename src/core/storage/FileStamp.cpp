/*
 * Builds file stamps in two ways: StampOf stats the file and hashes the content it reads, while
 * StampOfWritten stats the file and hashes the bytes the caller has just written. For the same
 * file state, both give the same size, time and hash. The shared StatOf fills in the size and
 * modification time.
 */
#include "core/storage/FileStamp.h"

#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Size and time from the file system; false when there is no such file.
bool StatOf(const QString &path, TFileStamp &stamp)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        if (errno == ENOENT)
            return false;
        throw EInOutError::FromErrno(ErrnoOrEio(errno));
    }
    stamp.Exists = true;
    stamp.Size = status.st_size;
    // Seconds and nanoseconds are folded into one count: 2 s and 500 ns give 2000000500.
    stamp.ModifiedNs = qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return true;
}

} // namespace

TFileStamp StampOf(const QString &path, qsizetype maxBytes)
{
    TFileStamp stamp;
    if (!StatOf(path, stamp))
        return stamp;
    const std::optional<QByteArray> content = ReadFileStart(path, maxBytes);
    // The file vanished between the stat and the read, so it is reported as absent with a default
    // stamp, not with the stale size and time.
    if (!content)
        return TFileStamp{};
    // The hash covers only the bytes read, at most maxBytes, so growth beyond them shows only
    // through Size.
    stamp.Hash = QCryptographicHash::hash(*content, QCryptographicHash::Sha256);
    return stamp;
}

TFileStamp StampOfWritten(const QString &path, const QByteArray &content)
{
    TFileStamp stamp;
    StatOf(path, stamp);
    stamp.Hash = QCryptographicHash::hash(content, QCryptographicHash::Sha256);
    return stamp;
}
