#include "ui/files/MaintenanceCommands.h"

#include "core/model/AppState.h"
#include "ui/files/DataPathDialog.h"
#include "ui/files/FormBackup.h"

TMaintenanceOutcome RunBackup(TAppState &state, QWidget *parent)
{
    // The backup must hold what the user sees, and a restore must find
    // nothing in memory still waiting to be written.
    state.Acc().SaveIfModified();
    state.Pins().SavePinsIfModified();

    TFormBackup dialog(
        {state.Paths().DataDirectory, state.Paths().SettingsFile, state.Paths().HelpFile, state.Paths().SnapshotFolder},
        state.Clock(), parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    const bool restored = accepted && dialog.Restored();
    // The restored files are no change of this run: they get no snapshot
    // when the program now ends.
    if (restored)
        state.OpenedFiles().Stop();
    return {restored};
}

TMaintenanceOutcome RunDataPathDialog(TAppState &state, QWidget *parent)
{
    TDataPathDialog dialog(state.Settings().DataPathDefault, state.Settings().DataPathOther, state.Paths().HelpFile, parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    state.SetDataPaths(dialog.DataPathDefault(), dialog.DataPathOther());
    return {true};
}
