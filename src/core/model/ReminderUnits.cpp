/*
 * Installs and removes the per-user reminder launchers. Three templates have their placeholder
 * replaced by the reminder program's path, quoted either for a desktop entry or for a systemd
 * unit, and are written atomically into the user's config folders. Switching on writes the files,
 * reloads systemd and enables the timer. Switching off disables the timer, removes the files and
 * reloads. systemctl is reached only through the TSystemctl callback, with RunUserSystemctl as the
 * real one, and its failures come back as text rather than as exceptions.
 */
#include "core/model/ReminderUnits.h"

#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/system/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace {

const QString AutostartTemplate = QStringLiteral("zandivo-erinnerung.desktop.in");
const QString ServiceTemplate = QStringLiteral("zandivo-erinnerung.service.in");
const QString TimerTemplate = QStringLiteral("zandivo-erinnerung.timer.in");
const QString Placeholder = QStringLiteral("@ERINNERUNG@");
constexpr qsizetype MaxTemplateSize = 64 * 1024;

// Letters, digits and / . _ - + need no quoting in either format; any other character, a space
// included, sends the path to the quoted branch.
bool IsPlainPathCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'/'
           || c == u'.' || c == u'_' || c == u'-' || c == u'+';
}

bool IsPlainPath(const QString &path)
{
    return std::all_of(path.cbegin(), path.cend(), IsPlainPathCharacter);
}

// Reads at most 64 KiB of the template. A missing file (nullopt) becomes a Damaged error, and
// every occurrence of the placeholder is replaced.
QByteArray Filled(const QString &templatePath, const QString &argument)
{
    const std::optional<QByteArray> text = ReadFileStart(templatePath, MaxTemplateSize);
    if (!text)
        throw EInOutError::Damaged(QStringLiteral("Die Vorlage %1 fehlt").arg(templatePath));
    return QString::fromUtf8(*text).replace(Placeholder, argument).toUtf8();
}

// Creates the parent folders first; if that fails, it throws with the errno reason before anything
// is written.
void WriteInto(const QString &path, const QByteArray &content)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw EInOutError::FromErrno(ErrnoOrEio(errno));
    WriteFileAtomically(path, content);
}

} // namespace

TReminderUnitFiles UserReminderUnitFiles()
{
    const QString config = WithTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    return {config + QStringLiteral("autostart/zandivo-erinnerung.desktop"),
            config + QStringLiteral("systemd/user/zandivo-erinnerung.service"),
            config + QStringLiteral("systemd/user/zandivo-erinnerung.timer")};
}

QString FindReminderTemplates(const QString &programFolder)
{
    // bin/ of the build tree, lib/zandivo/ or lib/<triplet>/zandivo/ of an
    // installation: share/ lies one to three folders up.
    QDir up(programFolder);
    // Checks programFolder itself and up to three parents; for example,
    // /usr/lib/x86_64-linux-gnu/zandivo reaches /usr after three steps up and finds
    // /usr/share/zandivo/ there. The timer template serves as the marker.
    for (int depth = 0; depth < 4; ++depth) {
        const QString candidate = up.filePath(QStringLiteral("share/zandivo/"));
        if (QFileInfo::exists(candidate + TimerTemplate))
            return candidate;
        // cdUp fails at the root, which ends the search early.
        if (!up.cdUp())
            break;
    }
    const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                 QStringLiteral("zandivo/") + TimerTemplate);
    // locate returns the file's path; its folder, with a trailing slash, is returned so that
    // callers can append template names.
    return found.isEmpty() ? QString() : WithTrailingSlash(QFileInfo(found).absolutePath());
}

QString RunUserSystemctl(const QStringList &arguments)
{
    const QString systemctl = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
    if (systemctl.isEmpty())
        return {};
    QProcess process;
    // Gives the process no usable input, so it never waits on this program's stdin.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(systemctl, QStringList{QStringLiteral("--user")} + arguments);
    // Waits 30 seconds at most; a hung process is killed and given one second to exit.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(1000);
        return QStringLiteral("systemctl antwortet nicht");
    }
    // A crash counts as a failure as well as a non-zero exit code; stderr is preferred as the
    // message.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        return said.isEmpty() ? QStringLiteral("systemctl endete mit %1").arg(process.exitCode()) : said;
    }
    return {};
}

