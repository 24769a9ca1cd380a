#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringView>

#include <vector>

// How a paragraph of a rich-text document looks; the font is the document's.
struct TRtfFormat
{
    QColor Color = Qt::black;
    bool Bold = false;
    bool Underline = false;
};

// A small Rich Text Format writer for documents of plain paragraphs: one
// font (Arial 9 pt), A4 paper, a colour and bold/underline per paragraph.
// The output is 7-bit: Windows-1252 characters above 127 as \'xx, every
// other character as \uN with '?' for readers without Unicode.
class TRtfWriter
{
public:
    // Paragraphs stand in the order they are added.
    void AddParagraph(QStringView text, const TRtfFormat &format = TRtfFormat());

    // The whole document. Paragraphs are separated by \par, so a document
    // of n paragraphs reads back as exactly n paragraphs.
    QByteArray Document() const;

    // The text as RTF: \ { } escaped, tab as \tab, a line break (CR LF, CR
    // or LF) as \line, other control characters left out.
    static QByteArray EscapeText(QStringView text);

private:
    int ColorIndex(const QColor &color);

    std::vector<QColor> m_colors;   // the colour table, entry 1 first
    QByteArray m_body;
    int m_paragraphs = 0;
};
