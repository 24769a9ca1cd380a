/*
 * Parses an RTF byte string into paragraphs plus the font name, a font size and the paper size, so
 * tests can judge the writer's output by how it reads back rather than by its bytes. ReadRtf walks
 * the bytes once with a stack of group states: each '{' copies the enclosing state and each '}'
 * drops it. Control words change the top state, plain text goes to the current paragraph, and \par
 * closes that paragraph with the formatting in effect at that moment. Text inside the font or
 * colour table is collected apart from the paragraphs. Reading stops at the first problem,
 * reported in Problem, or when the document's outermost group closes.
 */
#pragma once

#include "core/storage/Cp1252.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <cctype>
#include <vector>

// Reads back the subset of RTF our documents use, the way a word processor
// does: paragraphs with their text, colour, bold and underline. It knows
// nothing of how the writer builds its output.
struct TRtfParagraph
{
    QString Text;
    // Black when no colour is in effect; a flushed paragraph never holds an invalid colour.
    QColor Color;
    bool Bold = false;
    bool Underline = false;

    // Compares all four members, so tests can compare whole vectors of paragraphs.
    bool operator==(const TRtfParagraph &) const = default;
};

// Everything read from one document; with a non-empty Problem the other members hold only what was
// read before it.
struct TRtfRead
{
    std::vector<TRtfParagraph> Paragraphs;
    QString Font;             // the name of font 0
    // Each \fs overwrites it wherever it stands, so the last one read wins; 0 when none appears.
    int HalfPoints = 0;       // the \fs of the last paragraph
    int PaperWidth = 0;
    int PaperHeight = 0;
    // Only the first problem is kept, since the main loop stops as soon as this is set.
    QString Problem;          // empty when the text was read to its end
};

