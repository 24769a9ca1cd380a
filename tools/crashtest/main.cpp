// Kills a process that saves the invoice file, the own accounts, the
// backup section and the rest of the settings, and the notes, stores and
// removes documents, backs the data up and restores a backup, at random
// moments, and checks after every kill what the next start finds: every
// file, the backup folder and the restored folder exactly as they were
// before the step the kill interrupted or exactly as that step leaves
// them, and no temporary copy or staging folder left once the files were
// read and the folders recovered. Most kills are aimed at a writer chosen
// at random, some at the switch of a backup or a restore, where its files
// are renamed one by one, a few fall anywhere. Prints per
// writer the kills, the states found (old, new, other), the temporaries
// left and removed and the staging folders left and recovered; stops at
// the first kill whose check fails.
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
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <random>
#include <tuple>
#include <utility>

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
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
    WBackupSection,   // the settings file's backup section, every third round
    WSettings,
    WNotes,
    WDocuStore,
    WDocuRemove,
    WBackup,
    WRestore,
    WriterCount
};
const char *const WriterNames[WriterCount] = {"invoice file",   "own accounts",    "backup section",
                                              "settings",       "notes file",      "document store",
                                              "document remove", "backup",         "restore"};

// Which step the saving process is at, on a page it shares with the
// harness, as one word so that a kill never finds it half changed:
// round * StepStride + writer while the writer runs, round * StepStride +
// WriterCount once the round is done, -1 before the first round.
constexpr qint64 StepStride = WriterCount + 1;

