#pragma once

#include <QString>

// How two folders lie to each other on the disk, decided by the folders
// themselves (device and inode), not by the texts that name them: a bind
// mount, a symbolic link, "..", a doubled slash or another spelling of the
// same folder are all seen through.
enum class TFolderRelation
{
    Apart,      // neither is the other nor lies inside it
    Same,       // one folder
    Inside,     // the first lies inside the second
    Contains,   // the second lies inside the first
};

// A path that does not exist yet (a backup folder still to be made) is
// judged by the nearest folder above it that exists: it would be made
// inside that one, so a path below a folder lies inside it.
TFolderRelation RelateFolders(const QString &first, const QString &second);
