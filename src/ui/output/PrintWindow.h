#pragma once

#include "core/output/PrintContent.h"

class QWidget;
class TAppState;

// Opens the print window of the mode over the current invoice file and
// keeps what it changed: the diagram settings, and the printer chosen for a
// print as the stored printer index and as this run's printer.
void ShowPrintWindow(TAppState &state, TPrintMode mode, QWidget *parent);
