/*
 * Checks the per-day log of announced reminder keys. NotYetAnnounced filters notes against the log
 * for a given day, MarkAnnounced records a note's keys, and the log is stored as text between
 * runs. A log for another day, or one that cannot be read, filters nothing out.
 */
#include "core/model/AnnouncedTerms.h"

#include <gtest/gtest.h>

namespace {

// Lines and Keys grow together, one line per key, so the filter's result can be checked on both.
TReminderNote Note(const QString &file, const QStringList &keys)
{
    TReminderNote note;
    note.AccFileName = file;
    note.Summary = QStringLiteral("Zandivo: ") + file;
    for (const QString &key : keys) {
        note.Lines << QStringLiteral("Zeile ") + key;
        note.Keys << key;
    }
    return note;
}

const QDate Monday(2026, 3, 9);

TEST(AnnouncedTerms, ATermIsAnnouncedOnceADayAndAgainTheNextDay)
{
    TAnnouncedTerms log;
    const std::vector<TReminderNote> notes = {Note(QStringLiteral("Haus"), {QStringLiteral("a"), QStringLiteral("b")}),
                                              Note(QStringLiteral("Auto"), {QStringLiteral("c")})};

    auto first = NotYetAnnounced(notes, log, Monday);
    ASSERT_EQ(first.size(), 2u);
    MarkAnnounced(log, first[0], Monday);

    // The log goes through its file between the runs.
    log = AnnouncedTermsFromText(AnnouncedTermsToText(log));
    auto second = NotYetAnnounced(notes, log, Monday);
    ASSERT_EQ(second.size(), 1u) << "the announced file's note goes whole";
    EXPECT_EQ(second[0].AccFileName, QStringLiteral("Auto"));

    // A term added since the morning is announced alone.
    const std::vector<TReminderNote> grown = {
        Note(QStringLiteral("Haus"), {QStringLiteral("a"), QStringLiteral("new"), QStringLiteral("b")})};
    // Of the grown note, only the new key and its own line are left.
    auto third = NotYetAnnounced(grown, log, Monday);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].Keys, QStringList{QStringLiteral("new")});
    EXPECT_EQ(third[0].Lines, QStringList{QStringLiteral("Zeile new")});

    auto nextDay = NotYetAnnounced(notes, log, Monday.addDays(1));
    EXPECT_EQ(nextDay.size(), 2u) << "still due the next day: announced again";

    // nextDay[1] is the second note; marking it on the new day moves Day forward and drops the
    // earlier day's keys.
    MarkAnnounced(log, nextDay[1], Monday.addDays(1));
    EXPECT_EQ(log.Day, Monday.addDays(1));
    EXPECT_EQ(log.Keys, QSet<QString>{QStringLiteral("c")}) << "yesterday's keys go";
}

TEST(AnnouncedTerms, DamagedLogCountsAsEmpty)
{
    // An empty text, one without a date line, a date that does not exist, and bytes that are no
    // text.
    const char *texts[] = {"", "kein Datum\na\n", "2026-02-30\na\n", "\xff\xfe"};
    for (const char *text : texts) {
        const TAnnouncedTerms log = AnnouncedTermsFromText(QByteArray(text));
        EXPECT_TRUE(log.Keys.isEmpty()) << text;
        EXPECT_EQ(NotYetAnnounced({Note(QStringLiteral("Haus"), {QStringLiteral("a")})}, log, Monday).size(), 1u);
    }
}

} // namespace
