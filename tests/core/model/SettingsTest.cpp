/*
 * Exercises ReadSettings, WriteSettings and the backup-section functions on temporary ini files.
 * Reading must fall back to defaults on missing, garbled or out-of-range input and clamp values
 * into their limits. It must also handle Windows-1252 and UTF-8 text, match names regardless of
 * case and agree with QSettings in both directions. Writing must keep foreign lines and sections
 * and leave one value per key. On a FIFO or a full disk it must fail with a readable reason while
 * the previous file stays. Tests needing a FIFO, an alarm or a private mount run inside
 * RunInChild, so a hang or a mount stays in the child.
 */
#include "core/model/Settings.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "support/QtPrinters.h"
#include "support/IoErrorMessage.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Going by the printer-index cases, the first field bounds which stored index is accepted and the
// second is the index used otherwise.
const TPrinterDefaults NoPrinter{0, -1};
const TPrinterDefaults ThreePrinters{3, 1};

// Each content gets a file of its own: QSettings keeps what it parsed of a
// path as long as the file's size and time look unchanged.
QString IniWith(const QTemporaryDir &dir, const QByteArray &content)
{
    // Naming by the content's hash gives each content its own path, and the same content always
    // lands on the same file, which Truncate rewrites.
    const QString path = dir.filePath(QStringLiteral("VekRech-%1.ini").arg(qHash(content)));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    return path;
}

// The values every fallback test expects when nothing usable was read; PrinterIndex is -1 because
// these tests pass NoPrinter.
void ExpectDefaults(const TSettings &s)
{
    EXPECT_FALSE(s.Maximized);
    EXPECT_EQ(s.Left, 12);
    EXPECT_EQ(s.Top, 20);
    EXPECT_EQ(s.Width, 1000);
    EXPECT_EQ(s.Height, 700);
    EXPECT_TRUE(s.DataPathDefault);
    EXPECT_EQ(s.DataPathOther, QString());
    EXPECT_EQ(s.SplitterAcc, 245);
    EXPECT_EQ(s.CurrencyString, QStringLiteral("€"));
    EXPECT_EQ(s.Region, 0);
    EXPECT_TRUE(s.HolidaysShow);
    EXPECT_EQ(s.DiagramHeight, 600);
    EXPECT_TRUE(s.DiagramColors);
    EXPECT_EQ(s.PrinterIndex, -1);
}

TEST(Settings, MissingFileGivesTheDefaults)
{
    QTemporaryDir dir;
    ExpectDefaults(ReadSettings(dir.filePath(QStringLiteral("fehlt.ini")), NoPrinter));
}

TEST(Settings, GarbageGivesTheDefaults)
{
    QTemporaryDir dir;
    QByteArray junk;
    // A repeatable 4096-byte pattern, NULs and invalid UTF-8 included, that must not be taken for
    // settings.
    for (int i = 0; i < 4096; ++i)
        junk.append(static_cast<char>((i * 7919) % 256));
    ExpectDefaults(ReadSettings(IniWith(dir, junk), NoPrinter));
    // Broken syntax instead of random bytes: an unclosed section header, a doubled equals sign, a
    // word where a number belongs and a key with no name.
    ExpectDefaults(ReadSettings(IniWith(dir, "[WINDOW\nLeft==\n[LAND]\nRegion=zwei\n=5\n"), NoPrinter));
}

struct ClampCase
{
    const char *Ini;
    // Picks the one field a case checks, so one table covers fields of different types.
    std::function<int(const TSettings &)> Field;
    int Expected;
};

