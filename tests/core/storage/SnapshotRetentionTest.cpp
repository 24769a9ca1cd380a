// Which automatic snapshots the retention rule gives up, on tables of dates.
#include "core/storage/SnapshotRetention.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QDateTime Now(QDate(2024, 6, 15), QTime(12, 0));

QStringList Texts(const QList<QDateTime> &stamps)
{
    QStringList texts;
    for (const QDateTime &stamp : stamps)
        texts << stamp.toString(Qt::ISODate);
    return texts;
}

QDateTime At(int y, int m, int d, int h = 12)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0));
}

// count snapshots one hour apart, the newest at newest.
QList<QDateTime> Hourly(const QDateTime &newest, int count)
{
    QList<QDateTime> stamps;
    for (int i = 0; i < count; ++i)
        stamps << newest.addSecs(-3600 * i);
    return stamps;
}

struct TRetentionCase
{
    const char *Why;
    QList<QDateTime> Stamps;
    QList<QDateTime> Removed;   // newest first
};

QList<TRetentionCase> Cases()
{
    const QList<QDateTime> recent = Hourly(At(2024, 6, 14), 20);
    QList<TRetentionCase> cases;
    cases.append({"twenty are all kept", recent, {}});
    cases.append({"nothing at all", {}, {}});
    cases.append({"the 21st is the only older one of its month", Hourly(At(2024, 6, 14), 21), {}});
    cases.append({"of two older ones in a month the newer stays", Hourly(At(2024, 6, 14), 22),
                  {At(2024, 6, 14).addSecs(-3600 * 21)}});
    {
        QList<QDateTime> stamps = recent;
        stamps << At(2024, 5, 30) << At(2024, 5, 2) << At(2024, 4, 15, 8) << At(2024, 4, 15, 7)
               << At(2023, 7, 1) << At(2023, 6, 16) << At(2023, 6, 14) << At(2022, 1, 1);
        cases.append({"one per month for a year, older ones go", stamps,
                      {At(2024, 5, 2), At(2024, 4, 15, 7), At(2023, 6, 14), At(2022, 1, 1)}});
    }
    {
        // Given in any order: the newest twenty are found by their moment.
        QList<QDateTime> stamps = recent;
        stamps << At(2024, 3, 3) << At(2024, 3, 1);
        std::reverse(stamps.begin(), stamps.end());
        std::rotate(stamps.begin(), stamps.begin() + 7, stamps.end());
        cases.append({"order of the input does not matter", stamps, {At(2024, 3, 1)}});
    }
    cases.append({"exactly a year old still counts", recent + QList<QDateTime>{At(2023, 6, 15)}, {}});
    cases.append({"a second more than a year goes", recent + QList<QDateTime>{At(2023, 6, 15).addSecs(-1)},
                  {At(2023, 6, 15).addSecs(-1)}});
    {
        // A clock set back: the snapshots from the "future" are the newest.
        QList<QDateTime> stamps = Hourly(At(2025, 1, 1), 20);
        stamps << At(2024, 6, 1) << At(2024, 6, 2);
        cases.append({"snapshots after now count as newest", stamps, {At(2024, 6, 1)}});
    }
    {
        // Older ones in the month of the newest twenty still keep one.
        QList<QDateTime> stamps = Hourly(At(2024, 6, 14), 20);
        stamps << At(2024, 6, 1) << At(2024, 5, 31, 23) << At(2024, 5, 31, 22);
        cases.append({"months are calendar months", stamps, {At(2024, 5, 31, 22)}});
    }
    return cases;
}

TEST(SnapshotRetention, KeepsNewestTwentyAndOnePerMonthForAYear)
{
    for (const TRetentionCase &c : Cases()) {
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(Texts(SnapshotsToRemove(c.Stamps, Now)), Texts(c.Removed));
    }
}

} // namespace
