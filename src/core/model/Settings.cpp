#include "core/model/Settings.h"

#include "core/storage/Cp1252.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"

#include <QFile>
#include <QList>

#include <algorithm>
#include <optional>

// The settings file is read and written here rather than through QSettings:
// QSettings reads every byte as UTF-8, blocks on a FIFO and reports a failed
// write without its reason. The text stays in the form QSettings writes
// (UTF-8, its quoting and escapes), so either can read what the other wrote.

namespace {

// ------------------------------------------------------------ the INI text

QString DecodeLine(QByteArrayView bytes)
{
    // A file written here is UTF-8. One carried over from Windows or edited
    // with an old editor holds Windows-1252 bytes, and any umlaut or euro
    // sign among them makes the line invalid UTF-8.
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : FromCp1252(bytes);
}

// One line of the text, with what it means for the lookups: the section it
// lies in and, for an entry "Key=value", its key. Windows compares section
// and key names without regard to case, and a file may come from there.
struct TIniLine
{
    QString Text;
    QString Section;   // of the header a header line starts, or the one the line lies in
    QString Key;       // empty for blank lines, comments, headers, lines without '='
    bool Header = false;
};
using TIniLines = QList<TIniLine>;

// The name of a section header line "[NAME]"; nothing for other lines. A
// header without its ']' still starts a section, as QSettings has it.
std::optional<QString> SectionOf(QStringView trimmed)
{
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    return trimmed.sliced(1, close < 0 ? trimmed.size() - 1 : close - 1).trimmed().toString();
}

TIniLine EntryLine(const QString &section, const QString &key, const QString &text)
{
    return {text, section, key, false};
}

// The lines of the text, without their ends (LF, CR LF or CR).
TIniLines IniLines(QByteArrayView data)
{
    data = data.first(std::min(data.size(), MaxSettingsFileSize));
    if (data.startsWith("\xEF\xBB\xBF"))
        data = data.sliced(3);
    TIniLines lines;
    QString section;
    const auto add = [&](QByteArrayView bytes) {
        TIniLine line;
        line.Text = DecodeLine(bytes);
        const QStringView trimmed = QStringView(line.Text).trimmed();
        if (const auto name = SectionOf(trimmed)) {
            section = *name;
            line.Header = true;
        } else if (!trimmed.startsWith(u';')) {
            const qsizetype equals = line.Text.indexOf(u'=');
            if (equals >= 0)
                line.Key = QStringView(line.Text).first(equals).trimmed().toString();
        }
        line.Section = section;
        lines << std::move(line);
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        const char c = data.at(i);
        if (c != '\n' && c != '\r')
            continue;
        add(data.sliced(start, i - start));
        if (c == '\r' && i + 1 < data.size() && data.at(i + 1) == '\n')
            ++i;
        start = i + 1;
    }
    if (start < data.size())
        add(data.sliced(start));
    return lines;
}

QByteArray IniText(const TIniLines &lines)
{
    QByteArray text;
    for (const TIniLine &line : lines) {
        text += line.Text.toUtf8();
        text += '\n';
    }
    return text;
}

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Every line that holds the key in a section of that name, in file order.
QList<qsizetype> EntryLines(const TIniLines &lines, const QString &section, const QString &key)
{
    QList<qsizetype> found;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TIniLine &line = lines.at(i);
        if (!line.Header && !line.Key.isEmpty() && SameName(line.Key, key) && SameName(line.Section, section))
            found << i;
    }
    return found;
}

