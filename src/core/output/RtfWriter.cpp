/*
 * Builds a Rich Text Format document as bytes. AddParagraph appends each paragraph's control words
 * and escaped text to a body, and enters the paragraph's colour in a table on first use. Document
 * wraps that body in the header with the font table, the colour table and the A4 paper size.
 * Document can be called at any time and leaves the writer unchanged.
 */
#include "core/output/RtfWriter.h"

#include "core/storage/Cp1252.h"

#include <algorithm>

namespace {

// Arial 9 pt: font sizes count half points.
constexpr int FontHalfPoints = 18;
// A4 in twips (1/1440 inch): 210 × 297 mm.
constexpr int A4WidthTwips = 11906;
constexpr int A4HeightTwips = 16838;

// Writes a code-page byte as \'hh with two lowercase hex digits, high nibble first.
void AppendHexEscape(QByteArray &out, unsigned char byte)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out.append("\\'");
    out.append(Hex[byte >> 4]);
    out.append(Hex[byte & 0x0F]);
}

void AppendUnicodeEscape(QByteArray &out, char16_t unit)
{
    // \uN takes a signed 16-bit number; '?' stands in for readers that
    // skip it (\uc1).
    out.append("\\u");
    out.append(QByteArray::number(static_cast<qint16>(unit)));
    out.append('?');
}

} // namespace

void TRtfWriter::AddParagraph(QStringView text, const TRtfFormat &format)
{
    // \par goes before every paragraph but the first, so no empty paragraph ends the document.
    if (m_paragraphs > 0)
        m_body.append("\\par\r\n");
    ++m_paragraphs;
    // \pard\plain resets paragraph and character formatting, so the bold or underline of the
    // previous paragraph never carries over.
    m_body.append("\\pard\\plain\\f0\\fs");
    m_body.append(QByteArray::number(FontHalfPoints));
    m_body.append("\\cf");
    m_body.append(QByteArray::number(ColorIndex(format.Color)));
    if (format.Bold)
        m_body.append("\\b");
    if (format.Underline)
        m_body.append("\\ul");
    // The blank ends the last control word; without it, text starting with a letter or digit would
    // be read as part of that word.
    m_body.append(' ');
    m_body.append(EscapeText(text));
}

QByteArray TRtfWriter::Document() const
{
    QByteArray out;
    out.append("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031\\uc1\r\n");
    out.append("{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n");
    // The leading ';' is entry 0, the reader's default colour, which is why ColorIndex counts from
    // 1.
    out.append("{\\colortbl ;");
    for (const QColor &c : m_colors) {
        out.append("\\red" + QByteArray::number(c.red()));
        out.append("\\green" + QByteArray::number(c.green()));
        out.append("\\blue" + QByteArray::number(c.blue()) + ';');
    }
    out.append("}\r\n");
    out.append("\\paperw" + QByteArray::number(A4WidthTwips) + "\\paperh" + QByteArray::number(A4HeightTwips)
               + "\r\n");
    out.append(m_body);
    out.append("\r\n}\r\n");
    return out;
}

QByteArray TRtfWriter::EscapeText(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' || c == u'\n') {
            // CR LF is one break: "a\r\nb" gives "a\line b", and a lone CR or LF also gives one
            // \line.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out.append("\\line ");
        } else if (c == u'\t') {
            out.append("\\tab ");
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            out.append('\\');
            out.append(static_cast<char>(c));
        } else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            continue;
        } else if (c < 0x80) {
            out.append(static_cast<char>(c));
        } else {
            // Only characters from 0xA0 up reach here, so a real '?' in the text never takes this
            // branch.
            const QByteArray coded = ToCp1252(text.mid(i, 1));
            // ToCp1252 gives '?' for a character outside the code page.
            if (coded.size() == 1 && coded[0] != '?')
                AppendHexEscape(out, static_cast<unsigned char>(coded[0]));
            else
                AppendUnicodeEscape(out, c);
        }
    }
    return out;
}

// Compares RGB values after toRgb, so a colour given in another spec matches its RGB twin; e.g.
// black, then navy, then black gives 1, 2, 1.
int TRtfWriter::ColorIndex(const QColor &color)
{
    const QColor rgb = color.toRgb();
    const auto found = std::find_if(m_colors.begin(), m_colors.end(), [&](const QColor &c) {
        return c.rgb() == rgb.rgb();
    });
    if (found != m_colors.end())
        return static_cast<int>(found - m_colors.begin()) + 1;
    m_colors.push_back(rgb);
    return static_cast<int>(m_colors.size());
}
