/*
 * Finds the payment terms a reminder should name. OpenTerms walks every used slot and each of its
 * terms, and keeps those that are not done and whose payable text parses as a date. FindDueTerms
 * keeps the terms whose days left reach no further than the days ahead, then sorts them by date.
 * DueWhenText turns the days left into the German phrase shown beside a term.
 */
#include "core/terms/DueTerms.h"

#include "core/calendar/DateUtils.h"

#include <algorithm>

std::vector<TOpenTerm> OpenTerms(const TAccTable &table)
{
    std::vector<TOpenTerm> open;
    for (int slot = 0; slot < MaxAccSlots; ++slot) {
        const TAccRecord &record = table[static_cast<std::size_t>(slot)];
        if (!record.IsUsed())
            continue;
        for (int term = 0; term < MaxTerms; ++term) {
            if (!record.IsTermUsed(term) || record.IsTermDone(term))
                continue;
            const QDate due = ParseDateText(record.TermPayable[static_cast<std::size_t>(term)].Text());
            if (due.isValid())
                open.push_back({slot, term, due});
        }
    }
    return open;
}

std::vector<TDueTerm> FindDueTerms(const TAccTable &table, QDate today, int daysAhead)
{
    // A negative daysAhead is raised to 0, so terms due today and overdue terms are still found.
    const qint64 ahead = std::max(daysAhead, 0);
    std::vector<TDueTerm> found;
    for (const TOpenTerm &open : OpenTerms(table)) {
        // This is negative for an overdue term: a term payable three days before today gives -3,
        // which passes any ahead.
        const qint64 left = today.daysTo(open.Payable);
        if (left <= ahead)
            found.push_back({open.Slot, open.Term, open.Payable, static_cast<int>(left)});
    }
    // Stable: equal dates keep table and term order.
    std::stable_sort(found.begin(), found.end(),
                     [](const TDueTerm &a, const TDueTerm &b) { return a.Payable < b.Payable; });
    return found;
}

QString DueWhenText(int daysLeft)
{
    if (daysLeft == 0)
        return QStringLiteral("heute fällig");
    if (daysLeft == 1)
        return QStringLiteral("morgen fällig");
    if (daysLeft > 1)
        return QStringLiteral("in %1 Tagen fällig").arg(daysLeft);
    if (daysLeft == -1)
        return QStringLiteral("seit 1 Tag überfällig");
    return QStringLiteral("seit %1 Tagen überfällig").arg(-daysLeft);
}