inline TRtfRead ReadRtf(const QByteArray &rtf)
{
    TRtfRead result;
    // Grows by one at each ';' in the colour table, so \cfN indexes entries in table order
    // starting at 0.
    std::vector<QColor> colors;   // entry 0 is "auto" when it has no colour words
    // Per-group state: a '{' copies the enclosing group's, so a nested group inherits its
    // destination and formatting, and '}' brings the outer one back.
    struct TState
    {
        QString Destination;
        QColor Color;
        bool Bold = false;
        bool Underline = false;
        int Skip = 0;
    };
    // Starts with one base state below the document's group, so a stack of size 1 means the reader
    // is outside {\rtf1 …}.
    std::vector<TState> stack{TState{}};
    TRtfParagraph current;
    // Channels of the colour-table entry being read; reset to black after each ';'.
    QColor pendingColor(0, 0, 0);
    // Set by any \red, \green or \blue of the current entry; an entry with none becomes an invalid
    // QColor, the "auto" colour.
    bool colorWords = false;
    // Text of the open destination, such as "Arial;" inside the font table.
    QString destinationText;

    // Closes the current paragraph with the top group's formatting; an invalid colour (no \cf,
    // after \plain, or the auto entry) reads as black. The paragraph is then reset, so the next
    // one starts with empty text.
    auto flush = [&] {
        current.Color = stack.back().Color.isValid() ? stack.back().Color : QColor(Qt::black);
        current.Bold = stack.back().Bold;
        current.Underline = stack.back().Underline;
        result.Paragraphs.push_back(current);
        current = {};
    };
    // Inside a destination, decoded text feeds destinationText and never reaches a paragraph.
    auto put = [&](const QString &s) {
        if (!stack.back().Destination.isEmpty()) {
            destinationText += s;
            return;
        }
        current.Text += s;
    };

    qsizetype i = 0;
    // Setting Problem here keeps the loop from reading even the first byte.
    if (!rtf.startsWith("{\\rtf1"))
        result.Problem = QStringLiteral("no {\\rtf1 at the start");
    while (i < rtf.size() && result.Problem.isEmpty()) {
        const char c = rtf[i];
        if (c == '{') {
            stack.push_back(stack.back());
            ++i;
        } else if (c == '}') {
            // Only the first font entry is taken, as its text up to the ';': "{\f0\fswiss Arial;}"
            // leaves "Arial;" once the control words are consumed, giving "Arial".
            if (stack.back().Destination == QLatin1String("fonttbl") && result.Font.isEmpty())
                result.Font = destinationText.section(u';', 0, 0).trimmed();
            const QString leaving = stack.back().Destination;
            stack.pop_back();
            if (stack.empty()) {
                result.Problem = QStringLiteral("unbalanced }");
                break;
            }
            // Destination text survives the closing of a nested group with the same destination,
            // so a font entry in its own group still reaches the check above; it is dropped once
            // the destination is left.
            if (leaving != stack.back().Destination)
                destinationText.clear();
            ++i;
            // The pending paragraph is flushed here even when empty, so a document ending in \par
            // reads with an empty last paragraph.
            if (stack.size() == 1) {   // the document's own group ended
                flush();
                // Only whitespace may follow the document's closing brace.
                if (i != rtf.size() && rtf.mid(i).trimmed().size() != 0)
                    result.Problem = QStringLiteral("text after the document");
                return result;
            }
        } else if (c == '\r' || c == '\n') {
            ++i;
        } else if (c == '\\') {
            ++i;
            if (i >= rtf.size())
                break;
            const char s = rtf[i];
            if (s == '\\' || s == '{' || s == '}') {
                put(QString(QChar::fromLatin1(s)));
                ++i;
            } else if (s == '\'') {
                bool ok = false;
                const int byte = rtf.mid(i + 1, 2).toInt(&ok, 16);
                if (!ok)
                    result.Problem = QStringLiteral("bad \\'xx");
                put(FromCp1252(QByteArray(1, static_cast<char>(byte))));
                i += 3;
            } else {
                // A control word is letters, then an optional signed number, then at most one
                // space that belongs to the word: "\fs18 " gives word fs and number 18.
                qsizetype j = i;
                while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                    ++j;
                const QByteArray word = rtf.mid(i, j - i);
                qsizetype k = j;
                if (k < rtf.size() && rtf[k] == '-')
                    ++k;
                while (k < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[k])))
                    ++k;
                const QByteArray numberText = rtf.mid(j, k - j);
                const bool hasNumber = !numberText.isEmpty();
                // Without digits the number is 0, which is why hasNumber is needed to tell \b from
                // \b0.
                const int number = numberText.toInt();
                i = k;
                if (i < rtf.size() && rtf[i] == ' ')
                    ++i;
                TState &st = stack.back();
                // A backslash followed by neither a letter nor one of the escapes above, such as
                // \~ or \*.
                if (word.isEmpty()) {
                    result.Problem = QStringLiteral("unknown control symbol");
                } else if (word == "fonttbl" || word == "colortbl") {
                    // Marks the current group, and through copying every group nested in it, as
                    // the table.
                    st.Destination = QString::fromLatin1(word);
                } else if (word == "red" || word == "green" || word == "blue") {
                    colorWords = true;
                    if (word == "red")
                        pendingColor.setRed(number);
                    else if (word == "green")
                        pendingColor.setGreen(number);
                    else
                        pendingColor.setBlue(number);
                } else if (word == "par") {
                    // The paragraph takes the formatting in effect at \par, not at its start.
                    flush();
                } else if (word == "pard") {
                } else if (word == "plain") {
                    st.Bold = st.Underline = false;
                    st.Color = QColor();
                } else if (word == "b") {
                    // \b and \b1 switch bold on, \b0 off; the setting lasts until its group
                    // closes.
                    st.Bold = !hasNumber || number != 0;
                } else if (word == "ul") {
                    st.Underline = !hasNumber || number != 0;
                } else if (word == "cf") {
                    // Index 0 is the first table entry; an index past the table gives an invalid
                    // colour, later read as black.
                    st.Color = number >= 0 && number < static_cast<int>(colors.size()) ? colors[std::size_t(number)]
                                                                                        : QColor();
                    if (number >= static_cast<int>(colors.size()))
                        result.Problem = QStringLiteral("colour index outside the table");
                } else if (word == "fs") {
                    result.HalfPoints = number;
                } else if (word == "paperw") {
                    result.PaperWidth = number;
                } else if (word == "paperh") {
                    result.PaperHeight = number;
                } else if (word == "line") {
                    put(QStringLiteral("\n"));
                } else if (word == "tab") {
                    put(QStringLiteral("\t"));
                } else if (word == "u") {
                    put(QString(QChar(static_cast<char16_t>(static_cast<qint16>(number)))));
                    // \uc1: one fallback character follows.
                    if (i < rtf.size())
                        ++i;
                }
                // Other words (\ansi, \f0, \deff0 …) change nothing we read.
            }
        } else if (c == ';' && stack.back().Destination == QLatin1String("colortbl")) {
            // Each ';' ends one entry: "\red0\green0\blue128;" appends navy, a bare ';' appends
            // the auto colour.
            colors.push_back(colorWords ? pendingColor : QColor());
            pendingColor = QColor(0, 0, 0);
            colorWords = false;
            ++i;
        } else {
            // Any other byte is text taken as Latin-1, so bytes 0x80 and above are not read as
            // Windows-1252 here.
            put(QString(QChar::fromLatin1(c)));
            ++i;
        }
    }
    // Reached when the bytes ran out before the document group closed, including after a trailing
    // backslash.
    if (result.Problem.isEmpty())
        result.Problem = QStringLiteral("the document group is not closed");
    return result;
}
