#pragma once

// SANE's "test" backend as the only scanner driver of a test program. SANE
// reads SANE_CONFIG_DIR once per process, at its first start, so the
// folder is made once, before any session, and its files are rewritten to
// change what the next session finds.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

#ifndef SANE_BACKEND_DIR
#define SANE_BACKEND_DIR "/usr/lib/x86_64-linux-gnu/sane"
#endif

namespace SaneTestBackend {

// Where the backend's own settings come from; libsane-common installs it.
inline const char *SystemTestConf = "/etc/sane.d/test.conf";

inline QString ConfigDir()
{
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zandivo-sane-XXXXXX"));
    static const bool pointed = [] {
        qputenv("SANE_CONFIG_DIR", dir.path().toLocal8Bit());
        // The test backend forgets some of its buffers. Held loaded for the
        // whole run, its frames keep their names in the leak report, where
        // the suppression file can name them; unloaded, they would not.
        dlopen(SANE_BACKEND_DIR "/libsane-test.so.1", RTLD_NOW | RTLD_NODELETE);
        return true;
    }();
    (void)pointed;
    return dir.path();
}

inline void WriteFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
}

// The test backend with its two devices "test:0" and "test:1", set up from
// a copy of the system's test.conf: colour pages of the colour test picture,
// 50 dpi, and room for an area of 400 mm at any step, so a page of
// 2480 × 3508 pixels (A4 at 300 dpi) can be asked for exactly.
inline void UseTestDevices()
{
    const QString dir = ConfigDir();
    QFile system(QString::fromLatin1(SystemTestConf));
    ASSERT_TRUE(system.open(QIODevice::ReadOnly)) << "libsane-common is missing (scripts/setup)";
    const QList<QByteArray> replaced = {"mode Color", "test-picture \"Color pattern\"", "geometry_max 400.0",
                                        "geometry_quant 0.0"};
    QByteArray conf;
    for (const QByteArray &line : system.readAll().split('\n')) {
        const QByteArray key = line.split(' ').value(0);
        bool take = true;
        for (const QByteArray &r : replaced)
            take = take && r.split(' ').value(0) != key;
        if (take)
            conf += line + '\n';
    }
    for (const QByteArray &r : replaced)
        conf += r + '\n';
    WriteFile(dir + QStringLiteral("/test.conf"), conf);
    WriteFile(dir + QStringLiteral("/dll.conf"), "test\n");
}

// SANE without any driver: no device is found.
inline void UseNoDevices()
{
    WriteFile(ConfigDir() + QStringLiteral("/dll.conf"), QByteArray());
}

} // namespace SaneTestBackend
