#pragma once

#include "core/calendar/FormatSettings.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

// What a reminder run finds in the data directory: for each invoice file
// with due or overdue open terms one notification, and the files it had to
// leave out.

struct TReminderNote
{
    QString AccFileName;   // without ".rcc"
    QString Summary;       // "Zandivo: <file name>"
    // One line per term, "Miete – 750,00 € – morgen fällig", and beside
    // each the key that names the term in the announced log.
    QStringList Lines;
    QStringList Keys;
};

struct TSkippedFile
{
    QString AccFileName;
    QString Reason;
};

struct TReminderScan
{
    std::vector<TReminderNote> Notes;
    std::vector<TSkippedFile> Skipped;
};

// The term's key: file name, invoice number, term index and due date, so
// that a term whose date changes counts as a new one.
QString DueTermKey(const QString &accFileName, const QString &accId, int term, QDate payable);

// Reads every invoice file of the folder as a snapshot (nothing in the
// folder changes) and collects the terms due from today up to daysAhead
// days on and the overdue ones; files in name order, terms by date.
TReminderScan ScanForReminders(const QString &dataDirectory, QDate today, int daysAhead,
                               const TFormatSettings &format);
