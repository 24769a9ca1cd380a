/*
 * Checks FindDueTerms and DueWhenText. FindDueTerms lists the open terms whose payable date lies
 * anywhere in the past or up to the given number of days after today, each with its days left,
 * negative when overdue. DueWhenText words that count in German. Only dates in the stored
 * two-digit day and month form are read; other forms, dates that do not exist, done terms and
 * empty terms are not listed.
 */
#include "core/terms/AccOperations.h"
#include "core/terms/DueTerms.h"

#include <gtest/gtest.h>

namespace {

TAccTable TableWith(const QString &payable, bool done)
{
    TAccTable table;
    ClearAccTable(table);
    // The first record of a cleared table lands in slot 0, which the cases check through Slot.
    const int slot = AddAccRecord(table, QStringLiteral("Miete"), QString());
    SetTerm(table[static_cast<std::size_t>(slot)], 0, {payable, QStringLiteral("750.00"), {}, {}, done});
    return table;
}

struct DueCase
{
    const char *Payable;
    bool Done;
    int DaysAhead;
    int ExpectedDaysLeft;   // 999: not named
    const char *Why;
};

TEST(DueTerms, NamesOpenTermsWithinTheDaysAheadAndEveryOverdueOne)
{
    const QDate today(2026, 3, 10);
    // A window of N days covers today and the N days after it, and a negative window acts as zero.
    // Overdue terms are listed whatever the window.
    const DueCase cases[] = {
        {"10.03.2026", false, 3, 0, "due today"},
        {"11.03.2026", false, 3, 1, "due tomorrow"},
        {"13.03.2026", false, 3, 3, "the last day ahead"},
        {"14.03.2026", false, 3, 999, "one day too far"},
        {"10.03.2026", false, 0, 0, "no days ahead still names today"},
        {"11.03.2026", false, 0, 999, "no days ahead leaves tomorrow"},
        {"11.03.2026", false, -4, 999, "negative days ahead count as none"},
        {"05.03.2026", false, 0, -5, "overdue, whatever the days ahead"},
        {"01.01.2020", false, 3, -2260, "long overdue"},
        {"05.03.2026", true, 3, 999, "done and overdue"},
        {"11.03.2026", true, 3, 999, "done and due"},
        {"31.02.2026", false, 30, 999, "a day that does not exist"},
        {"1.3.2026", false, 30, 999, "not the stored date form"},
        {"", false, 30, 999, "an empty term"},
        {"09.04.2026", false, 30, 30, "the widest window"},
    };
    for (const DueCase &c : cases) {
        const auto found = FindDueTerms(TableWith(QString::fromLatin1(c.Payable), c.Done), today, c.DaysAhead);
        if (c.ExpectedDaysLeft == 999) {
            EXPECT_TRUE(found.empty()) << c.Why;
        } else {
            ASSERT_EQ(found.size(), 1u) << c.Why;
            EXPECT_EQ(found[0].DaysLeft, c.ExpectedDaysLeft) << c.Why;
            EXPECT_EQ(found[0].Slot, 0) << c.Why;
        }
    }
}

TEST(DueTerms, EarliestFirstThenTableAndTermOrder)
{
    TAccTable table;
    ClearAccTable(table);
    TAccRecord &rent = table[static_cast<std::size_t>(AddAccRecord(table, QStringLiteral("Miete"), {}))];
    SetTerm(rent, 0, {QStringLiteral("12.03.2026"), QStringLiteral("1"), {}, {}, false});
    SetTerm(rent, 1, {QStringLiteral("08.03.2026"), QStringLiteral("2"), {}, {}, false});
    TAccRecord &power = table[static_cast<std::size_t>(AddAccRecord(table, QStringLiteral("Strom"), {}))];
    SetTerm(power, 0, {QStringLiteral("12.03.2026"), QStringLiteral("3"), {}, {}, false});
    SetTerm(power, 1, {QStringLiteral("08.03.2026"), QStringLiteral("4"), {}, {}, false});

    // Each record has one term two days overdue and one due in two days.
    const auto found = FindDueTerms(table, QDate(2026, 3, 10), 3);
    ASSERT_EQ(found.size(), 4u);
    // Earlier dates come first, and at equal dates the lower slot comes first. So the overdue
    // terms (index 1) of slots 0 and 1 lead, then the terms due later (index 0).
    const std::pair<int, int> expected[] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(found[k].Slot, expected[k].first) << k;
        EXPECT_EQ(found[k].Term, expected[k].second) << k;
    }
}

TEST(DueTerms, WhenTextSaysDayAndNumberInGerman)
{
    // The singular Tag is used only for exactly one overdue day; zero and one day ahead read as
    // heute and morgen.
    const std::pair<int, const char *> cases[] = {
        {0, "heute fällig"},           {1, "morgen fällig"},           {2, "in 2 Tagen fällig"},
        {30, "in 30 Tagen fällig"},    {-1, "seit 1 Tag überfällig"},  {-5, "seit 5 Tagen überfällig"},
    };
    for (const auto &[days, text] : cases)
        EXPECT_EQ(DueWhenText(days), QString::fromUtf8(text)) << days;
}

} // namespace
