#pragma once

#include <QString>

class TAppState;

// Automatic snapshots of the current invoice file. Its files are watched
// from the moment it is opened; when it is closed (another file opened, or
// the program ending) after its last save, and they were written
// meanwhile, they are copied into a new snapshot and old snapshots are
// pruned.

// Call right after the invoice file became current (or was restored).
void WatchOpenedFile(TAppState &state);

// Call after the last save of the current invoice file. Returns an empty
// text, or the one line to show when the snapshot could not be written; a
// failure never throws; a file no longer there makes none. The watch stops either way, so the same closing
// never makes a second snapshot.
QString SnapshotClosingFile(TAppState &state);
