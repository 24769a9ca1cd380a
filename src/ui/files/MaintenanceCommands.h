#pragma once

class QWidget;
class TAppState;

// What the main window must do after a maintenance command.
struct TMaintenanceOutcome
{
    // End the program at once: the data directory was restored, or another
    // one chosen for the next start.
    bool EndProgram = false;
};

// Writes the invoice table and the notes where they changed, then shows the
// backup dialog. May throw the write's EInOutError, before any dialog
// shows; run it through RunCommand. After a restore the invoice table and
// the notes are unchanged in memory with their changed flags clear, so the
// end steps write nothing over the restored files.
TMaintenanceOutcome RunBackup(TAppState &state, QWidget *parent);

// Shows the data-directory dialog. When the user accepts, the new choice is
// in state.Settings (DataPathDefault, DataPathOther), the user has been told
// that the program ends, and the end steps write it to the settings file.
TMaintenanceOutcome RunDataPathDialog(TAppState &state, QWidget *parent);