TEST(Settings, ValuesAreClampedOrTakeTheirDefault)
{
    // Negative positions and out-of-range sizes are clamped to the nearest limit, while a word
    // where a number belongs gives the default. Maximized takes the number 2 as true and a word as
    // false. Region sets 25 and -3 to 0 but keeps 17 and tolerates spaces around 9. A diagram
    // height of 500 comes back as 600.
    const ClampCase cases[] = {
        {"[WINDOW]\nLeft=-50\n", [](const TSettings &s) { return s.Left; }, 0},
        {"[WINDOW]\nTop=-1\n", [](const TSettings &s) { return s.Top; }, 0},
        {"[WINDOW]\nWidth=abc\n", [](const TSettings &s) { return s.Width; }, 1000},
        {"[WINDOW]\nWidth=10\n", [](const TSettings &s) { return s.Width; }, MinWindowWidth},
        {"[WINDOW]\nHeight=99999999\n", [](const TSettings &s) { return s.Height; }, MaxWindowExtent},
        {"[WINDOW]\nMaximized=2\n", [](const TSettings &s) { return int(s.Maximized); }, 1},
        {"[WINDOW]\nMaximized=ja\n", [](const TSettings &s) { return int(s.Maximized); }, 0},
        {"[LAND]\nRegion=25\n", [](const TSettings &s) { return s.Region; }, 0},
        {"[LAND]\nRegion=-3\n", [](const TSettings &s) { return s.Region; }, 0},
        {"[LAND]\nRegion=17\n", [](const TSettings &s) { return s.Region; }, 17},
        {"[LAND]\nRegion= 9 \n", [](const TSettings &s) { return s.Region; }, 9},
        {"[HOLIDAYS]\nShow=0\n", [](const TSettings &s) { return int(s.HolidaysShow); }, 0},
        {"[DIAGRAM]\nHeight=800\n", [](const TSettings &s) { return s.DiagramHeight; }, 800},
        {"[DIAGRAM]\nHeight=500\n", [](const TSettings &s) { return s.DiagramHeight; }, 600},
        {"[DIAGRAM]\nColors=0\n", [](const TSettings &s) { return int(s.DiagramColors); }, 0},
        {"[SPLITTER]\nAcc=5\n", [](const TSettings &s) { return s.SplitterAcc; }, MinSplitterAcc},
        {"[SPLITTER]\nAcc=300\n", [](const TSettings &s) { return s.SplitterAcc; }, 300},
        {"[DATAPATH]\nDefault=0\n", [](const TSettings &s) { return int(s.DataPathDefault); }, 0},
    };
    QTemporaryDir dir;
    for (const ClampCase &c : cases)
        EXPECT_EQ(c.Field(ReadSettings(IniWith(dir, c.Ini), NoPrinter)), c.Expected) << c.Ini;
}

TEST(Settings, PrinterIndexFollowsThePrintersThere)
{
    struct Case
    {
        const char *Ini;
        TPrinterDefaults Printers;
        int Expected;
    };
    // A stored index is kept only where ThreePrinters accepts it; otherwise the second field of
    // TPrinterDefaults is used, and with NoPrinter the index is -1 whatever the file says.
    const Case cases[] = {
        {"", NoPrinter, -1},
        {"[PRINTER]\nIndex=2\n", NoPrinter, -1},
        {"", ThreePrinters, 1},
        {"[PRINTER]\nIndex=2\n", ThreePrinters, 2},
        {"[PRINTER]\nIndex=7\n", ThreePrinters, 1},
        {"[PRINTER]\nIndex=-1\n", ThreePrinters, 1},
    };
    QTemporaryDir dir;
    for (const Case &c : cases)
        EXPECT_EQ(ReadSettings(IniWith(dir, c.Ini), c.Printers).PrinterIndex, c.Expected) << c.Ini;
}

TEST(Settings, RoundTripKeepsEveryValue)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VekRech.ini"));
    TSettings s;
    s.Left = 40;
    s.Top = 50;
    s.Width = 1200;
    s.Height = 800;
    s.DataPathDefault = false;
    // QSettings' ini reading would split an unquoted comma into a list, so this path checks that
    // the writer keeps it one text.
    s.DataPathOther = QStringLiteral("/srv/Daten, gemeinsam/Zandivo/");
    s.SplitterAcc = 310;
    s.CurrencyString = QStringLiteral("EUR");
    s.Region = 13;
    s.HolidaysShow = false;
    s.DiagramHeight = 400;
    s.DiagramColors = false;
    s.PrinterIndex = 2;
    ASSERT_NO_THROW(WriteSettings(path, s));

    // ThreePrinters is passed so the stored index 2 is in range and comes back unchanged.
    const TSettings back = ReadSettings(path, ThreePrinters);
    EXPECT_EQ(back.Left, 40);
    EXPECT_EQ(back.Top, 50);
    EXPECT_EQ(back.Width, 1200);
    EXPECT_EQ(back.Height, 800);
    EXPECT_FALSE(back.DataPathDefault);
    EXPECT_EQ(back.DataPathOther, s.DataPathOther);
    EXPECT_EQ(back.SplitterAcc, 310);
    EXPECT_EQ(back.CurrencyString, QStringLiteral("EUR"));
    EXPECT_EQ(back.Region, 13);
    EXPECT_FALSE(back.HolidaysShow);
    EXPECT_EQ(back.DiagramHeight, 400);
    EXPECT_FALSE(back.DiagramColors);
    EXPECT_EQ(back.PrinterIndex, 2);
}

