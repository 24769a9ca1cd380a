// Kills a process that saves the invoice file, the own accounts and the
// settings (with their backup section) at random moments, and checks after
// every kill what the next start finds: each file whole and exactly as one
// of its saves wrote it, never older than before, and no temporary copy left
// once the files were read.
//   zandivo_crashtest <kills> <empty folder> [seed]
// Exit code 0 when every check held, 1 when one failed, 2 on wrong use.
#include "core/model/Settings.h"
#include "core/storage/AccFile.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/storage/OwnBankRecord.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

const QString InvoiceFile = QStringLiteral("Haushalt.rcc");
const QString OwnFile = QStringLiteral("bankdata.own");
const QString SettingsFile = QStringLiteral("VekRech.ini");
const TPrinterDefaults Printers{3, 1};

struct TPaths
{
    QString Invoices;
    QString Own;
    QString Settings;
};

// ------------------------------------------------- what save number g writes
// Each save writes content that only its number yields, in sizes that change
// from save to save, so that a mix of two saves or a cut file shows.

TAccTable InvoicesOf(qint64 g)
{
    TAccTable table;
    ClearAccTable(table);
    const int used = 1 + static_cast<int>(g % (MaxAccSlots - 1));
    for (int i = 0; i < used; ++i) {
        TAccRecord &r = table[static_cast<std::size_t>(i)];
        r.AccId.SetText(QString::number(i + 1).rightJustified(3, u'0'));
        r.AccName.SetText(QStringLiteral("G%1 S%2").arg(g).arg(i));
        r.AccLegend.SetText(QStringLiteral("Ablauf %1").arg(g));
        for (int k = 0; k < static_cast<int>((g + i) % MaxTerms); ++k) {
            r.TermPayable[static_cast<std::size_t>(k)].SetText(QStringLiteral("%1.01.2027").arg(k + 10));
            r.TermAmount[static_cast<std::size_t>(k)].SetText(QStringLiteral("%1.00 €").arg(g % 1000));
            r.TermDone[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>((g + k) % 2);
        }
        r.BankHolder.SetText(QStringLiteral("Jürgen Größe %1").arg(g));
        r.AccNote.SetText(QString(static_cast<int>((g * 7 + i) % 250), u'ä'));
    }
    return table;
}

TOwnAccounts OwnAccountsOf(qint64 g)
{
    TOwnAccounts accounts;
    accounts.fill(TOwnBankRecord{});
    const int used = 1 + static_cast<int>(g % MaxOwnAccounts);
    for (int i = 0; i < used; ++i) {
        TOwnBankRecord &r = accounts[static_cast<std::size_t>(i)];
        r.OwnName.SetText(QStringLiteral("G%1 K%2").arg(g).arg(i));
        r.OwnHolder.SetText(QString(static_cast<int>((g + i) % 120), u'ö'));
        r.OwnIBAN.SetText(QStringLiteral("DE%1").arg(g, 20, 10, QChar(u'0')));
    }
    return accounts;
}

TSettings SettingsOf(qint64 g)
{
    TSettings s;
    s.Left = static_cast<int>(g % 10000);
    s.Top = static_cast<int>((g * 7) % 10000);
    s.Width = MinWindowWidth + static_cast<int>(g % 1000);
    s.DataPathDefault = g % 2 == 0;
    s.DataPathOther = QStringLiteral("/Daten/%1/").arg(g) + QString(static_cast<int>(g % 700), u'ü');
    s.CurrencyString = QStringLiteral("G%1").arg(g % 100000);
    s.Region = static_cast<int>(g % 18);
    s.PrinterIndex = static_cast<int>(g % 3);
    return s;
}

// The backup section is written on every third save, before the settings.
bool SavesBackup(qint64 g)
{
    return g % 3 == 0;
}

TBackupSettings BackupOf(qint64 g)
{
    TBackupSettings b;
    b.Path = QStringLiteral("/media/Sicherung/%1").arg(g);
    b.Name = QStringLiteral("B%1").arg(g);
    b.Last = QStringLiteral("L%1").arg(g);
    return b;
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

// The save number in a text such as "G17 S0" or "/Daten/17/üü".
qint64 NumberIn(const QString &text, const QString &before)
{
    const qsizetype start = text.indexOf(before);
    if (start < 0)
        return -1;
    qsizetype end = start + before.size();
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    bool ok = false;
    const qint64 g = text.mid(start + before.size(), end - start - before.size()).toLongLong(&ok);
    return ok ? g : -1;
}

void SaveAll(const TPaths &paths, qint64 g)
{
    WriteAccFile(paths.Invoices, InvoicesOf(g));
    SaveOwnAccounts(paths.Own, OwnAccountsOf(g));
    if (SavesBackup(g))
        WriteBackupSettings(paths.Settings, BackupOf(g));
    WriteSettings(paths.Settings, SettingsOf(g));
}

[[noreturn]] void SaveForever(const TPaths &paths, qint64 first)
{
    try {
        for (qint64 g = first;; ++g)
            SaveAll(paths, g);
    } catch (const EInOutError &e) {
        std::fprintf(stderr, "save failed: %s\n", e.what());
    }
    ::_exit(3);
}

// ------------------------------------------------------------ the checks

struct TSeen
{
    qint64 Invoices = 0;
    qint64 Own = 0;
    qint64 Settings = 0;
    qint64 Backup = 0;
};

struct TStatistics
{
    int CopiesLeft = 0;   // temporary copies found after a kill, before the files were read
    int KillsWithCopy = 0;
    int Failures = 0;
};

QStringList StaleCopies(const QString &folder)
{
    QStringList copies;
    for (const QString &file : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (IsStaleSaveCopyName(InvoiceFile, file) || IsStaleSaveCopyName(OwnFile, file)
            || IsStaleSaveCopyName(SettingsFile, file))
            copies << file;
    }
    return copies;
}

// Why the folder is not as a start after a kill must find it; empty when
// it is. Advances seen to the saves found.
QString Problems(const QString &folder, const TPaths &paths, TSeen &seen)
{
    QStringList problems;
    TSeen found{-1, -1, -1, -1};

    try {
        // Read as the program reads them; the readers remove the copies.
        const TAccTable invoices = ReadAccFile(paths.Invoices);
        found.Invoices = NumberIn(invoices[0].AccName.Text(), QStringLiteral("G"));
        if (found.Invoices < 0 || EncodeAccTable(invoices) != EncodeAccTable(InvoicesOf(found.Invoices)))
            problems << QStringLiteral("the invoice file holds no whole save");
    } catch (const EInOutError &e) {
        problems << QStringLiteral("the invoice file cannot be read: ") + e.Message();
    }

    try {
        TOwnAccounts own;
        LoadOwnAccounts(paths.Own, own);
        found.Own = NumberIn(own[0].OwnName.Text(), QStringLiteral("G"));
        if (found.Own < 0 || EncodeOwnAccounts(own) != EncodeOwnAccounts(OwnAccountsOf(found.Own)))
            problems << QStringLiteral("the own accounts hold no whole save");
    } catch (const EInOutError &e) {
        problems << QStringLiteral("the own accounts cannot be read: ") + e.Message();
    }

    try {
        // The settings reader gives the defaults for a damaged file, so the
        // text itself is looked at as well.
        const QByteArray ini = ReadFileStart(paths.Settings, MaxSettingsFileSize).value_or(QByteArray());
        const TSettings settings = ReadSettings(paths.Settings, Printers);
        found.Settings = NumberIn(settings.DataPathOther, QStringLiteral("/Daten/"));
        if (found.Settings < 0 || !Same(settings, SettingsOf(found.Settings))
            || !Same(SettingsFromIni(ini, Printers), settings))
            problems << QStringLiteral("the settings hold no whole save");

        const TBackupSettings backup = ReadBackupSettings(paths.Settings);
        found.Backup = NumberIn(backup.Path, QStringLiteral("/media/Sicherung/"));
        if (found.Backup < 0 || !SavesBackup(found.Backup) || !Same(backup, BackupOf(found.Backup)))
            problems << QStringLiteral("the backup section holds no whole save");
    } catch (const EInOutError &e) {
        problems << QStringLiteral("the settings cannot be read: ") + e.Message();
    }

    // Each round saves the invoice file, the own accounts, every third time
    // the backup section, then the settings: a kill stops it at one place.
    const qint64 g = found.Settings;
    const qint64 lastBackup = g - g % 3;
    if (!(g <= found.Own && found.Own <= found.Invoices && found.Invoices <= g + 1))
        problems << QStringLiteral("the files are of saves %1, %2, %3, which no kill can leave")
                        .arg(found.Invoices)
                        .arg(found.Own)
                        .arg(g);
    if (found.Backup != lastBackup && !(found.Backup == g + 1 && SavesBackup(g + 1)))
        problems << QStringLiteral("the backup section is of save %1 beside settings of save %2").arg(found.Backup).arg(g);
    const auto advance = [&](const char *what, qint64 &last, qint64 now) {
        if (now < last)
            problems << QStringLiteral("%1 went back from save %2 to %3").arg(QLatin1String(what)).arg(last).arg(now);
        last = std::max(last, now);
    };
    advance("the invoice file", seen.Invoices, found.Invoices);
    advance("the own accounts", seen.Own, found.Own);
    advance("the settings", seen.Settings, found.Settings);
    advance("the backup section", seen.Backup, found.Backup);

    QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList expected = {InvoiceFile, OwnFile, SettingsFile};
    files.sort();
    expected.sort();
    if (files != expected)
        problems << QStringLiteral("left in the folder: ") + files.join(QStringLiteral(", "));
    return problems.join(QStringLiteral("; "));
}

void SleepMicroseconds(long microseconds)
{
    timespec pause{microseconds / 1000000, (microseconds % 1000000) * 1000};
    while (::nanosleep(&pause, &pause) != 0) {
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: zandivo_crashtest <kills> <empty folder> [seed]\n");
        return 2;
    }
    const int kills = std::atoi(argv[1]);
    const QString folder = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    const unsigned seed = argc > 3 ? static_cast<unsigned>(std::strtoul(argv[3], nullptr, 10)) : std::random_device{}();
    if (kills <= 0 || !QDir().mkpath(folder) || !QDir(folder).isEmpty()) {
        std::fprintf(stderr, "zandivo_crashtest: the kill count must be positive and the folder empty\n");
        return 2;
    }
    const TPaths paths{folder + u'/' + InvoiceFile, folder + u'/' + OwnFile, folder + u'/' + SettingsFile};

    // Save 0 runs to its end: from then on each file must always be there.
    QElapsedTimer timer;
    timer.start();
    SaveAll(paths, 0);
    const qint64 cycle = std::max<qint64>(timer.nsecsElapsed() / 1000, 100);
    // Kills land anywhere in the first three rounds of saving, starting
    // process included.
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(0, 3 * cycle);
    std::printf("seed %u, one round of saves takes about %lld us\n", seed, static_cast<long long>(cycle));

    TSeen seen;
    TStatistics statistics;
    for (int kill = 1; kill <= kills; ++kill) {
        // The next process goes on after the last whole round.
        const qint64 first = seen.Settings + 1;
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("fork");
            return 1;
        }
        if (child == 0)
            SaveForever(paths, first);

        SleepMicroseconds(delay(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status)) {
            std::printf("kill %d: the saving process ended by itself (status %d)\n", kill, status);
            ++statistics.Failures;
            continue;
        }

        const int copies = static_cast<int>(StaleCopies(folder).size());
        statistics.CopiesLeft += copies;
        statistics.KillsWithCopy += copies > 0 ? 1 : 0;
        const QString problems = Problems(folder, paths, seen);
        if (!problems.isEmpty()) {
            ++statistics.Failures;
            std::printf("kill %d: %s\n", kill, problems.toLocal8Bit().constData());
        }
    }

    std::printf("%d kills; saves reached: invoice file %lld, own accounts %lld, settings %lld, backup %lld\n", kills,
                static_cast<long long>(seen.Invoices), static_cast<long long>(seen.Own),
                static_cast<long long>(seen.Settings), static_cast<long long>(seen.Backup));
    std::printf("%d kills left a temporary copy, %d copies in all\n", statistics.KillsWithCopy, statistics.CopiesLeft);
    if (statistics.Failures == 0)
        std::printf("every check held: each file whole and of one save, never older than before, and no copy "
                    "left once the files were read\n");
    else
        std::printf("%d kills failed their check\n", statistics.Failures);
    return statistics.Failures == 0 ? 0 : 1;
}