struct TProgress
{
    volatile qint64 Step = -1;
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

// The saving process's start: its first round and which backup its first
// restore brings (the one the restored folder does not hold).
struct TStart
{
    qint64 First = 1;
    bool FirstRestoreIsA = true;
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

// Files of the user's own in the restored folder, which no restore touches.
const QMap<QString, QByteArray> Bystanders = {{QStringLiteral("Haus.rcc.sicher"), QByteArray("eigene Kopie")},
                                              {QStringLiteral("liesmich.txt"), QByteArray("fremd")}};

// started, when given, receives when each writer began and when the round
// ended, in nanoseconds of the timer.
void SaveAll(const TPaths &paths, qint64 g, bool restoreA, TProgress &progress,
             const QElapsedTimer *timer = nullptr, std::array<qint64, StepStride> *started = nullptr)
{
    const auto at = [&](int writer) {
        progress.Step = g * StepStride + writer;
        if (started)
            (*started)[static_cast<std::size_t>(writer)] = timer->nsecsElapsed();
    };
    at(WInvoices);
    WriteAccFile(paths.Invoices, InvoicesOf(g));
    at(WOwn);
    SaveOwnAccounts(paths.Own, OwnAccountsOf(g));
    if (SavesBackup(g)) {
        at(WBackupSection);
        WriteBackupSettings(paths.Settings, BackupOf(g));
    }
    at(WSettings);
    WriteSettings(paths.Settings, SettingsOf(g));
    at(WNotes);
    SavePinBoardFile(paths.Notes, NotesOf(g));
    at(WDocuStore);
    StoreDocu(paths.Docu, StoredKey(g), PictureOf(g));
    at(WDocuRemove);
    RemoveDocu(paths.Docu, RemovedKey(g));
    at(WBackup);
    if (BackUpData(paths.Data, paths.Backup) != TBackupStatus::Ok)
        throw EInOutError::Damaged(QStringLiteral("backup failed"));
    at(WRestore);
    if (RestoreData(restoreA ? paths.SetA : paths.SetB, paths.Restored) != TRestoreStatus::Ok)
        throw EInOutError::Damaged(QStringLiteral("restore failed"));
    at(WriterCount);
}

[[noreturn]] void SaveForever(const TPaths &paths, const TStart &start, TProgress &progress)
{
    try {
        bool restoreA = start.FirstRestoreIsA;
        for (qint64 g = start.First;; ++g, restoreA = !restoreA)
            SaveAll(paths, g, restoreA, progress);
    } catch (const EInOutError &e) {
        std::fprintf(stderr, "save failed: %s\n", e.what());
    }
    ::_exit(3);
}

// ------------------------------------------------ what each step leaves

// The state of every file and folder the rounds write, as the steps left
// them. Each writer's part is told as a text, as Texts() and the reading
// below give it.
struct TModel
{
    qint64 Invoices = -1;
    qint64 Own = -1;
    qint64 Section = -1;
    qint64 Settings = -1;
    qint64 Notes = -1;
    QMap<QString, qint64> Docu;   // key -> round of its entry
    QString BackupFolder;
    QString Restored;             // "A", "B", or empty before the first restore
};

QString DocuText(const QMap<QString, qint64> &docu)
{
    QStringList parts;
    for (auto it = docu.cbegin(); it != docu.cend(); ++it)
        parts << it.key() + u':' + QString::number(it.value());
    return QStringLiteral("{") + parts.join(u',') + u'}';
}

QString BackupText(const QString &invoices, const QString &notes, const QString &docu)
{
    return QStringLiteral("rcc %1 rcp %2 rcd %3").arg(invoices, notes, docu);
}

void Apply(TModel &m, qint64 g, int writer)
{
    switch (writer) {
    case WInvoices: m.Invoices = g; break;
    case WOwn: m.Own = g; break;
    case WBackupSection:
        if (SavesBackup(g))
            m.Section = g;
        break;
    case WSettings: m.Settings = g; break;
    case WNotes: m.Notes = g; break;
    case WDocuStore: m.Docu[StoredKey(g)] = g; break;
    case WDocuRemove: m.Docu.remove(RemovedKey(g)); break;
    case WBackup:
        m.BackupFolder = BackupText(QString::number(m.Invoices), QString::number(m.Notes), DocuText(m.Docu));
        break;
    case WRestore: m.Restored = m.Restored == u"A" ? QStringLiteral("B") : QStringLiteral("A"); break;
    default: break;
    }
}

using TTexts = std::array<QString, WriterCount>;

TTexts Texts(const TModel &m)
{
    return {QString::number(m.Invoices), QString::number(m.Own),      QString::number(m.Section),
            QString::number(m.Settings), QString::number(m.Notes),    DocuText(m.Docu),
            DocuText(m.Docu),            m.BackupFolder,              m.Restored};
}

// What a kill at a step may have left: the state before the step or the
// state after it.
struct TExpected
{
    TModel Old;
    TModel New;
    qint64 Round = -1;   // the round the kill fell in; -1 before the first
    int Writer = -1;     // the writer it interrupted; -1 between two of them
};

TExpected Expect(const TModel &before, const TStart &start, qint64 step)
{
    TExpected e;
    e.Old = before;
    if (step >= 0) {
        e.Round = step / StepStride;
        const int at = static_cast<int>(step % StepStride);
        for (qint64 g = start.First; g < e.Round; ++g)
            for (int w = 0; w < WriterCount; ++w)
                Apply(e.Old, g, w);
        for (int w = 0; w < at && w < WriterCount; ++w)
            Apply(e.Old, e.Round, w);
        if (at < WriterCount)
            e.Writer = at;
    }
    e.New = e.Old;
    if (e.Writer >= 0)
        Apply(e.New, e.Round, e.Writer);
    return e;
}

// ------------------------------------------------- what the disk holds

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

QString InvoicesState(const QString &path)
{
    try {
        const TAccTable table = ReadAccFile(path);
        const qint64 g = NumberIn(table[0].AccName.Text(), QStringLiteral("G"));
        if (g < 0 || EncodeAccTable(table) != EncodeAccTable(InvoicesOf(g)))
            return QStringLiteral("<no whole save>");
        return QString::number(g);
    } catch (const EInOutError &e) {
        return QStringLiteral("<unreadable: %1>").arg(e.Message());
    }
}

QString OwnState(const QString &path)
{
    try {
        TOwnAccounts own;
        LoadOwnAccounts(path, own);
        const qint64 g = NumberIn(own[0].OwnName.Text(), QStringLiteral("G"));
        if (g < 0 || EncodeOwnAccounts(own) != EncodeOwnAccounts(OwnAccountsOf(g)))
            return QStringLiteral("<no whole save>");
        return QString::number(g);
    } catch (const EInOutError &e) {
        return QStringLiteral("<unreadable: %1>").arg(e.Message());
    }
}

// The settings reader gives the defaults for a damaged file, so the text
// itself is looked at as well.
std::pair<QString, QString> SettingsState(const QString &path)
{
    try {
        const QByteArray ini = ReadFileStart(path, MaxSettingsFileSize).value_or(QByteArray());
        const TSettings settings = ReadSettings(path, Printers);
        const qint64 g = NumberIn(settings.DataPathOther, QStringLiteral("/Daten/"));
        const QString rest = g < 0 || !Same(settings, SettingsOf(g)) || !Same(SettingsFromIni(ini, Printers), settings)
                                 ? QStringLiteral("<no whole save>")
                                 : QString::number(g);
        const TBackupSettings backup = ReadBackupSettings(path);
        const qint64 b = NumberIn(backup.Path, QStringLiteral("/media/Sicherung/"));
        const QString section = b < 0 || !SavesBackup(b) || !Same(backup, BackupOf(b)) ? QStringLiteral("<no whole save>")
                                                                                       : QString::number(b);
        return {section, rest};
    } catch (const EInOutError &e) {
        const QString text = QStringLiteral("<unreadable: %1>").arg(e.Message());
        return {text, text};
    }
}

QString NotesState(const QString &path)
{
    try {
        const QStringList notes = ReadPinBoardFile(path);
        const qint64 g = notes.isEmpty() ? -1 : NumberIn(notes.first(), QStringLiteral("G"));
        if (g < 0 || notes != NotesOf(g))
            return QStringLiteral("<no whole save>");
        return QString::number(g);
    } catch (const EInOutError &e) {
        return QStringLiteral("<unreadable: %1>").arg(e.Message());
    }
}

// The entries of a documents file, each one a round stored under its key,
// keys not repeated.
QString DocuState(const QString &path, qint64 upTo, TDocuEntries &entries)
{
    const QByteArray file = Bytes(path);
    std::vector<TDocuEntry> split;
    try {
        split = SplitDocuFile(file);
    } catch (const EInOutError &e) {
        return QStringLiteral("<unreadable: %1>").arg(e.Message());
    }
    QMap<QString, qint64> docu;
    for (const TDocuEntry &entry : split) {
        const QString key = QString::fromLatin1(entry.Key().toByteArray());
        if (docu.contains(key))
            return QStringLiteral("<key %1 twice>").arg(key);
        const QByteArrayView bytes = QByteArrayView(file).sliced(entry.Offset, entry.Length());
        qint64 round = -1;
        for (qint64 g = upTo; g >= 0 && g >= upTo - 400; --g) {
            if (StoredKey(g) == key && entries.Of(g) == bytes) {
                round = g;
                break;
            }
        }
        if (round < 0)
            return QStringLiteral("<entry %1 of no round>").arg(key);
        docu[key] = round;
    }
    return DocuText(docu);
}

// The files of a folder, its staging folders aside: they are counted, and
// must be gone after a recovery, on their own.
QStringList FilesBeside(const QString &folder)
{
    QStringList files = Entries(folder);
    files.removeIf(IsStagingFolderName);
    return files;
}

QString BackupFolderState(const TPaths &paths, qint64 upTo, TDocuEntries &entries)
{
    QStringList expected = {DocuFile, InvoiceFile, NotesFile};
    expected.sort();
    if (FilesBeside(paths.Backup) != expected)
        return QStringLiteral("<files %1>").arg(FilesBeside(paths.Backup).join(QStringLiteral(", ")));
    return BackupText(InvoicesState(paths.Backup + InvoiceFile), NotesState(paths.Backup + NotesFile),
                      DocuState(paths.Backup + DocuFile, upTo, entries));
}

QString RestoredState(const TPaths &paths)
{
    QMap<QString, QByteArray> contents;
    for (const QString &name : FilesBeside(paths.Restored))
        contents[name] = Bytes(paths.Restored + name);
    for (const auto &[set, name] : {std::pair{&SetA, "A"}, std::pair{&SetB, "B"}}) {
        QMap<QString, QByteArray> whole = *set;
        whole.insert(Bystanders);
        if (contents == whole)
            return QString::fromLatin1(name);
    }
    return QStringLiteral("<files %1>").arg(FilesBeside(paths.Restored).join(QStringLiteral(", ")));
}

// The temporaries and staging folders a kill may leave, by the writer whose
// they are; the settings and documents files have two writers each.
QMap<int, QStringList> Leftovers(const TPaths &paths, int killed)
{
    QMap<int, QStringList> found;
    const std::pair<QString, int> files[] = {
        {InvoiceFile, WInvoices},
        {OwnFile, WOwn},
        {SettingsFile, killed == WBackupSection ? WBackupSection : WSettings},
        {NotesFile, WNotes},
        {DocuFile, killed == WDocuRemove ? WDocuRemove : WDocuStore}};
    for (const QString &name : Entries(paths.Data))
        for (const auto &[file, writer] : files)
            if (IsStaleSaveCopyName(file, name))
                found[writer] << paths.Data + name;
    const std::pair<QString, int> folders[] = {{paths.Backup, WBackup}, {paths.Restored, WRestore}};
    for (const auto &[folder, writer] : folders)
        for (const QString &name : Entries(folder))
            if (IsStagingFolderName(name))
                found[writer] << folder + name;
    return found;
}

struct TWriterStatistics
{
    int Kills = 0;
    int Old = 0;     // the writer's file or folder found as before the step
    int New = 0;     // found as the step leaves it
    int Other = 0;   // neither: a failed check
    int Same = 0;    // the step changes nothing there (a document key not present)
    int TemporariesLeft = 0;
    int TemporariesRemoved = 0;   // by the next read
    int StagingLeft = 0;
    int StagingRecovered = 0;     // by the next start, backup or restore
    int MixedBeforeRecovery = 0;  // backup and restore: neither set until recovered
};

// What the next start finds, read as the program reads it: the reads sweep
// temporaries, the recovery finishes or rolls back a backup or a restore.
TTexts Found(const TPaths &paths, qint64 upTo, TDocuEntries &entries, QStringList &problems)
{
    TTexts t;
    t[WInvoices] = InvoicesState(paths.Invoices);
    t[WOwn] = OwnState(paths.Own);
    std::tie(t[WBackupSection], t[WSettings]) = SettingsState(paths.Settings);
    t[WNotes] = NotesState(paths.Notes);
    try {
        LoadDocu(paths.Docu, StoredKey(0), TJpegScale::Half);
    } catch (const EInOutError &) {
        // judged by its bytes
    }
    t[WDocuStore] = t[WDocuRemove] = DocuState(paths.Docu, upTo, entries);

    if (RecoverStagedReplaces(paths.Backup).Failed > 0)
        problems << QStringLiteral("a backup could not be recovered");
    t[WBackup] = BackupFolderState(paths, upTo, entries);
    if (RecoverStagedReplaces(paths.Restored).Failed > 0)
        problems << QStringLiteral("a restore could not be recovered");
    t[WRestore] = RestoredState(paths);

    QStringList expected = {InvoiceFile, NotesFile, DocuFile, OwnFile, SettingsFile};
    expected.sort();
    if (Entries(paths.Data) != expected)
        problems << QStringLiteral("left in the data folder: ") + Entries(paths.Data).join(QStringLiteral(", "));
    return t;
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

// Waits, a second at most, until the saving process runs the writer.
void AwaitWriter(const TProgress &progress, int writer)
{
    QElapsedTimer timer;
    timer.start();
    while ((progress.Step < 0 || progress.Step % StepStride != writer) && timer.elapsed() < 1000)
        SleepMicroseconds(20);
}

// Watches the backup and the restored folder for files renamed out of
// them: the first such rename is the start of a switch.
class TSwitchWatch
{
public:
    TSwitchWatch(const TPaths &paths)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        m_backup = ::inotify_add_watch(m_fd, QFile::encodeName(paths.Backup).constData(), IN_MOVED_FROM);
        m_restored = ::inotify_add_watch(m_fd, QFile::encodeName(paths.Restored).constData(), IN_MOVED_FROM);
    }
    ~TSwitchWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TSwitchWatch(const TSwitchWatch &) = delete;
    TSwitchWatch &operator=(const TSwitchWatch &) = delete;

    bool Usable() const { return m_fd >= 0 && m_backup >= 0 && m_restored >= 0; }

    // Waits until the process runs the writer and the writer's folder sees
    // its first rename; false when that does not come within a second.
    bool AwaitSwitch(const TProgress &progress, int writer)
    {
        QElapsedTimer timer;
        timer.start();
        while (progress.Step < 0 || progress.Step % StepStride != writer) {
            if (timer.elapsed() > 2000)
                return false;
            ::sched_yield();
        }
        Drain(-1);
        const int wanted = writer == WBackup ? m_backup : m_restored;
        while (timer.elapsed() < 3000) {
            pollfd ready{m_fd, POLLIN, 0};
            if (::poll(&ready, 1, 100) > 0 && Drain(wanted))
                return true;
        }
        return false;
    }

private:
    // Reads every event there is; whether one was of the watch.
    bool Drain(int watch)
    {
        bool seen = false;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                return seen;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                seen = seen || event->wd == watch;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    int m_fd;
    int m_backup = -1;
    int m_restored = -1;
};

QString Shown(const TTexts &texts, int writer)
{
    return texts[static_cast<std::size_t>(writer)];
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
    if (!QDir().mkpath(paths.Data) || !QDir().mkpath(paths.Backup) || !PutSet(paths.Restored, Bystanders)
        || !PutSet(paths.SetA, SetA) || !PutSet(paths.SetB, SetB)) {
        std::fprintf(stderr, "zandivo_crashtest: cannot prepare %s\n", argv[2]);
        return 2;
    }
    TSwitchWatch watch(paths);
    if (!watch.Usable()) {
        std::perror("inotify");
        return 2;
    }

    // Shared with every saving process: which step it is at.
    void *page = ::mmap(nullptr, sizeof(TProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (page == MAP_FAILED) {
        std::perror("mmap");
        return 2;
    }
    auto *progress = new (page) TProgress;

    // Round 0 runs to its end: from then on each file must always be there.
    TModel before;
    for (int w = 0; w < WriterCount; ++w)
        Apply(before, 0, w);
    QElapsedTimer timer;
    std::array<qint64, StepStride> started{};
    timer.start();
    SaveAll(paths, 0, true, *progress, &timer, &started);
    const qint64 cycle = std::max<qint64>(timer.nsecsElapsed() / 1000, 100);
    // How long each writer took, in microseconds: a kill aimed at a writer
    // falls anywhere in a span a little longer than that.
    std::array<long, WriterCount> span{};
    for (int w = 0; w < WriterCount; ++w)
        span[static_cast<std::size_t>(w)] =
            std::max<long>(static_cast<long>((started[static_cast<std::size_t>(w) + 1] - started[static_cast<std::size_t>(w)]) * 12 / 10000), 50);
    TDocuEntries docuEntries;
    {
        QStringList problems;
        if (Found(paths, 1, docuEntries, problems) != Texts(before) || !problems.isEmpty()) {
            std::printf("the first round left the files not as it should: %s\n",
                        problems.join(QStringLiteral("; ")).toLocal8Bit().constData());
            return 1;
        }
    }
    // Every eighth kill lands anywhere in the first three rounds of saving,
    // starting process included; of the others, every fourth waits for the
    // switch of a backup or a restore, in turn, and falls right after its
    // first rename; the rest wait for a writer chosen at random and fall
    // anywhere in it, so that every writer has its share.
    std::mt19937 random(seed);
    std::uniform_int_distribution<long> delay(0, 3 * cycle);
    std::uniform_int_distribution<int> anyWriter(0, WriterCount - 1);
    std::printf("seed %u, one round of saves takes about %lld us\n", seed, static_cast<long long>(cycle));

    TStart start;
    start.First = 1;
    start.FirstRestoreIsA = before.Restored != u"A";
    qint64 latest = 0;
    std::array<TWriterStatistics, WriterCount> statistics;
    int outside = 0;
    int aimed = 0;
    int aimedHit = 0;
    bool failed = false;
    int done = 0;
    for (int kill = 1; kill <= kills && !failed; ++kill, ++done) {
        progress->Step = -1;
        std::fflush(stdout);
        const pid_t child = ::fork();
        if (child < 0) {
            std::perror("fork");
            return 1;
        }
        if (child == 0)
            SaveForever(paths, start, *progress);

        if (kill % 8 == 0) {
            SleepMicroseconds(delay(random));
        } else if (kill % 4 == 0) {
            ++aimed;
            if (watch.AwaitSwitch(*progress, (kill / 8) % 2 == 0 ? WBackup : WRestore))
                ++aimedHit;
        } else {
            const int writer = anyWriter(random);
            AwaitWriter(*progress, writer);
            SleepMicroseconds(std::uniform_int_distribution<long>(0, span[static_cast<std::size_t>(writer)])(random));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFSIGNALED(status)) {
            std::printf("kill %d: the saving process ended by itself (status %d)\n", kill, status);
            failed = true;
            break;
        }
        const TExpected e = Expect(before, start, progress->Step);
        latest = std::max(latest, e.Round);
        if (e.Writer >= 0)
            ++statistics[static_cast<std::size_t>(e.Writer)].Kills;
        else
            ++outside;

        // Before the recovery: a backup or restore cut inside its switch
        // shows neither set.
        const TTexts oldTexts = Texts(e.Old);
        const TTexts newTexts = Texts(e.New);
        if (e.Writer == WBackup) {
            const QString folderNow = BackupFolderState(paths, latest + 1, docuEntries);
            if (folderNow != Shown(oldTexts, WBackup) && folderNow != Shown(newTexts, WBackup))
                ++statistics[WBackup].MixedBeforeRecovery;
        }
        if (e.Writer == WRestore) {
            const QString folderNow = RestoredState(paths);
            if (folderNow != Shown(oldTexts, WRestore) && folderNow != Shown(newTexts, WRestore))
                ++statistics[WRestore].MixedBeforeRecovery;
        }

        const QMap<int, QStringList> left = Leftovers(paths, e.Writer);
        QStringList problems;
        const TTexts found = Found(paths, latest + 1, docuEntries, problems);
        for (auto it = left.cbegin(); it != left.cend(); ++it) {
            TWriterStatistics &w = statistics[static_cast<std::size_t>(it.key())];
            const bool staging = it.key() == WBackup || it.key() == WRestore;
            for (const QString &path : it.value()) {
                ++(staging ? w.StagingLeft : w.TemporariesLeft);
                if (!QFileInfo::exists(path))
                    ++(staging ? w.StagingRecovered : w.TemporariesRemoved);
            }
        }
        const QMap<int, QStringList> still = Leftovers(paths, e.Writer);
        for (const QStringList &list : still)
            problems << QStringLiteral("still left: ") + list.join(QStringLiteral(", "));

        const bool asOld = found == oldTexts;
        const bool asNew = found == newTexts;
        if (!asOld && !asNew) {
            for (int w = 0; w < WriterCount; ++w)
                if (Shown(found, w) != Shown(oldTexts, w) && Shown(found, w) != Shown(newTexts, w))
                    problems << QStringLiteral("%1 is %2, neither %3 before the step nor %4 after it")
                                    .arg(QLatin1String(WriterNames[w]), Shown(found, w), Shown(oldTexts, w),
                                         Shown(newTexts, w));
            if (problems.isEmpty())
                problems << QStringLiteral("the files are a mix of before and after the step");
        }
        if (e.Writer >= 0) {
            TWriterStatistics &w = statistics[static_cast<std::size_t>(e.Writer)];
            if (Shown(oldTexts, e.Writer) == Shown(newTexts, e.Writer))
                ++w.Same;
            else if (asOld)
                ++w.Old;
            else if (asNew)
                ++w.New;
            else
                ++w.Other;
        }
        if (!problems.isEmpty()) {
            std::printf("kill %d (round %lld, %s): %s\n", kill, static_cast<long long>(e.Round),
                        e.Writer >= 0 ? WriterNames[e.Writer] : "between steps",
                        problems.join(QStringLiteral("; ")).toLocal8Bit().constData());
            failed = true;
            break;
        }

        // The next process goes on with the round after the one cut.
        before = asNew ? e.New : e.Old;
        if (e.Round >= 0)
            start.First = e.Round + 1;
        start.FirstRestoreIsA = before.Restored != u"A";
    }

    std::printf("%d kills; the last reached round %lld\n", done, static_cast<long long>(latest));
    std::printf("%-16s %6s %6s %6s %6s %6s %11s %8s %9s %10s\n", "writer", "kills", "old", "new", "other", "same",
                "temps left", "removed", "staging", "recovered");
    for (int w = 0; w < WriterCount; ++w) {
        const TWriterStatistics &s = statistics[static_cast<std::size_t>(w)];
        std::printf("%-16s %6d %6d %6d %6d %6d %11d %8d %9d %10d\n", WriterNames[w], s.Kills, s.Old, s.New, s.Other,
                    s.Same, s.TemporariesLeft, s.TemporariesRemoved, s.StagingLeft, s.StagingRecovered);
    }
    std::printf("%d kills fell between two steps; %d were aimed at a switch, %d of them after its first rename; "
                "cut inside the switch and whole only after the recovery: %d backups, %d restores\n",
                outside, aimed, aimedHit, statistics[WBackup].MixedBeforeRecovery,
                statistics[WRestore].MixedBeforeRecovery);
    if (!failed)
        std::printf("every check held: after each kill every file, the backup folder and the restored folder as "
                    "before the step or as after it, and no copy or staging folder left once the files were "
                    "read and the folders recovered\n");
    else
        std::printf("a check failed; the harness stopped there\n");
    return failed ? 1 : 0;
}
