/*
 * Tests the document container file, which stores one JPEG per key as length-prefixed entries,
 * through StoreDocu, LoadDocu, RemoveDocu and SplitDocuFile. The fixture points at a file in a
 * temporary directory, stores single-colour pages, and reads back the entry keys or the colour in
 * the middle of a page. The tests pin the byte layout and show that storing a key again replaces
 * its entry at the end. They also cover removal keeping the other bytes, a missing file, a path
 * that is not a regular file, and the limits that refuse forged JPEGs. Damaged files must be
 * reported and left unchanged.
 */
#include "core/documents/DocuContainer.h"
#include "core/documents/JpegCodec.h"
#include "core/documents/PictureError.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/terms/AccOperations.h"

#include "DocuTestPictures.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <limits>

namespace {

const QColor Red(220, 30, 30);
const QColor Blue(40, 50, 210);
const QColor Green(30, 200, 40);

class DocuContainer : public ::testing::Test
{
protected:
    // m_dir is declared before m_path, so it is built first and its path exists when m_path is
    // initialised from it.
    QTemporaryDir m_dir;
    const QString m_path = m_dir.filePath(QStringLiteral("Haushalt.rcd"));

    void Store(const char *key, QColor colour)
    {
        // Stores a full DocuSize page of one colour under the Latin-1 key.
        StoreDocu(m_path, QString::fromLatin1(key), PlainPicture(DocuSize, colour));
    }

    QStringList Keys() const
    {
        QStringList keys;
        // The keys come from SplitDocuFile over the raw file bytes, in the order the entries lie
        // in the file.
        const QByteArray file = FileBytes(m_path);
        for (const TDocuEntry &entry : SplitDocuFile(file))
            keys << QString::fromLatin1(entry.Key().toByteArray());
        return keys;
    }

    // The colour in the middle of the stored document of key.
    ::testing::AssertionResult Shows(const char *key, QColor colour) const
    {
        // Full scale makes the picture DocuSize, so its centre is at DocuWidth / 2, DocuHeight /
        // 2.
        const std::optional<QImage> picture = LoadDocu(m_path, QString::fromLatin1(key), TJpegScale::Full);
        if (!picture)
            return ::testing::AssertionFailure() << "no document " << key;
        return ColourNear(*picture, DocuWidth / 2, DocuHeight / 2, colour);
    }
};

TEST_F(DocuContainer, StoringAgainMovesTheEntryToTheEnd)
{
    Store("001", Red);
    Store("002", Blue);
    // Storing 001 again drops its earlier entry and appends the new one, hence the order 002, 001.
    Store("001", Green);

    EXPECT_EQ(Keys(), (QStringList{"002", "001"}));
    EXPECT_TRUE(Shows("001", Green)) << "the later picture replaces the earlier one";
    EXPECT_TRUE(Shows("002", Blue));
}

TEST_F(DocuContainer, EntryBeginsWithLengthAndKeyFollowedByJpeg)
{
    Store("007", Red);
    const QByteArray file = FileBytes(m_path);
    // More than 12 bytes are needed to read the length, the key field and the first JPEG bytes.
    ASSERT_GT(file.size(), 12);

    // With a single entry, the little-endian length in the first four bytes equals the file size
    // minus those four bytes.
    EXPECT_EQ(qFromLittleEndian<qint32>(file.constData()), file.size() - 4) << "N counts everything after it";
    // Bytes 4 to 7 hold the key-length byte followed by the three key bytes of "007".
    EXPECT_EQ(file.mid(4, 4).toHex(' '), "03 30 30 37");
    // The JPEG data starts directly at offset 8, with no padding after the key.
    EXPECT_EQ(file.mid(8, 4).toHex(' '), "ff d8 ff e0") << "JFIF data right after the key";
    EXPECT_EQ(file.right(2).toHex(' '), "ff d9");
}

TEST_F(DocuContainer, LoadsAtFullAndHalfSize)
{
    // QuarterPicture is used so that a mixed-up half-size decode shows in the colours, not only in
    // the size.
    StoreDocu(m_path, u"003", QuarterPicture(DocuSize));

    const std::optional<QImage> full = LoadDocu(m_path, u"003", TJpegScale::Full);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size(), QSize(880, 1220));

