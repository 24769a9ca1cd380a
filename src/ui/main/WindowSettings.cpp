/*
 * Moves the window's place and size and the splitter's first pane width between the settings and
 * the live widgets, in both directions.
 */
#include "ui/main/WindowSettings.h"

#include "core/model/Settings.h"

#include <QMainWindow>
#include <QSplitter>

#include <algorithm>

void ApplyWindowSettings(const TSettings &settings, QMainWindow &window, QSplitter &splitter, int minPaneWidth)
{
    window.move(settings.Left, settings.Top);
    window.resize(settings.Width, settings.Height);
    // The second pane gets the rest of the splitter's current width, but never less than
    // minPaneWidth; e.g. width 800 and SplitterAcc 300 give {300, 500}.
    splitter.setSizes({settings.SplitterAcc, std::max(minPaneWidth, splitter.width() - settings.SplitterAcc)});
}

void CollectWindowSettings(TSettings &settings, const QMainWindow &window, const QSplitter &splitter)
{
    settings.Maximized = window.isMaximized();
    if (!settings.Maximized) {
        // A negative position, such as a window pushed past the left or top screen edge, is stored
        // as 0.
        settings.Left = std::max(0, window.pos().x());
        settings.Top = std::max(0, window.pos().y());
        settings.Width = window.width();
        settings.Height = window.height();
    }
    const QList<int> sizes = splitter.sizes();
    // A collapsed first pane or an empty size list leaves the stored width as it was.
    if (!sizes.isEmpty() && sizes.first() > 0)
        settings.SplitterAcc = sizes.first();
}
