/*
 * Checks TPinItems, the list of note lines behind a pin board; each line holds pin, left, top and
 * text separated by '#'. Reading a notes file replaces the list. Add, Replace, Delete, Clear and
 * StorePinPosition return whether they changed it, and a change sets the modified flag and emits
 * Changed once. SavePinsIfModified writes only when the flag is set, SavePinBoardFile writes
 * without looking at it, and a file that could not be read is never written over. Test files are
 * built line by line with ScramblePinLine and ToCp1252.
 */
#include "core/model/PinItems.h"
#include "core/storage/Cp1252.h"
#include "core/storage/IoError.h"
#include "core/storage/PinBoardFile.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "support/QtPrinters.h"
#include "support/IoErrorMessage.h"
#include "support/RootRights.h"
#include "support/LineEnds.h"

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

// Reads a file's raw bytes; a failed open fails the test and gives an empty array.
QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Writes exactly these bytes over any earlier content, and a short write fails the test.
void PutFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A notes file with the given lines and exactly the given line ends: each
// run between CR and LF characters is scrambled, the ends stay as written.
QByteArray FileOf(const QString &text)
{
    QByteArray out;
    QString line;
    // Encodes the text gathered since the last line end. It is called at each CR or LF and once
    // more at the end, so a last line without an end is written too.
    const auto flush = [&] {
        out.append(ToCp1252(ScramblePinLine(line)));
        line.clear();
    };
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n') {
            flush();
            // Line-end characters go in raw, unscrambled and one by one, so lone CR, lone LF and
            // CR LF all survive as given.
            out.append(static_cast<char>(c.unicode()));
        } else {
            line.append(c);
        }
    }
    flush();
    return out;
}

// Every line end made CR LF, one added after a last line without one; found
// with a regular expression rather than with the reader's own scan.
class PinItemsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Records the drag mode as it stands during each notification, so cases can tell a drag
        // from other changes.
        QObject::connect(&Items, &TPinItems::Changed, [this] {
            ++Changes;
            DragModes.append(Items.FDragMode());
        });
    }

    QString NotesPath(const char *name = "Haus.rcp") const { return Dir.filePath(QString::fromLatin1(name)); }

    // Reads a notes file holding these bytes and forgets the notifications
    // of the read.
    void Load(const QByteArray &bytes)
    {
        PutFile(NotesPath(), bytes);
        Items.ReadPinBoardFile(NotesPath());
        Changes = 0;
        DragModes.clear();
    }

    QTemporaryDir Dir;
    TPinItems Items;
    int Changes = 0;
    QList<bool> DragModes;
};

// ---------------------------------------------------------------- reading

TEST_F(PinItemsTest, ReadingTakesEveryLineInOneChangeAndClearsTheFlag)
{
    // A note added before the read sets the flag, which the read must clear.
    ASSERT_TRUE(Items.Add(QStringLiteral("1#10#10#vorher")));
    ASSERT_TRUE(Items.PinsModified());
    Changes = 0;

    PutFile(NotesPath(), FileOf(QStringLiteral("1#10#10#abc\r\n2#30#40#Strom ablesen\r\n")));
    Items.ReadPinBoardFile(NotesPath());
    EXPECT_EQ(Items.Lines(), (QStringList{QStringLiteral("1#10#10#abc"), QStringLiteral("2#30#40#Strom ablesen")}));
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(Items.PinsModified());
    EXPECT_EQ(Items.NotesPath(), NotesPath());

    // Note splits the second line into pin 2, left 30, top 40 and its text.
    const TPinNote note = Items.Note(1);
    EXPECT_EQ(note.Pin, 2);
    EXPECT_EQ(note.Left, 30);
    EXPECT_EQ(note.Top, 40);
    EXPECT_EQ(note.Text, QStringLiteral("Strom ablesen"));
}

TEST_F(PinItemsTest, MissingFileGivesAnEmptyBoardAndIsNotCreated)
{
    Items.ReadPinBoardFile(NotesPath("Neu.rcp"));
    EXPECT_EQ(Items.Count(), 0);
    EXPECT_EQ(Changes, 1);
    EXPECT_TRUE(Items.CanAdd());
    Items.SavePinsIfModified();
    // Nothing was modified, so no empty file appears in place of the missing one.
    EXPECT_FALSE(QFileInfo::exists(NotesPath("Neu.rcp")));
}

