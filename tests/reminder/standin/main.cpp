// notification-standin --log FILE [--answer none|close|open] [--markup] -- PROGRAM [ARGS]
// Owns org.freedesktop.Notifications on the session bus, runs the program
// and ends with its exit status.

#include "NotificationService.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QProcess>

#include <cstdio>

int main(int argc, char **argv)
{
    // The application must exist before parser.process, which reads its arguments and handles
    // --help.
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption log(QStringLiteral("log"), QStringLiteral("log file"), QStringLiteral("file"));
    const QCommandLineOption answer(QStringLiteral("answer"), QStringLiteral("none, close or open"),
                                    QStringLiteral("answer"), QStringLiteral("close"));
    const QCommandLineOption markup(QStringLiteral("markup"), QStringLiteral("claim body markup"));
    parser.addOptions({log, answer, markup});
    parser.addPositionalArgument(QStringLiteral("program"), QStringLiteral("what to run"));
    parser.process(app);

    const QString how = parser.value(answer);
    // Any value other than "open" or "none", a misspelling included, selects Close.
    const auto kind = how == QStringLiteral("open")   ? TNotificationService::TAnswer::Open
                      : how == QStringLiteral("none") ? TNotificationService::TAnswer::None
                                                      : TNotificationService::TAnswer::Close;
    TNotificationService service(parser.value(log), kind, parser.isSet(markup));

    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object is exported before the name is claimed, so a client that sees the name appear
    // finds the methods already there. Status 99 means the bus or the name could not be had, for
    // example because another notification server owns it.
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals)
        || !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "stand-in: cannot own the notification service: %s\n",
                     qPrintable(bus.lastError().message()));
        return 99;
    }

    QStringList command = parser.positionalArguments();
    // Status 98: nothing was given to run after the options.
    if (command.isEmpty())
        return 98;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    // A crash or kill of the program becomes 97, which tells it apart from the program's own exit
    // codes.
    QObject::connect(&child, &QProcess::finished, &app, [&](int code, QProcess::ExitStatus status) {
        app.exit(status == QProcess::NormalExit ? code : 97);
    });
    child.start(command.takeFirst(), command);
    // Status 96: the program could not be started.
    if (!child.waitForStarted())
        return 96;
    // The event loop serves D-Bus calls until the finished handler ends it with the program's
    // status.
    return app.exec();
}
