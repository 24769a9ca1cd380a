#include "core/model/Settings.h"

#include "core/storage/FileIo.h"
#include "core/storage/IniText.h"
#include "core/storage/IoError.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <optional>

// The settings file is read and written here rather than through QSettings:
// QSettings reads every byte as UTF-8, blocks on a FIFO and reports a failed
// write without its reason. The text stays in the form QSettings writes
// (UTF-8, its quoting and escapes), so either can read what the other wrote.

namespace {

// ------------------------------------------------------------ typed values

int ReadNumber(const TIniLines &lines, const QString &section, const QString &key, int fallback)
{
    bool ok = false;
    const int n = IniValue(lines, section, key).value_or(QString()).trimmed().toInt(&ok);
    return ok ? n : fallback;
}

bool ReadFlag(const TIniLines &lines, const QString &section, const QString &key, bool fallback)
{
    return ReadNumber(lines, section, key, fallback ? 1 : 0) != 0;
}

// At most maxLength UTF-16 units, never half a surrogate pair.
QString CutText(QString text, qsizetype maxLength)
{
    if (text.size() <= maxLength)
        return text;
    qsizetype end = maxLength;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    text.truncate(end);
    return text;
}

QString ReadCutText(const TIniLines &lines, const QString &section, const QString &key, const QString &fallback,
                    qsizetype maxLength)
{
    return CutText(IniValue(lines, section, key).value_or(fallback), maxLength);
}

// A name for the file system: a longer one than the system takes, or one
// with a NUL, names no folder; a shortened one would name another folder,
// so the fallback holds instead.
QString ReadFileSystemName(const TIniLines &lines, const QString &section, const QString &key,
                           const QString &fallback, qsizetype maxBytes)
{
    const std::optional<QString> value = IniValue(lines, section, key);
    if (!value || value->contains(QChar(0)) || QFile::encodeName(*value).size() > maxBytes)
        return fallback;
    return *value;
}

QString Flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

const QString Window = QStringLiteral("WINDOW");
const QString DataPath = QStringLiteral("DATAPATH");
const QString Backup = QStringLiteral("BACKUP");

// The text of the file, or nothing when there is none; its read error.
QByteArray PresentIni(const QString &iniPath)
{
    return ReadFileStart(iniPath, MaxSettingsFileSize).value_or(QByteArray());
}

// The defaults stand in for a file that cannot be read.
QByteArray PresentIniOrNothing(const QString &iniPath)
{
    RemoveStaleSaveCopies(iniPath);
    try {
        return PresentIni(iniPath);
    } catch (const EInOutError &) {
        return {};
    }
}

} // namespace

TSettings SettingsFromIni(QByteArrayView ini, const TPrinterDefaults &printers)
{
    const TIniLines lines = IniLines(ini, MaxSettingsFileSize);
    TSettings s;

    s.Maximized = ReadFlag(lines, Window, QStringLiteral("Maximized"), s.Maximized);
    s.Left = std::clamp(ReadNumber(lines, Window, QStringLiteral("Left"), s.Left), 0, MaxWindowExtent);
    s.Top = std::clamp(ReadNumber(lines, Window, QStringLiteral("Top"), s.Top), 0, MaxWindowExtent);
    s.Width = std::clamp(ReadNumber(lines, Window, QStringLiteral("Width"), s.Width), MinWindowWidth, MaxWindowExtent);
    s.Height =
        std::clamp(ReadNumber(lines, Window, QStringLiteral("Height"), s.Height), MinWindowHeight, MaxWindowExtent);

    s.DataPathDefault = ReadFlag(lines, DataPath, QStringLiteral("Default"), s.DataPathDefault);
    s.DataPathOther =
        ReadFileSystemName(lines, DataPath, QStringLiteral("Other"), s.DataPathOther, MaxSettingsPathBytes);

    s.SplitterAcc = std::clamp(ReadNumber(lines, QStringLiteral("SPLITTER"), QStringLiteral("Acc"), s.SplitterAcc),
                               MinSplitterAcc, MaxSplitterAcc);

    s.CurrencyString = ReadCutText(lines, QStringLiteral("CURRENCY"), QStringLiteral("String"), s.CurrencyString,
                                   MaxCurrencyLength);

    s.Region = ReadNumber(lines, QStringLiteral("LAND"), QStringLiteral("Region"), s.Region);
    if (s.Region < 0 || s.Region > 17)
        s.Region = 0;

    s.HolidaysShow = ReadFlag(lines, QStringLiteral("HOLIDAYS"), QStringLiteral("Show"), s.HolidaysShow);
    s.DiagramHeight = ReadNumber(lines, QStringLiteral("DIAGRAM"), QStringLiteral("Height"), s.DiagramHeight);
    if (s.DiagramHeight != 400 && s.DiagramHeight != 600 && s.DiagramHeight != 800)
        s.DiagramHeight = 600;
    s.DiagramColors = ReadFlag(lines, QStringLiteral("DIAGRAM"), QStringLiteral("Colors"), s.DiagramColors);

    // A printer that has gone since the last run falls back to the current one.
    const int fallback = printers.Count > 0 ? printers.Current : -1;
    s.PrinterIndex = ReadNumber(lines, QStringLiteral("PRINTER"), QStringLiteral("Index"), fallback);
    if (s.PrinterIndex < 0 || s.PrinterIndex >= printers.Count)
        s.PrinterIndex = fallback;

    return s;
}

