// Kills a process that saves the invoice file, the own accounts, the
// settings (with their backup section) and the notes, stores and removes
// documents, backs the data up and restores a backup, at random moments,
// and checks after every kill what the next start finds: each file whole
// and exactly as one of its saves wrote it, never older than before; the
// backup and the restored folder each holding exactly one whole set of
// files; and no temporary copy or staging folder left once the files were
// read and the folders recovered.
//   zandivo_crashtest <kills> <empty folder> [seed]
// Exit code 0 when every check held, 1 when one failed, 2 on wrong use.
#include "core/documents/DocuContainer.h"
#include "core/model/Settings.h"
#include "core/storage/AccFile.h"
#include "core/storage/Backup.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/storage/OwnBankRecord.h"
#include "core/storage/PinBoardFile.h"
#include "core/storage/StagedReplace.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <random>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

const QString InvoiceFile = QStringLiteral("Haushalt.rcc");
const QString NotesFile = QStringLiteral("Haushalt.rcp");
const QString DocuFile = QStringLiteral("Haushalt.rcd");
const QString OwnFile = QStringLiteral("bankdata.own");
const QString SettingsFile = QStringLiteral("VekRech.ini");
const TPrinterDefaults Printers{3, 1};

// The writers in the order a round runs them.
enum TWriter
{
    WInvoices,
    WOwn,
    WSettings,   // the backup section included
    WNotes,
    WDocuStore,
    WDocuRemove,
    WBackup,
    WRestore,
    WriterCount
};
const char *const WriterNames[WriterCount] = {"invoice file",  "own accounts",     "settings", "notes file",
                                              "document store", "document remove", "backup",   "restore"};

// Which writer the saving process is at, on a page it shares with the
// harness: a kill is counted for the writer it interrupted.
struct TProgress
{
    volatile int Writer = -1;
};

struct TPaths
{
    QString Data;        // the data directory: every file the rounds write
    QString Invoices;
    QString Notes;
    QString Docu;
    QString Own;
    QString Settings;
    QString Backup;      // where each round backs the data directory up
    QString SetA;        // two backups that the rounds restore in turn
    QString SetB;
    QString Restored;    // the data directory the restores go into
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

QStringList NotesOf(qint64 g)
{
    QStringList lines;
    const int count = 1 + static_cast<int>(g % 20);
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1#%2#%3#G%4 Notiz %5 ").arg(i % 5).arg(10 * i).arg(g % 400).arg(g).arg(i)
                     + QString(static_cast<int>((g + i) % 150), u'ß');
    return lines;
}

// The document key a round stores, and the one it removes (stored two
// rounds earlier).
QString StoredKey(qint64 g)
{
    return QStringLiteral("%1").arg(g % 4 + 1, 3, 10, QChar(u'0'));
}

QString RemovedKey(qint64 g)
{
    return StoredKey(g + 2);
}

// A small picture that shows the round's number bit by bit in black and
// white blocks, so that each round's entry has bytes of its own.
QImage PictureOf(qint64 g)
{
    QImage picture(64, 16, QImage::Format_RGB32);
    for (int bit = 0; bit < 16; ++bit)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 4; ++x)
                picture.setPixel(bit * 4 + x, y, (g >> bit) & 1 ? 0xff000000u : 0xffffffffu);
    return picture;
}

// The entry a round stores, made once per round.
class TDocuEntries
{
public:
    const QByteArray &Of(qint64 g)
    {
        auto it = m_entries.find(g);
        if (it == m_entries.end())
            it = m_entries.insert(g, EncodeDocuEntry(StoredKey(g), EncodeJpeg(PictureOf(g))));
        return *it;
    }

private:
    QMap<qint64, QByteArray> m_entries;
};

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

// The two backups the restores alternate between: other names, other
// bytes, so that a mix of both, or a file left over, shows.
const QMap<QString, QByteArray> SetA = {{QStringLiteral("Haus.rcc"), QByteArray(2000, 'a')},
                                        {QStringLiteral("Haus.rcp"), QByteArray(300, 'b')},
                                        {QStringLiteral("Garten.rcc"), QByteArray(9000, 'c')}};
