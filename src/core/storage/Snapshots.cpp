/*
 * Keeps snapshot folders under a root: it names and lists them, writes new ones and prunes old
 * ones. A folder name is the moment of taking in MomentFormat, and only names SnapshotMoment
 * accepts are treated as snapshots. The hidden '.….part' folders that WriteSnapshot builds in are
 * therefore never listed or pruned. WriteSnapshot renames a finished folder into place, and
 * PruneSnapshots lets SnapshotsToRemove choose which moments to drop.
 */
#include "core/storage/Snapshots.h"

#include "core/storage/AccFile.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/storage/SnapshotRetention.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace {

const QString MomentFormat = QStringLiteral("yyyy-MM-dd_hh-mm-ss");

// No data file of ours comes near this; the documents file is the largest.
constexpr qsizetype MaxCopiedFileSize = qsizetype(1) << 31;

QString WithSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QStringList SnapshotFolders(const QString &nameFolder)
{
    QStringList folders;
    for (const QString &entry : QDir(nameFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (SnapshotMoment(entry).isValid())
            folders << entry;
    return folders;
}

void CopyInto(const QString &file, const QString &folder)
{
    // When ReadFileStart gives no value, the file is left out, so a missing notes or documents
    // file makes no copy.
    const std::optional<QByteArray> bytes = ReadFileStart(file, MaxCopiedFileSize);
    if (!bytes)
        return;
    WriteFileAtomically(folder + QFileInfo(file).fileName(), *bytes);
}

// Counts the records IsUsed reports. A missing file, or a read that throws EInOutError, gives -1.
int InvoicesIn(const QString &accFile)
{
    if (!QFileInfo(accFile).isFile())
        return -1;
    try {
        const TAccTable table = ReadAccFile(accFile);
        return static_cast<int>(std::count_if(table.cbegin(), table.cend(),
                                              [](const TAccRecord &r) { return r.IsUsed(); }));
    } catch (const EInOutError &) {
        return -1;
    }
}

// Removes the hidden folder of a snapshot that was not finished.
class TUnfinishedFolder
{
public:
    explicit TUnfinishedFolder(QString path) : m_path(std::move(path)) {}
    ~TUnfinishedFolder()
    {
        if (!m_path.isEmpty())
            QDir(m_path).removeRecursively();
    }
    TUnfinishedFolder(const TUnfinishedFolder &) = delete;
    TUnfinishedFolder &operator=(const TUnfinishedFolder &) = delete;

    void Finished() { m_path.clear(); }

private:
    QString m_path;
};

} // namespace

QString SnapshotFolderName(const QDateTime &taken)
{
    return taken.toString(MomentFormat);
}

QDateTime SnapshotMoment(const QString &folderName)
{
    // Only names of the format's 19 characters are parsed; any other length is invalid at once.
    if (folderName.size() != MomentFormat.size())
        return {};
    return QDateTime::fromString(folderName, MomentFormat);
}

QStringList SnapshotNames(const QString &root)
{
    QStringList names;
    // A name folder counts only while it holds at least one snapshot folder, so an emptied one or
    // any other folder in the root is left out.
    for (const QString &entry : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (!SnapshotFolders(WithSlash(root) + entry).isEmpty())
            names << entry;
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QList<TSnapshotInfo> ListSnapshots(const QString &root, const QString &name)
{
    const QString nameFolder = WithSlash(root) + name + u'/';
    QList<TSnapshotInfo> list;
    for (const QString &entry : SnapshotFolders(nameFolder)) {
        TSnapshotInfo info;
        info.Folder = nameFolder + entry + u'/';
        info.Taken = SnapshotMoment(entry);
        // Size sums only the files directly in the folder; sub-folders are not entered.
        for (const QFileInfo &file : QDir(info.Folder).entryInfoList(QDir::Files))
            info.Size += file.size();
        info.Invoices = InvoicesIn(AccFilePaths(info.Folder, name).Invoices);
        list << info;
    }
    std::sort(list.begin(), list.end(),
              [](const TSnapshotInfo &a, const TSnapshotInfo &b) { return a.Taken > b.Taken; });
    return list;
}

QString WriteSnapshot(const QString &root, const TAccFilePaths &files, const QDateTime &now)
{
    if (!QFileInfo(files.Invoices).isFile())
        throw EInOutError::FromErrno(ENOENT);
    const QString nameFolder = WithSlash(root) + AccFileNameOf(files.Invoices) + u'/';
    if (!QDir().mkpath(nameFolder))
        throw EInOutError::FromErrno(ErrnoOrEio(errno));

    QDateTime taken = now;
    // Steps one second at a time past folders that already exist. If 2024-05-01_10-00-00 is taken,
    // the snapshot gets 10-00-01.
    while (QFileInfo::exists(nameFolder + SnapshotFolderName(taken)))
        taken = taken.addSecs(1);
    const QString name = SnapshotFolderName(taken);
    const QString unfinished = nameFolder + u'.' + name + QStringLiteral(".part/");

    // A hidden folder of the same name left by an interrupted earlier write is cleared before it
    // is used again.
    QDir(unfinished).removeRecursively();
    if (!QDir().mkpath(unfinished))
        throw EInOutError::FromErrno(ErrnoOrEio(errno));
    // From here on, any exception leaves the guard to remove the hidden folder, so no half-written
    // snapshot stays.
    TUnfinishedFolder guard(unfinished);
    for (const QString &file : {files.Invoices, files.Notes, files.Documents})
        CopyInto(file, unfinished);

    const QString folder = nameFolder + name + u'/';
    // The rename makes the snapshot appear in one step. Only after it succeeds is the guard told
    // to keep the folder.
    if (!QDir().rename(unfinished, nameFolder + name))
        throw EInOutError::FromErrno(ErrnoOrEio(errno));
    guard.Finished();
    return folder;
}

void PruneSnapshots(const QString &root, const QString &name, const QDateTime &now)
{
    const QString nameFolder = WithSlash(root) + name + u'/';
    QList<QDateTime> stamps;
    for (const QString &entry : SnapshotFolders(nameFolder))
        stamps << SnapshotMoment(entry);
    // The moments are turned back into folder names. Removal results are not checked.
    for (const QDateTime &stamp : SnapshotsToRemove(stamps, now))
        QDir(nameFolder + SnapshotFolderName(stamp)).removeRecursively();
}
