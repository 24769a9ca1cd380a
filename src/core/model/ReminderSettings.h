#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The REMINDER section of the settings file: whether the desktop reminder
// runs, and how many days before the due date it names a term.
struct TReminderSettings
{
    bool Enabled = false;
    int DaysAhead = 3;

    bool operator==(const TReminderSettings &) const = default;
};

inline constexpr int MaxReminderDaysAhead = 30;

// A missing key or a value that is no number takes its default; the days
// are clamped to 0 … 30.
TReminderSettings ReminderSettingsFromIni(QByteArrayView ini);

// The previous text with the section's keys set; every other line stays.
QByteArray ReminderSettingsToIni(QByteArrayView previousIni, const TReminderSettings &reminder);

// Reads the section without changing anything beside the file; a missing
// or unreadable file gives the defaults.
TReminderSettings ReadReminderSettings(const QString &iniPath);

// Sets the section's keys in the file as one step. Throws EInOutError when
// the present file cannot be read or the new one not written.
void WriteReminderSettings(const QString &iniPath, const TReminderSettings &reminder);
