#pragma once

#include <QStringList>

#include <future>

// Loads Qt's print-system plug-ins, and with them the printing library and
// everything it pulls in, on a thread of its own while the main window is
// built: mapping and relocating those libraries is most of what the first
// question for printers costs. The question itself stays on the GUI thread,
// where the plug-in sets up its password prompt for that thread.
class TPrinterPreload
{
public:
    // Starts loading at once.
    TPrinterPreload();
    // Waits for the thread.
    ~TPrinterPreload();
    TPrinterPreload(const TPrinterPreload &) = delete;
    TPrinterPreload &operator=(const TPrinterPreload &) = delete;

    // Waits until the loading has ended; the plug-in files that are in
    // memory then. Call it before the first question for printers.
    QStringList Wait();

private:
    std::future<QStringList> m_loaded;
    QStringList m_result;
};
