/*
 * Reads and writes the pin-board notes file: one line per note, with fields split by '#'. Each
 * character is combined by exclusive or with MaskKey of its position in the line, and the lines
 * are stored as Windows-1252 with CR LF ends. Loading goes file → DecodePinBoard → PinNoteOf per
 * line. Saving cleans text with StorablePinText or StorablePinLine, joins fields with
 * ComposePinLine and writes through EncodePinBoard. Cleaning keeps only characters whose scrambled
 * form stays inside the kept ranges of the code page.
 */
#include "core/storage/PinBoardFile.h"

#include "core/storage/Cp1252.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/storage/Masking.h"

#include <algorithm>
#include <limits>

namespace {

constexpr char16_t Separator = u'#';

bool IsTrimmed(QChar c)
{
    return c.unicode() <= 0x20;
}

bool IsControl(char16_t c)
{
    // Both the C0 range and U+0080–U+009F are blanked, leaving only the two ranges AppendStorable
    // keeps.
    return c < 0x20 || (c >= 0x80 && c < 0xA0);
}

// The characters every position of a line keeps: the scrambling keys only
// touch the five lowest bits, which leaves U+0020–U+007F and U+00A0–U+00FF
// each inside its own range of the code page.
void AppendStorable(QString &out, QStringView text, qsizetype &i, bool &changed)
{
    const char16_t c = text[i].unicode();
    // The euro sign lies above U+00FF, so it is spelled out rather than lost to '?'.
    if (c == 0x20AC) {
        out.append(QLatin1String("EUR"));
        changed = true;
    } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        out.append(u'?');
        ++i;
        changed = true;
    } else if (c > 0xFF) {
        out.append(u'?');
        changed = true;
    } else {
        out.append(QChar(c));
    }
}

// Controls become blanks and CR goes. separators counts the '#' still kept
// as separators; every '#' after them becomes a blank. -1 keeps every '#'.
QString CleanText(QStringView text, int separators)
{
    QString out;
    out.reserve(text.size());
    bool changed = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // CR is dropped rather than blanked, so a pasted CR LF leaves only the one blank that the
        // LF becomes.
        if (c == u'\r')
            continue;
        if (IsControl(c)) {
            out.append(u' ');
        } else if (c == Separator && separators >= 0) {
            if (separators > 0) {
                --separators;
                out.append(u'#');
            } else {
                out.append(u' ');
            }
        } else {
            AppendStorable(out, text, i, changed);
        }
    }
    return out;
}

qsizetype TailStart(QStringView line)
{
    qsizetype pos = -1;
    // Finds the (PinFieldCount − 1)th '#'; everything after it, including any further '#', is the
    // tail. A line with fewer '#' has no tail.
    for (int n = 0; n < PinFieldCount - 1; ++n) {
        pos = line.indexOf(QChar(Separator), pos + 1);
        if (pos < 0)
            return -1;
    }
    return pos + 1;
}

char16_t KeyAt(qsizetype index)
{
    // Position i of a line, counted from 0, takes MaskKey(i + 1), so the key sequence restarts on
    // every line.
    return static_cast<char16_t>(MaskKey(static_cast<std::size_t>(index) + 1));
}

