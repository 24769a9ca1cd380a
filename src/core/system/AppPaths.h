#pragma once

#include <QString>

// The folders and files the program works with. Every folder ends with '/'.
struct TAppPaths
{
    QString ProgramFolder;
    QString HelpFile;            // HelpFileFor(ProgramFolder)
    QString ProgramDataFolder;   // ~/.config/Zandivo/
    QString SettingsFile;        // ProgramDataFolder + "VekRech.ini"
    QString OwnBankFile;         // ProgramDataFolder + "bankdata.own"
    QString DataDirectory;       // the invoice files' folder
    QString SnapshotFolder;      // ~/.local/share/Zandivo/Sicherungen/
};

QString WithTrailingSlash(const QString &folder);

// The folder of the running program, the help file beside it and the
// per-user folder of settings and own accounts.
TAppPaths ProgramPaths();

// The help file "VekRech.html": beside the program (the build tree), else
// in the shared data folder of the prefix the program is installed in
// (<prefix>/bin/zandivo finds <prefix>/share/zandivo/VekRech.html). When
// neither exists, the path beside the program, so that the start can say
// it is missing.
QString HelpFileFor(const QString &programFolder);

// The helper "zandivo-druckerliste" that names the printers: beside the
// program (the build tree), else in the prefix's "libexec/zandivo/"; the
// path beside the program when neither exists.
QString PrinterListHelperFor(const QString &programFolder);

// The documents folder's "Zandivo/".
QString DefaultDataDirectory();

// The data directory the settings ask for.
QString DataDirectoryFor(bool useDefault, const QString &other);

// A network share: "smb://…" or "//server/share".
bool IsNetworkPath(const QString &path);
