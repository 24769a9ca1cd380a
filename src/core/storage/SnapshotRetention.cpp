/*
 * Sorts the stamps newest first and walks only those past the first SnapshotsKeptWhole, so the
 * newest twenty are never removed.
 */
#include "core/storage/SnapshotRetention.h"

#include <QSet>

#include <algorithm>
#include <functional>

QList<QDateTime> SnapshotsToRemove(QList<QDateTime> stamps, const QDateTime &now)
{
    std::sort(stamps.begin(), stamps.end(), std::greater<>());
    const QDateTime yearAgo = now.addYears(-1);

    QList<QDateTime> removed;
    QSet<int> monthsKept;
    for (qsizetype i = SnapshotsKeptWhole; i < stamps.size(); ++i) {
        const QDateTime &stamp = stamps.at(i);
        const QDate day = stamp.date();
        // Gives each calendar month its own number; for example, March 2024 gives 2024 * 12 + 3 =
        // 24291.
        const int month = day.year() * 12 + day.month();
        // Newest first: the first older snapshot met in a month is the one kept.
        if (stamp >= yearAgo && !monthsKept.contains(month)) {
            monthsKept.insert(month);
            continue;
        }
        removed << stamp;
    }
    return removed;
}