// ---------------------------------------------------------------- changes

TEST_F(PinItemsTest, EveryChangeSetsTheFlagAndNotifiesOnce)
{
    const QString base = QStringLiteral("1#10#10#Eins\r\n2#20#20#Zwei\r\n3#30#30#Drei\r\n");
    const QString one = QStringLiteral("1#10#10#Eins");
    const QString two = QStringLiteral("2#20#20#Zwei");
    const QString three = QStringLiteral("3#30#30#Drei");
    struct Case
    {
        const char *What;
        std::function<bool(TPinItems &)> Operation;
        QStringList Lines;
        bool Changed;
        bool DragMode;
    };
    // Add cleans the line: the euro sign becomes EUR, a CR LF inside the text becomes one space,
    // and a '#' in the text becomes a space, which gives the Nr. case two spaces. Replace with an
    // equal line, an index past the end, or a drag to the stored place reports no change. Only a
    // drag notifies with drag mode on.
    const Case cases[] = {
        {"new note", [](TPinItems &p) { return p.Add(QStringLiteral("4#10#10#Neu")); },
         {one, two, three, QStringLiteral("4#10#10#Neu")}, true, false},
        {"new note with a euro sign and a line break",
         [](TPinItems &p) { return p.Add(QStringLiteral("1#10#10#Miete 12 €\r\nbar")); },
         {one, two, three, QStringLiteral("1#10#10#Miete 12 EUR bar")}, true, false},
        {"new note with '#' in its text", [](TPinItems &p) { return p.Add(QStringLiteral("1#10#10#Nr. #5")); },
         {one, two, three, QStringLiteral("1#10#10#Nr.  5")}, true, false},
        {"edit", [](TPinItems &p) { return p.Replace(1, QStringLiteral("4#20#20#Anders")); },
         {one, QStringLiteral("4#20#20#Anders"), three}, true, false},
        {"edit to the same line", [two](TPinItems &p) { return p.Replace(1, two); }, {one, two, three}, false,
         false},
        {"edit past the end", [](TPinItems &p) { return p.Replace(3, QStringLiteral("1#1#1#x")); },
         {one, two, three}, false, false},
        {"delete renumbers the later notes", [](TPinItems &p) { return p.Delete(0); }, {two, three}, true, false},
        {"delete before the start", [](TPinItems &p) { return p.Delete(-1); }, {one, two, three}, false, false},
        {"remove all", [](TPinItems &p) { return p.Clear(); }, {}, true, false},
        {"drag", [](TPinItems &p) { return p.StorePinPosition(1, 300, -45); },
         {one, QStringLiteral("2#300#-45#Zwei"), three}, true, true},
        {"drag back to the stored place", [](TPinItems &p) { return p.StorePinPosition(1, 20, 20); },
         {one, two, three}, false, false},
        {"drag of a line that is not there", [](TPinItems &p) { return p.StorePinPosition(7, 1, 1); },
         {one, two, three}, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.What);
        // Each case reloads the same three lines, so the flag and the counters start clear.
        Load(FileOf(base));
        EXPECT_EQ(c.Operation(Items), c.Changed);
        EXPECT_EQ(Items.Lines(), c.Lines);
        EXPECT_EQ(Items.PinsModified(), c.Changed);
        EXPECT_EQ(Changes, c.Changed ? 1 : 0);
        if (c.Changed) {
            EXPECT_EQ(DragModes, QList<bool>{c.DragMode});
        }
        // Drag mode is never left on after the operation returns.
        EXPECT_FALSE(Items.FDragMode());
    }
}

TEST_F(PinItemsTest, ClearingAnEmptyBoardIsNoChange)
{
    Load({});
    EXPECT_FALSE(Items.Clear());
    EXPECT_FALSE(Items.PinsModified());
    EXPECT_EQ(Changes, 0);
}

