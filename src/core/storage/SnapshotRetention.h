#pragma once

#include <QDateTime>
#include <QList>

// Which automatic snapshots of one invoice file stay: the newest
// SnapshotsKeptWhole of them, and of the older ones the newest of each
// calendar month, as long as it was taken within a year before now. The
// rest go.
inline constexpr int SnapshotsKeptWhole = 20;

// The moments of the snapshots to remove, newest first; stamps may come in
// any order. Stamps after now (a clock set back) count as the newest.
QList<QDateTime> SnapshotsToRemove(QList<QDateTime> stamps, const QDateTime &now);
