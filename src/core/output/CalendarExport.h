#pragma once

#include "core/calendar/FormatSettings.h"
#include "core/storage/AccFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The open terms of an invoice file as an iCalendar file (RFC 5545): one
// all-day event per term that is not done and has a date, so that a
// calendar program shows the bills beside everything else.

struct TCalendarExportOptions
{
    QString AccFileName;       // the invoice file's name, without ".rcc"
    QDateTime Stamp;           // when the file is made (DTSTAMP)
    int AlarmDaysBefore = 3;   // the alarm's distance before the due day
};

// The event's UID: the same invoice file, invoice number and term give the
// same UID in every export, so a calendar updates an event instead of
// showing it twice.
QString CalendarEventUid(const QString &accFileName, const QString &accId, int term);

// The calendar's text: SUMMARY "<invoice name>: <amount>", DESCRIPTION with
// the short description, the term's remark and the payee's IBAN (the lines
// that are empty left out), and a display alarm. Written by libical.
QByteArray CalendarFileText(const TAccTable &table, const TFormatSettings &format,
                            const TCalendarExportOptions &options);

// Writes the calendar to path as one step. Throws EInOutError.
void ExportCalendar(const QString &path, const TAccTable &table, const TFormatSettings &format,
                    const TCalendarExportOptions &options);
