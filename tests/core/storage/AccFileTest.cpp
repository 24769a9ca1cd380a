/*
 * Checks the byte layout of invoice files. Each file is a fixed table of MaxAccSlots records of
 * 3353 bytes each, in which text fields are stored as a length byte followed by masked content,
 * while done flags stay plain. The tests build tables in memory with EmptyTable and FilledRecord,
 * then encode them and look at single offsets, decode them again, or write and read them through a
 * temporary file. Loading is checked for trailing junk, gaps between used slots, and missing or
 * short files. NewAccId is checked for its choice of the next free id.
 */
#include "core/storage/AccFile.h"
#include "core/storage/IoError.h"

#include <QFile>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Uses EXPECT rather than ASSERT so that it can return a value; a file that cannot be opened gives
// an empty array, and the test is still marked failed.
QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TAccTable EmptyTable()
{
    // ClearAccTable sets every slot to the unused record with id 000, which the load tests compare
    // against.
    TAccTable t;
    ClearAccTable(t);
    return t;
}

// An invoice with every field filled, umlauts and the euro sign included.
TAccRecord FilledRecord(int n)
{
    TAccRecord r = EmptyAccRecord();
    // The number is padded with zeros to three digits, so 7 becomes 007 and 30 becomes 030.
    r.AccId.SetText(QString::number(n).rightJustified(3, u'0'));
    r.AccName.SetText(QStringLiteral("Miete %1").arg(n));
    r.AccLegend.SetText(QStringLiteral("Wohnung Gärtnerstraße"));
    for (int t = 0; t < 3; ++t) {
        const auto i = static_cast<std::size_t>(t);
        r.TermPayable[i].SetText(QStringLiteral("0%1.03.2027").arg(t + 1));
        r.TermAmount[i].SetText(QStringLiteral("12.50 €"));
        r.TermDescript[i].SetText(QStringLiteral("Abschlag"));
        r.TermRemark[i].SetText(QStringLiteral("Überwiesen am 01.03.2027"));
        // Only term 1 is marked done, so a flag written to the wrong term shows up both in the
        // round trip and at offset 1991.
        r.TermDone[i] = t == 1 ? 1 : 0;
    }
    r.BankHolder.SetText(QStringLiteral("Hausverwaltung Öztürk"));
    r.BankName.SetText(QStringLiteral("Sparkasse"));
    r.BankCode.SetText(QStringLiteral("12030000"));
    r.BankNumber.SetText(QStringLiteral("202051"));
    r.BankIBAN.SetText(QStringLiteral("DE02120300000000202051"));
    r.BankBIC.SetText(QStringLiteral("BYLADEM1001"));
    r.BankUse1.SetText(QStringLiteral("Kd.-Nr. 4711"));
    r.BankUse2.SetText(QStringLiteral("Miete März"));
    r.ContactName.SetText(QStringLiteral("Öztürk GmbH"));
    r.ContactPerson.SetText(QStringLiteral("Frau Weiß"));
    r.ContactStreet.SetText(QStringLiteral("Hauptstraße 1"));
    r.ContactCity.SetText(QStringLiteral("12345 Musterstadt"));
    r.ContactPhone.SetText(QStringLiteral("0123 456"));
    r.ContactFax.SetText(QStringLiteral("0123 457"));
    r.ContactEMail.SetText(QStringLiteral("info@example.org"));
    r.ContactInternet.SetText(QStringLiteral("https://example.org"));
    // CR LF between the two lines lets the layout test check that line ends are stored as they
    // are.
    r.AccNote.SetText(QStringLiteral("Erste Zeile\r\nZweite Zeile"));
    return r;
}