TEST_F(PinItemsTest, SeparatorInTheTextShowsItsStartAndKeepsTheRest)
{
    const QString line = QStringLiteral("1#10#10#Beitrag # prüfen");
    Load(FileOf(line + QStringLiteral("\r\n")));
    EXPECT_EQ(Items.Note(0).Text, QStringLiteral("Beitrag "));

    // Moving the note keeps the whole line after the place.
    ASSERT_TRUE(Items.StorePinPosition(0, 50, 60));
    EXPECT_EQ(Items.Line(0), QStringLiteral("1#50#60#Beitrag # prüfen"));

    // Editing starts from the whole text; saving the edit keeps all of it.
    TPinFields fields = SplitPinLine(Items.Line(0));
    fields[PinFieldText] = PinEditText(Items.Line(0));
    ASSERT_TRUE(Items.Replace(0, ComposePinLine(fields)));
    EXPECT_EQ(Items.Line(0), QStringLiteral("1#50#60#Beitrag   prüfen"));
    EXPECT_EQ(Items.Note(0).Text, QStringLiteral("Beitrag   prüfen"));
}

TEST_F(PinItemsTest, MovingANoteMakesItsDamagedCharactersStorable)
{
    // Byte 0x80 at the seventh place reads as a code beyond U+00FF that only
    // that place can store; the longer coordinates move it to the eleventh.
    Load(FileOf(QStringLiteral("1#1#1#")) + "\x80\r\n");
    ASSERT_TRUE(Items.StorePinPosition(0, 100, 100));
    // The moved line holds a question mark in place of the damaged character, and the saved file
    // reads back as the list in memory.
    EXPECT_EQ(Items.Line(0), QStringLiteral("1#100#100#?"));
    Items.SavePinsIfModified();
    EXPECT_EQ(ReadPinBoardFile(NotesPath()), Items.Lines());
}

// ---------------------------------------------------------------- twenty notes

TEST_F(PinItemsTest, TwentyOneLinesShowTwentyAndAreAllWrittenBack)
{
    QString text;
    // Pins cycle from 1 to 4, and left and top grow by 5 and 7 per line, so every line differs.
    for (int i = 0; i < 21; ++i)
        text += QStringLiteral("%1#%2#%3#Notiz %4\r\n").arg(i % 4 + 1).arg(i * 5).arg(i * 7).arg(i + 1);
    const QByteArray bytes = FileOf(text);
    Load(bytes);

    // All 21 lines are kept while only 20 are shown, and Add is refused without a notification or
    // a flag.
    EXPECT_EQ(Items.Count(), 21);
    EXPECT_EQ(Items.ShownCount(), 20);
    EXPECT_FALSE(Items.CanAdd());
    EXPECT_FALSE(Items.Add(QStringLiteral("1#10#10#zu viel")));
    EXPECT_EQ(Changes, 0);
    EXPECT_FALSE(Items.PinsModified());

    // A change to a shown note writes the other twenty lines as they were.
    ASSERT_TRUE(Items.Replace(0, QStringLiteral("1#0#0#Notiz 1 neu")));
    Items.SavePinsIfModified();
    const QByteArray written = FileBytes(NotesPath());
    // Everything after the first CR LF must match the bytes read, so only the edited line changed
    // on disk.
    const qsizetype firstEnd = bytes.indexOf("\r\n") + 2;
    EXPECT_EQ(written.mid(written.indexOf("\r\n") + 2), bytes.mid(firstEnd));
    EXPECT_EQ(ReadPinBoardFile(NotesPath()).size(), 21);

    // Only below twenty lines is a new note offered again.
    ASSERT_TRUE(Items.Delete(0));
    EXPECT_FALSE(Items.CanAdd());
    ASSERT_TRUE(Items.Delete(0));
    EXPECT_TRUE(Items.CanAdd());
}

// ---------------------------------------------------------------- saving

