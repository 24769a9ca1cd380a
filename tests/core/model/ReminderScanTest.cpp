/*
 * Checks ScanForReminders against a temporary folder of account files built in SetUp. The scan
 * must return one note per file with terms that are overdue or due within the given number of
 * days. It must skip truncated, empty and damaged files with a reason and leave every byte of the
 * folder as it was. FolderPrint fingerprints the folder before and after a scan for that last
 * check, and a separate test checks that DueTermKey stays on one line whatever the file name
 * holds.
 */
#include "core/model/ReminderScan.h"
#include "core/storage/AccFile.h"
#include "core/storage/AccFileStore.h"
#include "core/terms/AccOperations.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// A fixed reference day for every scan, so the due and overdue counts in the expected lines do not
// depend on the clock.
const QDate Today(2026, 3, 10);

// Every entry of the folder with its size, time and content hash.
std::map<QString, QByteArray> FolderPrint(const QString &folder)
{
    std::map<QString, QByteArray> print;
    // Lists the folder's own entries, hidden and system ones included, but does not descend into
    // subdirectories.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QByteArray entry = QByteArray::number(info.size()) + ' '
                           + QByteArray::number(info.lastModified().toMSecsSinceEpoch()) + ' '
                           + QByteArray::number(static_cast<int>(info.permissions()));
        QFile file(path);
        // The isFile check comes first, so a directory is never opened and its entry carries only
        // size, time and permissions.
        if (info.isFile() && file.open(QIODevice::ReadOnly))
            entry += ' ' + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        // Keyed by file name, so two prints compare entry by entry.
        print[info.fileName()] = entry;
    }
    return print;
}

class ReminderScan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The trailing slash lets file names be appended directly.
        m_folder = m_dir.path() + u'/';
        TAccTable house = Table();
        TAccRecord &rent = Add(house, QStringLiteral("Miete"));
        // Miete gets three terms: one due the day after Today, one five days before Today with
        // true in its last field, and one twenty days after Today. The expected lines show only
        // the first and, with the wide window, the third, never the flagged one.
        SetTerm(rent, 0, {QStringLiteral("11.03.2026"), QStringLiteral("750.00"), {}, {}, false});
        SetTerm(rent, 1, {QStringLiteral("05.03.2026"), QStringLiteral("750.00"), {}, {}, true});
        SetTerm(rent, 2, {QStringLiteral("30.03.2026"), QStringLiteral("750.00"), {}, {}, false});
        TAccRecord &power = Add(house, QStringLiteral("Strom"));
        // Strom's only term lies five days before Today, so it appears as overdue.
        SetTerm(power, 0, {QStringLiteral("05.03.2026"), QStringLiteral("62"), {}, {}, false});
        WriteAccFile(m_folder + QStringLiteral("Haus.rcc"), house);

        TAccTable car = Table();
        // The only term in Auto.rcc lies beyond even a 30-day window, so it never yields a note.
        SetTerm(Add(car, QStringLiteral("Versicherung")), 0,
                {QStringLiteral("01.06.2026"), QStringLiteral("300"), {}, {}, false});
        WriteAccFile(m_folder + QStringLiteral("Auto.rcc"), car);
    }

    static TAccTable Table()
    {
        TAccTable table;
        ClearAccTable(table);
        return table;
    }
    static TAccRecord &Add(TAccTable &table, const QString &name)
    {
        // AddAccRecord returns the new record's index, which is cast to size_t to index the table.
        return table[static_cast<std::size_t>(AddAccRecord(table, name, {}))];
    }
    void Put(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir m_dir;
    QString m_folder;
};