TEST(Settings, FreshWriteHoldsEveryKeyAsFlagsAndNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VekRech.ini"));
    ASSERT_NO_THROW(WriteSettings(path, TSettings{}));
    const QSettings ini(path, QSettings::IniFormat);
    // Exactly these fourteen keys in sorted order; a fresh write adds nothing else.
    const QStringList expected = {
        "CURRENCY/String", "DATAPATH/Default", "DATAPATH/Other", "DIAGRAM/Colors", "DIAGRAM/Height",
        "HOLIDAYS/Show",   "LAND/Region",      "PRINTER/Index",  "SPLITTER/Acc",   "WINDOW/Height",
        "WINDOW/Left",     "WINDOW/Maximized", "WINDOW/Top",     "WINDOW/Width",
    };
    QStringList keys = ini.allKeys();
    keys.sort();
    EXPECT_EQ(keys, expected);
    // Flags are stored as 1 and 0, and the currency sign is written so that QSettings reads it
    // back as the same character.
    EXPECT_EQ(ini.value("DATAPATH/Default").toString(), QStringLiteral("1"));
    EXPECT_EQ(ini.value("WINDOW/Maximized").toString(), QStringLiteral("0"));
    EXPECT_EQ(ini.value("CURRENCY/String").toString(), QStringLiteral("€"));
}

TEST(Settings, MaximizedKeepsTheLastNormalGeometryAndOtherSections)
{
    QTemporaryDir dir;
    // The file holds a normal geometry and a BACKUP section that the write must not touch.
    const QString path = IniWith(dir, "[WINDOW]\nLeft=33\nTop=44\nWidth=1111\nHeight=777\n"
                                      "[BACKUP]\nPath=/media/stick\nName=Sicherung\nLast=01.12.2026\n");
    TSettings s;
    s.Maximized = true;
    s.Left = 0;
    s.Width = 1920;
    ASSERT_NO_THROW(WriteSettings(path, s));

    const QSettings ini(path, QSettings::IniFormat);
    // While maximized, the write sets the flag but keeps the stored geometry, ignoring the Left
    // and Width in s, so the last normal size survives.
    EXPECT_EQ(ini.value("WINDOW/Maximized").toString(), QStringLiteral("1"));
    EXPECT_EQ(ini.value("WINDOW/Left").toInt(), 33);
    EXPECT_EQ(ini.value("WINDOW/Top").toInt(), 44);
    EXPECT_EQ(ini.value("WINDOW/Width").toInt(), 1111);
    EXPECT_EQ(ini.value("WINDOW/Height").toInt(), 777);
    EXPECT_EQ(ini.value("BACKUP/Path").toString(), QStringLiteral("/media/stick"));
    EXPECT_EQ(ini.value("BACKUP/Last").toString(), QStringLiteral("01.12.2026"));
}

QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    // A marker instead of empty bytes, so a failed expectation shows the file was not there.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(Settings, WindowsBytesAreReadAsWindows1252AndWrittenBackAsUtf8)
{
    struct Case
    {
        const char *Why;
        QByteArray Ini;
        QString Currency;
        QString Other;
    };
    // Bytes that are not valid UTF-8 are taken as Windows-1252, and a leading byte order mark is
    // dropped. The mixed case shows the choice is not made once for the whole file.
    const Case cases[] = {
        {"a file from Windows", "[CURRENCY]\r\nString=\x80\r\n[DATAPATH]\r\nOther=/home/J\xFCrgen/Geb\xFChren/\r\n",
         QStringLiteral("€"), QStringLiteral("/home/Jürgen/Gebühren/")},
        {"UTF-8 as written here", "[CURRENCY]\nString=\xE2\x82\xAC\n[DATAPATH]\nOther=/home/J\xC3\xBCrgen/\n",
         QStringLiteral("€"), QStringLiteral("/home/Jürgen/")},
        {"one line edited with another editor", "[CURRENCY]\nString=\xE2\x82\xAC\n[DATAPATH]\nOther=/home/J\xFCrgen/\n",
         QStringLiteral("€"), QStringLiteral("/home/Jürgen/")},
        {"a byte order mark", "\xEF\xBB\xBF[CURRENCY]\nString=\xC2\xA3\n", QStringLiteral("£"), QString()},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const QString path = IniWith(dir, c.Ini);
        const TSettings read = ReadSettings(path, NoPrinter);
        EXPECT_EQ(read.CurrencyString, c.Currency) << c.Why;
        EXPECT_EQ(read.DataPathOther, c.Other) << c.Why;

        // Written back, the texts are whole for this reader and for QSettings.
        ASSERT_NO_THROW(WriteSettings(path, read)) << c.Why;
        EXPECT_EQ(ReadSettings(path, NoPrinter).CurrencyString, c.Currency) << c.Why;
        EXPECT_EQ(ReadSettings(path, NoPrinter).DataPathOther, c.Other) << c.Why;
        const QSettings ini(path, QSettings::IniFormat);
        EXPECT_EQ(ini.value("CURRENCY/String").toString(), c.Currency) << c.Why;
        EXPECT_EQ(ini.value("DATAPATH/Other").toString(), c.Other) << c.Why;
    }
}

