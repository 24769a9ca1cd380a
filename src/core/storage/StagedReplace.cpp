#include "core/storage/StagedReplace.h"

#include "core/storage/FileDescriptor.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr QStringView StagingPrefix = u".zandivo-staging-";
constexpr char JournalName[] = "journal";
constexpr char JournalHeader[] = "zandivo staged replace 1";
constexpr char NewFolder[] = "new";
constexpr char OldFolder[] = "old";

QByteArray Native(const QString &path)
{
    return QFile::encodeName(path);
}

QString WithSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

bool Exists(const QByteArray &path)
{
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0;
}

bool IsFolder(const QByteArray &path)
{
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool Move(const QByteArray &from, const QByteArray &to)
{
    return std::rename(from.constData(), to.constData()) == 0;
}

// A whole copy of a regular file, synced, with the original's times as a
// copy on the desktop keeps them. The target name must be new.
bool CopyWhole(const QByteArray &from, const QByteArray &to)
{
    // Without O_NONBLOCK, opening a FIFO swapped in since the listing would
    // wait for a writer forever.
    const TFileDescriptor in(::open(from.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat status {};
    if (in.Get() < 0 || ::fstat(in.Get(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    TFileDescriptor out(::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
    if (out.Get() < 0)
        return false;
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        const ssize_t n = ::read(in.Get(), buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out.Get(), buffer.data() + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0)
                return false;
            done += w;
        }
    }
    const struct timespec times[2] = {status.st_atim, status.st_mtim};
    ::futimens(out.Get(), times);
    return ::fsync(out.Get()) == 0 && out.Close();
}

// Where the parts of a staging folder lie.
struct TStagingPaths
{
    QString Path;

    QString Sub(const char *name) const { return Path + u'/' + QLatin1String(name); }
    QByteArray In(const char *sub, const QString &name) const { return Native(Sub(sub) + u'/' + name); }
};

// A new staging folder with its two sub-folders. Removed with the object
// unless Keep() was called: a failed replace leaves nothing behind.
class TStaging
{
public:
    explicit TStaging(const QString &target)
    {
        QByteArray pattern = Native(WithSlash(target) + StagingPrefix.toString() + QStringLiteral("XXXXXX"));
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        m_paths.Path = QFile::decodeName(pattern);
        m_ready = QDir().mkdir(m_paths.Sub(NewFolder)) && QDir().mkdir(m_paths.Sub(OldFolder));
    }
    ~TStaging()
    {
        if (!m_paths.Path.isEmpty() && !m_keep)
            QDir(m_paths.Path).removeRecursively();
    }
    TStaging(const TStaging &) = delete;
    TStaging &operator=(const TStaging &) = delete;

    bool Ready() const { return m_ready; }
    const TStagingPaths &Paths() const { return m_paths; }
    void Keep() { m_keep = true; }

private:
    TStagingPaths m_paths;
    bool m_ready = false;
    bool m_keep = false;
};

struct TJournal
{
    QStringList In;    // copies in new/, to be moved into the folder
    QStringList Out;   // present files, to be moved into old/
};

QByteArray EncodeJournal(const TJournal &journal)
{
    QByteArray text = QByteArray(JournalHeader) + '\n';
    for (const QString &name : journal.In)
        text += "in " + Native(name).toPercentEncoding() + '\n';
    for (const QString &name : journal.Out)
        text += "out " + Native(name).toPercentEncoding() + '\n';
    return text + "end\n";
}

// Nothing for a journal that is not whole or not ours: such a staging
// folder is left alone.
std::optional<TJournal> DecodeJournal(const QByteArray &text)
{
    QByteArrayList lines = text.split('\n');
    if (lines.size() < 3 || lines.first() != JournalHeader || !lines.last().isEmpty()
        || lines.at(lines.size() - 2) != "end")
        return std::nullopt;
    TJournal journal;
    for (qsizetype i = 1; i < lines.size() - 2; ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype blank = line.indexOf(' ');
        if (blank < 0)
            return std::nullopt;
        const QString name = QFile::decodeName(QByteArray::fromPercentEncoding(line.mid(blank + 1)));
        if (name.isEmpty() || name.contains(u'/') || name == u"." || name == u"..")
            return std::nullopt;
        if (line.left(blank) == "in")
            journal.In << name;
        else if (line.left(blank) == "out")
            journal.Out << name;
        else
            return std::nullopt;
    }
    return journal;
}

// One step of the switch, safe to repeat after a kill: each rename either
// happened or not, and what is already where it belongs is left.
bool MoveAside(const QString &target, const TStagingPaths &staging, const QString &name, bool comesIn)
{
    const QByteArray present = Native(WithSlash(target) + name);
    const QByteArray aside = staging.In(OldFolder, name);
    // A name whose copy has left new/ holds the copy already.
    if (Exists(aside) || !Exists(present) || (comesIn && !Exists(staging.In(NewFolder, name))))
        return true;
    return Move(present, aside);
}

bool MoveIn(const QString &target, const TStagingPaths &staging, const QString &name)
{
    const QByteArray copy = staging.In(NewFolder, name);
    if (!Exists(copy))
        return true;
    return Move(copy, Native(WithSlash(target) + name));
}

// The files moved so far go back where they came from.
bool Undo(const QString &target, const TStagingPaths &staging, const QStringList &movedIn, const QStringList &movedOut)
{
    bool all = true;
    for (const QString &name : movedIn)
        all = Move(Native(WithSlash(target) + name), staging.In(NewFolder, name)) && all;
    for (const QString &name : movedOut)
        all = Move(staging.In(OldFolder, name), Native(WithSlash(target) + name)) && all;
    return all;
}

// The journal first: without it the staging folder only holds the
// replaced files and an empty new/, which a recovery removes as it would
// the copies of a replace that never switched.
void RemoveFinished(const QString &stagingPath)
{
    if (QFile::remove(stagingPath + u'/' + QLatin1String(JournalName)))
        SyncFolder(Native(stagingPath));
    else
        return;   // left for the next recovery, which finds the switch done
    QDir(stagingPath).removeRecursively();
}

bool Switch(const QString &target, const TStagingPaths &staging, const TJournal &journal)
{
    for (const QString &name : journal.Out)
        if (!MoveAside(target, staging, name, journal.In.contains(name)))
            return false;
    for (const QString &name : journal.In)
        if (!MoveIn(target, staging, name))
            return false;
    SyncFolder(Native(target));
    return true;
}

} // namespace

bool IsStagingFolderName(const QString &name)
{
    if (name.size() != StagingPrefix.size() + 6 || !name.startsWith(StagingPrefix))
        return false;
    return std::all_of(name.cbegin() + StagingPrefix.size(), name.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    });
}

bool HasStagedReplace(const QString &folder)
{
    const QStringList found = QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    return std::any_of(found.cbegin(), found.cend(), IsStagingFolderName);
}

bool HasUnfinishedSwitch(const QString &folder)
{
    const QStringList found = QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString &name : found) {
        if (!IsStagingFolderName(name))
            continue;
        struct stat status {};
        const QByteArray journal = Native(WithSlash(folder) + name + u'/' + QLatin1String(JournalName));
        if (::lstat(journal.constData(), &status) == 0 || errno != ENOENT)
            return true;
    }
    return false;
}

QString StagedRecoveryText(const TStagedRecovery &recovery)
{
    QStringList parts;
    if (recovery.Finished > 0)
        parts << QStringLiteral("Eine unterbrochene Wiederherstellung der Daten wurde abgeschlossen.");
    if (recovery.RolledBack > 0)
        parts << QStringLiteral("Eine abgebrochene Wiederherstellung wurde verworfen, die Daten sind unverändert.");
    if (recovery.Failed > 0)
        parts << QStringLiteral("Eine unterbrochene Wiederherstellung konnte nicht abgeschlossen werden.");
    return parts.join(u' ');
}

TStagedReplaceStatus ReplaceFilesStaged(const QString &sourceFolder, const QStringList &names,
                                        const QString &targetFolder, const QStringList &removedNames)
{
    TStaging stagingFolder(targetFolder);
    if (!stagingFolder.Ready())
        return TStagedReplaceStatus::StagingFailed;
    const TStagingPaths &staging = stagingFolder.Paths();

    TJournal journal;
    for (const QString &name : names) {
        if (!CopyWhole(Native(WithSlash(sourceFolder) + name), staging.In(NewFolder, name)))
            return TStagedReplaceStatus::CopyFailed;
        journal.In << name;
    }
    SyncFolder(Native(staging.Sub(NewFolder)));

    QStringList leaving = names;
    for (const QString &name : removedNames)
        if (!leaving.contains(name))
            leaving << name;
    for (const QString &name : leaving) {
        const QByteArray present = Native(WithSlash(targetFolder) + name);
        if (Exists(present) && !IsFolder(present))
            journal.Out << name;
    }

    try {
        WriteFileAtomically(staging.Path + u'/' + QLatin1String(JournalName), EncodeJournal(journal));
    } catch (const EInOutError &) {
        return TStagedReplaceStatus::StagingFailed;
    }

    // From the journal on, a kill is finished by the next recovery; a
    // failure here is undone at once.
    QStringList movedOut;
    for (const QString &name : journal.Out) {
        if (!Move(Native(WithSlash(targetFolder) + name), staging.In(OldFolder, name))) {
            if (!Undo(targetFolder, staging, {}, movedOut))
                stagingFolder.Keep();
            return TStagedReplaceStatus::MoveAsideFailed;
        }
        movedOut << name;
    }
    QStringList movedIn;
    for (const QString &name : journal.In) {
        if (!Move(staging.In(NewFolder, name), Native(WithSlash(targetFolder) + name))) {
            if (!Undo(targetFolder, staging, movedIn, movedOut))
                stagingFolder.Keep();
            return TStagedReplaceStatus::MoveInFailed;
        }
        movedIn << name;
    }
    SyncFolder(Native(targetFolder));
    stagingFolder.Keep();
    RemoveFinished(staging.Path);
    return TStagedReplaceStatus::Ok;
}

TStagedRecovery RecoverStagedReplaces(const QString &folder)
{
    TStagedRecovery recovery;
    const QStringList found = QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString &name : found) {
        if (!IsStagingFolderName(name))
            continue;
        const TStagingPaths staging{WithSlash(folder) + name};
        const QString journalPath = staging.Path + u'/' + QLatin1String(JournalName);
        RemoveStaleSaveCopies(journalPath);
        std::optional<QByteArray> text;
        try {
            text = ReadFileStart(journalPath, 16 * 1024 * 1024);
        } catch (const EInOutError &) {
            ++recovery.Failed;
            continue;
        }
        if (!text) {
            // The copies never became complete: the folder itself was not
            // touched. A staging folder that holds no copy any more is what
            // a kill right after a finished switch leaves.
            const QDir copies(staging.Sub(NewFolder));
            const bool staged =
                copies.exists() && !copies.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            if (QDir(staging.Path).removeRecursively())
                recovery.RolledBack += staged ? 1 : 0;
            else
                ++recovery.Failed;
            continue;
        }
        const std::optional<TJournal> journal = DecodeJournal(*text);
        if (!journal || !IsFolder(Native(staging.Sub(OldFolder)))) {
            ++recovery.Failed;
            continue;
        }
        if (!Switch(folder, staging, *journal)) {
            ++recovery.Failed;
            continue;
        }
        RemoveFinished(staging.Path);
        ++recovery.Finished;
    }
    return recovery;
}