    const std::optional<QImage> half = LoadDocu(m_path, u"003", TJpegScale::Half);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->size(), QSize(440, 610));
    // The points (110, 150) and (330, 450) are the centres of the top-left and bottom-right
    // quarters of the 440 × 610 half-size picture.
    EXPECT_TRUE(ColourNear(*half, 110, 150, QColor(220, 30, 30)));
    EXPECT_TRUE(ColourNear(*half, 330, 450, QColor(240, 230, 60)));
}

TEST_F(DocuContainer, RemovingTheOnlyEntryLeavesAnEmptyFile)
{
    Store("001", Red);
    // Removing the last entry truncates the file to zero bytes and keeps it on disk.
    RemoveDocu(m_path, u"001");

    ASSERT_TRUE(QFileInfo::exists(m_path));
    EXPECT_EQ(QFileInfo(m_path).size(), 0);
    // A key that is not in the file gives an empty optional, not an exception.
    EXPECT_FALSE(LoadDocu(m_path, u"001", TJpegScale::Half));

    Store("002", Blue);
    EXPECT_EQ(Keys(), QStringList{"002"}) << "an emptied file takes new entries";
}

TEST_F(DocuContainer, RemovingKeepsTheOtherEntriesUnchangedAndInOrder)
{
    Store("001", Red);
    Store("002", Blue);
    Store("003", Green);
    const QByteArray before = FileBytes(m_path);
    const std::vector<TDocuEntry> entries = SplitDocuFile(before);
    ASSERT_EQ(entries.size(), 3u);

    RemoveDocu(m_path, u"002");

    // SplitDocuFile supplies each entry's Offset and Length. After the removal, the file must be
    // exactly entries 0 and 2, byte for byte.
    const QByteArray expected = before.mid(entries[0].Offset, entries[0].Length())
                                + before.mid(entries[2].Offset, entries[2].Length());
    EXPECT_EQ(FileBytes(m_path), expected);
}

TEST_F(DocuContainer, WithoutAFileNothingIsFoundAndNothingIsCreated)
{
    EXPECT_FALSE(LoadDocu(m_path, u"001", TJpegScale::Full));
    // Removing from a missing file is a silent no-op and must not create the file.
    RemoveDocu(m_path, u"001");
    EXPECT_FALSE(QFileInfo::exists(m_path)) << "removing does not create the file";

    Store("001", Red);
    EXPECT_EQ(Keys(), QStringList{"001"});
    EXPECT_FALSE(LoadDocu(m_path, u"005", TJpegScale::Full)) << "an unknown key";
}

// Deleting an invoice leaves its document; the next new invoice takes the
// smallest free number and with it that document.
TEST_F(DocuContainer, ReusedInvoiceNumberShowsTheOldDocument)
{
    TAccTable table;
    ClearAccTable(table);
    // The three records receive the ids "001", "002" and "003" in order.
    for (const char *name : {"Miete", "Strom", "Wasser"})
        AddAccRecord(table, QString::fromLatin1(name), QString());
    ASSERT_EQ(table[1].AccId.Text(), u"002");
    StoreDocu(m_path, table[1].AccId.Text(), PlainPicture(DocuSize, Blue));

    // Deleting slot 1 frees "002" but leaves its document in the container.
    DeleteAccRecord(table, 1);
    const int slot = AddAccRecord(table, QStringLiteral("Telefon"), QString());
    ASSERT_EQ(table[static_cast<std::size_t>(slot)].AccId.Text(), u"002");

    const std::optional<QImage> shown =
        LoadDocu(m_path, table[static_cast<std::size_t>(slot)].AccId.Text(), TJpegScale::Half);
    ASSERT_TRUE(shown);
    // (220, 305) is the centre of the 440 × 610 half-size page, so the reused id shows the old
    // blue document.
    EXPECT_TRUE(ColourNear(*shown, 220, 305, Blue));
}

