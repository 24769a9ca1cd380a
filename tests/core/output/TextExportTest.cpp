/*
 * Tests the plain-text export: the fixed-width header, the layout of one term line, the formatted
 * lines built from a table, and the RTF document and file made from those lines. AsParagraphs
 * turns export lines into reader paragraphs, so one expected vector checks both the lines and,
 * through ReadRtf, the document. EmptyTable and AddInvoice build the tables.
 */
#include "core/output/TextExport.h"
#include "core/storage/IoError.h"

#include "ExportFixtures.h"
#include "RtfReader.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The same printer as in the writer test, so failures here also show paragraphs readably.
inline void PrintTo(const TRtfParagraph &p, std::ostream *out)
{
    *out << '"' << p.Text.toStdString() << "\" " << p.Color.name().toStdString() << (p.Bold ? " bold" : "")
         << (p.Underline ? " underlined" : "");
}

namespace {

// The three colours the export uses: grey for the title, navy for the invoice lines, black for the
// rest.
const QColor Grey(0x80, 0x80, 0x80);
const QColor Navy(0x00, 0x00, 0x80);
const QColor Black(Qt::black);

// Keeps text, colour, bold and underline of each line, in order.
std::vector<TRtfParagraph> AsParagraphs(const std::vector<TTextExportLine> &lines)
{
    std::vector<TRtfParagraph> out;
    for (const TTextExportLine &l : lines)
        out.push_back({l.Text, l.Format.Color, l.Format.Bold, l.Format.Underline});
    return out;
}

TEST(TextExport, HeaderIs61Characters)
{
    const QString header = TextExportHeader.toString();
    // 6 + 11 + 6 + 8 + 18 + 12 = 61 characters.
    EXPECT_EQ(header.size(), 61);
    EXPECT_EQ(header, QStringLiteral("Termin") + QString(11, u' ') + QStringLiteral("Betrag") + QString(8, u' ')
                          + QStringLiteral("Erledigungsvermerk") + QString(12, u' '));
}

TEST(TextExport, TermLinePadsDateAndAmountTo13)
{
    struct Case
    {
        const char *Payable;
        const char *Amount;
        const char *Remark;
        const char *Expected;
    };
    // Date and amount are each padded to 13 characters and the amount's full stop becomes a comma:
    // "12,50 €" is 7 characters plus 6 spaces. The remark follows unpadded, so empty fields still
    // give 26 spaces.
    const Case cases[] = {
        {"01.02.2018", "12.50 €", "Überwiesen", "01.02.2018   12,50 €      Überwiesen"},
        {"01.02.2018", "12.50 €", "", "01.02.2018   12,50 €      "},
        {"01.02.2018", "1234567.5 €", "Lastschrift", "01.02.2018   1234567,5 €  Lastschrift"},
        {"", "", "", "                          "},
    };
    for (const Case &c : cases) {
        const QString line = TextExportTermLine(QString::fromUtf8(c.Payable), QString::fromUtf8(c.Amount),
                                                QString::fromUtf8(c.Remark));
        EXPECT_EQ(line, QString::fromUtf8(c.Expected));
    }
    // 10 + 3 + 7 + 6 + 10 = 36, and 26 without the remark.
    EXPECT_EQ(TextExportTermLine(QStringLiteral("01.02.2018"), QStringLiteral("12.50 €"), QStringLiteral("Überwiesen"))
                  .size(),
              36);
    EXPECT_EQ(TextExportTermLine(QStringLiteral("01.02.2018"), QStringLiteral("12.50 €"), QString()).size(), 26);
}

TEST(TextExport, LinesOfTheDocument)
{
    TAccTable table = EmptyTable();
    AddInvoice(table, QStringLiteral("Kfz"), QStringLiteral("Haftpflicht"),
               {{QStringLiteral("01.02.2018"), QStringLiteral("12.50"), QStringLiteral("Überwiesen")},
                {QStringLiteral("01.08.2018"), QStringLiteral("12.50"), QString()}});
    AddInvoice(table, QStringLiteral("Müllabfuhr"), QString(), {});

    // Title, blank, then for each invoice: its name bold navy, its short description navy when
    // given, blank, the underlined header, one line per term, blank.
    const std::vector<TRtfParagraph> expected = {
        {QStringLiteral("Versicherungen"), Grey, false, false},
        {QString(), Black, false, false},
        {QStringLiteral("Kfz"), Navy, true, false},
        {QStringLiteral("Haftpflicht"), Navy, false, false},
        {QString(), Black, false, false},
        {TextExportHeader.toString(), Black, false, true},
        {QStringLiteral("01.02.2018   12,50 €      Überwiesen"), Black, false, false},
        {QStringLiteral("01.08.2018   12,50 €      "), Black, false, false},
        {QString(), Black, false, false},
        // Without short description, and without terms: the header alone.
        {QStringLiteral("Müllabfuhr"), Navy, true, false},
        {QString(), Black, false, false},
        {TextExportHeader.toString(), Black, false, true},
        {QString(), Black, false, false},
    };
    EXPECT_EQ(AsParagraphs(TextExportLines(table, QStringLiteral("Versicherungen"))), expected);

    const TRtfRead read = ReadRtf(TextExportDocument(table, QStringLiteral("Versicherungen")));
    EXPECT_EQ(read.Problem, QString());
    EXPECT_EQ(read.Paragraphs, expected) << "the file reads back as the lines";
}

TEST(TextExport, FileWithoutInvoicesIsNameAndOneEmptyParagraph)
{
    // With no invoices only the title and the blank after it remain.
    const TRtfRead read = ReadRtf(TextExportDocument(EmptyTable(), QStringLiteral("Haus")));
    EXPECT_EQ(read.Problem, QString());
    EXPECT_EQ(read.Paragraphs, (std::vector<TRtfParagraph>{{QStringLiteral("Haus"), Grey, false, false},
                                                            {QString(), Black, false, false}}));
}

TEST(TextExport, WritesTheFileWhole)
{
    QTemporaryDir dir;
    TAccTable table = EmptyTable();
    AddInvoice(table, QStringLiteral("Miete"), QString(), {{QStringLiteral("01.02.2018"), QStringLiteral("500"), {}}});
    const QString path = dir.filePath(QStringLiteral("Terme.doc.rtf"));
    // A longer old file is written first, so a result that kept its tail would not equal the
    // document.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(5000, 'x'));
    old.close();

    ExportText(path, table, QStringLiteral("Haus"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), TextExportDocument(table, QStringLiteral("Haus")));

    // A path in a directory that does not exist makes the export throw EInOutError.
    EXPECT_THROW(ExportText(dir.filePath(QStringLiteral("fehlt/Terme.rtf")), table, QStringLiteral("Haus")),
                 EInOutError);
}

} // namespace