QByteArray SettingsToIni(QByteArrayView previousIni, const TSettings &s)
{
    TIniLines lines = IniLines(previousIni, MaxSettingsFileSize);
    SetIniValue(lines, Window, QStringLiteral("Maximized"), Flag(s.Maximized));
    if (!s.Maximized) {
        SetIniValue(lines, Window, QStringLiteral("Left"), QString::number(s.Left));
        SetIniValue(lines, Window, QStringLiteral("Top"), QString::number(s.Top));
        SetIniValue(lines, Window, QStringLiteral("Width"), QString::number(s.Width));
        SetIniValue(lines, Window, QStringLiteral("Height"), QString::number(s.Height));
    }
    SetIniValue(lines, DataPath, QStringLiteral("Default"), Flag(s.DataPathDefault));
    SetIniValue(lines, DataPath, QStringLiteral("Other"), s.DataPathOther);
    SetIniValue(lines, QStringLiteral("SPLITTER"), QStringLiteral("Acc"), QString::number(s.SplitterAcc));
    SetIniValue(lines, QStringLiteral("CURRENCY"), QStringLiteral("String"), s.CurrencyString);
    SetIniValue(lines, QStringLiteral("LAND"), QStringLiteral("Region"), QString::number(s.Region));
    SetIniValue(lines, QStringLiteral("HOLIDAYS"), QStringLiteral("Show"), Flag(s.HolidaysShow));
    SetIniValue(lines, QStringLiteral("DIAGRAM"), QStringLiteral("Height"), QString::number(s.DiagramHeight));
    SetIniValue(lines, QStringLiteral("DIAGRAM"), QStringLiteral("Colors"), Flag(s.DiagramColors));
    SetIniValue(lines, QStringLiteral("PRINTER"), QStringLiteral("Index"), QString::number(s.PrinterIndex));
    return IniText(lines);
}

TSettings ReadSettings(const QString &iniPath, const TPrinterDefaults &printers)
{
    return SettingsFromIni(PresentIniOrNothing(iniPath), printers);
}

void WriteSettings(const QString &iniPath, const TSettings &settings)
{
    // The present file is read again: the backup dialog may have written its
    // section since the start. One that cannot be read is not overwritten,
    // so its other sections are not lost unseen.
    WriteFileAtomically(iniPath, SettingsToIni(PresentIni(iniPath), settings));
}

TBackupSettings BackupSettingsFromIni(QByteArrayView ini)
{
    const TIniLines lines = IniLines(ini, MaxSettingsFileSize);
    TBackupSettings b;
    b.Path = ReadFileSystemName(lines, Backup, QStringLiteral("Path"), b.Path, MaxSettingsPathBytes);
    b.Name = ReadFileSystemName(lines, Backup, QStringLiteral("Name"), b.Name, MaxBackupNameBytes);
    b.Last = ReadCutText(lines, Backup, QStringLiteral("Last"), b.Last, MaxBackupLastLength);
    return b;
}

QByteArray BackupSettingsToIni(QByteArrayView previousIni, const TBackupSettings &backup)
{
    TIniLines lines = IniLines(previousIni, MaxSettingsFileSize);
    SetIniValue(lines, Backup, QStringLiteral("Path"), backup.Path);
    SetIniValue(lines, Backup, QStringLiteral("Name"), backup.Name);
    SetIniValue(lines, Backup, QStringLiteral("Last"), backup.Last);
    return IniText(lines);
}

TBackupSettings ReadBackupSettings(const QString &iniPath)
{
    return BackupSettingsFromIni(PresentIniOrNothing(iniPath));
}

void WriteBackupSettings(const QString &iniPath, const TBackupSettings &backup)
{
    WriteFileAtomically(iniPath, BackupSettingsToIni(PresentIni(iniPath), backup));
}