// Files another program version or a hand edit could leave: several entries
// of one key, a key shorter than three characters with bytes behind it.
TEST_F(DocuContainer, FirstOfSeveralEntriesIsLoadedAndAllAreRemoved)
{
    const QByteArray red = EncodeJpeg(PlainPicture(QSize(64, 64), Red));
    const QByteArray blue = EncodeJpeg(PlainPicture(QSize(64, 64), Blue));
    const QByteArray green = EncodeJpeg(PlainPicture(QSize(64, 64), Green));
    // The entries are built by hand with EncodeDocuEntry, key 004 twice around an entry for 009.
    PutFile(m_path, EncodeDocuEntry(u"004", red) + EncodeDocuEntry(u"009", green) + EncodeDocuEntry(u"004", blue));

    const std::optional<QImage> first = LoadDocu(m_path, u"004", TJpegScale::Full);
    ASSERT_TRUE(first);
    // The first 004 entry, the red one, is the one loaded.
    EXPECT_TRUE(ColourNear(*first, 32, 32, Red));

    // One removal drops every 004 entry.
    RemoveDocu(m_path, u"004");
    EXPECT_EQ(Keys(), QStringList{"009"});
}

TEST_F(DocuContainer, OnlyTheKeyLengthsCharactersBelongToTheKey)
{
    QByteArray entry = EncodeDocuEntry(u"12x", EncodeJpeg(PlainPicture(QSize(16, 16), Red)));
    // Byte 4 is the key-length byte. Setting it to 2 makes the key "12", while the third key byte
    // stays in the file.
    entry[4] = 2; // key "12"; the 'x' behind it means nothing
    PutFile(m_path, entry);

    EXPECT_TRUE(LoadDocu(m_path, u"12", TJpegScale::Full));
    EXPECT_FALSE(LoadDocu(m_path, u"12x", TJpegScale::Full));
}

TEST_F(DocuContainer, LongerKeyIsCutToThreeCharacters)
{
    // A four-character key is cut to its first three characters, so "0012" is stored as "001".
    StoreDocu(m_path, u"0012", PlainPicture(QSize(16, 16), Red));
    EXPECT_EQ(FileBytes(m_path).mid(4, 4).toHex(' '), "03 30 30 31");
    EXPECT_TRUE(LoadDocu(m_path, u"001", TJpegScale::Full));
}

TEST_F(DocuContainer, PictureTheCodecRefusesLeavesTheFileAlone)
{
    Store("001", Red);
    const QByteArray before = FileBytes(m_path);
    // EncodeJpeg refuses a null image. StoreDocu passes on the EPictureError, and the file stays
    // byte for byte as before.
    EXPECT_THROW(StoreDocu(m_path, u"001", QImage()), EPictureError);
    EXPECT_EQ(FileBytes(m_path), before);
}

TEST_F(DocuContainer, UndecodableJpegDataReachesTheCaller)
{
    PutFile(m_path, EncodeDocuEntry(u"001", QByteArray("no picture at all")));
    // An entry whose data is not JPEG makes LoadDocu throw EPictureError instead of returning an
    // empty optional.
    EXPECT_THROW(LoadDocu(m_path, u"001", TJpegScale::Half), EPictureError);
}

