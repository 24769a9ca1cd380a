#include "core/storage/IniText.h"

#include "core/storage/Cp1252.h"

#include <algorithm>

namespace {

QString DecodeLine(QByteArrayView bytes)
{
    // A file written here is UTF-8. One carried over from Windows or edited
    // with an old editor holds Windows-1252 bytes, and any umlaut or euro
    // sign among them makes the line invalid UTF-8.
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : FromCp1252(bytes);
}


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

} // namespace

TIniLines IniLines(QByteArrayView data, qsizetype maxBytes)
{
    data = data.first(std::min(data.size(), maxBytes));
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

std::optional<QString> IniValue(const TIniLines &lines, const QString &section, const QString &key)
{
    const QList<qsizetype> found = EntryLines(lines, section, key);
    if (found.isEmpty())
        return std::nullopt;
    const QString &text = lines.at(found.first()).Text;
    return UnescapedValue(QStringView(text).sliced(text.indexOf(u'=') + 1));
}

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