int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The text of a value as QSettings writes it: blanks around it dropped,
// "…" quoting, backslash escapes (\n, \\, \", \x41, \101) and "@@" for a
// leading '@'. A backslash before any other character stays as it is, so a
// path typed with backslashes survives; a comma or semicolon is text.
QString UnescapedValue(QStringView raw)
{
    QString text;
    qsizetype kept = 0;   // quoted and escaped characters keep their blanks
    bool quoted = false;
    qsizetype i = 0;
    while (i < raw.size() && (raw.at(i) == u' ' || raw.at(i) == u'\t'))
        ++i;
    while (i < raw.size()) {
        const QChar c = raw.at(i++);
        if (c == u'"') {
            quoted = !quoted;
            kept = text.size();
            continue;
        }
        if (c != u'\\' || i == raw.size()) {
            text += c;
            if (quoted)
                kept = text.size();
            continue;
        }
        const QChar e = raw.at(i++);
        static constexpr std::pair<char16_t, char16_t> Simple[] = {
            {u'a', u'\a'}, {u'b', u'\b'}, {u'f', u'\f'}, {u'n', u'\n'},  {u'r', u'\r'},   {u't', u'\t'},
            {u'v', u'\v'}, {u'"', u'"'},  {u'?', u'?'},  {u'\'', u'\''}, {u'\\', u'\\'},
        };
        const auto simple = std::find_if(std::begin(Simple), std::end(Simple),
                                         [&](const auto &p) { return p.first == e.unicode(); });
        if (simple != std::end(Simple)) {
            text += QChar(simple->second);
        } else if (e == u'x' && i < raw.size() && HexValue(raw.at(i)) >= 0) {
            char16_t code = 0;
            for (int digits = 0; digits < 4 && i < raw.size() && HexValue(raw.at(i)) >= 0; ++digits)
                code = static_cast<char16_t>(code * 16 + HexValue(raw.at(i++)));
            text += QChar(code);
        } else if (e >= u'0' && e <= u'7') {
            char16_t code = static_cast<char16_t>(e.unicode() - u'0');
            for (int digits = 1; digits < 3 && i < raw.size() && raw.at(i) >= u'0' && raw.at(i) <= u'7'; ++digits)
                code = static_cast<char16_t>(code * 8 + (raw.at(i++).unicode() - u'0'));
            text += QChar(code);
        } else {
            text += u'\\';
            text += e;
        }
        kept = text.size();
    }
    qsizetype end = text.size();
    while (end > kept && (text.at(end - 1) == u' ' || text.at(end - 1) == u'\t'))
        --end;
    text.truncate(end);
    if (text.startsWith(QStringLiteral("@@")))
        text.remove(0, 1);
    return text;
}

// The value as QSettings writes a string: control characters, quotes and
// backslashes escaped, quoted when it holds ';', ',' or '=' or begins or
// ends with a blank, "@@" for a leading '@'.
QString EscapedValue(const QString &value)
{
    const QString text = value.startsWith(u'@') ? u'@' + value : value;
    QString out;
    bool needsQuotes = false;
    bool escapeHexDigit = false;   // after \0 or \x1f a plain hex digit would join the escape
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u';' || u == u',' || u == u'=')
            needsQuotes = true;
        if (escapeHexDigit && HexValue(c) >= 0) {
            out += QStringLiteral("\\x") + QString::number(u, 16);
            continue;
        }
        escapeHexDigit = false;
        switch (u) {
        case u'\0':
            out += QStringLiteral("\\0");
            escapeHexDigit = true;
            break;
        case u'\a': out += QStringLiteral("\\a"); break;
        case u'\b': out += QStringLiteral("\\b"); break;
        case u'\f': out += QStringLiteral("\\f"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        case u'\v': out += QStringLiteral("\\v"); break;
        case u'"':
        case u'\\':
            out += u'\\';
            out += c;
            break;
        default:
            if (u < 0x20) {
                out += QStringLiteral("\\x") + QString::number(u, 16);
                escapeHexDigit = true;
            } else {
                out += c;
            }
        }
    }
    if (needsQuotes || out.startsWith(u' ') || out.endsWith(u' '))
        out = u'"' + out + u'"';
    return out;
}

// The first value of the key in the section; nothing when it is not there.
std::optional<QString> IniValue(const TIniLines &lines, const QString &section, const QString &key)
{
    const QList<qsizetype> found = EntryLines(lines, section, key);
    if (found.isEmpty())
        return std::nullopt;
    const QString &text = lines.at(found.first()).Text;
    return UnescapedValue(QStringView(text).sliced(text.indexOf(u'=') + 1));
}

// Sets the key in the first section of that name, which is added at the end
// when there is none. Later copies of the key go, so every reader sees this
// value whichever copy it takes.
void SetIniValue(TIniLines &lines, const QString &section, const QString &key, const QString &value)
{
    const TIniLine entry = EntryLine(section, key, key + u'=' + EscapedValue(value));
    const QList<qsizetype> found = EntryLines(lines, section, key);
    if (!found.isEmpty()) {
        lines[found.first()].Text = entry.Text;
        for (qsizetype k = found.size() - 1; k > 0; --k)
            lines.removeAt(found.at(k));
        return;
    }

    // After the last line that is not blank in the section's first block.
    qsizetype insertAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TIniLine &line = lines.at(i);
        if (line.Header) {
            if (insertAt >= 0)
                break;
            if (SameName(line.Section, section))
                insertAt = i + 1;
        } else if (insertAt >= 0 && !line.Text.trimmed().isEmpty()) {
            insertAt = i + 1;
        }
    }
    if (insertAt >= 0) {
        TIniLine inserted = entry;
        inserted.Section = lines.at(insertAt - 1).Section;
        lines.insert(insertAt, inserted);
        return;
    }
    if (!lines.isEmpty() && !lines.last().Text.trimmed().isEmpty())
        lines << EntryLine(lines.last().Section, QString(), QString());
    TIniLine header = EntryLine(section, QString(), u'[' + section + u']');
    header.Header = true;
    lines << header << entry;
}

