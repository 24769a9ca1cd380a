#pragma once

#include <functional>

class QWidget;

// F1 in a window opens that window's help. With a help button, the key
// clicks it, so that key and button always lead to the same topic, also
// where the button decides the topic anew (an empty list, say). Calling it
// again for the same window replaces the earlier binding.
void InstallHelpKey(QWidget &window);

// For a window without a help button: F1 runs showHelp.
void InstallHelpKey(QWidget &window, std::function<void()> showHelp);
