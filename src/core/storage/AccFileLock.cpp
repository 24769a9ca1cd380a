#include "core/storage/AccFileLock.h"

#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

namespace {

// A lock file is a few short lines; anything longer is not one of ours.
constexpr qsizetype MaxLockFileSize = 4096;

QByteArray EncodeOwner(const TLockOwner &owner)
{
    return "host=" + owner.Host.toUtf8() + "\npid=" + QByteArray::number(owner.Pid) + "\nuser=" + owner.User.toUtf8()
           + '\n';
}

TLockOwner DecodeOwner(const QByteArray &text)
{
    TLockOwner owner;
    for (const QByteArray &line : text.split('\n')) {
        if (line.startsWith("host="))
            owner.Host = QString::fromUtf8(line.mid(5));
        else if (line.startsWith("pid="))
            owner.Pid = line.mid(4).toLongLong();
        else if (line.startsWith("user="))
            owner.User = QString::fromUtf8(line.mid(5));
    }
    return owner;
}

// Whether the process named by a lock of this computer still runs. A
// process of another user answers EPERM: it runs.
bool ProcessRuns(qint64 pid)
{
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Creates the lock file only when there is none; errno on failure.
bool CreateExclusively(const QByteArray &path, const QByteArray &content)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    bool ok = true;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.constData() + done, static_cast<size_t>(content.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += n;
    }
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok)
        ::unlink(path.constData());
    return ok;
}

} // namespace

TAccFileLock::TAccFileLock(const QString &accFilePath)
    : m_accFilePath(accFilePath)
{
}

TAccFileLock::~TAccFileLock()
{
    Release();
}

QString TAccFileLock::LockFileName(const QString &accFileName)
{
    return u'.' + accFileName + QStringLiteral(".zandivo-lock");
}

QString TAccFileLock::LockFilePath() const
{
    // Beside the file the saves replace, as the save copies are.
    const QFileInfo file(SavedFilePath(m_accFilePath));
    return file.absolutePath() + u'/' + LockFileName(file.fileName());
}

TLockOwner TAccFileLock::ThisProcess()
{
    TLockOwner owner;
    owner.Host = QSysInfo::machineHostName();
    owner.Pid = ::getpid();
    if (const passwd *entry = ::getpwuid(::getuid()))
        owner.User = QString::fromLocal8Bit(entry->pw_name);
    else
        owner.User = QString::number(::getuid());
    return owner;
}

TAccFileLock::TResult TAccFileLock::TryLock()
{
    if (m_held)
        return TResult::Acquired;
    const QByteArray path = QFile::encodeName(LockFilePath());
    const TLockOwner self = ThisProcess();
    // Two tries: a lock that vanishes between the create and the read
    // (its holder closed the file) is taken on the second.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (CreateExclusively(path, EncodeOwner(self))) {
            m_held = true;
            m_owner = self;
            return TResult::Acquired;
        }
        if (errno != EEXIST)
            return TResult::Failed;
        std::optional<QByteArray> text;
        try {
            text = ReadFileStart(LockFilePath(), MaxLockFileSize);
        } catch (const EInOutError &) {
            return TResult::Failed;
        }
        if (!text)
            continue;
        m_owner = DecodeOwner(*text);
        // Another lock object of this process made it: that one removes it.
        if (m_owner == self)
            return TResult::Acquired;
        if (m_owner.Host == self.Host && !ProcessRuns(m_owner.Pid))
            return TResult::Stale;
        return TResult::HeldByOther;
    }
    return TResult::Failed;
}

bool TAccFileLock::TakeOver()
{
    const TLockOwner self = ThisProcess();
    try {
        // One rename puts ours in place of the other's: there is no moment
        // without a lock in which a third could take it.
        WriteFileAtomically(LockFilePath(), EncodeOwner(self));
    } catch (const EInOutError &) {
        return false;
    }
    m_owner = self;
    m_held = true;
    return true;
}

void TAccFileLock::Release()
{
    if (!m_held)
        return;
    m_held = false;
    // Only our own lock goes: one taken over from us meanwhile stays.
    try {
        const std::optional<QByteArray> text = ReadFileStart(LockFilePath(), MaxLockFileSize);
        if (text && DecodeOwner(*text) == ThisProcess())
            QFile::remove(LockFilePath());
    } catch (const EInOutError &) {
    }
}
