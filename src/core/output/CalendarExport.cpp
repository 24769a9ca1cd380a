/*
 * Builds iCalendar text with libical: one all-day VEVENT with a display alarm for each term that
 * OpenTerms returns, inside a VCALENDAR named after the invoice file. A unique_ptr owns the
 * calendar component; events and alarms are added as children of it, and freeing the calendar
 * frees them all. The serialized string comes from libical's allocator and is freed through it.
 * ExportCalendar writes the text atomically.
 */
#include "core/output/CalendarExport.h"

#include "core/output/InvoiceSum.h"
#include "core/storage/FileIo.h"
#include "core/terms/DueTerms.h"

#include <QCryptographicHash>
#include <QStringList>

#include <libical/ical.h>

#include <algorithm>
#include <memory>

namespace {

// Deleters that hand libical objects back to libical's own free functions.
struct TComponentFree
{
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using TComponent = std::unique_ptr<icalcomponent, TComponentFree>;

struct TBufferFree
{
    void operator()(char *buffer) const { icalmemory_free_buffer(buffer); }
};

// Starting from the null date keeps the value a date without a time, which is what makes the event
// all-day.
icaltimetype DateOnly(QDate date)
{
    icaltimetype t = icaltime_null_date();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    return t;
}

// Converts whole seconds since the epoch into a UTC time for DTSTAMP.
icaltimetype UtcTime(const QDateTime &moment)
{
    return icaltime_from_timet_with_zone(static_cast<time_t>(moment.toSecsSinceEpoch()), 0,
                                         icaltimezone_get_utc_timezone());
}

// Adds a line only for a field that is non-empty after trimming; with all three empty it returns
// an empty text, and AddEvent then leaves out DESCRIPTION.
QString EventDescription(const TAccRecord &record, int term)
{
    QStringList lines;
    const QString legend = record.AccLegend.Text().trimmed();
    const QString remark = record.TermDescript[static_cast<std::size_t>(term)].Text().trimmed();
    const QString iban = record.BankIBAN.Text().trimmed();
    if (!legend.isEmpty())
        lines << legend;
    if (!remark.isEmpty())
        lines << QStringLiteral("Bemerkung: ") + remark;
    if (!iban.isEmpty())
        lines << QStringLiteral("IBAN: ") + iban;
    return lines.join(u'\n');
}

void AddEvent(icalcomponent &calendar, const TAccRecord &record, int term, QDate due, const TFormatSettings &format,
              const TCalendarExportOptions &options)
{
    // term indexes the TermAmount and TermDescript arrays of the record.
    const auto index = static_cast<std::size_t>(term);
    const QString summary = record.AccName.Text() + QStringLiteral(": ")
                            + format.FormatMoney(TermAmountValue(record.TermAmount[index].Text()));
    const QByteArray summaryUtf8 = summary.toUtf8();
    // The UID depends on the file, the invoice number and the term, but not on the date, so
    // repeated exports give the same term the same UID.
    const QByteArray uid = CalendarEventUid(options.AccFileName, record.AccId.Text(), term).toUtf8();

    // event passes to the calendar when it is added at the end, and alarm passes to event; neither
    // is freed here.
    icalcomponent *event = icalcomponent_new_vevent();
    icalcomponent_add_property(event, icalproperty_new_uid(uid.constData()));
    icalcomponent_add_property(event, icalproperty_new_dtstamp(UtcTime(options.Stamp)));
    icalcomponent_add_property(event, icalproperty_new_dtstart(DateOnly(due)));
    // An all-day event ends at the start of the next day; without an end
    // it lasts one day as well, which the last day of year 9999 needs.
    if (due.addDays(1).year() <= 9999)
        icalcomponent_add_property(event, icalproperty_new_dtend(DateOnly(due.addDays(1))));
    icalcomponent_add_property(event, icalproperty_new_summary(summaryUtf8.constData()));
    const QString description = EventDescription(record, term);
    if (!description.isEmpty())
        icalcomponent_add_property(event, icalproperty_new_description(description.toUtf8().constData()));
    // A bill blocks no time in the user's day.
    icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));

    icalcomponent *alarm = icalcomponent_new_valarm();
    icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    // A negative duration fires the alarm before the start; for example, AlarmDaysBefore 2 gives
    // -172800 seconds. A negative setting is clamped to 0, so the alarm then fires at the start.
    trigger.duration = icaldurationtype_from_int(-std::max(options.AlarmDaysBefore, 0) * 24 * 60 * 60);
    icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    icalcomponent_add_property(alarm, icalproperty_new_description(summaryUtf8.constData()));
    icalcomponent_add_component(event, alarm);

    icalcomponent_add_component(&calendar, event);
}

} // namespace

QString CalendarEventUid(const QString &accFileName, const QString &accId, int term)
{
    // The name may hold any character; its hash keeps the UID plain ASCII.
    const QByteArray name =
        QCryptographicHash::hash(accFileName.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    // The name's SHA-256 is cut to 16 hex characters, and the term is one-based; for example, term
    // 0 ends in "-1@zandivo".
    return QStringLiteral("%1-%2-%3@zandivo").arg(QString::fromLatin1(name), accId).arg(term + 1);
}

QByteArray CalendarFileText(const TAccTable &table, const TFormatSettings &format,
                            const TCalendarExportOptions &options)
{
    const TComponent calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Zandivo//Zandivo//DE"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_method(ICAL_METHOD_PUBLISH));
    // Calendar programs name an imported or subscribed calendar after this.
    icalproperty *name = icalproperty_new_x(options.AccFileName.toUtf8().constData());
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(calendar.get(), name);

    for (const TOpenTerm &open : OpenTerms(table))
        AddEvent(*calendar, table[static_cast<std::size_t>(open.Slot)], open.Term, open.Payable, format, options);

    // The _r variant hands over a buffer the caller owns; a null result gives an empty array.
    const std::unique_ptr<char, TBufferFree> text(icalcomponent_as_ical_string_r(calendar.get()));
    return text ? QByteArray(text.get()) : QByteArray();
}

void ExportCalendar(const QString &path, const TAccTable &table, const TFormatSettings &format,
                    const TCalendarExportOptions &options)
{
    WriteFileAtomically(path, CalendarFileText(table, format, options));
}
