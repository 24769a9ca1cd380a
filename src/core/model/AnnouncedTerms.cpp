/*
 * Converts the daily log of announced reminder terms to and from text, and drops from reminder
 * notes the lines already announced today.
 */
#include "core/model/AnnouncedTerms.h"

#include <QList>

#include <algorithm>

TAnnouncedTerms AnnouncedTermsFromText(QByteArrayView text)
{
    TAnnouncedTerms log;
    const QList<QByteArray> lines = text.toByteArray().split('\n');
    if (lines.isEmpty())
        return log;
    // An unreadable first line discards the whole text, giving an empty log whose invalid Day
    // never equals today.
    log.Day = QDate::fromString(QString::fromLatin1(lines.first().trimmed()), Qt::ISODate);
    if (!log.Day.isValid())
        return {};
    for (qsizetype k = 1; k < lines.size(); ++k) {
        // Blank lines, such as the one after the final newline, are skipped.
        if (!lines[k].isEmpty())
            log.Keys.insert(QString::fromUtf8(lines[k]));
    }
    return log;
}

QByteArray AnnouncedTermsToText(const TAnnouncedTerms &log)
{
    QByteArray text = log.Day.toString(Qt::ISODate).toLatin1() + '\n';
    QStringList keys(log.Keys.cbegin(), log.Keys.cend());
    // Sorting makes the written text independent of the set's hash order.
    keys.sort();
    for (const QString &key : keys)
        text += key.toUtf8() + '\n';
    return text;
}

std::vector<TReminderNote> NotYetAnnounced(std::vector<TReminderNote> notes, const TAnnouncedTerms &log,
                                           QDate today)
{
    // A log from another day says nothing about today, so every note passes unchanged.
    if (log.Day != today)
        return notes;
    for (TReminderNote &note : notes) {
        TReminderNote fresh = note;
        fresh.Lines.clear();
        fresh.Keys.clear();
        // Keys and Lines run in parallel: line k belongs to key k.
        for (qsizetype k = 0; k < note.Keys.size(); ++k) {
            if (!log.Keys.contains(note.Keys[k])) {
                fresh.Lines << note.Lines[k];
                fresh.Keys << note.Keys[k];
            }
        }
        note = std::move(fresh);
    }
    // A note whose keys were all logged today has no lines left and is removed.
    notes.erase(std::remove_if(notes.begin(), notes.end(), [](const TReminderNote &n) { return n.Keys.isEmpty(); }),
                notes.end());
    return notes;
}

void MarkAnnounced(TAnnouncedTerms &log, const TReminderNote &note, QDate today)
{
    if (log.Day != today) {
        log.Day = today;
        log.Keys.clear();
    }
    for (const QString &key : note.Keys)
        log.Keys.insert(key);
}
