#pragma once

#include <sys/types.h>
#include <unistd.h>

// The user and group "nobody": a process running as root gives its rights
// up to them to meet the permission checks a normal user meets.
inline constexpr uid_t NobodyId = 65534;

// Gives up root rights for the rest of the process (call it in a child of
// RunInChild); true when the process now runs without them.
inline bool DropRootRights()
{
    if (::geteuid() != 0)
        return true;
    return ::setegid(NobodyId) == 0 && ::seteuid(NobodyId) == 0;
}