TEST(Settings, TextsAreCappedAtASaneLength)
{
    // 4095 letters after the slash make exactly 4096 bytes, the largest path accepted.
    const QByteArray longPath = "/" + QByteArray(4095, 'a');                  // 4096 bytes
    // 2047 two-byte characters plus the slash and a final y also make 4096 bytes, though only 2049
    // characters.
    const QByteArray umlautPath = "/" + QByteArray(2047, 'x').replace("x", "\xC3\xBC") + "y";  // 4096 bytes
    struct Case
    {
        const char *Why;
        QByteArray Ini;
        QString Currency;
        QString Other;
    };
    // The currency is cut to its first ten characters, counted as characters. A data path over
    // 4096 UTF-8 bytes, or one with an escaped NUL, is dropped whole and leaves the path empty.
    const Case cases[] = {
        {"ten characters stay", "[CURRENCY]\nString=ABCDEFGHIJ\n", QStringLiteral("ABCDEFGHIJ"), QString()},
        {"the eleventh goes", "[CURRENCY]\nString=ABCDEFGHIJK\n", QStringLiteral("ABCDEFGHIJ"), QString()},
        {"a huge currency", "[CURRENCY]\nString=" + QByteArray(500000, 'W') + "\n", QString(10, u'W'), QString()},
        {"umlauts count as one character", "[CURRENCY]\nString=\xC3\xA4\xC3\xB6\xC3\xBC\xE2\x82\xAC\n",
         QStringLiteral("äöü€"), QString()},
        {"a path of 4096 bytes stays", "[DATAPATH]\nOther=" + longPath + "\n", QStringLiteral("€"),
         QString::fromLatin1(longPath)},
        {"a path of 4097 bytes is ignored", "[DATAPATH]\nOther=" + longPath + "b\n", QStringLiteral("€"), QString()},
        {"umlauts count by their bytes", "[DATAPATH]\nOther=" + umlautPath + "\n", QStringLiteral("€"),
         QString::fromUtf8(umlautPath)},
        {"one byte more", "[DATAPATH]\nOther=" + umlautPath + "z\n", QStringLiteral("€"), QString()},
        {"a NUL cannot be in a path", "[DATAPATH]\nOther=/home/a\\0b\n", QStringLiteral("€"), QString()},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const TSettings s = ReadSettings(IniWith(dir, c.Ini), NoPrinter);
        EXPECT_EQ(s.CurrencyString, c.Currency) << c.Why;
        EXPECT_EQ(s.DataPathOther, c.Other) << c.Why;
    }
}

