#pragma once

// For a forked child only: from now on the process counts its renames
// (rename and renameat) and dies by SIGKILL just before the n-th one,
// counted from 1, would take place; the renames before it are carried out.
// A multi-step file operation can so be cut at each of its steps in turn.
// False where the filter cannot be installed (not x86-64, no seccomp).
bool KillAtRename(int n);
