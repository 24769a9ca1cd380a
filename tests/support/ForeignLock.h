#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

// Writes a lock file as another program would have left it.
inline void PutLock(const QString &lockPath, const QString &host, qint64 pid,
                    const QString &user = QStringLiteral("erika"))
{
    QFile f(lockPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("host=%1\npid=%2\nuser=%3\n").arg(host).arg(pid).arg(user).toUtf8());
}

// The id of a process that has ended.
inline qint64 EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}