TEST_F(ReminderScan, OneNoteForEachFileWithDueOrOverdueTerms)
{
    TFormatSettings format = InitFormatSettings();
    // With three days ahead of Today, Strom (five days overdue) and Miete's first term (one day
    // ahead) qualify, and nothing in Auto.rcc does.
    const TReminderScan scan = ScanForReminders(m_folder, Today, 3, format);
    EXPECT_TRUE(scan.Skipped.empty());
    ASSERT_EQ(scan.Notes.size(), 1u) << "Auto.rcc has nothing due within three days";
    const TReminderNote &note = scan.Notes[0];
    EXPECT_EQ(note.Summary, QStringLiteral("Zandivo: Haus"));
    // Here the overdue Strom line comes before Miete's. Amounts are shown with two decimals, a
    // decimal comma and the currency string taken from the format.
    EXPECT_EQ(note.Lines, (QStringList{QStringLiteral("Strom – 62,00 € – seit 5 Tagen überfällig"),
                                       QStringLiteral("Miete – 750,00 € – morgen fällig")}));
    // The keys follow the lines' order. The test expects Miete to carry record number 001 and
    // Strom 002, the order of adding, and both keys name term index 0 with its due day.
    EXPECT_EQ(note.Keys, (QStringList{DueTermKey(QStringLiteral("Haus"), QStringLiteral("002"), 0, QDate(2026, 3, 5)),
                                      DueTermKey(QStringLiteral("Haus"), QStringLiteral("001"), 0, QDate(2026, 3, 11))}));

    format.CurrencyString = QStringLiteral("CHF");
    // Widening to 30 days brings in Miete's third term. The last line shows it twenty days ahead
    // with the changed currency, so each line takes its currency from the passed format.
    const TReminderScan wide = ScanForReminders(m_folder, Today, 30, format);
    ASSERT_EQ(wide.Notes.size(), 1u);
    EXPECT_EQ(wide.Notes[0].Lines.last(), QStringLiteral("Miete – 750,00 CHF – in 20 Tagen fällig"));
}

TEST_F(ReminderScan, DamagedAndHalfWrittenFilesAreSkippedAndNoByteOfTheFolderChanges)
{
    QFile good(m_folder + QStringLiteral("Haus.rcc"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray whole = good.readAll();
    // A truncated copy of the good file, as a save cut off midway would leave.
    Put(QStringLiteral("Halb.rcc"), whole.left(5000));
    QByteArray damaged = whole;
    damaged[3353 * 2] = char(200);   // the third record's number claims 200 of 3 characters
    Put(QStringLiteral("Kaputt.rcc"), damaged);
    // An empty file is expected to be reported like a truncated one, as unvollständig.
    Put(QStringLiteral("Leer.rcc"), QByteArray());
    // The temporary copy a killed save left: the main program sweeps it,
    // a reader that only looks must not.
    Put(QStringLiteral("Haus.rcc.kTzWqa"), whole.left(100));
    // A directory whose name ends in .rcc must be neither read nor listed among the skipped files.
    QDir(m_folder).mkdir(QStringLiteral("Ordner.rcc"));

    // Comparing prints from before and after the scan catches any entry created, removed,
    // rewritten, touched or changed in permissions.
    const auto before = FolderPrint(m_folder);
    const TReminderScan scan = ScanForReminders(m_folder, Today, 3, InitFormatSettings());
    EXPECT_EQ(FolderPrint(m_folder), before);

    std::map<QString, QString> skipped;
    for (const TSkippedFile &s : scan.Skipped)
        skipped[s.AccFileName] = s.Reason;
    // Only the truncated, empty and damaged files count; the leftover save copy and the directory
    // are passed over without a reason.
    EXPECT_EQ(skipped.size(), 3u);
    EXPECT_TRUE(skipped[QStringLiteral("Halb")].contains(QStringLiteral("unvollständig")));
    EXPECT_TRUE(skipped[QStringLiteral("Leer")].contains(QStringLiteral("unvollständig")));
    EXPECT_TRUE(skipped[QStringLiteral("Kaputt")].contains(QStringLiteral("beschädigt")));
    ASSERT_EQ(scan.Notes.size(), 1u) << "the good file is still read";
    EXPECT_EQ(scan.Notes[0].AccFileName, QStringLiteral("Haus"));
}

TEST_F(ReminderScan, KeysSurviveAnyFileName)
{
    // The file name holds a newline and a tab, yet the key must contain no newline and exactly
    // three tabs. A different due day must give a different key.
    const QString key = DueTermKey(QStringLiteral("Zeile\nzwei\tTab"), QStringLiteral("001"), 3, Today);
    EXPECT_FALSE(key.contains(u'\n'));
    EXPECT_EQ(key.count(u'\t'), 3);
    EXPECT_NE(key, DueTermKey(QStringLiteral("Zeile\nzwei\tTab"), QStringLiteral("001"), 3, Today.addDays(1)));
}

} // namespace
