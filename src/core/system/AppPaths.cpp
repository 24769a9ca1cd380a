#include "core/system/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString WithTrailingSlash(const QString &folder)
{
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

QString HelpFileFor(const QString &programFolder)
{
    const QString name = QStringLiteral("VekRech.html");
    const QString beside = WithTrailingSlash(programFolder) + name;
    if (QFileInfo(beside).isFile())
        return beside;
    const QString shared =
        QDir::cleanPath(WithTrailingSlash(programFolder) + QStringLiteral("../share/zandivo/")) + u'/' + name;
    if (QFileInfo(shared).isFile())
        return shared;
    return beside;
}

QString DefaultDataDirectory()
{
    return WithTrailingSlash(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
           + QStringLiteral("Zandivo/");
}

QString DataDirectoryFor(bool useDefault, const QString &other)
{
    if (useDefault || other.trimmed().isEmpty())
        return DefaultDataDirectory();
    return WithTrailingSlash(other);
}

bool IsNetworkPath(const QString &path)
{
    return path.startsWith(QStringLiteral("smb://"), Qt::CaseInsensitive) || path.startsWith(QStringLiteral("//"));
}
