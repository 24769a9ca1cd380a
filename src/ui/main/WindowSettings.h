#pragma once

class QMainWindow;
class QSplitter;
struct TSettings;

// The main window's place, size and list split, as the settings keep them.
void ApplyWindowSettings(const TSettings &settings, QMainWindow &window, QSplitter &splitter, int minPaneWidth);
// Takes them back before the settings are written; a maximised window keeps
// the place and size it had before.
void CollectWindowSettings(TSettings &settings, const QMainWindow &window, const QSplitter &splitter);
