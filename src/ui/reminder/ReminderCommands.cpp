/*
 * Runs the reminder menu command. It reads the settings file, shows TFormReminder and, on
 * acceptance, writes the settings back and then switches the reminder units on or off through the
 * systemctl callable. Apply() shows each failure as a message over m_parent and does not throw.
 * The settings are written before Apply() runs, so a failed switch still leaves the new choice
 * stored.
 */
#include "ui/reminder/ReminderCommands.h"

#include "ui/common/CommandGuard.h"
#include "ui/common/MessageDialogs.h"
#include "ui/reminder/FormReminder.h"
#include "core/model/ReminderSettings.h"
#include "core/system/AppPaths.h"

// ReminderProgram is the program folder with the name appended directly, so ProgramFolder must
// already end with a separator.
TReminderCommands::TPlaces TReminderCommands::ProgramPlaces(const TAppPaths &paths)
{
    return {paths.SettingsFile, paths.HelpFile, FindReminderTemplates(paths.ProgramFolder),
            paths.ProgramFolder + QStringLiteral("zandivo-erinnerung"), UserReminderUnitFiles()};
}

// The systemctl runner is passed in, so the unit changes can go through another callable.
TReminderCommands::TReminderCommands(QWidget *parent, TPlaces places, TSystemctl systemctl)
    : m_parent(parent), m_places(std::move(places)), m_systemctl(std::move(systemctl))
{
}

void TReminderCommands::mVerwalten_ErinnerungClick()
{
    // The whole command, from reading through applying, runs inside RunCommand.
    RunCommand(m_parent, [this] {
        TFormReminder dialog(ReadReminderSettings(m_places.SettingsFile), m_places.HelpFile, m_parent);
        if (dialog.exec() != QDialog::Accepted)
            return;
        WriteReminderSettings(m_places.SettingsFile, dialog.Settings());
        // Also when nothing changed: a file the user deleted comes back, a
        // left-over one goes.
        Apply(dialog.Settings().Enabled);
    });
}

void TReminderCommands::Apply(bool enabled)
{
    // Switching off runs whenever the choice is off; an empty problem text means it went through.
    if (!enabled) {
        const QString problem = SwitchRemindersOff(m_places.Units, m_systemctl);
        if (!problem.isEmpty())
            MessageDlg(m_parent,
                       QStringLiteral("Die Erinnerung konnte nicht vollständig abgeschaltet werden:\n") + problem,
                       TMsgSymbol::Warning);
        return;
    }
    // Without a templates folder nothing is switched on, although the settings file already says
    // enabled.
    if (m_places.Templates.isEmpty()) {
        MessageDlg(m_parent,
                   QStringLiteral("Die Vorlagen für die Erinnerung wurden nicht gefunden. Bitte installieren Sie "
                                  "Zandivo erneut."),
                   TMsgSymbol::Error);
        return;
    }
    // A non-empty result is shown as a warning, not an error.
    const QString problem = SwitchRemindersOn(m_places.Templates, m_places.ReminderProgram, m_places.Units,
                                              m_systemctl);
    if (!problem.isEmpty())
        MessageDlg(m_parent,
                   QStringLiteral("Der Zeitgeber für 9 und 15 Uhr konnte nicht eingeschaltet werden:\n%1\n"
                                  "Die Erinnerung läuft damit nur bei der Anmeldung.")
                       .arg(problem),
                   TMsgSymbol::Warning);
}
