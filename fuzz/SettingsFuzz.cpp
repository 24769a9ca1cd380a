// Any bytes as the settings file: every value read lies in its range, every
// text within its cap, and writing the settings into that very text keeps
// them and the backup section exactly, whatever else the text holds.
#include "FuzzCheck.h"

#include "core/model/Settings.h"

#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

const TPrinterDefaults Printers{3, 1};

bool InRange(const TSettings &s)
{
    return s.Left >= 0 && s.Left <= MaxWindowExtent && s.Top >= 0 && s.Top <= MaxWindowExtent
           && s.Width >= MinWindowWidth && s.Width <= MaxWindowExtent && s.Height >= MinWindowHeight
           && s.Height <= MaxWindowExtent && s.SplitterAcc >= MinSplitterAcc && s.SplitterAcc <= MaxSplitterAcc
           && s.Region >= 0 && s.Region <= 17
           && (s.DiagramHeight == 400 || s.DiagramHeight == 600 || s.DiagramHeight == 800) && s.PrinterIndex >= 0
           && s.PrinterIndex < Printers.Count && s.CurrencyString.size() <= MaxCurrencyLength
           && QFile::encodeName(s.DataPathOther).size() <= MaxSettingsPathBytes && !s.DataPathOther.contains(QChar(0));
}

bool Same(const TSettings &a, const TSettings &b)
{
    return a.Maximized == b.Maximized && a.Left == b.Left && a.Top == b.Top && a.Width == b.Width
           && a.Height == b.Height && a.DataPathDefault == b.DataPathDefault && a.DataPathOther == b.DataPathOther
           && a.SplitterAcc == b.SplitterAcc && a.CurrencyString == b.CurrencyString && a.Region == b.Region
           && a.HolidaysShow == b.HolidaysShow && a.DiagramHeight == b.DiagramHeight
           && a.DiagramColors == b.DiagramColors && a.PrinterIndex == b.PrinterIndex;
}

bool Same(const TBackupSettings &a, const TBackupSettings &b)
{
    return a.Path == b.Path && a.Name == b.Name && a.Last == b.Last;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView ini(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const TSettings read = SettingsFromIni(ini, Printers);
    FUZZ_CHECK(InRange(read));
    const TBackupSettings backup = BackupSettingsFromIni(ini);

    // Written into the text it came from, with the window not maximized so
    // that every key is written: read back the same, the backup untouched.
    TSettings normal = read;
    normal.Maximized = false;
    const QByteArray written = SettingsToIni(ini, normal);
    FUZZ_CHECK(Same(SettingsFromIni(written, Printers), normal));
    FUZZ_CHECK(Same(BackupSettingsFromIni(written), backup));

    // Texts made of the input itself, as odd as it is, survive as well.
    TSettings odd = normal;
    odd.Maximized = true;
    odd.DataPathOther = QString::fromUtf8(ini.first(std::min<qsizetype>(ini.size(), 300))).remove(QChar(0));
    odd.CurrencyString = QString::fromUtf8(ini.last(std::min<qsizetype>(ini.size(), 4)));
    if (odd.CurrencyString.size() <= MaxCurrencyLength) {
        const QByteArray again = SettingsToIni(written, odd);
        FUZZ_CHECK(Same(SettingsFromIni(again, Printers), odd));
        FUZZ_CHECK(Same(BackupSettingsFromIni(again), backup));
    }

    // And the other way round: the backup's write leaves the settings alone.
    TBackupSettings newBackup;
    newBackup.Path = odd.DataPathOther;
    newBackup.Name = QString::fromLatin1(ini.first(std::min<qsizetype>(ini.size(), 20)));
    newBackup.Last = QStringLiteral("01.12.2026 18:05 Uhr");
    const QByteArray backedUp = BackupSettingsToIni(ini, newBackup);
    FUZZ_CHECK(Same(SettingsFromIni(backedUp, Printers), read));
    const TBackupSettings backupBack = BackupSettingsFromIni(backedUp);
    FUZZ_CHECK(backupBack.Path == newBackup.Path && backupBack.Last == newBackup.Last);
    return 0;
}
