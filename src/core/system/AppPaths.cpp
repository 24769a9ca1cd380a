/*
 * Builds the paths the program works with from Qt's standard locations and the running program's
 * folder, with each folder ending in '/' through WithTrailingSlash. ProgramPaths fills the fixed
 * paths and leaves DataDirectory empty; that one comes from DataDirectoryFor. The help file and
 * the printer helper are looked for beside the program first, then under the installed prefix, and
 * otherwise fall back to the path beside the program.
 */
#include "core/system/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString WithTrailingSlash(const QString &folder)
{
    // A folder that already ends in '/' is returned unchanged, so calling this twice adds no
    // second slash.
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

TAppPaths ProgramPaths()
{
    TAppPaths paths;
    paths.ProgramFolder = WithTrailingSlash(QCoreApplication::applicationDirPath());
    paths.HelpFile = HelpFileFor(paths.ProgramFolder);
    paths.ProgramDataFolder =
        WithTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        + QStringLiteral("Zandivo/");
    paths.SettingsFile = paths.ProgramDataFolder + QStringLiteral("VekRech.ini");
    paths.OwnBankFile = paths.ProgramDataFolder + QStringLiteral("bankdata.own");
    // Beside the user's other program data, so that a data directory on a
    // share or a stick has its snapshots on another disk.
    paths.SnapshotFolder = WithTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                           + QStringLiteral("Zandivo/Sicherungen/");
    return paths;
}

namespace {

// name beside the program, else in the installed folder of that kind
// (relative to the program's folder), else the path beside the program.
QString BesideOrInstalled(const QString &programFolder, const QString &installedFolder, const QString &name,
                          bool (QFileInfo::*usable)() const)
{
    const QString beside = WithTrailingSlash(programFolder) + name;
    // usable is a QFileInfo member such as isFile or isExecutable, so one lookup serves both the
    // help file and the helper program.
    if ((QFileInfo(beside).*usable)())
        return beside;
    // cleanPath folds the "..": a programFolder of "/usr/bin/" with "../share/zandivo" gives
    // "/usr/share/zandivo" and then "/" and the name.
    const QString installed = QDir::cleanPath(WithTrailingSlash(programFolder) + installedFolder) + u'/' + name;
    if ((QFileInfo(installed).*usable)())
        return installed;
    // When neither place qualifies, the path beside the program is still returned, so a caller
    // gets a path it can name even though nothing is there.
    return beside;
}

} // namespace

QString HelpFileFor(const QString &programFolder)
{
    return BesideOrInstalled(programFolder, QStringLiteral("../share/zandivo"), QStringLiteral("VekRech.html"),
                             &QFileInfo::isFile);
}

QString PrinterListHelperFor(const QString &programFolder)
{
    return BesideOrInstalled(programFolder, QStringLiteral("../libexec/zandivo"),
                             QStringLiteral("zandivo-druckerliste"), &QFileInfo::isExecutable);
}

QString DefaultDataDirectory()
{
    return WithTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
           + QStringLiteral("Zandivo/");
}

QString DataDirectoryFor(bool useDefault, const QString &other)
{
    // An "other" made only of blanks counts as no choice and gives the default folder.
    if (useDefault || other.trimmed().isEmpty())
        return DefaultDataDirectory();
    return WithTrailingSlash(other);
}

bool IsNetworkPath(const QString &path)
{
    return path.startsWith(QStringLiteral("smb://"), Qt::CaseInsensitive) || path.startsWith(QStringLiteral("//"));
}