// ------------------------------------------------------------ typed values

int ReadNumber(const TIniLines &lines, const QString &section, const QString &key, int fallback)
{
    bool ok = false;
    const int n = IniValue(lines, section, key).value_or(QString()).trimmed().toInt(&ok);
    return ok ? n : fallback;
}

bool ReadFlag(const TIniLines &lines, const QString &section, const QString &key, bool fallback)
{
    return ReadNumber(lines, section, key, fallback ? 1 : 0) != 0;
}

// At most maxLength UTF-16 units, never half a surrogate pair.
QString CutText(QString text, qsizetype maxLength)
{
    if (text.size() <= maxLength)
        return text;
    qsizetype end = maxLength;
    if (text.at(end - 1).isHighSurrogate())
        --end;
    text.truncate(end);
    return text;
}

QString ReadCutText(const TIniLines &lines, const QString &section, const QString &key, const QString &fallback,
                    qsizetype maxLength)
{
    return CutText(IniValue(lines, section, key).value_or(fallback), maxLength);
}

// A name for the file system: a longer one than the system takes, or one
// with a NUL, names no folder; a shortened one would name another folder,
// so the fallback holds instead.
QString ReadFileSystemName(const TIniLines &lines, const QString &section, const QString &key,
                           const QString &fallback, qsizetype maxBytes)
{
    const std::optional<QString> value = IniValue(lines, section, key);
    if (!value || value->contains(QChar(0)) || QFile::encodeName(*value).size() > maxBytes)
        return fallback;
    return *value;
}

QString Flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

const QString Window = QStringLiteral("WINDOW");
const QString DataPath = QStringLiteral("DATAPATH");
const QString Backup = QStringLiteral("BACKUP");

// The text of the file, or nothing when there is none; its read error.
QByteArray PresentIni(const QString &iniPath)
{
    return ReadFileStart(iniPath, MaxSettingsFileSize).value_or(QByteArray());
}

// The defaults stand in for a file that cannot be read.
QByteArray PresentIniOrNothing(const QString &iniPath)
{
    RemoveStaleSaveCopies(iniPath);
    try {
        return PresentIni(iniPath);
    } catch (const EInOutError &) {
        return {};
    }
}

} // namespace

TSettings SettingsFromIni(QByteArrayView ini, const TPrinterDefaults &printers)
{
    const TIniLines lines = IniLines(ini);
    TSettings s;

    s.Maximized = ReadFlag(lines, Window, QStringLiteral("Maximized"), s.Maximized);
    s.Left = std::clamp(ReadNumber(lines, Window, QStringLiteral("Left"), s.Left), 0, MaxWindowExtent);
    s.Top = std::clamp(ReadNumber(lines, Window, QStringLiteral("Top"), s.Top), 0, MaxWindowExtent);
    s.Width = std::clamp(ReadNumber(lines, Window, QStringLiteral("Width"), s.Width), MinWindowWidth, MaxWindowExtent);
    s.Height =
        std::clamp(ReadNumber(lines, Window, QStringLiteral("Height"), s.Height), MinWindowHeight, MaxWindowExtent);

    s.DataPathDefault = ReadFlag(lines, DataPath, QStringLiteral("Default"), s.DataPathDefault);
    s.DataPathOther =
        ReadFileSystemName(lines, DataPath, QStringLiteral("Other"), s.DataPathOther, MaxSettingsPathBytes);

    s.SplitterAcc = std::clamp(ReadNumber(lines, QStringLiteral("SPLITTER"), QStringLiteral("Acc"), s.SplitterAcc),
                               MinSplitterAcc, MaxSplitterAcc);

    s.CurrencyString = ReadCutText(lines, QStringLiteral("CURRENCY"), QStringLiteral("String"), s.CurrencyString,
                                   MaxCurrencyLength);

    s.Region = ReadNumber(lines, QStringLiteral("LAND"), QStringLiteral("Region"), s.Region);
    if (s.Region < 0 || s.Region > 17)
        s.Region = 0;

    s.HolidaysShow = ReadFlag(lines, QStringLiteral("HOLIDAYS"), QStringLiteral("Show"), s.HolidaysShow);
    s.DiagramHeight = ReadNumber(lines, QStringLiteral("DIAGRAM"), QStringLiteral("Height"), s.DiagramHeight);
    if (s.DiagramHeight != 400 && s.DiagramHeight != 600 && s.DiagramHeight != 800)
        s.DiagramHeight = 600;
    s.DiagramColors = ReadFlag(lines, QStringLiteral("DIAGRAM"), QStringLiteral("Colors"), s.DiagramColors);

    // A printer that has gone since the last run falls back to the current one.
    const int fallback = printers.Count > 0 ? printers.Current : -1;
    s.PrinterIndex = ReadNumber(lines, QStringLiteral("PRINTER"), QStringLiteral("Index"), fallback);
    if (s.PrinterIndex < 0 || s.PrinterIndex >= printers.Count)
        s.PrinterIndex = fallback;

    return s;
}

