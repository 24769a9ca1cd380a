/*
 * Records the stat data of the three files of an invoice name. Start stores the array StatesOf
 * returns, and Changed compares a fresh array against it field by field.
 */
#include "core/storage/SnapshotWatch.h"

#include <QFile>

#include <sys/stat.h>

namespace {

TSnapshotWatch::TFileState StateOf(const QString &path)
{
    struct stat status {};
    // An empty path or a failed stat gives a state with Exists false. A file missing both times
    // compares equal, while one that appears or vanishes counts as a change.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    constexpr qint64 NsPerSecond = 1000000000;
    return {true,
            static_cast<quint64>(status.st_dev),
            static_cast<quint64>(status.st_ino),
            static_cast<qint64>(status.st_size),
            static_cast<qint64>(status.st_mtim.tv_sec) * NsPerSecond + status.st_mtim.tv_nsec};
}

} // namespace

std::array<TSnapshotWatch::TFileState, 3> TSnapshotWatch::StatesOf(const TAccFilePaths &files)
{
    return {StateOf(files.Invoices), StateOf(files.Notes), StateOf(files.Documents)};
}

void TSnapshotWatch::Start(const TAccFilePaths &files)
{
    m_states = StatesOf(files);
    m_watching = true;
}

void TSnapshotWatch::Stop()
{
    m_watching = false;
}

bool TSnapshotWatch::Changed(const TAccFilePaths &files) const
{
    return m_watching && StatesOf(files) != m_states;
}