const QMap<QString, QByteArray> SetB = {{QStringLiteral("Haus.rcc"), QByteArray(3000, 'd')},
                                        {QStringLiteral("Auto.rcd"), QByteArray(120000, 'e')}};

void SaveAll(const TPaths &paths, qint64 g, TProgress &progress)
{
    progress.Writer = WInvoices;
    WriteAccFile(paths.Invoices, InvoicesOf(g));
    progress.Writer = WOwn;
    SaveOwnAccounts(paths.Own, OwnAccountsOf(g));
    progress.Writer = WSettings;
    if (SavesBackup(g))
        WriteBackupSettings(paths.Settings, BackupOf(g));
    WriteSettings(paths.Settings, SettingsOf(g));
    progress.Writer = WNotes;
    SavePinBoardFile(paths.Notes, NotesOf(g));
    progress.Writer = WDocuStore;
    StoreDocu(paths.Docu, StoredKey(g), PictureOf(g));
    progress.Writer = WDocuRemove;
    RemoveDocu(paths.Docu, RemovedKey(g));
    progress.Writer = WBackup;
    if (BackUpData(paths.Data, paths.Backup) != TBackupStatus::Ok)
        throw EInOutError::Damaged(QStringLiteral("backup failed"));
    progress.Writer = WRestore;
    if (RestoreData(g % 2 == 0 ? paths.SetA : paths.SetB, paths.Restored) != TRestoreStatus::Ok)
        throw EInOutError::Damaged(QStringLiteral("restore failed"));
    progress.Writer = -1;
}

