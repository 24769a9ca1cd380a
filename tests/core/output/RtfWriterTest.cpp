/*
 * Checks the RTF writer two ways: EscapeText against exact bytes for each kind of character, and
 * whole documents through ReadRtf, so font, size, paper and paragraphs are judged by how they read
 * back. A document must also be pure 7-bit and begin with the Windows-1252 header.
 */
#include "core/output/RtfWriter.h"

#include "RtfReader.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

// Lets gtest print a paragraph in failure messages as its quoted text, its colour name such as
// #000080, and its flags.
inline void PrintTo(const TRtfParagraph &p, std::ostream *out)
{
    *out << '"' << p.Text.toStdString() << "\" " << p.Color.name().toStdString() << (p.Bold ? " bold" : "")
         << (p.Underline ? " underlined" : "");
}

namespace {

TEST(RtfWriter, EscapesText)
{
    struct Case
    {
        QString Text;
        const char *Rtf;
        const char *Why;
    };
    // Each case states in Why the rule its bytes show; for the pair, U+1F600 is the units D83D and
    // DE00, that is 55357 − 65536 = −10179 and 56832 − 65536 = −8704.
    const Case cases[] = {
        {QStringLiteral("Miete 12,50"), "Miete 12,50", "plain ASCII stands as it is"},
        {QStringLiteral("Müllabfuhr"), "M\\'fcllabfuhr", "Windows-1252 byte as \\'xx"},
        {QStringLiteral("12,50 €"), "12,50 \\'80", "euro sign is byte 80 of the code page"},
        {QStringLiteral("„Straße“"), "\\'84Stra\\'dfe\\'93", "quotes from the 80…9F block"},
        {QStringLiteral("a\\b{c}"), "a\\\\b\\{c\\}", "RTF's own characters"},
        {QStringLiteral("Ω"), "\\u937?", "beyond the code page: \\uN with a '?' stand-in"},
        {QStringLiteral("ﬁ"), "\\u-1279?", "\\uN is a signed 16-bit number"},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), "\\u-10179?\\u-8704?", "a surrogate pair is two units"},
        {QStringLiteral("a\r\nb\nc\rd"), "a\\line b\\line c\\line d", "each kind of line break once"},
        {QStringLiteral("a\tb"), "a\\tab b", "tab"},
        {QStringLiteral("a\x01\x7F\u0085b"), "ab", "control characters are left out"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TRtfWriter::EscapeText(c.Text), QByteArray(c.Rtf)) << c.Why;
}

TEST(RtfWriter, DocumentIsArial9OnA4InSevenBits)
{
    TRtfWriter writer;
    writer.AddParagraph(QStringLiteral("Grüße"));
    const QByteArray rtf = writer.Document();
    // Every byte must be below 0x80, so the ü and ß of the paragraph may only appear escaped.
    for (const char c : rtf)
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << rtf.toStdString();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252")) << rtf.toStdString();

    const TRtfRead read = ReadRtf(rtf);
    EXPECT_EQ(read.Problem, QString());
    EXPECT_EQ(read.Font, QStringLiteral("Arial"));
    // RTF sizes are in half points, so 18 is 9 pt.
    EXPECT_EQ(read.HalfPoints, 18);
    // A4 in twips: 210 mm × 297 mm.
    EXPECT_EQ(read.PaperWidth, 11906);
    // 297 mm / 25.4 × 1440 = 16837.8, rounded to 16838; the width likewise 11905.5 to 11906.
    EXPECT_EQ(read.PaperHeight, 16838);
}

TEST(RtfWriter, ParagraphsReadBackWithTheirLook)
{
    const QColor grey(0x80, 0x80, 0x80), navy(0x00, 0x00, 0x80), black(Qt::black);
    // Empty paragraphs and RTF's own characters sit between formatted ones, so a bold or underline
    // that outlived its paragraph, or mixed-up colours, would show in a neighbour.
    const std::vector<TRtfParagraph> paragraphs = {
        {QStringLiteral("Versicherungen"), grey, false, false},
        {QString(), black, false, false},
        {QStringLiteral("Kfz {Zweitwagen}"), navy, true, false},
        {QStringLiteral("Haftpflicht \\ Kasko"), navy, false, false},
        {QStringLiteral("Termin   Betrag"), black, false, true},
        {QStringLiteral("Überwiesen Ω"), black, false, false},
        {QString(), black, false, false},
    };
    TRtfWriter writer;
    for (const TRtfParagraph &p : paragraphs)
        writer.AddParagraph(p.Text, {p.Color, p.Bold, p.Underline});
    const TRtfRead read = ReadRtf(writer.Document());
    EXPECT_EQ(read.Problem, QString());
    EXPECT_EQ(read.Paragraphs, paragraphs) << "bold and underline end with their paragraph; colours stay apart";
}

} // namespace
