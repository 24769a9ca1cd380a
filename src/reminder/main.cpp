// zandivo-erinnerung: reminds of due payments while Zandivo is not open.
// Started at login and by a timer of the user's service manager; prints
// what it has to say on standard error, which the journal keeps.

#include "core/system/Clock.h"
#include "core/system/GermanQtTexts.h"
#include "reminder/ReminderRun.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>
#include <QTranslator>

#include <algorithm>
#include <cstdio>

namespace {

// Zandivo beside this program, else the one on the PATH.
QString ZandivoProgram()
{
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/zandivo");
    if (QFileInfo(beside).isExecutable())
        return beside;
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("zandivo"));
    return onPath.isEmpty() ? QStringLiteral("zandivo") : onPath;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zandivo-erinnerung"));
    // "--help" and the parser's errors in German, like the program's own lines.
    QTranslator qtTexts;
    InstallGermanQtTexts(qtTexts);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Erinnert mit einer Benachrichtigung des Desktops an fällige und überfällige Zahlungen "
                       "der Rechnungsdateien von Zandivo."));
    parser.addHelpOption();
    const QCommandLineOption wait(QStringLiteral("warten"),
                                  QStringLiteral("Wie lange auf \"Öffnen\" gewartet wird (Sekunden, Standard 600)."),
                                  QStringLiteral("sekunden"), QStringLiteral("600"));
    // For tests: a fixed day and another program behind "Öffnen".
    QCommandLineOption today(QStringLiteral("heute"), QStringLiteral("Stichtag (JJJJ-MM-TT)."),
                             QStringLiteral("datum"));
    today.setFlags(QCommandLineOption::HiddenFromHelp);
    QCommandLineOption start(QStringLiteral("starten"), QStringLiteral("Programm für \"Öffnen\"."),
                             QStringLiteral("programm"));
    start.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({wait, today, start});
    parser.process(app);

    QTextStream err(stderr);
    err.setEncoding(QStringConverter::Utf8);

    TReminderOptions options;
    options.Today = TClock().Today();
    if (parser.isSet(today)) {
        options.Today = QDate::fromString(parser.value(today), Qt::ISODate);
        if (!options.Today.isValid()) {
            err << "Kein Datum: " << parser.value(today) << '\n';
            return 2;
        }
    }
    bool ok = false;
    const int seconds = parser.value(wait).toInt(&ok);
    if (!ok || seconds < 0) {
        err << "Keine Wartezeit in Sekunden: " << parser.value(wait) << '\n';
        return 2;
    }
    // A day at most; the run is over long before.
    options.WaitMs = std::min(seconds, 24 * 60 * 60) * 1000;
    options.StartProgram = parser.isSet(start) ? parser.value(start) : ZandivoProgram();
    return RunReminder(options, err);
}