[[noreturn]] void SaveForever(const TPaths &paths, qint64 first, TProgress &progress)
{
    try {
        for (qint64 g = first;; ++g)
            SaveAll(paths, g, progress);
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
    qint64 Backup = 0;          // the backup section of the settings
    qint64 Notes = 0;
    qint64 Docu = 0;            // the newest document entry
    qint64 BackupFolder = 0;    // the round whose files the backup folder holds
};

struct TWriterStatistics
{
    int Kills = 0;
    QSet<QString> States;   // the distinct whole states the writer's file or folder was found in
    int Left = 0;           // temporary copies and staging folders found right after a kill
    int Removed = 0;        // of those, gone once the files were read and the folders recovered
    int MixedBeforeRecovery = 0;
};

struct TStatistics
{
    std::array<TWriterStatistics, WriterCount> Writers;
    int Failures = 0;
};

// The temporaries a kill may leave, by the writer whose they are.
QMap<int, QStringList> Temporaries(const TPaths &paths)
{
    QMap<int, QStringList> found;
    const std::pair<QString, int> files[] = {{InvoiceFile, WInvoices}, {OwnFile, WOwn},
                                             {SettingsFile, WSettings}, {NotesFile, WNotes},
                                             {DocuFile, WDocuStore}};
    for (const QString &name :
         QDir(paths.Data).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        for (const auto &[file, writer] : files)
            if (IsStaleSaveCopyName(file, name))
                found[writer] << paths.Data + name;
    }
    const std::pair<QString, int> folders[] = {{paths.Backup, WBackup}, {paths.Restored, WRestore}};
    for (const auto &[folder, writer] : folders)
        for (const QString &name : QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            if (IsStagingFolderName(name))
                found[writer] << folder + name;
    return found;
}

QStringList Entries(const QString &folder)
{
    QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    files.sort();
    return files;
}

QByteArray Bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The round of the newest entry of a whole documents file in which every
// entry is one a round stored under its key, keys not repeated; -1 when
// the file is not such a file.
qint64 NewestDocuRound(const QString &path, qint64 upTo, TDocuEntries &entries)
{
    const QByteArray file = Bytes(path);
    std::vector<TDocuEntry> split;
    try {
        split = SplitDocuFile(file);
    } catch (const EInOutError &) {
        return -1;
    }
    QSet<QByteArray> keys;
    qint64 newest = -1;
    for (const TDocuEntry &entry : split) {
        const QByteArray key = entry.Key().toByteArray();
        if (keys.contains(key))
            return -1;
        keys << key;
        const QByteArrayView bytes = QByteArrayView(file).sliced(entry.Offset, entry.Length());
        qint64 round = -1;
        // The entry of a key is that of one of the latest rounds storing it.
        for (qint64 g = upTo + 1; g >= 0 && g >= upTo - 400; --g) {
            if (StoredKey(g).toLatin1() == key && entries.Of(g) == bytes) {
                round = g;
                break;
            }
        }
        if (round < 0)
            return -1;
        newest = std::max(newest, round);
    }
    // After a round's store and remove, the file holds its entry and
    // those of the one or two rounds before it that kept their keys.
    return newest;
}

// Why the folders are not as a start after a kill must find them; empty
// when they are. Advances seen to the saves found.
QString Problems(const TPaths &paths, TSeen &seen, TStatistics &statistics, TDocuEntries &docuEntries)
{
    QStringList problems;
    TSeen found{-1, -1, -1, -1, -1, -1, -1};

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

    try {
        const QStringList notes = ReadPinBoardFile(paths.Notes);
        found.Notes = notes.isEmpty() ? -1 : NumberIn(notes.first(), QStringLiteral("G"));
        if (found.Notes < 0 || notes != NotesOf(found.Notes))
            problems << QStringLiteral("the notes file holds no whole save");
    } catch (const EInOutError &e) {
        problems << QStringLiteral("the notes file cannot be read: ") + e.Message();
    }

    // The documents file as the program reads it: the read removes copies.
    try {
        LoadDocu(paths.Docu, StoredKey(0), TJpegScale::Half);
    } catch (const EInOutError &) {
        // judged below, by its bytes
    }
    found.Docu = NewestDocuRound(paths.Docu, found.Settings, docuEntries);
    if (found.Docu < 0)
        problems << QStringLiteral("the documents file holds no whole set of stored entries");

    // The backup folder as the next backup finds it once it has finished
    // or rolled back what a kill interrupted: the data files of one round.
    RecoverStagedReplaces(paths.Backup);
    {
        const QStringList files = Entries(paths.Backup);
        QStringList expected = {DocuFile, InvoiceFile, NotesFile};
        expected.sort();
        qint64 round = -1;
        try {
            const TAccTable invoices = ReadAccFile(paths.Backup + InvoiceFile);
            round = NumberIn(invoices[0].AccName.Text(), QStringLiteral("G"));
            if (round < 0 || EncodeAccTable(invoices) != EncodeAccTable(InvoicesOf(round))
                || ReadPinBoardFile(paths.Backup + NotesFile) != NotesOf(round)
                || NewestDocuRound(paths.Backup + DocuFile, round, docuEntries) != round)
                round = -1;
        } catch (const EInOutError &) {
            round = -1;
        }
        if (files != expected || round < 0)
            problems << QStringLiteral("the backup folder holds no whole backup: ") + files.join(QStringLiteral(", "));
        found.BackupFolder = round;
    }

    // The restored folder as the next start finds it: exactly one backup's files.
    const TStagedRecovery recovery = RecoverStagedReplaces(paths.Restored);
    QString restoredSet;
    {
        QMap<QString, QByteArray> contents;
        for (const QString &name : Entries(paths.Restored))
            contents[name] = Bytes(paths.Restored + name);
        if (contents == SetA)
            restoredSet = QStringLiteral("A");
        else if (contents == SetB)
            restoredSet = QStringLiteral("B");
        else
            problems << QStringLiteral("the restored folder holds neither backup whole: ")
                            + Entries(paths.Restored).join(QStringLiteral(", "));
        if (recovery.Failed > 0)
            problems << QStringLiteral("a restore could not be recovered");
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
    if (found.Notes > g || found.Docu > g || found.BackupFolder > g)
        problems << QStringLiteral("notes %1, documents %2 or backup %3 are newer than the settings of save %4")
                        .arg(found.Notes)
                        .arg(found.Docu)
                        .arg(found.BackupFolder)
                        .arg(g);
    const auto advance = [&](const char *what, qint64 &last, qint64 now) {
        if (now < last)
            problems << QStringLiteral("%1 went back from save %2 to %3").arg(QLatin1String(what)).arg(last).arg(now);
        last = std::max(last, now);
    };
    advance("the invoice file", seen.Invoices, found.Invoices);
    advance("the own accounts", seen.Own, found.Own);
    advance("the settings", seen.Settings, found.Settings);
    advance("the backup section", seen.Backup, found.Backup);
    advance("the notes file", seen.Notes, found.Notes);
    advance("the documents file", seen.Docu, found.Docu);
    advance("the backup folder", seen.BackupFolder, found.BackupFolder);

    std::array<TWriterStatistics, WriterCount> &w = statistics.Writers;
    w[WInvoices].States << QString::number(found.Invoices);
    w[WOwn].States << QString::number(found.Own);
    w[WSettings].States << QString::number(found.Settings) + u'/' + QString::number(found.Backup);
    w[WNotes].States << QString::number(found.Notes);
    w[WDocuStore].States << QString::number(found.Docu);
    w[WDocuRemove].States << QString::number(found.Docu);
    w[WBackup].States << QString::number(found.BackupFolder);
    w[WRestore].States << restoredSet;

    QStringList expected = {InvoiceFile, NotesFile, DocuFile, OwnFile, SettingsFile};
    expected.sort();
    if (Entries(paths.Data) != expected)
        problems << QStringLiteral("left in the data folder: ") + Entries(paths.Data).join(QStringLiteral(", "));
    return problems.join(QStringLiteral("; "));
}

void SleepMicroseconds(long microseconds)
{
    timespec pause{microseconds / 1000000, (microseconds % 1000000) * 1000};
    while (::nanosleep(&pause, &pause) != 0) {
    }
}

bool PutSet(const QString &folder, const QMap<QString, QByteArray> &set)
{
    if (!QDir().mkpath(folder))
        return false;
    for (auto it = set.cbegin(); it != set.cend(); ++it) {
        QFile f(folder + it.key());
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size())
            return false;
    }
    return true;
}

// Whether the restored folder holds neither backup whole, as a kill
// during the switch leaves it before the recovery.
bool RestoredIsMixed(const TPaths &paths)
{
    QMap<QString, QByteArray> contents;
    for (const QString &name : QDir(paths.Restored).entryList(QDir::Files))
        contents[name] = Bytes(paths.Restored + name);
    return contents != SetA && contents != SetB;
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
    TPaths paths;
    paths.Data = folder + QStringLiteral("/daten/");
    paths.Invoices = paths.Data + InvoiceFile;
    paths.Notes = paths.Data + NotesFile;
    paths.Docu = paths.Data + DocuFile;
    paths.Own = paths.Data + OwnFile;
    paths.Settings = paths.Data + SettingsFile;
    paths.Backup = folder + QStringLiteral("/sicherung/");
    paths.SetA = folder + QStringLiteral("/stand-a/");
    paths.SetB = folder + QStringLiteral("/stand-b/");
    paths.Restored = folder + QStringLiteral("/wiederhergestellt/");
    if (!QDir().mkpath(paths.Data) || !QDir().mkpath(paths.Restored) || !PutSet(paths.SetA, SetA)
        || !PutSet(paths.SetB, SetB)) {
        std::fprintf(stderr, "zandivo_crashtest: cannot prepare %s\n", argv[2]);
        return 2;
    }

    // Shared with every saving process: which writer it is at.
    void *page = ::mmap(nullptr, sizeof(TProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) {
        std::perror("mmap");
        return 2;
    }
    auto *progress = new (page) TProgress;

    // Save 0 runs to its end: from then on each file must always be there.
    QElapsedTimer timer;
    timer.start();
    SaveAll(paths, 0, *progress);
    const qint64 cycle = std::max<qint64>(timer.nsecsElapsed() / 1000, 100);
    // Kills land anywhere in the first three rounds of saving, starting
    // process included.
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(0, 3 * cycle);
    std::printf("seed %u, one round of saves takes about %lld us\n", seed, static_cast<long long>(cycle));

    TSeen seen;
    TStatistics statistics;
    TDocuEntries docuEntries;
    int unattributed = 0;
    for (int kill = 1; kill <= kills; ++kill) {
        // The next process goes on after the last whole round.
        const qint64 first = seen.Settings + 1;
        progress->Writer = -1;
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("fork");
            return 1;
        }
        if (child == 0)
            SaveForever(paths, first, *progress);

        SleepMicroseconds(delay(random));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status)) {
            std::printf("kill %d: the saving process ended by itself (status %d)\n", kill, status);
            ++statistics.Failures;
            continue;
        }
        const int writer = progress->Writer;
        if (writer >= 0 && writer < WriterCount)
            ++statistics.Writers[static_cast<std::size_t>(writer)].Kills;
        else
            ++unattributed;
        if (RestoredIsMixed(paths))
            ++statistics.Writers[WRestore].MixedBeforeRecovery;

        const QMap<int, QStringList> left = Temporaries(paths);
        const QString problems = Problems(paths, seen, statistics, docuEntries);
        for (auto it = left.cbegin(); it != left.cend(); ++it) {
            TWriterStatistics &w = statistics.Writers[static_cast<std::size_t>(it.key())];
            for (const QString &path : it.value()) {
                ++w.Left;
                if (!QFileInfo::exists(path))
                    ++w.Removed;
            }
        }
        const QMap<int, QStringList> still = Temporaries(paths);
        if (!problems.isEmpty() || !still.isEmpty()) {
            ++statistics.Failures;
            QStringList stillLeft;
            for (const QStringList &paths : still)
                stillLeft += paths;
            std::printf("kill %d (%s): %s%s\n", kill, writer >= 0 ? WriterNames[writer] : "between rounds",
                        problems.toLocal8Bit().constData(),
                        stillLeft.isEmpty() ? "" : ("; still left: " + stillLeft.join(QStringLiteral(", "))).toLocal8Bit().constData());
        }
    }

    std::printf("%d kills; rounds reached: invoice file %lld, own accounts %lld, settings %lld, backup section "
                "%lld, notes %lld, documents %lld, backup folder %lld\n",
                kills, static_cast<long long>(seen.Invoices), static_cast<long long>(seen.Own),
                static_cast<long long>(seen.Settings), static_cast<long long>(seen.Backup),
                static_cast<long long>(seen.Notes), static_cast<long long>(seen.Docu),
                static_cast<long long>(seen.BackupFolder));
    std::printf("%-16s %6s %12s %16s %8s\n", "writer", "kills", "states seen", "temporaries left", "removed");
    for (int w = 0; w < WriterCount; ++w) {
        const TWriterStatistics &s = statistics.Writers[static_cast<std::size_t>(w)];
        std::printf("%-16s %6d %12lld %16d %8d\n", WriterNames[w], s.Kills, static_cast<long long>(s.States.size()),
                    s.Left, s.Removed);
    }
    std::printf("%d kills fell between two rounds; %d restores were cut inside their switch and recovered\n",
                unattributed, statistics.Writers[WRestore].MixedBeforeRecovery);
    if (statistics.Failures == 0)
        std::printf("every check held: each file whole and of one save, never older than before, the backup and "
                    "the restored folder each one whole set, and no copy or staging folder left once the files "
                    "were read and the folders recovered\n");
    else
        std::printf("%d kills failed their check\n", statistics.Failures);
    return statistics.Failures == 0 ? 0 : 1;
}
