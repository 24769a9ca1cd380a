#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The text of an INI file in the form QSettings writes it (UTF-8, its
// quoting and escapes), read and changed line by line so that every line a
// change does not touch stays as it was.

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

// The lines of the text, without their ends (LF, CR LF or CR), each read as
// UTF-8, or as Windows-1252 where it is no valid UTF-8. At most maxBytes of
// the text are read.
TIniLines IniLines(QByteArrayView data, qsizetype maxBytes);

// The lines again as UTF-8 text, each ended by a line feed.
QByteArray IniText(const TIniLines &lines);

// The first value of the key in the section (names compared without regard
// to case), unescaped; nothing when it is not there.
std::optional<QString> IniValue(const TIniLines &lines, const QString &section, const QString &key);

// Sets the key in the first section of that name, which is added at the end
// when there is none. Later copies of the key go, so every reader sees this
// value whichever copy it takes.
void SetIniValue(TIniLines &lines, const QString &section, const QString &key, const QString &value);