TEST_F(PinItemsTest, SaveWritesOnceAndASecondWriteMomentWritesNothing)
{
    Load(FileOf(QStringLiteral("1#10#10#abc\r\n")));
    // Nothing changed since the read: the file is not touched.
    PutFile(NotesPath(), "unchanged");
    Items.SavePinsIfModified();
    EXPECT_EQ(FileBytes(NotesPath()), QByteArray("unchanged"));

    ASSERT_TRUE(Items.StorePinPosition(0, 12, 14));
    Items.SavePinsIfModified();
    EXPECT_FALSE(Items.PinsModified());
    EXPECT_EQ(FileBytes(NotesPath()), FileOf(QStringLiteral("1#12#14#abc\r\n")));

    // After a save the flag is clear, so a file removed later is not written again.
    ASSERT_TRUE(QFile::remove(NotesPath()));
    Items.SavePinsIfModified();
    EXPECT_FALSE(QFileInfo::exists(NotesPath()));
}

TEST_F(PinItemsTest, RemovingAllNotesWritesAnEmptyFile)
{
    // The last line has no end, and Clear still counts as a change.
    Load(FileOf(QStringLiteral("1#10#10#abc\r\n2#10#10#def")));
    ASSERT_TRUE(Items.Clear());
    // An empty list is written as a 0-byte file rather than by removing the file.
    Items.SavePinsIfModified();
    EXPECT_TRUE(QFileInfo::exists(NotesPath()));
    EXPECT_EQ(QFileInfo(NotesPath()).size(), 0);
}

TEST_F(PinItemsTest, RenamedInvoiceFileTakesItsNotesAlong)
{
    Load(FileOf(QStringLiteral("1#10#10#abc\r\n")));
    ASSERT_TRUE(QFile::rename(NotesPath(), NotesPath("Wohnung.rcp")));
    // After the rename the save goes to the new path, and the old one stays gone.
    Items.SetNotesPath(NotesPath("Wohnung.rcp"));
    ASSERT_TRUE(Items.Add(QStringLiteral("2#10#10#neu")));
    Items.SavePinsIfModified();
    EXPECT_FALSE(QFileInfo::exists(NotesPath()));
    EXPECT_EQ(ReadPinBoardFile(NotesPath("Wohnung.rcp")).size(), 2);
}

// ---------------------------------------------------------------- bad input

