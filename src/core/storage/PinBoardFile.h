#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

// The notes of an invoice file: one note line per note, "pin#left#top#text",
// kept in the notes file (".rcp") beside the invoice file.

inline constexpr int PinFieldCount = 4;
inline constexpr int PinFieldPin = 0;
inline constexpr int PinFieldLeft = 1;
inline constexpr int PinFieldTop = 2;
inline constexpr int PinFieldText = 3;
using TPinFields = std::array<QString, PinFieldCount>;

// Places read from a line are held within this distance of the board's
// corner, so that a damaged line cannot push a note to coordinates the
// window system cannot take.
inline constexpr int PinCoordinateLimit = 30000;

// A notes file larger than this is refused instead of read: the program
// writes at most twenty lines of about 220 bytes.
inline constexpr qsizetype MaxPinBoardFileSize = 256 * 1024;

// The fields of a line: every '#' starts the next field; characters after a
// fourth '#' are dropped, so "1#2#3#a#b" has the text "a". Fields the line
// does not reach stay empty.
TPinFields SplitPinLine(QStringView line);

// field 0 '#' field 1 '#' field 2 '#' field 3, always three separators. Each
// field is made storable first (see StorablePinText) and loses any '#', which
// becomes a blank, so the result splits back into the same four fields.
QString ComposePinLine(const TPinFields &fields);

// Everything after the third separator, later '#' included: the whole text a
// note line holds, even where the splitting rule shows only its beginning.
// Empty when the line has fewer than three separators.
QString PinLineTail(QStringView line);

// The note text to offer for editing: the line's tail with every '#' turned
// into a blank, so that saving the edit keeps all of the text.
QString PinEditText(QStringView line);

// The line without leading and trailing blanks and control characters
// (every code up to U+0020). A line that trims to nothing shows no note.
QString TrimPinLine(QStringView line);

// A whole decimal number with an optional sign, blanks around it allowed;
// 0 for anything else, also for a number outside int.
int PinLineNumber(QStringView field);

// Left or top of a note: PinLineNumber held within ±PinCoordinateLimit.
int PinCoordinate(QStringView field);

// A note as the board shows it, taken from the trimmed line.
struct TPinNote
{
    int Pin = 0;       // 1 … 4 name a pin colour; any other value draws none
    int Left = 0;
    int Top = 0;
    QString Caption;   // the trimmed line
    QString Text;      // field 3 of the trimmed line
};
TPinNote PinNoteOf(QStringView line);

// What the note dialog does with a typed text: "€" becomes "EUR" and every
// other character beyond U+00FF (a surrogate pair counts as one) becomes
// '?', because the notes file cannot hold them. Changed tells whether the
// dialog has to show the user a different text.
struct TPinTextFit
{
    QString Text;
    bool Changed = false;
};
TPinTextFit FitPinText(QStringView text);

// FitPinText, and besides: CR dropped, LF and every other control character
// (U+0000–U+001F, U+0080–U+009F) turned into a blank. Whatever it returns
// is written and read back unchanged at any position of a line.
QString StorablePinText(QStringView text);

// A line as it may go into the note list from outside the file: characters
// made storable as in StorablePinText, and every '#' after the third one
// turned into a blank so that the text is not cut off.
QString StorablePinLine(QStringView line);

// Each 16-bit code XOR ((i mod 9) * 3 + 5), i counted from 1. Applying it
// twice gives the line back.
QString ScramblePinLine(QStringView line);

// The file form: every line scrambled, in Windows-1252, followed by CR LF;
// an empty list gives no bytes. A code whose scrambled form has no byte, or
// would be a line break, is written so that it reads back as '?', so one
// line never turns into two.
QByteArray EncodePinBoard(const QStringList &lines);

// The lines of the file form. CR LF, a lone CR and a lone LF each end a
// line; a last line without an end counts; blank lines stay in the list.
// Lines read here are written back by EncodePinBoard to the same bytes,
// their line ends made CR LF.
QStringList DecodePinBoard(QByteArrayView bytes);

// The lines of the notes file; an empty list when there is no such file.
// Temporary copies an interrupted save left beside it are removed first.
// Throws EInOutError when the file cannot be read or is larger than
// MaxPinBoardFileSize ("Die Notizdatei ist zu groß").
QStringList ReadPinBoardFile(const QString &fileName);

// Writes the lines to the file as one step: the previous file stays whole
// when the write fails. Throws EInOutError, also without writing anything
// when the file would be larger than MaxPinBoardFileSize and so could not
// be read back.
void SavePinBoardFile(const QString &fileName, const QStringList &lines);

// "Die Notizdatei ist zu groß": a notes file over MaxPinBoardFileSize, read
// or about to be written.
QString PinBoardTooLargeText();
