/*
 * Forks the test process, runs the callback in the child and sends its text back through a pipe.
 * The parent reads until end of file, with each wait for data bounded by the optional poll time
 * limit, then reaps the child. Only a zero exit status yields the text; silence past the limit
 * yields ChildHung, and anything else yields a fixed marker.
 */
#include "support/ChildProcess.h"

#include <QByteArray>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

QString RunInChild(const std::function<QString()> &body, std::chrono::milliseconds timeLimit)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("<no pipe>");

    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        // _exit below skips the atexit handlers and static destructors the child shares with the
        // parent.
        const QByteArray answer = body().toUtf8();
        qsizetype done = 0;
        while (done < answer.size()) {
            const ssize_t n = ::write(channel[1], answer.constData() + done, static_cast<size_t>(answer.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::close(channel[1]);
        ::_exit(0);
    }

    ::close(channel[1]);
    QByteArray answer;
    char buffer[4096];
    bool hung = false;
    for (;;) {
        if (timeLimit.count() > 0) {
            pollfd ready{channel[0], POLLIN, 0};
            // The limit bounds each wait, not the whole run: with a 2 s limit, a child writing
            // every second is never killed.
            if (::poll(&ready, 1, static_cast<int>(timeLimit.count())) <= 0) {
                hung = true;
                break;
            }
        }
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        answer.append(buffer, n);
    }
    ::close(channel[0]);
    // pid > 0 excludes a failed fork (-1), which then ends as "<child died>".
    if (hung && pid > 0)
        ::kill(pid, SIGKILL);

    int status = 0;
    const bool reaped = pid > 0 && ::waitpid(pid, &status, 0) == pid;
    if (hung)
        return ChildHung;
    if (!reaped || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("<child died>");
    return QString::fromUtf8(answer);
}
