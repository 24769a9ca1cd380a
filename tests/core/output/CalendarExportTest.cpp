/*
 * Tests the iCalendar export by building two invoices in the fixture, exporting them with
 * CalendarFileText and parsing the bytes back with libical. ParseEvents reduces each VEVENT to a
 * TEventSeen keyed by its UID, so most tests compare what a calendar program would read rather
 * than raw text. One test checks the raw text for required lines and line length. Another writes
 * through ExportCalendar into a temporary directory and parses the file it produced.
 */
#include "core/output/CalendarExport.h"
#include "core/terms/AccOperations.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <map>
#include <memory>

namespace {

// Deleter that lets the unique_ptr below release the parsed calendar with icalcomponent_free.
struct TComponentFree
{
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};

// What a calendar program sees of one event, read back through libical.
struct TEventSeen
{
    QDate Start;
    QDate End;
    bool AllDay = false;
    QString Summary;
    QString Description;
    // Trigger offset in seconds, negative when the alarm fires before the start; stays 0 when the
    // event has no VALARM.
    int AlarmSeconds = 0;
    QString AlarmAction;
    bool HasStamp = false;
};

std::map<QString, TEventSeen> ParseEvents(const QByteArray &text)
{
    // When libical cannot parse the text this is null and an empty map comes back, so size
    // assertions fail instead of crashing.
    std::unique_ptr<icalcomponent, TComponentFree> calendar(icalparser_parse_string(text.constData()));
    std::map<QString, TEventSeen> events;
    if (!calendar)
        return events;
    for (icalcomponent *e = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
        TEventSeen seen;
        const icaltimetype start = icalcomponent_get_dtstart(e);
        const icaltimetype end = icalcomponent_get_dtend(e);
        // Only the date parts are kept; AllDay tells whether the start was a DATE value rather
        // than a DATE-TIME.
        seen.Start = QDate(start.year, start.month, start.day);
        seen.End = QDate(end.year, end.month, end.day);
        seen.AllDay = start.is_date != 0;
        seen.Summary = QString::fromUtf8(icalcomponent_get_summary(e));
        seen.Description = QString::fromUtf8(icalcomponent_get_description(e));
        seen.HasStamp = !icaltime_is_null_time(icalcomponent_get_dtstamp(e));
        if (icalcomponent *alarm = icalcomponent_get_first_component(e, ICAL_VALARM_COMPONENT)) {
            icalproperty *trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
            // The relative trigger duration as seconds, e.g. three days before the start gives
            // -259200.
            seen.AlarmSeconds = icaldurationtype_as_int(icalproperty_get_trigger(trigger).duration);
            icalproperty *action = icalcomponent_get_first_property(alarm, ICAL_ACTION_PROPERTY);
            // The whole serialized property line, e.g. "ACTION:DISPLAY", with the trailing CR LF
            // trimmed off.
            seen.AlarmAction = QString::fromUtf8(icalproperty_as_ical_string(action)).trimmed();
        }
        // Keyed by UID: two events sharing a UID collapse into one entry, so the size checks also
        // catch duplicate UIDs.
        events[QString::fromUtf8(icalcomponent_get_uid(e))] = seen;
    }
    return events;
}

class CalendarExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Start from an empty table; AddAccRecord returns the new record's index, used here to
        // reach the stored record.
        ClearAccTable(m_table);
        TAccRecord &rent = m_table[static_cast<std::size_t>(
            AddAccRecord(m_table, QStringLiteral("Miete"), QStringLiteral("Wohnung Hauptstraße")))];
        rent.BankIBAN.SetText(QStringLiteral("DE89370400440532013000"));
        SetTerm(rent, 0, {QStringLiteral("01.04.2026"), QStringLiteral("750.00"), QStringLiteral("April"), {}, false});
        // Term 1 has its last flag set and, per the first test, yields no event.
        SetTerm(rent, 1, {QStringLiteral("01.03.2026"), QStringLiteral("750.00"), {}, QStringLiteral("bezahlt"), true});
        SetTerm(rent, 2, {QStringLiteral("01.05.2026"), QStringLiteral("1234.5"), {}, {}, false});
        TAccRecord &power = m_table[static_cast<std::size_t>(AddAccRecord(m_table, QStringLiteral("Strom"), {}))];
        SetTerm(power, 0, {QStringLiteral("31.12.2026"), QStringLiteral("62"), {}, {}, false});
        // "kein Datum" is not a date, so this term yields no event either.
        SetTerm(power, 1, {QStringLiteral("kein Datum"), QStringLiteral("10"), {}, {}, false});
    }

    // The file name is part of every UID, so changing it must change all UIDs.
    QByteArray Export(QDateTime stamp, int alarmDays = 3, const QString &file = QStringLiteral("Haushalt"))
    {
        return CalendarFileText(m_table, InitFormatSettings(), {file, stamp, alarmDays});
    }

    TAccTable m_table;
    // A UTC stamp, so DTSTAMP comes out in the Z form 20260301T083000Z.
    const QDateTime m_stamp{QDate(2026, 3, 1), QTime(8, 30), QTimeZone::utc()};
};

