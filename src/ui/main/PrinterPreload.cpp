#include "ui/main/PrinterPreload.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <system_error>

namespace {

// Where Qt looks for print-system plug-ins, asked on the GUI thread.
QStringList PrintSupportPlugins()
{
    QStringList files;
    for (const QString &folder : QCoreApplication::libraryPaths()) {
        const QDir plugins(folder + QStringLiteral("/printsupport"));
        for (const QString &name : plugins.entryList({QStringLiteral("*.so")}, QDir::Files))
            files.append(plugins.filePath(name));
    }
    return files;
}

QStringList LoadAll(const QStringList &files)
{
    QStringList loaded;
    for (const QString &file : files) {
        // Never unloaded: Qt's own loader takes the same library later.
        QLibrary library(file);
        if (library.load())
            loaded.append(file);
    }
    return loaded;
}

} // namespace

TPrinterPreload::TPrinterPreload()
{
    try {
        m_loaded = std::async(std::launch::async, LoadAll, PrintSupportPlugins());
    } catch (const std::system_error &) {
        // No thread to be had: Qt loads the plug-in itself when asked.
    }
}

TPrinterPreload::~TPrinterPreload()
{
    Wait();
}

QStringList TPrinterPreload::Wait()
{
    if (m_loaded.valid())
        m_result = m_loaded.get();
    return m_result;
}