// What QSettings writes, this reader reads, and the other way round.
TEST(Settings, TextsSurviveTheWayThroughQSettingsBothWays)
{
    // Each text holds something ini syntax treats specially: commas, semicolons, equals signs,
    // quotes, backslashes, edge spaces, the @Variant prefix of QSettings, line breaks, tabs,
    // non-Latin characters, a control character or nothing at all.
    const QString texts[] = {
        QStringLiteral("/srv/Daten, gemeinsam/"), QStringLiteral("  Leerzeichen vorn"), QStringLiteral("hinten  "),
        QStringLiteral("a;b"), QStringLiteral("a=b"), QStringLiteral("\"Anf\u00FChrung\""),
        QStringLiteral("C:\\Daten\\neu"), QStringLiteral("@Variant(x)"), QStringLiteral("Zeile\nUmbruch\tTab"),
        QStringLiteral("J\u00FCrgen \u20AC \u4E2D"), QString(u'\x01') + QStringLiteral("abc"), QString(),
    };
    QTemporaryDir dir;
    int n = 0;
    for (const QString &text : texts) {
        // Two files per text: one written by WriteSettings and one by QSettings, each read back by
        // the other side.
        const QString ours = dir.filePath(QStringLiteral("ours-%1.ini").arg(n));
        const QString theirs = dir.filePath(QStringLiteral("theirs-%1.ini").arg(n));
        ++n;
        TSettings s;
        s.DataPathOther = text;
        ASSERT_NO_THROW(WriteSettings(ours, s));
        EXPECT_EQ(ReadSettings(ours, NoPrinter).DataPathOther, text) << FileBytes(ours).toStdString();
        EXPECT_EQ(QSettings(ours, QSettings::IniFormat).value("DATAPATH/Other").toString(), text)
            << FileBytes(ours).toStdString();
        {
            // The scope ends before reading so that the QSettings destructor has written the file.
            QSettings ini(theirs, QSettings::IniFormat);
            ini.setValue("DATAPATH/Other", text);
        }
        EXPECT_EQ(ReadSettings(theirs, NoPrinter).DataPathOther, text) << FileBytes(theirs).toStdString();
    }
}

TEST(Settings, SectionsAndKeysAreFoundWithoutRegardToCase)
{
    QTemporaryDir dir;
    // Section and key names in a case other than the writer's still match.
    const TSettings s = ReadSettings(IniWith(dir, "[window]\nleft=33\n[Land]\nREGION=5\n"), NoPrinter);
    EXPECT_EQ(s.Left, 33);
    EXPECT_EQ(s.Region, 5);
}

TEST(Settings, WritingKeepsEveryOtherLineAndLeavesOneValuePerKey)
{
    QTemporaryDir dir;
    // Before the write the file holds a hand-written comment, an unknown key, a second window
    // section differing only in case and a quoted value with a comma.
    const QString path = IniWith(dir, "; von Hand\n[BACKUP]\nPath=/media/stick\nName=Sicherung\n\n"
                                      "[WINDOW]\nLeft=5\nEigenes=ja\n[window]\nLeft=7\n[EXTRA]\nA=\"1, 2\"\n");
    TSettings s;
    s.Left = 99;
    ASSERT_NO_THROW(WriteSettings(path, s));

    const QByteArray text = FileBytes(path);
    EXPECT_TRUE(text.startsWith("; von Hand\n[BACKUP]\nPath=/media/stick\nName=Sicherung\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nEigenes=ja\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("[EXTRA]\nA=\"1, 2\"\n")) << text.toStdString();
    // Left appears once in the whole file, so the duplicate section's Left does not stay beside
    // the written one.
    EXPECT_EQ(text.count("Left="), 1) << text.toStdString();
    EXPECT_EQ(ReadSettings(path, NoPrinter).Left, 99);
    EXPECT_EQ(ReadBackupSettings(path).Path, QStringLiteral("/media/stick"));
}

TEST(Settings, BackupSectionHasItsDefaultsAndKeepsTheOthers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VekRech.ini"));
    // Read from a file that does not exist yet, the backup section gives its defaults.
    const TBackupSettings fresh = ReadBackupSettings(path);
    EXPECT_EQ(fresh.Path, QString());
    EXPECT_EQ(fresh.Name, QStringLiteral("Zandivo"));
    EXPECT_EQ(fresh.Last, QStringLiteral("[unbekannt]"));

    TSettings s;
    s.Region = 7;
    ASSERT_NO_THROW(WriteSettings(path, s));
    TBackupSettings b;
    b.Path = QStringLiteral("/media/Jürgen");
    b.Name = QStringLiteral("Sicherung, alt");
    b.Last = QStringLiteral("01.12.2026 18:05 Uhr");
    // The writes alternate, so each must leave the other's section intact; the texts carry a
    // comma, a colon and non-ASCII letters.
    ASSERT_NO_THROW(WriteBackupSettings(path, b));
    s.Region = 9;
    ASSERT_NO_THROW(WriteSettings(path, s));

    const TBackupSettings back = ReadBackupSettings(path);
    EXPECT_EQ(back.Path, b.Path);
    EXPECT_EQ(back.Name, b.Name);
    EXPECT_EQ(back.Last, b.Last);
    EXPECT_EQ(ReadSettings(path, NoPrinter).Region, 9);
}