TEST_F(CalendarExport, OneAllDayEventPerOpenTermWithAmountAndAlarm)
{
    const auto events = ParseEvents(Export(m_stamp, 3));
    // Five terms are set: one is flagged and one has no date, leaving 3.
    ASSERT_EQ(events.size(), 3u) << "done terms and terms without a date are left out";

    struct Expected
    {
        QString Uid;
        QDate Due;
        const char *Summary;
        const char *Description;
    };
    // Each UID is built from file name, record number and term index; Miete keeps index 2 even
    // though term 1 is skipped. The amount 1234.5 is expected as "1.234,50 €".
    const Expected expected[] = {
        {CalendarEventUid(QStringLiteral("Haushalt"), QStringLiteral("001"), 0), QDate(2026, 4, 1),
         "Miete: 750,00 €", "Wohnung Hauptstraße\nBemerkung: April\nIBAN: DE89370400440532013000"},
        {CalendarEventUid(QStringLiteral("Haushalt"), QStringLiteral("001"), 2), QDate(2026, 5, 1),
         "Miete: 1.234,50 €", "Wohnung Hauptstraße\nIBAN: DE89370400440532013000"},
        {CalendarEventUid(QStringLiteral("Haushalt"), QStringLiteral("002"), 0), QDate(2026, 12, 31),
         "Strom: 62,00 €", ""},
    };
    for (const Expected &e : expected) {
        const auto found = events.find(e.Uid);
        ASSERT_NE(found, events.end()) << e.Summary;
        const TEventSeen &seen = found->second;
        EXPECT_TRUE(seen.AllDay) << e.Summary;
        EXPECT_EQ(seen.Start, e.Due) << e.Summary;
        // All-day events end on the following day, as DTEND is exclusive.
        EXPECT_EQ(seen.End, e.Due.addDays(1)) << e.Summary;
        EXPECT_EQ(seen.Summary, QString::fromUtf8(e.Summary));
        EXPECT_EQ(seen.Description, QString::fromUtf8(e.Description)) << e.Summary;
        // Three alarm days times 86400 seconds, before the start.
        EXPECT_EQ(seen.AlarmSeconds, -3 * 86400) << e.Summary;
        EXPECT_EQ(seen.AlarmAction, QStringLiteral("ACTION:DISPLAY")) << e.Summary;
        EXPECT_TRUE(seen.HasStamp) << e.Summary;
    }
}

TEST_F(CalendarExport, UidsStayAcrossExportsAndDifferBetweenFilesAndTerms)
{
    const auto first = ParseEvents(Export(m_stamp));
    // A later export with another stamp and alarm distance must keep the same UIDs so a calendar
    // updates events instead of adding copies; std::map iteration is sorted, so the vectors
    // compare in a fixed order.
    const auto later = ParseEvents(Export(m_stamp.addDays(20), 7));
    ASSERT_EQ(first.size(), 3u);
    std::vector<QString> firstUids, laterUids;
    for (const auto &[uid, event] : first)
        firstUids.push_back(uid);
    for (const auto &[uid, event] : later)
        laterUids.push_back(uid);
    EXPECT_EQ(firstUids, laterUids);

    // A different file name must give UIDs disjoint from the first export's.
    const auto other = ParseEvents(Export(m_stamp, 3, QStringLiteral("Ferienhaus")));
    for (const auto &[uid, event] : other)
        EXPECT_EQ(first.count(uid), 0u) << "another file's event must not replace this one: " << uid.toStdString();
    EXPECT_NE(CalendarEventUid(QStringLiteral("a"), QStringLiteral("001"), 0),
              CalendarEventUid(QStringLiteral("a"), QStringLiteral("001"), 1));
}

TEST_F(CalendarExport, AlarmDistanceFollowsTheDaysAndTextIsStrictRfc5545)
{
    // Zero alarm days gives a trigger at the event start itself.
    const QByteArray text = Export(m_stamp, 0);
    for (const auto &[uid, event] : ParseEvents(text))
        EXPECT_EQ(event.AlarmSeconds, 0) << uid.toStdString();
    EXPECT_TRUE(text.startsWith("BEGIN:VCALENDAR\r\n"));
    EXPECT_TRUE(text.contains("VERSION:2.0\r\n"));
    EXPECT_TRUE(text.contains("PRODID:"));
    // The stamp 08:30 UTC in the basic format with a trailing Z.
    EXPECT_TRUE(text.contains("DTSTAMP:20260301T083000Z\r\n"));
    EXPECT_TRUE(text.contains("DTSTART;VALUE=DATE:20260401\r\n"));
    // No line longer than 75 octets, as the format asks.
    for (const QByteArray &line : text.split('\n'))
        EXPECT_LE(line.size(), 76) << line.toStdString();
}

TEST_F(CalendarExport, EmptyFileGivesACalendarWithoutEvents)
{
    // Clearing removes the fixture's records; the export must still produce the VCALENDAR wrapper.
    ClearAccTable(m_table);
    const QByteArray text = Export(m_stamp);
    EXPECT_TRUE(text.contains("BEGIN:VCALENDAR"));
    EXPECT_TRUE(ParseEvents(text).empty());
}

TEST_F(CalendarExport, WritesTheFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Haushalt.ics"));
    // The temporary directory and the file are removed when dir goes out of scope.
    ExportCalendar(path, m_table, InitFormatSettings(), {QStringLiteral("Haushalt"), m_stamp, 3});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(ParseEvents(file.readAll()).size(), 3u);
}

} // namespace
