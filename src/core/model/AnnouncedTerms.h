#pragma once

#include "core/model/ReminderScan.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QSet>
#include <QString>

#include <vector>

// The terms a reminder announced on one day, kept between runs so that a
// term is announced at most once a day; on the next day the log starts
// anew, so a term still due or overdue is announced again.
struct TAnnouncedTerms
{
    QDate Day;
    QSet<QString> Keys;
};

// The log's file form: the day as "yyyy-mm-dd" on the first line, then one
// key a line. A damaged text gives an empty log (announcing twice is better
// than missing a bill).
TAnnouncedTerms AnnouncedTermsFromText(QByteArrayView text);
QByteArray AnnouncedTermsToText(const TAnnouncedTerms &log);

// The notes less the lines the log holds for today; a note left without
// lines goes.
std::vector<TReminderNote> NotYetAnnounced(std::vector<TReminderNote> notes, const TAnnouncedTerms &log,
                                           QDate today);

// Adds the note's terms to today's log; a log of another day is emptied
// first.
void MarkAnnounced(TAnnouncedTerms &log, const TReminderNote &note, QDate today);