// Something else in the file's place is refused at once: a FIFO would
// otherwise block the open until a writer comes.
TEST_F(DocuContainer, OnlyARegularFileIsRead)
{
    // Returns the EInOutError message, or "<no error>" so that an operation that does not throw
    // shows up as a mismatch.
    const auto messageOf = [](const std::function<void()> &action) {
        try {
            action();
        } catch (const EInOutError &e) {
            return e.Message();
        }
        return QStringLiteral("<no error>");
    };
    // A FIFO takes the container's place, so a blocking open would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_path).constData(), 0600), 0);
    const QString notRegular = QStringLiteral("Keine gewöhnliche Datei");
    // Load, remove and store all give the same not-a-regular-file message.
    EXPECT_EQ(messageOf([&] { LoadDocu(m_path, u"001", TJpegScale::Half); }), notRegular);
    EXPECT_EQ(messageOf([&] { RemoveDocu(m_path, u"001"); }), notRegular);
    EXPECT_EQ(messageOf([&] { Store("001", Red); }), notRegular);

    const QString folder = m_dir.filePath(QStringLiteral("Ordner.rcd"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // A directory in the file's place gives a different message, which carries the error number.
    EXPECT_EQ(messageOf([&] { LoadDocu(folder, u"001", TJpegScale::Half); }), QStringLiteral("E/A-Fehler 21"));
}

TEST_F(DocuContainer, StoringClearsTheCopyAnInterruptedSaveLeft)
{
    Store("001", Red);
    // SaveCopyName gives the name of the copy a save writes next to the container. A 100-byte file
    // is placed under that name with the given suffix.
    const QString leftover = m_dir.filePath(SaveCopyName(QStringLiteral("Haushalt.rcd"), QStringLiteral("kTzWqa12")));
    PutFile(leftover, QByteArray(100, 'x'));
    // The next store removes that copy, and the entries already stored are kept in order.
    Store("002", Blue);
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_EQ(Keys(), (QStringList{"001", "002"}));
}

// The JPEG with its first frame header's size set to width × height.
QByteArray WithDeclaredSize(QByteArray jpeg, int width, int height)
{
    // Finds the first SOF0 marker. Height and width follow at offsets 5 and 7, after the marker
    // (2), the length (2) and the precision (1).
    const qsizetype sof = jpeg.indexOf(QByteArray("\xff\xc0", 2));
    EXPECT_GT(sof, 0);
    // The cast keeps only the low 16 bits, which is enough for the sizes these tests use.
    qToBigEndian<quint16>(static_cast<quint16>(height), jpeg.data() + sof + 5);
    qToBigEndian<quint16>(static_cast<quint16>(width), jpeg.data() + sof + 7);
    return jpeg;
}

// A progressive JPEG whose last scan is repeated until it has the given
// number of scans; libjpeg decodes such a file with warnings only.
QByteArray WithScans(int scans)
{
    // Qt's writer is used because EncodeJpeg writes baseline frames only, and progressive data is
    // needed here.
    QByteArray progressive;
    QBuffer buffer(&progressive);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(PlainPicture(QSize(64, 64), Red)));
    // written counts the SOS markers the writer produced. For scans up to that number, the loop
    // below adds nothing and the file stays as written.
    const int written = static_cast<int>(progressive.count(QByteArray("\xff\xda", 2)));
    const qsizetype lastScan = progressive.lastIndexOf(QByteArray("\xff\xda", 2));
    // The copy runs from the last SOS marker up to, but not including, the final EOI marker.
    const QByteArray scan = progressive.mid(lastScan, progressive.size() - 2 - lastScan);
    QByteArray jpeg = progressive.left(progressive.size() - 2);
    for (int i = written; i < scans; ++i)
        jpeg += scan;
    // The EOI marker cut off above is appended again after the repeated scans.
    return jpeg + QByteArray("\xff\xd9", 2);
}

// A few hundred forged bytes must not make a preview reserve a hundred
// megabytes or decode for seconds: such an entry is a damaged document.
TEST_F(DocuContainer, PicturesNoScannerMakesAreRefusedBeforeDecoding)
{
    const QByteArray small = EncodeJpeg(PlainPicture(QSize(16, 16), Red));
    struct TCase
    {
        const char *Why;
        QByteArray Jpeg;
        bool Loads;
    };
    // Refusal sits exactly at the limits. DocuSize * 2 holds four pages' pixels and loads, while
    // one column more fails. MaxDocuJpegScans scans load, and one more fails.
    const TCase cases[] = {
        {"a page", EncodeJpeg(PlainPicture(DocuSize, Red)), true},
        {"four pages' pixels", EncodeJpeg(PlainPicture(DocuSize * 2, Red)), true},
        {"a simple progression", WithScans(0), true},
        {"a hundred scans", WithScans(MaxDocuJpegScans), true},
        {"one column over four pages", WithDeclaredSize(small, 2 * DocuWidth + 1, 2 * DocuHeight), false},
        {"6324 x 6324 declared in 300 bytes", WithDeclaredSize(small, 6324, 6324), false},
        {"one scan too many", WithScans(MaxDocuJpegScans + 1), false},
        {"498 scans", WithScans(498), false},
    };
    // Refused pictures must come as this damaged-file message through EInOutError, not as
    // EPictureError.
    const QString damaged = QStringLiteral("Die Dokumentdatei ist beschädigt.");
    for (const TCase &c : cases) {
        PutFile(m_path, EncodeDocuEntry(u"001", c.Jpeg));
        // Both scales must give the same outcome, so the limits do not depend on the requested
        // scale.
        for (const TJpegScale scale : {TJpegScale::Half, TJpegScale::Full}) {
            QString outcome;
            try {
                // "missing" or a picture-error text never equals the expected value, so the
                // failure shows which path was taken.
                outcome = LoadDocu(m_path, u"001", scale) ? QStringLiteral("loaded") : QStringLiteral("missing");
            } catch (const EInOutError &e) {
                outcome = e.Message();
            } catch (const EPictureError &e) {
                outcome = QStringLiteral("picture error: ") + QString::fromUtf8(e.what());
            }
            EXPECT_EQ(outcome, c.Loads ? QStringLiteral("loaded") : damaged) << c.Why;
        }
    }
}

// A damaged file is reported, never read past its end nor written over.
struct DamagedCase
{
    const char *Name;
    // A function pointer, so each case builds its bytes only when the test calls it.
    QByteArray (*Bytes)();
};

// Reuses the DocuContainer fixture's temporary directory and path for each damaged case.
class DamagedDocuFile : public DocuContainer, public ::testing::WithParamInterface<DamagedCase>
{
};

// Builds the 8-byte head of an entry: a little-endian N, the key-length byte, and exactly three
// bytes copied from key.
QByteArray Head(qint32 n, quint8 keyLength, const char *key)
{
    QByteArray head(4, '\0');
    qToLittleEndian<qint32>(n, head.data());
    head.append(static_cast<char>(keyLength));
    head.append(key, 3);
    return head;
}

QByteArray GoodEntry()
{
    // A valid entry under key 002, so damage can follow a good entry.
    return EncodeDocuEntry(u"002", EncodeJpeg(PlainPicture(QSize(32, 32), Blue)));
}

TEST_P(DamagedDocuFile, IsReportedAndLeftAsItIs)
{
    const QByteArray bytes = GetParam().Bytes();
    PutFile(m_path, bytes);
    const QString damaged = QStringLiteral("Die Dokumentdatei ist beschädigt.");
    // Only an EInOutError with the damaged-file message passes. Any other exception leaves the
    // lambda and fails the test.
    const auto expectDamaged = [&](const std::function<void()> &action, const char *what) {
        try {
            action();
            ADD_FAILURE() << what << ": no error";
        } catch (const EInOutError &e) {
            EXPECT_EQ(e.Message(), damaged) << what;
        }
    };

    expectDamaged([&] { LoadDocu(m_path, u"001", TJpegScale::Half); }, "load");
    expectDamaged([&] { RemoveDocu(m_path, u"002"); }, "remove");
    // Even the store of a new key must refuse, rather than append to a file it cannot split.
    expectDamaged([&] { StoreDocu(m_path, u"003", PlainPicture(QSize(8, 8), Red)); }, "store");
    // SplitDocuFile is also checked on the bytes directly, without the file.
    expectDamaged([&] { SplitDocuFile(bytes); }, "split");
    // Neither remove nor store has written anything to the file.
    EXPECT_EQ(FileBytes(m_path), bytes) << "nothing written";
}

// The damaged files include a body cut short, a second entry cut short, and N of 0, −1, 3 (less
// than the key field) or the qint32 maximum. The others are a key length of 9 and two stray bytes
// where a 4-byte length would start. The last lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    DocuContainer, DamagedDocuFile,
    ::testing::Values(
        DamagedCase{"TruncatedBody", [] { return GoodEntry().chopped(10); }},
        DamagedCase{"TruncatedAfterGoodEntry",
                    [] { return GoodEntry() + EncodeDocuEntry(u"001", QByteArray(100, 'j')).left(60); }},
        DamagedCase{"NZero", [] { return Head(0, 3, "001") + QByteArray(20, 'j'); }},
        DamagedCase{"NMinusOne", [] { return Head(-1, 3, "001") + QByteArray(20, 'j'); }},
        DamagedCase{"NBelowKeyField", [] { return Head(3, 3, "001") + QByteArray(20, 'j'); }},
        DamagedCase{"NMaximum", [] { return Head(std::numeric_limits<qint32>::max(), 3, "001") + QByteArray(20, 'j'); }},
        DamagedCase{"KeyLengthNine", [] { return Head(24, 9, "001") + QByteArray(20, 'j'); }},
        DamagedCase{"PartialLengthAtTheEnd", [] { return GoodEntry() + QByteArray("\x10\x00", 2); }}),
    [](const ::testing::TestParamInfo<DamagedCase> &info) { return std::string(info.param.Name); });

} // namespace