TEST(AccFileLayout, EmptyFileHasThirtyOneEmptyRecords)
{
    const QByteArray bytes = EncodeAccTable(EmptyTable());
    // 103943 bytes are 31 records of 3353 bytes each, with nothing before or after them.
    ASSERT_EQ(bytes.size(), 103943);
    for (int slot = 0; slot < MaxAccSlots; ++slot) {
        const QByteArray record = bytes.mid(slot * 3353, 3353);
        // Every slot must start with the same four bytes, wherever it sits in the file.
        EXPECT_EQ(record.left(4).toHex(' '), "03 38 3b 3e") << "slot " << slot;
        // Every other length byte and every done byte is zero.
        TAccRecord parsed;
        // Copying the raw bytes straight into a TAccRecord relies on the struct's memory layout
        // being the file layout byte for byte; this lets the length bytes be counted without
        // unmasking anything.
        std::memcpy(&parsed, record.constData(), sizeof parsed);
        int nonEmpty = 0;
        parsed.ForEachText([&](const auto &field) { nonEmpty += field.Len != 0; });
        EXPECT_EQ(nonEmpty, 1) << "slot " << slot;
        EXPECT_EQ(record.mid(1990, 16), QByteArray(16, '\0'));
    }
}

TEST(AccFileLayout, FieldsStandMaskedAtTheirOffsets)
{
    TAccTable table = EmptyTable();
    table[0] = FilledRecord(1);
    table[0].AccName.SetText(QStringLiteral("Miete"));
    const QByteArray bytes = EncodeAccTable(table);

    // The name starts at offset 4, right after the four-byte id: its length byte comes first, then
    // the five letters of Miete, masked.
    EXPECT_EQ(bytes.mid(4, 6).toHex(' '), "05 45 62 6b 65 71");
    // Amount "12.50 €" of term 0 at 342: seven bytes, the euro sign 0x80
    // before masking sits at position 7 (key 26).
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(342)), 7);
    // The stored byte is 0x80 XOR 26; applying the same XOR undoes it, which is why the next
    // checks can pass masked slices through MaskText to read them back.
    EXPECT_EQ(static_cast<unsigned char>(bytes.at(342 + 7)), 0x80 ^ 26);
    // Term 1's due date at 166 + 11, its done flag plain at 1991.
    EXPECT_EQ(MaskText(bytes.mid(166 + 11 + 1, 10)), QByteArray("02.03.2027"));
    EXPECT_EQ(bytes.at(1991), '\x01');
    // The note keeps CR LF, masked like any other byte.
    EXPECT_EQ(MaskText(bytes.mid(3103, 25)), QByteArray("Erste Zeile\r\nZweite Zeile"));
    // The table itself stays plain.
    EXPECT_EQ(table[0].AccName.Text(), QStringLiteral("Miete"));
}

TEST(AccFileLayout, RoundTripKeepsEveryField)
{
    TAccTable table = EmptyTable();
    // Slots 0 to 29 are filled and slot 30 stays empty, so the round trip covers an unused record
    // as well.
    for (int i = 0; i < 30; ++i)
        table[static_cast<std::size_t>(i)] = FilledRecord(i + 1);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Haus.rcc"));
    WriteAccFile(path, table);
    const QByteArray written = FileBytes(path);
    EXPECT_EQ(written.size(), AccFileSize);

    const TAccTable back = ReadAccFile(path);
    for (std::size_t i = 0; i < table.size(); ++i) {
        TAccRecord a = table[i];
        TAccRecord b = back[i];
        // The texts are compared as decoded QStrings in ForEachText's order, so a field that lands
        // in its neighbour's place shows up as a mismatch.
        std::vector<QString> ta, tb;
        a.ForEachText([&](const auto &f) { ta.push_back(f.Text()); });
        b.ForEachText([&](const auto &f) { tb.push_back(f.Text()); });
        EXPECT_EQ(ta, tb) << "slot " << i;
        EXPECT_EQ(a.TermDone, b.TermDone) << "slot " << i;
    }
    // Saving what was loaded writes the same bytes again.
    WriteAccFile(path, back);
    EXPECT_EQ(FileBytes(path), written);
}

TEST(AccFileLoad, IgnoresBytesAfterTheLastRecordAndPastEachText)
{
    TAccTable table = EmptyTable();
    table[0] = FilledRecord(7);
    QByteArray bytes = EncodeAccTable(table);
    // Junk after the name's five bytes and after the file's end.
    bytes[4 + 1 + 20] = 'X';
    bytes.append("trailing junk");

    TAccTable back;
    // DecodeAccTable fills the table it is given; the appended text lies after the 103943 bytes
    // and must be ignored without raising an error.
    DecodeAccTable(bytes, back);
    EXPECT_EQ(back[0].AccName.Text(), QStringLiteral("Miete 7"));
    EXPECT_EQ(back[0].TermAmount[0].Text(), QStringLiteral("12.50 €"));
}