TEST_F(PinItemsTest, DamagedFilesLoadShowWhatTheyCanAndKeepTheRest)
{
    QByteArray every;
    for (int b = 0; b < 256; ++b)
        every.append(static_cast<char>(b));
    QByteArray noise;
    // A fixed seed gives the same noise on every run; each byte is the top eight bits of the
    // state.
    quint32 state = 4711;
    for (int i = 0; i < 3000; ++i) {
        state = state * 1664525u + 1013904223u;
        noise.append(static_cast<char>(state >> 24));
    }
    // Twenty-five lines, five more than the board shows.
    QString many;
    for (int i = 0; i < 25; ++i)
        many += QStringLiteral("1#%1#%1#Notiz %1\r\n").arg(i);

    struct Note
    {
        int Index;
        int Left;
        int Top;
        QString Text;
    };
    struct Case
    {
        const char *Why;
        QByteArray Bytes;
        qsizetype Lines;
        QList<int> Blank;         // indices below 20 that give no note
        QList<Note> Notes;
    };
    // Lone CR and lone LF each end a line. Coordinates that are not whole numbers read as 0; a
    // value beyond the int range reads as 0, and the largest int is clamped to PinCoordinateLimit.
    // Three runs of all 256 byte values give 7 lines: the LF at 10 and the CR at 13 of each run
    // end six lines, and the bytes after the last CR make the seventh.
    const Case cases[] = {
        {"more than twenty lines", FileOf(many), 25, {}, {{19, 19, 19, QStringLiteral("Notiz 19")}}},
        {"blank lines keep their slots", FileOf(QStringLiteral("1#10#10#a\r\n\r\n \t \r\n2#20#25#b\r\n")), 4,
         {1, 2}, {{0, 10, 10, QStringLiteral("a")}, {3, 20, 25, QStringLiteral("b")}}},
        {"lines without separators", FileOf(QStringLiteral("Hallo\r\n1#10#10#x\r\n")), 2, {},
         {{0, 0, 0, QString()}, {1, 10, 10, QStringLiteral("x")}}},
        {"lone CR and lone LF end lines", FileOf(QStringLiteral("1#1#1#a\r2#2#2#b\n\n3#3#3#c\r\n")), 4, {2},
         {{1, 2, 2, QStringLiteral("b")}, {3, 3, 3, QStringLiteral("c")}}},
        {"last line without an end", FileOf(QStringLiteral("1#1#1#a\r\n2#2#2#b")), 2, {},
         {{1, 2, 2, QStringLiteral("b")}}},
        {"coordinates that are no whole numbers", FileOf(QStringLiteral("1#abc#20#x\r\n2#5#1.5#y\r\n3##7#z\r\n")), 3,
         {}, {{0, 0, 20, QStringLiteral("x")}, {1, 5, 0, QStringLiteral("y")}, {2, 0, 7, QStringLiteral("z")}}},
        {"coordinates far outside the board",
         FileOf(QStringLiteral("1#-99999999999#2147483647#x\r\n2#900#-900#y\r\n")), 2, {},
         {{0, 0, PinCoordinateLimit, QStringLiteral("x")}, {1, 900, -900, QStringLiteral("y")}}},
        {"0-byte file", QByteArray(), 0, {}, {}},
        {"every byte value", every + every + every, 7, {}, {}},
        {"noise", noise, WithCrLfEnds(noise).count("\r\n"), {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Why);
        Load(c.Bytes);
        // Blank lines count in Count but give no note.
        EXPECT_EQ(Items.Count(), c.Lines);
        for (const int blank : c.Blank)
            EXPECT_TRUE(Items.IsBlankLine(blank)) << blank;
        for (const Note &n : c.Notes) {
            EXPECT_FALSE(Items.IsBlankLine(n.Index)) << n.Index;
            const TPinNote note = Items.Note(n.Index);
            EXPECT_EQ(note.Left, n.Left) << n.Index;
            EXPECT_EQ(note.Top, n.Top) << n.Index;
            EXPECT_EQ(note.Text, n.Text) << n.Index;
        }
        // Whatever the input, every shown note lies within PinCoordinateLimit on both axes.
        for (int i = 0; i < Items.ShownCount(); ++i) {
            const TPinNote note = Items.Note(i);
            EXPECT_LE(std::abs(note.Left), PinCoordinateLimit);
            EXPECT_LE(std::abs(note.Top), PinCoordinateLimit);
        }

        // Written back whole: only the line ends become CR LF.
        Items.SavePinBoardFile();
        EXPECT_EQ(FileBytes(NotesPath()), WithCrLfEnds(c.Bytes));

        // A moved note rewrites its own line and no other.
        if (Items.Count() == 0)
            continue;
        const QStringList before = Items.Lines();
        // Moving note 0 rewrites only its coordinate fields; the file read back matches the other
        // lines and the list in memory.
        ASSERT_TRUE(Items.StorePinPosition(0, 5, 6));
        Items.SavePinsIfModified();
        const QStringList after = ReadPinBoardFile(NotesPath());
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(SplitPinLine(after[0])[PinFieldLeft], QStringLiteral("5"));
        EXPECT_EQ(SplitPinLine(after[0])[PinFieldTop], QStringLiteral("6"));
        EXPECT_EQ(after.mid(1), before.mid(1));
        EXPECT_EQ(Items.Lines(), after);
    }
}

TEST_F(PinItemsTest, AFileThatCannotBeReadIsNeverWrittenOver)
{
    ASSERT_TRUE(Items.Add(QStringLiteral("1#10#10#alt")));
    Changes = 0;

    // Ten bytes over MaxPinBoardFileSize, so the read fails.
    const QByteArray huge(MaxPinBoardFileSize + 10, 'x');
    PutFile(NotesPath(), huge);
    EXPECT_EQ(MessageOf([&] { Items.ReadPinBoardFile(NotesPath()); }), QStringLiteral("Die Notizdatei ist zu groß"));
    // The failed read still empties the board with one notification and a clear flag, and it
    // blocks adding.
    EXPECT_EQ(Items.Count(), 0);
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(Items.PinsModified());
    EXPECT_FALSE(Items.CanAdd());
    EXPECT_FALSE(Items.Add(QStringLiteral("1#10#10#neu")));

    // Neither save call touches the file that could not be read.
    Items.SavePinBoardFile();
    Items.SavePinsIfModified();
    EXPECT_EQ(FileBytes(NotesPath()), huge);

    // The next file that reads opens the board again.
    Items.ReadPinBoardFile(NotesPath("Andere.rcp"));
    EXPECT_TRUE(Items.CanAdd());
}

// A list read from a file of bare LF takes more room once written with CR
// LF: a change that makes it larger still is refused before it is made,
// while deleting stays possible.
TEST_F(PinItemsTest, EditsThatCouldNotBeSavedAreRefused)
{
    QString file = QStringLiteral("1#10#10#oben\n");
    // Half of MaxPinBoardFileSize in bare LF: read in, they take half the limit, but written as CR
    // LF they alone take the whole limit.
    file += QString(MaxPinBoardFileSize / 2, u'\n');
    Load(FileOf(file));
    const QStringList before = Items.Lines();
    Changes = 0;

    // Add is held by the twenty-line bound here.
    const std::pair<const char *, std::function<void()>> edits[] = {
        {"Replace", [&] { Items.Replace(0, QStringLiteral("1#10#10#oben und länger")); }},
        {"StorePinPosition", [&] { Items.StorePinPosition(0, 12345, 23456); }},
    };
    // Each growing edit throws the size message and leaves the lines, the flag and the
    // notification count untouched.
    for (const auto &[name, edit] : edits) {
        EXPECT_EQ(MessageOf(edit), QStringLiteral("Die Notizdatei ist zu groß")) << name;
        EXPECT_EQ(Items.Lines(), before) << name;
    }
    EXPECT_EQ(Changes, 0);
    EXPECT_FALSE(Items.PinsModified());

    // Delete makes the list smaller, so it goes through and sets the flag.
    EXPECT_TRUE(Items.Delete(0));
    EXPECT_TRUE(Items.PinsModified());
    EXPECT_EQ(Items.Count(), before.size() - 1);
}

TEST_F(PinItemsTest, AFolderInPlaceOfTheNotesFileIsReported)
{
    // A folder at the notes path makes the read throw and blocks adding.
    ASSERT_TRUE(QDir().mkdir(NotesPath()));
    EXPECT_THROW(Items.ReadPinBoardFile(NotesPath()), EInOutError);
    EXPECT_FALSE(Items.CanAdd());
    // Saving afterwards leaves the folder in place.
    Items.SavePinBoardFile();
    EXPECT_TRUE(QFileInfo(NotesPath()).isDir());
}

TEST_F(PinItemsTest, FailedSaveKeepsTheOldFileAndTheFlag)
{
    const QByteArray before = FileOf(QStringLiteral("1#10#10#alt\r\n"));
    Load(before);
    // Folder and file become read-only, so the save can write neither into the folder nor into the
    // file.
    QFile::setPermissions(Dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                                          | QFile::ReadGroup | QFile::ExeGroup);
    QFile::setPermissions(NotesPath(), QFile::ReadOwner | QFile::ReadOther | QFile::ReadGroup);

    const QString result = RunInChild([&] {
        // Root ignores file permissions, so the child gives them up first, or the case is skipped.
        if (!DropRootRights())
            return ChildSkipped;
        Items.StorePinPosition(0, 70, 80);
        const QString message = MessageOf([&] { Items.SavePinsIfModified(); });
        // Message, flag as 1 or 0, and the line in memory, joined by '|'.
        return message + u'|' + (Items.PinsModified() ? u'1' : u'0') + u'|' + Items.Line(0);
    });
    // The folder gets its write permission back so that the temporary folder can be removed.
    QFile::setPermissions(Dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (result == ChildSkipped)
        GTEST_SKIP() << "cannot give up root rights here";
    // The save fails with the access message and keeps both the flag and the moved line in memory.
    EXPECT_EQ(result, QStringLiteral("Dateizugriff verweigert|1|1#70#80#alt"));
    EXPECT_EQ(FileBytes(NotesPath()), before);
    // The old bytes stay, and no other file, hidden ones included, is left beside them.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

} // namespace
