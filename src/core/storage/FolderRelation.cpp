#include "core/storage/FolderRelation.h"

#include "core/storage/FileDescriptor.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace {

struct TFileId
{
    dev_t Device;
    ino_t Inode;
    bool operator==(const TFileId &) const = default;
};

TFileDescriptor OpenFolder(int at, const char *path)
{
    return TFileDescriptor(::openat(at, path, O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// The path's nearest existing folder, opened: the path itself, or the
// folder it would be made in.
TFileDescriptor NearestExistingFolder(const QString &path, bool &exists)
{
    QString probe = QFileInfo(path).absoluteFilePath();
    exists = true;
    for (;;) {
        TFileDescriptor folder = OpenFolder(AT_FDCWD, QFile::encodeName(probe).constData());
        if (folder.Get() >= 0 || (errno != ENOENT && errno != ENOTDIR))
            return folder;
        const QString parent = QFileInfo(probe).path();
        if (parent == probe)
            return folder;
        exists = false;
        probe = parent;
    }
}

// The folder's identity and those of every folder above it up to the root,
// nearest first, found by going up through ".." on the disk itself: a bind
// mount's parent is the folder it is mounted in.
std::vector<TFileId> FolderChain(TFileDescriptor folder)
{
    std::vector<TFileId> chain;
    while (folder.Get() >= 0 && chain.size() < 4096) {
        struct stat status {};
        if (::fstat(folder.Get(), &status) != 0)
            break;
        const TFileId id{status.st_dev, status.st_ino};
        if (!chain.empty() && chain.back() == id)
            break;   // the root is its own parent
        chain.push_back(id);
        folder = OpenFolder(folder.Get(), "..");
    }
    return chain;
}

bool Holds(const std::vector<TFileId> &chain, const TFileId &id, std::size_t from)
{
    return std::find(chain.begin() + static_cast<std::ptrdiff_t>(std::min(from, chain.size())), chain.end(), id)
           != chain.end();
}

} // namespace

TFolderRelation RelateFolders(const QString &first, const QString &second)
{
    bool firstExists = false;
    bool secondExists = false;
    const std::vector<TFileId> a = FolderChain(NearestExistingFolder(first, firstExists));
    const std::vector<TFileId> b = FolderChain(NearestExistingFolder(second, secondExists));
    if (a.empty() || b.empty())
        return TFolderRelation::Apart;

    // A missing path lies inside its nearest existing folder: that folder
    // counts as a parent of it, not as the path itself.
    if (firstExists && secondExists && a.front() == b.front())
        return TFolderRelation::Same;
    if (Holds(a, b.front(), firstExists ? 1 : 0) && secondExists)
        return TFolderRelation::Inside;
    if (Holds(b, a.front(), secondExists ? 1 : 0) && firstExists)
        return TFolderRelation::Contains;
    // Two paths that both do not exist yet are apart here; whether their
    // texts name one folder is the caller's to see.
    return TFolderRelation::Apart;
}
