#pragma once

#include "core/model/ReminderUnits.h"

#include <QString>

class QWidget;
struct TAppPaths;

// The command "Erinnerungen...": shows the dialog and, when it is
// accepted, stores the choice in the settings file and writes or removes
// the user's autostart entry and timer to match. Reports its own failures.
class TReminderCommands
{
public:
    // Where the command reads and writes.
    struct TPlaces
    {
        QString SettingsFile;
        QString HelpFile;
        QString Templates;         // the templates' folder; empty when none was found
        QString ReminderProgram;   // zandivo-erinnerung, as the units start it
        TReminderUnitFiles Units;
    };

    // The places of the running program: the reminder beside it, the
    // templates of its installation, the units in the user's folders.
    static TPlaces ProgramPlaces(const TAppPaths &paths);

    TReminderCommands(QWidget *parent, TPlaces places, TSystemctl systemctl = &RunUserSystemctl);

    void mVerwalten_ErinnerungClick();

private:
    void Apply(bool enabled);

    QWidget *m_parent;
    TPlaces m_places;
    TSystemctl m_systemctl;
};