TEST(AccFileLoad, PacksUsedSlotsToTheFrontInTheirOrder)
{
    TAccTable table = EmptyTable();
    table[0] = FilledRecord(1);
    // Slots 0, 4 and 30 hold the ids 001 to 003. After decoding they must sit in slots 0 to 2 in
    // that order, and every slot after them must be a cleared record.
    table[4] = FilledRecord(2);
    table[30] = FilledRecord(3);
    TAccTable back;
    DecodeAccTable(EncodeAccTable(table), back);
    EXPECT_EQ(back[0].AccId.Text(), QStringLiteral("001"));
    EXPECT_EQ(back[1].AccId.Text(), QStringLiteral("002"));
    EXPECT_EQ(back[2].AccId.Text(), QStringLiteral("003"));
    for (std::size_t i = 3; i < back.size(); ++i) {
        EXPECT_FALSE(back[i].IsUsed()) << i;
        EXPECT_EQ(back[i].AccId.Text(), QStringLiteral("000")) << i;
    }
}

TEST(AccFileLoad, MissingFileGivesAnEmptyTable)
{
    QTemporaryDir dir;
    // A missing file is read as a table of cleared records rather than throwing.
    const TAccTable table = ReadAccFile(dir.filePath(QStringLiteral("fehlt.rcc")));
    for (const TAccRecord &r : table) {
        EXPECT_FALSE(r.IsUsed());
        EXPECT_EQ(r.AccId.Text(), QStringLiteral("000"));
    }
}

TEST(AccFileLoad, ShortFileReadsTheWholeRecordsThenFails)
{
    TAccTable table = EmptyTable();
    table[0] = FilledRecord(1);
    table[1] = FilledRecord(2);
    const QByteArray bytes = EncodeAccTable(table);

    // The sizes are nothing, exactly one record, one record plus 100 bytes, and one byte short of
    // the whole file. Each must throw, while records that were read whole before the end stay in
    // the table.
    for (const qsizetype size : {qsizetype(0), qsizetype(3353), qsizetype(3353 + 100), AccFileSize - 1}) {
        TAccTable back;
        try {
            DecodeAccTable(bytes.left(size), back);
            // This line is reached only if DecodeAccTable returned without throwing.
            ADD_FAILURE() << "no error for " << size << " bytes";
        } catch (const EInOutError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Versuch hinter dem Dateiende zu lesen"));
        }
        if (size >= 3353) {
            EXPECT_EQ(back[0].AccName.Text(), QStringLiteral("Miete 1")) << size;
        }
        // Slot 1 is filled only from 6706 bytes (two records) on, so the 3453-byte case must leave
        // its partial second record unused.
        EXPECT_EQ(back[1].IsUsed(), size >= 2 * 3353) << size;
    }
}

TEST(NewAccId, GivesTheSmallestFreeNumber)
{
    struct Case
    {
        std::vector<const char *> Used;
        const char *Expected;
    };
    // With no ids in use the result is 001; a gap is filled before the end; a missing 001 is taken
    // first; and an empty id between two used ones blocks no number.
    const Case cases[] = {
        {{}, "001"},
        {{"001", "002", "004"}, "003"},
        {{"002", "003"}, "001"},
        {{"001", "", "002"}, "003"},
    };
    for (const Case &c : cases) {
        TAccTable table = EmptyTable();
        for (std::size_t i = 0; i < c.Used.size(); ++i) {
            // Each listed slot gets a name as well as its id; SetBytes stores the given bytes, and
            // the empty one is stored as such.
            table[i].AccName.SetText(QStringLiteral("R"));
            table[i].AccId.SetBytes(c.Used[i]);
        }
        EXPECT_EQ(NewAccId(table), QString::fromLatin1(c.Expected));
    }

    TAccTable full = EmptyTable();
    for (int i = 0; i < MaxAccSlots; ++i)
        full[static_cast<std::size_t>(i)].AccId.SetText(QString::number(i + 1).rightJustified(3, u'0'));
    // With all 31 slots holding 001 to 031, the next id is 032, so NewAccId goes past the table's
    // size instead of failing.
    EXPECT_EQ(NewAccId(full), QStringLiteral("032"));
}

} // namespace
