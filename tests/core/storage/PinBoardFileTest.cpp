/*
 * Tests the notes file. EncodePinBoard scrambles each line by XOR with a key that repeats every
 * nine characters, stores one byte per UTF-16 unit, and ends every line with CR LF. DecodePinBoard
 * splits bytes at CR, LF or CR LF and undoes the scramble. ReadPinBoardFile and SavePinBoardFile
 * put this codec on disk, with a size limit and removal of leftover save copies. The note-line
 * tests check the four '#'-separated fields: splitting, composing, number parsing, and fitting
 * typed text into what the byte form can hold.
 */
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/storage/PinBoardFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/QtPrinters.h"
#include "support/LineEnds.h"

#include <gtest/gtest.h>

namespace {

// Same as the helper in the bank test, but it also prints the path when the open fails.
QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// ASSERT only returns from this helper, so a failed write stops here while the calling test
// carries on.
void PutFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Builds a string of every UTF-16 code from from to to, with both ends included.
QString Codes(char16_t from, char16_t to)
{
    QString s;
    for (char16_t c = from; c <= to; ++c)
        s.append(QChar(c));
    return s;
}

// The lines of the file form as a reader must see them, worked out with a
// regular expression instead of the decoder's scan.
// ---------------------------------------------------------------- byte form

TEST(PinBoardBytes, TheFileExampleBothWays)
{
    // The expected bytes end in CR LF. The same vector is checked in both directions.
    const QByteArray expected = QByteArray::fromHex("39283F2137262A3E646A680D0A");
    EXPECT_EQ(EncodePinBoard({QStringLiteral("1#10#10#abc")}), expected);
    EXPECT_EQ(DecodePinBoard(expected), QStringList{QStringLiteral("1#10#10#abc")});
}

TEST(PinBoardBytes, KeysRunFromEightAndRepeatAfterNine)
{
    // Ten zero codes show the keys themselves.
    const QString scrambled = ScramblePinLine(QString(10, QChar(0)));
    QList<int> keys;
    for (const QChar c : scrambled)
        keys.append(c.unicode());
    // The keys rise by three from 8 to 29, then come 5 and 8 again. So the cycle is nine keys
    // long, and position nine reuses position zero's key.
    EXPECT_EQ(keys, (QList<int>{8, 11, 14, 17, 20, 23, 26, 29, 5, 8}));
    // The operation undoes itself, also beyond the eighth bit.
    const QString line = QStringLiteral("2#10#10#Grüße € Ωmega");
    // Scrambling twice gives the line back, also for € and Ω above 0xFF, because XOR with the same
    // key cancels out.
    EXPECT_EQ(ScramblePinLine(ScramblePinLine(line)), line);
}

TEST(PinBoardBytes, EmptyListIsZeroBytesAndBack)
{
    // An empty list gives no bytes, and no bytes give no lines. The file checks below show the
    // same on disk: zero bytes are saved, and nothing is read back.
    EXPECT_EQ(EncodePinBoard({}), QByteArray());
    EXPECT_EQ(DecodePinBoard({}), QStringList());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Haus.rcp"));
    SavePinBoardFile(path, {});
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_EQ(ReadPinBoardFile(path), QStringList());
}

TEST(PinBoardBytes, PrintableLatinRangesSurviveAtEveryKey)
{
    // Covers printable ASCII up to 0x7F, the upper Latin-1 half from 0xA0, and a realistic note
    // line with umlauts.
    const QString ranges[] = {Codes(0x20, 0x7F), Codes(0xA0, 0xFF),
                              QStringLiteral("3#-40#7#Überweisung für Jörg, Straße & Maß ÄÖÜäöüß")};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Haus.rcp"));
    for (const QString &range : ranges) {
        // Shifting the text by 0 … 8 places gives every character every key.
        QStringList lines;
        // Prefixing 0 to 8 'x' moves each character through all nine key positions.
        for (int shift = 0; shift < 9; ++shift)
            lines.append(QString(shift, u'x') + range);
        const QByteArray bytes = EncodePinBoard(lines);
        // Nine lines give exactly nine CR LF and no other CR or LF. So no character in these
        // ranges scrambles to a line end under any key.
        EXPECT_EQ(bytes.count("\r\n"), 9);
        EXPECT_EQ(bytes.count('\r'), 9);
        EXPECT_EQ(bytes.count('\n'), 9);
        EXPECT_EQ(DecodePinBoard(bytes), lines);

        SavePinBoardFile(path, lines);
        // Saving writes exactly the encoded bytes, and reading gives the lines back.
        EXPECT_EQ(FileBytes(path), bytes);
        EXPECT_EQ(ReadPinBoardFile(path), lines);
    }
}

TEST(PinBoardBytes, UnstorableCodesNeverSplitALineAndReadBackAsQuestionMarks)
{
    struct Case
    {
        const char *Why;
        QString Line;
        QString ReadBack;
    };
    // The ReadBack column shows that each UTF-16 unit without a byte becomes one '?'. A surrogate
    // pair therefore takes two positions, and the keys of the characters after it stay aligned.
    const Case cases[] = {
        // 0x05 XOR 8 is CR, 0x04 XOR 14 is LF, 0x19 XOR 20 is CR.
        {"control codes that scramble to line ends", QString::fromUtf16(u"\u0005a\u0004b\u0019c"), QStringLiteral("?a?b?c")},
        {"other control codes are kept", QString::fromUtf16(u"a\u0002\u0009b"), QString::fromUtf16(u"a\u0002\u0009b")},
        {"euro sign", QStringLiteral("12 €"), QStringLiteral("12 ?")},
        {"a surrogate pair keeps the later keys in place", QStringLiteral("a😀bc"), QStringLiteral("a??bc")},
        {"C1 controls without a byte", QString::fromUtf16(u"x\u0080\u0085y"), QStringLiteral("x??y")},
    };
    for (const Case &c : cases) {
        // The trailing line "1#2#3#z" must come back as the second entry. This shows the first
        // line neither split into more lines nor shifted the keys.
        const QByteArray bytes = EncodePinBoard({c.Line, QStringLiteral("1#2#3#z")});
        EXPECT_EQ(DecodePinBoard(bytes), (QStringList{c.ReadBack, QStringLiteral("1#2#3#z")})) << c.Why;
    }
}

// Lines from any file, also damaged or foreign ones, are written back to
// the bytes they came from; only the line ends become CR LF.
TEST(PinBoardBytes, DecodedLinesEncodeToTheirOwnBytes)
{
    // Holds all 256 byte values once.
    QByteArray every;
    for (int b = 0; b < 256; ++b)
        every.append(static_cast<char>(b));
    QByteArray pseudoRandom;
    // A linear congruential step with a fixed seed gives the same 5000 bytes on every run. The
    // char cast keeps bits 16 to 23 of the state.
    quint32 state = 12345;
    for (int i = 0; i < 5000; ++i) {
        state = state * 1103515245u + 12345u;
        pseudoRandom.append(static_cast<char>(state >> 16));
    }
    const QByteArray fixtures[] = {
        "",
        "\r\n",
        "\n\r",
        "a\rb\nc\r\nd",
        "\r\r\n\n",
        "no end",
        every,
        every + every.mid(7) + every.mid(3),
        pseudoRandom,
    };
    for (const QByteArray &bytes : fixtures) {
        const QStringList lines = DecodePinBoard(bytes);
        // Re-encoding the decoded lines must give the input with its line ends made CR LF, and
        // there must be one CR LF per decoded line.
        EXPECT_EQ(EncodePinBoard(lines), WithCrLfEnds(bytes)) << bytes.toHex().left(40).toStdString();
        EXPECT_EQ(lines.size(), WithCrLfEnds(bytes).count("\r\n"));
    }
}

TEST(PinBoardBytes, LineEnds)
{
    struct Case
    {
        QByteArray Bytes;
        qsizetype Lines;
    };
    // A lone CR or LF ends a line like CR LF does, LF CR counts as two ends, and text without an
    // end is still one line. For example, "a\n\nb\r\r" gives a, empty, b, empty.
    const Case cases[] = {
        {"", 0},      {"\r\n", 1},   {"\r", 1},     {"\n", 1},       {"\n\r", 2},
        {"a", 1},     {"a\r\nb", 2}, {"a\rb\n", 2}, {"\r\n\r\n", 2}, {"a\n\nb\r\r", 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DecodePinBoard(c.Bytes).size(), c.Lines) << c.Bytes.toHex().toStdString();
}

// ---------------------------------------------------------------- files

TEST(PinBoardFile, MissingFileReadsEmptyAndIsNotCreated)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Neu.rcp"));
    EXPECT_EQ(ReadPinBoardFile(path), QStringList());
    // Reading a missing file gives no lines and creates no file.
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(PinBoardFile, ReadingRemovesTheCopiesOfAnInterruptedSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Haus.rcp"));
    SavePinBoardFile(path, {QStringLiteral("1#10#10#abc")});
    // A file named by SaveCopyName stands for an interrupted save. The .bak and .sicher files are
    // other files beside it, and they must stay.
    PutFile(dir.filePath(SaveCopyName(QStringLiteral("Haus.rcp"), QStringLiteral("kTzWqa12"))), "halb");
    PutFile(path + QStringLiteral(".bak"), "eigene Kopie");
    PutFile(path + QStringLiteral(".sicher"), "eigene Kopie");
    EXPECT_EQ(ReadPinBoardFile(path), QStringList{QStringLiteral("1#10#10#abc")});
    // Hidden entries are listed too, and only the notes file and the two kept files remain. This
    // shows that reading deleted the save copy.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("Haus.rcp"), QStringLiteral("Haus.rcp.bak"), QStringLiteral("Haus.rcp.sicher")}));
}

TEST(PinBoardFile, OversizedFileIsRefusedWithoutReadingIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Gross.rcp"));
    PutFile(path, QByteArray(MaxPinBoardFileSize, 'a'));
    // A file of exactly MaxPinBoardFileSize bytes still reads, as a single line because it has no
    // line end.
    EXPECT_EQ(ReadPinBoardFile(path).size(), 1);

    // One byte over the limit throws EInOutError with the size message.
    PutFile(path, QByteArray(MaxPinBoardFileSize + 1, '\n'));
    try {
        ReadPinBoardFile(path);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Die Notizdatei ist zu groß"));
    }
}

// Whatever a notes file that reads holds, saving its lines again either
// writes a file that reads back to the same lines or is refused with the
// file left as it was.
TEST(PinBoardFile, WhatIsSavedAlwaysReadsBack)
{
    struct TCase
    {
        QByteArray File;
        bool Fits;
        const char *Why;
    };
    // The third case fills the limit exactly: 256 lines of 1022 + 2 bytes = 262144. The second
    // reads 131 * 2001 = 262131 bytes but would save 131 * 2002 = 262262, because each lone CR
    // becomes CR LF. The fourth saves 150 * 1002 = 150300.
    const TCase cases[] = {
        {QByteArray(150 * 1024, '\n'), false, "bare LF doubles: 300 KiB"},
        {(QByteArray(2000, 'a') + '\r').repeated(131), false, "a lone CR grows by one byte a line: just over"},
        {(QByteArray(1022, 'a') + "\r\n").repeated(256), true, "CR LF stays as it is: exactly the limit"},
        {(QByteArray(1000, 'a') + '\n').repeated(150), true, "150 KiB of longer lines stay under"},
    };
    for (const TCase &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Haus.rcp"));
        PutFile(path, c.File);
        // Every case first reads successfully; only the save may be refused.
        const QStringList lines = ReadPinBoardFile(path);

        QString message;
        try {
            SavePinBoardFile(path, lines);
        } catch (const EInOutError &e) {
            message = e.Message();
        }
        if (c.Fits) {
            EXPECT_TRUE(message.isEmpty()) << c.Why;
            EXPECT_EQ(ReadPinBoardFile(path), lines) << c.Why;
        } else {
            EXPECT_EQ(message, QStringLiteral("Die Notizdatei ist zu groß")) << c.Why;
            // A refused save leaves the file's original bytes on disk.
            EXPECT_EQ(FileBytes(path), c.File) << c.Why;
        }
    }
}

TEST(PinBoardFile, FolderInPlaceOfTheFileIsAnError)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Ordner.rcp"));
    // A directory at the file's path makes both reading and saving throw.
    ASSERT_TRUE(QDir().mkdir(path));
    EXPECT_THROW(ReadPinBoardFile(path), EInOutError);
    EXPECT_THROW(SavePinBoardFile(path, {QStringLiteral("1#10#10#a")}), EInOutError);
}

// ---------------------------------------------------------------- note lines

TEST(PinLine, Splitting)
{
    struct Case
    {
        QString Line;
        TPinFields Fields;
    };
    // The text field stops at the next '#', missing fields are empty, and a null line gives four
    // empty fields.
    const Case cases[] = {
        {QStringLiteral("2#10#10#Beitrag prüfen"), {"2", "10", "10", QStringLiteral("Beitrag prüfen")}},
        {QStringLiteral("1#10#10#Beitrag # prüfen"), {"1", "10", "10", "Beitrag "}},
        {QStringLiteral("1#10#10#a#b#c"), {"1", "10", "10", "a"}},
        {QStringLiteral("1#10#10#"), {"1", "10", "10", ""}},
        {QStringLiteral("1#10"), {"1", "10", "", ""}},
        {QStringLiteral("Hallo"), {"Hallo", "", "", ""}},
        {QStringLiteral("###"), {"", "", "", ""}},
        {QString(), {"", "", "", ""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitPinLine(c.Line), c.Fields) << c.Line.toStdString();
}

TEST(PinLine, ComposingAlwaysSplitsBackIntoTheSameFields)
{
    EXPECT_EQ(ComposePinLine({"1", "10", "10", ""}), QStringLiteral("1#10#10#"));
    EXPECT_EQ(ComposePinLine({"", "", "", ""}), QStringLiteral("###"));

    struct Case
    {
        TPinFields Fields;
        QString Line;
    };
    const Case cases[] = {
        {{"4", "-3", "7", QStringLiteral("Müll raus")}, QStringLiteral("4#-3#7#Müll raus")},
        {{"1", "10", "10", "Rechnung #12 # bezahlt"}, QStringLiteral("1#10#10#Rechnung  12   bezahlt")},
        {{"1#2", "10", "10", "x"}, QStringLiteral("1 2#10#10#x")},
        {{"1", "10", "10", "Zeile 1\r\nZeile 2\tEnde"}, QStringLiteral("1#10#10#Zeile 1 Zeile 2 Ende")},
        {{"1", "10", "10", QStringLiteral("Miete 450 €, „bar“")}, QStringLiteral("1#10#10#Miete 450 EUR, ?bar?")},
    };
    for (const Case &c : cases) {
        // Composing turns each '#' inside a field into a space, CR LF into one space and a tab
        // into one space. It writes € as EUR and other unstorable characters as '?'.
        const QString line = ComposePinLine(c.Fields);
        EXPECT_EQ(line, c.Line);
        // Every composed line keeps exactly three separators, so it splits back into four fields.
        EXPECT_EQ(line.count(u'#'), 3) << c.Line.toStdString();
        // What was composed is written and read back as it is.
        EXPECT_EQ(DecodePinBoard(EncodePinBoard({line})), QStringList{line});
    }
}

TEST(PinLine, TheWholeTextOfALineWithASeparatorInIt)
{
    const QString line = QStringLiteral("1#10#10#Beitrag # prüfen");
    EXPECT_EQ(SplitPinLine(line)[PinFieldText], QStringLiteral("Beitrag "));
    // PinLineTail keeps everything after the third '#', including further '#'. PinEditText gives
    // the same tail with each '#' made a space.
    EXPECT_EQ(PinLineTail(line), QStringLiteral("Beitrag # prüfen"));
    EXPECT_EQ(PinEditText(line), QStringLiteral("Beitrag   prüfen"));
    // With fewer than three separators there is no text, so the edit text is empty.
    EXPECT_EQ(PinEditText(QStringLiteral("1#10")), QString());
    EXPECT_EQ(PinLineTail(QStringLiteral("1#10#10#")), QString());
}

TEST(PinLine, Numbers)
{
    struct Case
    {
        const char *Field;
        int Number;
        int Coordinate;
    };
    // PinLineNumber accepts an optional sign, surrounding spaces and leading zeros in a decimal
    // that fits in 32 bits, and gives 0 for anything else. PinCoordinate clamps that value to the
    // range -30000 to 30000.
    const Case cases[] = {
        {"10", 10, 10},
        {"-5", -5, -5},
        {"+7", 7, 7},
        {" 12 ", 12, 12},
        {"007", 7, 7},
        {"900", 900, 900},
        {"", 0, 0},
        {"-", 0, 0},
        {"abc", 0, 0},
        {"1.5", 0, 0},
        {"12a", 0, 0},
        {"1 2", 0, 0},
        {"0x10", 0, 0},
        {"50000", 50000, 30000},
        {"-50000", -50000, -30000},
        {"2147483647", 2147483647, 30000},
        {"-2147483648", -2147483647 - 1, -30000},
        {"2147483648", 0, 0},
        {"-2147483649", 0, 0},
        {"99999999999999999999999", 0, 0},
    };
    for (const Case &c : cases) {
        const QString field = QString::fromLatin1(c.Field);
        EXPECT_EQ(PinLineNumber(field), c.Number) << c.Field;
        EXPECT_EQ(PinCoordinate(field), c.Coordinate) << c.Field;
    }
    // Digits of other scripts are not decimal digits of the file.
    EXPECT_EQ(PinLineNumber(QStringLiteral("١٢")), 0);
}

TEST(PinLine, NoteOfALineIsTakenFromTheTrimmedLine)
{
    // The leading tab and space and the trailing space and CR are trimmed before parsing. Caption
    // is the trimmed line, and Text is its fourth field.
    const TPinNote note = PinNoteOf(QString::fromUtf16(u"\t 3#120#-4#Strom ablesen \r"));
    EXPECT_EQ(note.Pin, 3);
    EXPECT_EQ(note.Left, 120);
    EXPECT_EQ(note.Top, -4);
    EXPECT_EQ(note.Caption, QStringLiteral("3#120#-4#Strom ablesen"));
    EXPECT_EQ(note.Text, QStringLiteral("Strom ablesen"));

    // A field that does not parse gives 0 without affecting the other fields.
    const TPinNote damaged = PinNoteOf(QStringLiteral("x#links#20#Text"));
    EXPECT_EQ(damaged.Pin, 0);
    EXPECT_EQ(damaged.Left, 0);
    EXPECT_EQ(damaged.Top, 20);
    EXPECT_EQ(damaged.Text, QStringLiteral("Text"));

    // Plain spaces are trimmed, but the no-break spaces at both ends stay.
    EXPECT_EQ(TrimPinLine(QString::fromUtf16(u" \u00A0x\u00A0 ")), QString::fromUtf16(u"\u00A0x\u00A0"));
}

TEST(PinText, FitForTheNotesFile)
{
    struct Case
    {
        QString Typed;
        QString Fitted;
        bool Changed;
    };
    // Latin-1 text, ½ included, is kept. € becomes EUR, other characters become '?' (a whole
    // surrogate pair gives a single one), and '#' and line ends are left alone. Changed is true
    // only when something was replaced.
    const Case cases[] = {
        {QStringLiteral("Grüße an Jörg, 5 ½ kg"), QStringLiteral("Grüße an Jörg, 5 ½ kg"), false},
        {QStringLiteral("Miete 12 €"), QStringLiteral("Miete 12 EUR"), true},
        {QStringLiteral("€€"), QStringLiteral("EUREUR"), true},
        {QStringLiteral("Ω – Œ"), QStringLiteral("? ? ?"), true},
        {QStringLiteral("a😀b"), QStringLiteral("a?b"), true},
        {QStringLiteral("# und\r\n bleiben"), QStringLiteral("# und\r\n bleiben"), false},
        {QString(), QString(), false},
    };
    for (const Case &c : cases) {
        const TPinTextFit fit = FitPinText(c.Typed);
        EXPECT_EQ(fit.Text, c.Fitted);
        EXPECT_EQ(fit.Changed, c.Changed) << c.Typed.toStdString();
    }
}

TEST(PinText, StorableLine)
{
    // The text field is fitted and cleared of '#' and CR LF: "#5 €" becomes " 5 EUR".
    EXPECT_EQ(StorablePinLine(QStringLiteral("1#10#10#Nr. #5 € \r\nEnde")), QStringLiteral("1#10#10#Nr.  5 EUR  Ende"));
    // A line with fewer than four fields comes back unchanged.
    EXPECT_EQ(StorablePinLine(QStringLiteral("1#10")), QStringLiteral("1#10"));
    // StorablePinText keeps '#' but turns the control code 0x01 into a space.
    EXPECT_EQ(StorablePinText(QStringLiteral("a#b\u0001c")), QStringLiteral("a#b c"));
}

} // namespace
