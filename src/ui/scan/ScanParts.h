#pragma once

#include <QColor>

class QWidget;
class TVekDsgListBox;
class TVistaGradPanel;

// Pieces the scan dialogs share.

// A plain gradient bar (button bar, status line) in the given colours.
TVistaGradPanel *MakeScanBar(QWidget *parent, const QColor &start, const QColor &end, const QColor &line);

// The bottom bar of the scan dialogs, 32 pixels high, sand-coloured.
TVistaGradPanel *MakeButtonBar(QWidget *parent);

// A device list: white rows of 20 pixels, the selected one in the green
// gradient (grey while the list has no focus), thin lines between the rows.
TVekDsgListBox *MakeDeviceList(QWidget *parent);
