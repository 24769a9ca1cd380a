/*
 * Reads and writes the REMINDER section through the shared INI helpers, under the same size limit
 * as the main settings. Reading lets a missing or non-numeric key fall back to the struct's
 * default. Writing sets only the two keys into the present text, so every other section survives.
 */
#include "core/model/ReminderSettings.h"

#include "core/model/Settings.h"
#include "core/storage/FileIo.h"
#include "core/storage/IniText.h"
#include "core/storage/IoError.h"

#include <algorithm>

namespace {

const QString Section = QStringLiteral("REMINDER");
const QString EnabledKey = QStringLiteral("Enabled");
const QString DaysKey = QStringLiteral("Days");

std::optional<int> Number(const TIniLines &lines, const QString &key)
{
    bool ok = false;
    // A missing key becomes an empty string, which toInt rejects, so it gives nullopt just as a
    // non-number does.
    const int n = IniValue(lines, Section, key).value_or(QString()).trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

} // namespace

TReminderSettings ReminderSettingsFromIni(QByteArrayView ini)
{
    const TIniLines lines = IniLines(ini, MaxSettingsFileSize);
    TReminderSettings r;
    // Any non-zero number turns the reminder on; for example, "2" gives true.
    r.Enabled = Number(lines, EnabledKey).value_or(r.Enabled ? 1 : 0) != 0;
    // For example, "45" gives 30 and "-4" gives 0.
    r.DaysAhead = std::clamp(Number(lines, DaysKey).value_or(r.DaysAhead), 0, MaxReminderDaysAhead);
    return r;
}

QByteArray ReminderSettingsToIni(QByteArrayView previousIni, const TReminderSettings &reminder)
{
    TIniLines lines = IniLines(previousIni, MaxSettingsFileSize);
    SetIniValue(lines, Section, EnabledKey, reminder.Enabled ? QStringLiteral("1") : QStringLiteral("0"));
    SetIniValue(lines, Section, DaysKey, QString::number(reminder.DaysAhead));
    return IniText(lines);
}

TReminderSettings ReadReminderSettings(const QString &iniPath)
{
    try {
        return ReminderSettingsFromIni(ReadFileStart(iniPath, MaxSettingsFileSize).value_or(QByteArray()));
    } catch (const EInOutError &) {
        // Read errors give the defaults here, while WriteReminderSettings lets them propagate, so
        // a file that cannot be read is never overwritten.
        return {};
    }
}

void WriteReminderSettings(const QString &iniPath, const TReminderSettings &reminder)
{
    const QByteArray present = ReadFileStart(iniPath, MaxSettingsFileSize).value_or(QByteArray());
    WriteFileAtomically(iniPath, ReminderSettingsToIni(present, reminder));
}