QByteArray SettingsToIni(QByteArrayView previousIni, const TSettings &s)
{
    TIniLines lines = IniLines(previousIni);
    SetIniValue(lines, Window, QStringLiteral("Maximized"), Flag(s.Maximized));
    if (!s.Maximized) {
        SetIniValue(lines, Window, QStringLiteral("Left"), QString::number(s.Left));
        SetIniValue(lines, Window, QStringLiteral("Top"), QString::number(s.Top));
        SetIniValue(lines, Window, QStringLiteral("Width"), QString::number(s.Width));
        SetIniValue(lines, Window, QStringLiteral("Height"), QString::number(s.Height));
    }
    SetIniValue(lines, DataPath, QStringLiteral("Default"), Flag(s.DataPathDefault));
    SetIniValue(lines, DataPath, QStringLiteral("Other"), s.DataPathOther);
    SetIniValue(lines, QStringLiteral("SPLITTER"), QStringLiteral("Acc"), QString::number(s.SplitterAcc));
    SetIniValue(lines, QStringLiteral("CURRENCY"), QStringLiteral("String"), s.CurrencyString);
    SetIniValue(lines, QStringLiteral("LAND"), QStringLiteral("Region"), QString::number(s.Region));
    SetIniValue(lines, QStringLiteral("HOLIDAYS"), QStringLiteral("Show"), Flag(s.HolidaysShow));
    SetIniValue(lines, QStringLiteral("DIAGRAM"), QStringLiteral("Height"), QString::number(s.DiagramHeight));
    SetIniValue(lines, QStringLiteral("DIAGRAM"), QStringLiteral("Colors"), Flag(s.DiagramColors));
    SetIniValue(lines, QStringLiteral("PRINTER"), QStringLiteral("Index"), QString::number(s.PrinterIndex));
    return IniText(lines);
}

TSettings ReadSettings(const QString &iniPath, const TPrinterDefaults &printers)
{
    return SettingsFromIni(PresentIniOrNothing(iniPath), printers);
}

void WriteSettings(const QString &iniPath, const TSettings &settings)
{
    // The present file is read again: the backup dialog may have written its
    // section since the start. One that cannot be read is not overwritten,
    // so its other sections are not lost unseen.
    WriteFileAtomically(iniPath, SettingsToIni(PresentIni(iniPath), settings));
}

TBackupSettings BackupSettingsFromIni(QByteArrayView ini)
{
    const TIniLines lines = IniLines(ini);
    TBackupSettings b;
    b.Path = ReadFileSystemName(lines, Backup, QStringLiteral("Path"), b.Path, MaxSettingsPathBytes);
    b.Name = ReadFileSystemName(lines, Backup, QStringLiteral("Name"), b.Name, MaxBackupNameBytes);
    b.Last = ReadCutText(lines, Backup, QStringLiteral("Last"), b.Last, MaxBackupLastLength);
    return b;
}

QByteArray BackupSettingsToIni(QByteArrayView previousIni, const TBackupSettings &backup)
{
    TIniLines lines = IniLines(previousIni);
    SetIniValue(lines, Backup, QStringLiteral("Path"), backup.Path);
    SetIniValue(lines, Backup, QStringLiteral("Name"), backup.Name);
    SetIniValue(lines, Backup, QStringLiteral("Last"), backup.Last);
    return IniText(lines);
}

TBackupSettings ReadBackupSettings(const QString &iniPath)
{
    return BackupSettingsFromIni(PresentIniOrNothing(iniPath));
}

void WriteBackupSettings(const QString &iniPath, const TBackupSettings &backup)
{
    WriteFileAtomically(iniPath, BackupSettingsToIni(PresentIni(iniPath), backup));
}
