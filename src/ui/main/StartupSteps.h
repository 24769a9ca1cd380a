#pragma once

#include <QString>

class QWidget;
class TAppState;

// How far the start-up steps got.
struct TStartResult
{
    // The settings were read: the end steps write them back.
    bool SettingsRead = false;
    // Every step succeeded: the program runs.
    bool Ok = false;
    // What the start did to the data directory before reading it (a
    // restore that a kill interrupted, finished or rolled back) and where
    // folders of restores of earlier versions lie, for the status line;
    // empty when there was nothing to tell.
    QString Notice;
};

// The start-up steps before the main window shows: formats, help file,
// program-data folder, settings, data directory (connecting a network share
// where needed, and finishing or rolling back a restore a kill interrupted
// there), own accounts. Messages go to parent.
TStartResult RunStartSteps(TAppState &state, QWidget *parent);

// The end steps: write the invoice file and the notes if they changed,
// keep a snapshot of the invoice file when it changed during the run, then
// write every setting. Failures are reported and do not stop the other
// steps; a failed snapshot is no message box but the returned line for the
// status line (empty when there is none).
QString RunEndSteps(TAppState &state, QWidget *parent);
