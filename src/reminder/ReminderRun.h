#pragma once

#include <QDate>
#include <QString>

class QTextStream;

// One run of the reminder: reads the settings and the invoice files of
// the data directory, notifies of the terms not yet announced today,
// records them in the user's state folder and, when the user chooses
// "Öffnen", starts Zandivo. Nothing in the data directory changes, but for
// a restore that a kill interrupted, which is finished or rolled back as
// Zandivo's start would; a run that meets a restore under way is skipped.
struct TReminderOptions
{
    QDate Today;
    int WaitMs = 0;          // how long to listen for "Öffnen"
    QString StartProgram;    // what "Öffnen" starts
};

// The exit status: 0 also when there is nothing to announce, the reminder
// is switched off or nobody serves notifications; 1 when a notification or
// the state could not be written. Every message goes to err.
int RunReminder(const TReminderOptions &options, QTextStream &err);

// $XDG_STATE_HOME/zandivo/ (by default ~/.local/state/zandivo/).
QString ReminderStateFolder();