// Lines end at CR LF, at a lone CR and at a lone LF.
template<typename Fn>
void ForEachLine(QByteArrayView bytes, Fn &&take)
{
    qsizetype start = 0;
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    while (i < n) {
        const char b = bytes[i];
        if (b != '\r' && b != '\n') {
            ++i;
            continue;
        }
        take(bytes.sliced(start, i - start));
        // CR LF counts as one end, so no empty line appears between the two bytes.
        i += (b == '\r' && i + 1 < n && bytes[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    // A last line without an end is still taken; an end at the very end adds no empty line.
    if (start < n)
        take(bytes.sliced(start));
}

} // namespace

TPinFields SplitPinLine(QStringView line)
{
    TPinFields fields;
    int index = 0;
    qsizetype from = 0;
    // i runs up to line.size() so that the end of the line closes the last field. Text after the
    // PinFieldCount-th field is not read, and a line with fewer '#' leaves the later fields unset.
    for (qsizetype i = 0; i <= line.size() && index < PinFieldCount; ++i) {
        if (i == line.size() || line[i] == QChar(Separator)) {
            fields[static_cast<std::size_t>(index)] = line.sliced(from, i - from).toString();
            ++index;
            from = i + 1;
        }
    }
    return fields;
}

QString ComposePinLine(const TPinFields &fields)
{
    QString line;
    for (int i = 0; i < PinFieldCount; ++i) {
        if (i > 0)
            line.append(u'#');
        // Each field is cleaned with no '#' kept, so a '#' typed into a field cannot shift the
        // fields after it.
        line.append(CleanText(fields[static_cast<std::size_t>(i)], 0));
    }
    return line;
}

QString PinLineTail(QStringView line)
{
    const qsizetype start = TailStart(line);
    return start < 0 ? QString() : line.sliced(start).toString();
}

QString PinEditText(QStringView line)
{
    QString text = PinLineTail(line);
    // Any '#' in the tail becomes a blank, so the edit text holds no separator.
    text.replace(u'#', u' ');
    return text;
}

QString TrimPinLine(QStringView line)
{
    qsizetype first = 0;
    qsizetype last = line.size();
    while (first < last && IsTrimmed(line[first]))
        ++first;
    while (last > first && IsTrimmed(line[last - 1]))
        --last;
    return line.sliced(first, last - first).toString();
}

int PinLineNumber(QStringView field)
{
    const QString text = TrimPinLine(field);
    qsizetype i = 0;
    bool negative = false;
    // Only an optional sign followed by decimal digits is accepted. Anything else, a bare sign, or
    // a value outside int gives 0.
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return 0;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + (c - u'0');
        // The bound is INT_MAX + 1 so that "-2147483648" still parses; the same digits without '-'
        // fail the range check below.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return 0;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(value);
}

int PinCoordinate(QStringView field)
{
    return std::clamp(PinLineNumber(field), -PinCoordinateLimit, PinCoordinateLimit);
}

TPinNote PinNoteOf(QStringView line)
{
    TPinNote note;
    // The caption is the whole trimmed line, fields included, and the fields are split from it.
    note.Caption = TrimPinLine(line);
    const TPinFields fields = SplitPinLine(note.Caption);
    note.Pin = PinLineNumber(fields[PinFieldPin]);
    note.Left = PinCoordinate(fields[PinFieldLeft]);
    note.Top = PinCoordinate(fields[PinFieldTop]);
    note.Text = fields[PinFieldText];
    return note;
}

TPinTextFit FitPinText(QStringView text)
{
    TPinTextFit fit;
    fit.Text.reserve(text.size());
    // Unlike CleanText, this passes controls and '#' through; only characters above U+00FF are
    // replaced, and Changed reports that.
    for (qsizetype i = 0; i < text.size(); ++i)
        AppendStorable(fit.Text, text, i, fit.Changed);
    return fit;
}

QString StorablePinText(QStringView text)
{
    return CleanText(text, -1);
}

QString StorablePinLine(QStringView line)
{
    return CleanText(line, PinFieldCount - 1);
}

QString ScramblePinLine(QStringView line)
{
    QString out(line.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < line.size(); ++i)
        dst[i] = QChar(static_cast<char16_t>(line[i].unicode() ^ KeyAt(i)));
    return out;
}

QByteArray EncodePinBoard(const QStringList &lines)
{
    QByteArray out;
    qsizetype total = 0;
    for (const QString &line : lines)
        total += line.size() + 2;
    out.reserve(total);

    for (const QString &line : lines) {
        QString scrambled = ScramblePinLine(line);
        // Surrogates have no byte; taken one by one they keep every later
        // character on its own key, where a pair would become one '?'.
        for (QChar &c : scrambled) {
            // U+FFFF has no Windows-1252 byte, so it comes out as '?' and is caught below as lost.
            if (c.isSurrogate())
                c = QChar(0xFFFF);
        }
        QByteArray bytes = ToCp1252(scrambled);
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const char b = bytes.at(i);
            // Byte i matches character i because each character, surrogates included, gives one
            // byte. A lost character or a CR or LF byte is stored as a scrambled '?'. That keeps
            // the line whole and makes the character read back as '?'.
            const bool lost = b == '?' && scrambled.at(i) != u'?';
            if (lost || b == '\r' || b == '\n')
                bytes[i] = static_cast<char>(u'?' ^ KeyAt(i));
        }
        out.append(bytes);
        out.append("\r\n", 2);
    }
    return out;
}

QStringList DecodePinBoard(QByteArrayView bytes)
{
    QStringList lines;
    // Each line is decoded from Windows-1252 before it is unscrambled, the reverse of the encoding
    // order.
    ForEachLine(bytes, [&](QByteArrayView line) { lines.append(ScramblePinLine(FromCp1252(line))); });
    return lines;
}

QStringList ReadPinBoardFile(const QString &fileName)
{
    RemoveStaleSaveCopies(fileName);
    // One byte more than allowed tells a file that is too large.
    const auto data = ReadFileStart(fileName, MaxPinBoardFileSize + 1);
    if (!data)
        return {};
    if (data->size() > MaxPinBoardFileSize)
        throw EInOutError::Damaged(PinBoardTooLargeText());
    return DecodePinBoard(*data);
}

void SavePinBoardFile(const QString &fileName, const QStringList &lines)
{
    const QByteArray file = EncodePinBoard(lines);
    // Line ends become CR LF, so lines read from a file of bare LF take
    // more room than they did: what the reader would refuse is not written.
    if (file.size() > MaxPinBoardFileSize)
        throw EInOutError::Damaged(PinBoardTooLargeText());
    WriteFileAtomically(fileName, file);
}

QString PinBoardTooLargeText()
{
    return QStringLiteral("Die Notizdatei ist zu groß");
}
