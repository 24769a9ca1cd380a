#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The files that run zandivo-erinnerung for the user: an autostart entry
// (at login) and a systemd user timer with its service (at 09:00 and 15:00,
// made up after sleep). They are made from templates installed with the
// program, with the reminder's path filled in.

struct TReminderUnitFiles
{
    QString Autostart;   // $XDG_CONFIG_HOME/autostart/zandivo-erinnerung.desktop
    QString Service;     // $XDG_CONFIG_HOME/systemd/user/zandivo-erinnerung.service
    QString Timer;       // $XDG_CONFIG_HOME/systemd/user/zandivo-erinnerung.timer
};

inline constexpr char ReminderTimerUnit[] = "zandivo-erinnerung.timer";

// The user's places for the three files.
TReminderUnitFiles UserReminderUnitFiles();

// The folder that holds the templates ("share/zandivo/" of the
// installation or of the build tree): searched upwards from the program's
// folder, then in the XDG data folders. Empty when there is none.
QString FindReminderTemplates(const QString &programFolder);

// Runs "systemctl --user" with the arguments; gives what went wrong, or an
// empty text when it worked.
using TSystemctl = std::function<QString(const QStringList &arguments)>;

// The real one; where there is no systemctl, there is nothing to do and
// it reports success.
QString RunUserSystemctl(const QStringList &arguments);

// The path as a desktop entry's Exec key and as a unit's ExecStart take it,
// quoted where it needs to be.
QString DesktopExecArgument(const QString &path);
QString UnitExecArgument(const QString &path);

// Writes the three files from the templates and enables the timer. Throws
// EInOutError when a template cannot be read or a file not written. Gives
// what systemctl reported when the timer could not be enabled (the
// autostart entry works without it), else an empty text.
QString SwitchRemindersOn(const QString &templatesFolder, const QString &reminderProgram,
                          const TReminderUnitFiles &files, const TSystemctl &systemctl);

// Disables the timer and removes the three files. Gives what could not be
// undone, else an empty text.
QString SwitchRemindersOff(const TReminderUnitFiles &files, const TSystemctl &systemctl);