TEST(Settings, AFifoGivesTheDefaultsWithoutWaitingAndIsNotReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VekRech.ini"));
    // A FIFO at the settings path, where a plain read would block until a writer comes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);

    const QString result = RunInChild([&] {
        ::alarm(20);   // a read that waits for a writer ends the child instead of the test
        // Reading must give the defaults without waiting on the FIFO.
        const TSettings s = ReadSettings(path, NoPrinter);
        const QString written = MessageOf([&] { WriteSettings(path, s); });
        // Width and currency show the defaults; the third part is the message the write fails
        // with.
        return QStringLiteral("%1|%2|%3").arg(s.Width).arg(s.CurrencyString, written);
    });
    EXPECT_EQ(result, QStringLiteral("1000|€|Keine gewöhnliche Datei"));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    // The FIFO must still be there afterwards, not replaced by a regular file.
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST(Settings, FullDiskGivesTheRealReasonAndKeepsThePreviousFile)
{
    QTemporaryDir dir;
    const QString result = RunInChild([&] {
        // A private, tiny file system, filled up before the write.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || ::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=64k") != 0)
            return ChildSkipped;

        const QString path = dir.filePath(QStringLiteral("VekRech.ini"));
        const QByteArray previous = "[WINDOW]\nLeft=33\n[BACKUP]\nPath=/media/stick\n";
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(previous) != previous.size())
            return QStringLiteral("<setup failed>");
        f.close();
        QFile filler(dir.filePath(QStringLiteral("filler")));
        // Unbuffered, so each 1 KiB block reaches the file system and the loop stops at the first
        // short write, once the space is used up.
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return QStringLiteral("<setup failed>");
        const QByteArray block(1024, 'f');
        while (filler.write(block) == block.size()) {
        }
        filler.close();

        TSettings s;
        // A 3000-character path makes the new content too large for whatever space the filler
        // left.
        s.DataPathOther = QString(3000, u'x');
        const QString message = MessageOf([&] { WriteSettings(path, s); });
        const qsizetype files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size();
        return QStringLiteral("%1|whole=%2|files=%3")
            .arg(message, FileBytes(path) == previous ? "yes" : "no")
            .arg(files);
    });
    if (result == ChildSkipped)
        GTEST_SKIP() << "no private tmpfs here";
    // Expected: the out-of-space reason, the previous bytes untouched, and only the ini and the
    // filler in the folder, so no temporary copy remains.
    EXPECT_EQ(result, QStringLiteral("Zu wenig Speicherplatz|whole=yes|files=2"));
}

TEST(Settings, ReadingRemovesTheLeftOverCopiesOfAKilledSaveOnly)
{
    QTemporaryDir dir;
    const QString path = IniWith(dir, "[LAND]\nRegion=4\n");
    const QString name = QFileInfo(path).fileName();
    // Copies named by SaveCopyName for this file must go. Look-alikes with other suffix lengths or
    // words, and a copy name of another file, must stay.
    const QStringList ours = {SaveCopyName(name, QStringLiteral("AbCdEf12")), SaveCopyName(name, QStringLiteral("zzzzzzzz"))};
    const QStringList others = {name + QStringLiteral(".bak"), name + QStringLiteral(".AbC12"),
                                name + QStringLiteral(".lock"), name + QStringLiteral(".AbCdEf"),
                                name + QStringLiteral(".backup"), SaveCopyName(QStringLiteral("Anders.ini"), QStringLiteral("AbCdEf12"))};
    for (const QString &file : ours + others) {
        QFile f(dir.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[LAND]\nRegion=9\n");
    }

    // The copies hold Region=9, so reading 4 shows the file itself was read, not a copy.
    EXPECT_EQ(ReadSettings(path, NoPrinter).Region, 4);
    for (const QString &file : ours)
        EXPECT_FALSE(QFile::exists(dir.filePath(file))) << file.toStdString();
    for (const QString &file : others)
        EXPECT_TRUE(QFile::exists(dir.filePath(file))) << file.toStdString();
}

} // namespace
