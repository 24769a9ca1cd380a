#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The settings file's values, read once at start-up and written once at the
// end. Defaults are those of a fresh user.
struct TSettings
{
    bool Maximized = false;
    int Left = 12;
    int Top = 20;
    int Width = 1000;
    int Height = 700;
    bool DataPathDefault = true;
    QString DataPathOther;
    int SplitterAcc = 245;
    QString CurrencyString = QStringLiteral("€");
    int Region = 0;
    bool HolidaysShow = true;
    int DiagramHeight = 600;
    bool DiagramColors = true;
    int PrinterIndex = -1;
};

// What the system says about its printers when the settings are read.
struct TPrinterDefaults
{
    int Count = 0;
    int Current = -1;   // the system's current printer; -1 without printers
};

inline constexpr int MinWindowWidth = 800;
inline constexpr int MinWindowHeight = 600;
inline constexpr int MaxWindowExtent = 16384;
inline constexpr int MinSplitterAcc = 200;
inline constexpr int MaxSplitterAcc = 2000;

// Limits for the texts of the settings file, which may come from anywhere.
inline constexpr int MaxCurrencyLength = 10;      // characters; longer is cut
inline constexpr int MaxSettingsPathBytes = 4096;  // bytes of the file-system name; longer is ignored
inline constexpr int MaxBackupNameBytes = 255;     // one folder name; longer is ignored
inline constexpr int MaxBackupLastLength = 100;    // characters; longer is cut
// A settings file holds a few hundred bytes; what lies beyond this is
// neither read nor kept.
inline constexpr qsizetype MaxSettingsFileSize = 1024 * 1024;

// The settings from the text of an INI file; a missing key, a value that is
// no number or a value out of range takes its default or is clamped. Each
// line is read as UTF-8, or as Windows-1252 where it is no valid UTF-8.
// Sections and keys are found without regard to case.
TSettings SettingsFromIni(QByteArrayView ini, const TPrinterDefaults &printers);

// The text of the INI file with every key of the settings set into the
// previous text. The window's place and size are set only while it is not
// maximized, so the last normal geometry stays. Every other section, key and
// line of the previous text is kept.
QByteArray SettingsToIni(QByteArrayView previousIni, const TSettings &settings);

// Reads the INI file. A missing, unreadable or damaged file, or one that is
// no regular file, gives the defaults. Temporary copies that a killed save
// left beside the file are removed first.
TSettings ReadSettings(const QString &iniPath, const TPrinterDefaults &printers);

// Writes every key into the file as one step, keeping its other sections
// (the backup's). Throws EInOutError with the reason ("Zu wenig
// Speicherplatz", "Dateizugriff verweigert", ...) when the present file
// cannot be read or the new one not written; the previous file then stays
// whole.
void WriteSettings(const QString &iniPath, const TSettings &settings);

// The BACKUP section of the same file.
struct TBackupSettings
{
    QString Path;
    QString Name = QStringLiteral("Zandivo");
    QString Last = QStringLiteral("[unbekannt]");
};

TBackupSettings BackupSettingsFromIni(QByteArrayView ini);
QByteArray BackupSettingsToIni(QByteArrayView previousIni, const TBackupSettings &backup);

// Read and written as ReadSettings and WriteSettings are; the other
// sections stay as they are.
TBackupSettings ReadBackupSettings(const QString &iniPath);
void WriteBackupSettings(const QString &iniPath, const TBackupSettings &backup);