QString DesktopExecArgument(const QString &path)
{
    QString quoted = path;
    // Both formats give % a special meaning, so it is doubled before the plain check.
    quoted.replace(u'%', QStringLiteral("%%"));
    if (IsPlainPath(path))
        return quoted;
    // Inside quotes, these four take a backslash; the key's value then
    // doubles every backslash once more.
    QString inner;
    // For example, /a b/x"y becomes /a b/x\"y here and then "/a b/x\\"y" after the backslashes are
    // doubled.
    for (const QChar c : quoted) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            inner += u'\\';
        inner += c;
    }
    inner.replace(u'\\', QStringLiteral("\\\\"));
    return u'"' + inner + u'"';
}

QString UnitExecArgument(const QString &path)
{
    QString quoted = path;
    quoted.replace(u'%', QStringLiteral("%%"));
    // A unit's ExecStart expands $, so it is doubled.
    quoted.replace(u'$', QStringLiteral("$$"));
    if (IsPlainPath(path))
        return quoted;
    // Backslashes are doubled before the quotes are escaped, so the backslashes added for quotes
    // are not doubled again; for example, a"b gives "a\"b".
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    quoted.replace(u'"', QStringLiteral("\\\""));
    return u'"' + quoted + u'"';
}

QString SwitchRemindersOn(const QString &templatesFolder, const QString &reminderProgram,
                          const TReminderUnitFiles &files, const TSystemctl &systemctl)
{
    const QString folder = WithTrailingSlash(templatesFolder);
    // All three templates are filled before any write, so a missing template throws while no file
    // has changed yet.
    const QByteArray autostart = Filled(folder + AutostartTemplate, DesktopExecArgument(reminderProgram));
    const QByteArray service = Filled(folder + ServiceTemplate, UnitExecArgument(reminderProgram));
    const QByteArray timer = Filled(folder + TimerTemplate, UnitExecArgument(reminderProgram));
    // The service and timer are written before the autostart entry; a write failure throws and
    // leaves the earlier files in place.
    WriteInto(files.Service, service);
    WriteInto(files.Timer, timer);
    WriteInto(files.Autostart, autostart);

    // enable runs only after daemon-reload succeeded; the first error is returned, and the written
    // files stay.
    QString error = systemctl({QStringLiteral("daemon-reload")});
    if (error.isEmpty())
        error = systemctl({QStringLiteral("enable"), QStringLiteral("--now"), QString::fromLatin1(ReminderTimerUnit)});
    return error;
}

QString SwitchRemindersOff(const TReminderUnitFiles &files, const TSystemctl &systemctl)
{
    QStringList problems;
    // Only a timer that is there can be on; without one, systemctl has
    // nothing to say (and may not even run, as on a desktop without it).
    const bool hadTimer = QFileInfo::exists(files.Timer);
    if (hadTimer) {
        const QString error =
            systemctl({QStringLiteral("disable"), QStringLiteral("--now"), QString::fromLatin1(ReminderTimerUnit)});
        if (!error.isEmpty())
            problems << error;
    }
    // Each file is removed on its own; a failure is noted and the loop goes on.
    for (const QString &path : {files.Autostart, files.Timer, files.Service}) {
        if (QFileInfo::exists(path) && !QFile::remove(path))
            problems << QStringLiteral("%1 lässt sich nicht löschen").arg(path);
    }
    // Reloads only when a timer was there, just as the disable step above.
    if (hadTimer) {
        const QString error = systemctl({QStringLiteral("daemon-reload")});
        if (!error.isEmpty())
            problems << error;
    }
    // The problems are joined with line breaks; the result is empty when there were none.
    return problems.join(u'\n');
}
