/*
 * Writes built print pages to an A4 PDF with QPdfWriter and reads them back with pdftotext, either
 * as plain text per page or as word boxes from its -bbox output. The fixture skips a test when
 * pdftotext cannot be found. Each helper first writes its own PDF into one temporary directory and
 * then runs pdftotext on it. The tests check page counts, page numbers, the title, comma amounts
 * and totals, that the words of a term line keep apart, and that positions keep their share of the
 * sheet.
 */
#include "core/output/PrintContent.h"

#include "PrintFixtures.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <vector>

namespace {

using namespace PrintFixture;

// The pages as a PDF on A4 in their orientation, read back by pdftotext page
// by page: what a PDF printer and its reader make of them.
class PrintPdf : public ::testing::Test
{
protected:
    // GTEST_SKIP in SetUp skips the test body; the temporary directory must exist for the helpers
    // to write into.
    void SetUp() override
    {
        m_pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (m_pdftotext.isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        ASSERT_TRUE(m_dir.isValid());
    }

    // The text of every page of the PDF made from the pages.
    QStringList PdfPageTexts(const TPrintPages &pages)
    {
        const QString path = m_dir.filePath(QStringLiteral("seiten.pdf"));
        WritePdf(pages, path);
        QStringList texts;
        // One page past Count is tried; pdftotext fails past the last page, which ends the loop,
        // so an unexpected extra page in the PDF shows up as one more entry.
        for (int page = 1; page <= pages.Count() + 1; ++page) {
            bool ok = false;
            const QString text = PdfToText(path, page, {}, ok);
            if (!ok)
                break;   // past the last page
            texts << text;
        }
        return texts;
    }

    // Where a word of the first page stands, as a share of the page's width
    // and height (0 … 1), from pdftotext's word boxes.
    QRectF WordBox(const TPrintPages &pages, const QString &word)
    {
        const QString path = m_dir.filePath(QStringLiteral("woerter.pdf"));
        WritePdf(pages, path);
        bool ok = false;
        // With -bbox, pdftotext emits HTML holding the page size and one word element per word
        // with its box in points.
        const QString html = PdfToText(path, 1, {QStringLiteral("-bbox")}, ok);
        const QRegularExpression pageSize(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
        // The word is escaped so its characters match literally; only its first occurrence is
        // used.
        const QRegularExpression box(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                                    "yMax=\"([0-9.]+)\">") + QRegularExpression::escape(word) +
                                     QStringLiteral("</word>"));
        const auto size = pageSize.match(html);
        const auto found = box.match(html);
        // A failed run, a missing page size or a missing word gives a null rectangle, which
        // callers check with isNull.
        if (!ok || !size.hasMatch() || !found.hasMatch())
            return QRectF();
        const double w = size.captured(1).toDouble();
        const double h = size.captured(2).toDouble();
        // Dividing by the page's width and height turns the box into shares of the sheet,
        // comparable with page units divided by the page size.
        return QRectF(QPointF(found.captured(1).toDouble() / w, found.captured(2).toDouble() / h),
                      QPointF(found.captured(3).toDouble() / w, found.captured(4).toDouble() / h));
    }

    struct TWord
    {
        QString Text;
        QRectF Box;   // in PDF points
    };

    // Every word of the first page with its box, in reading order.
    std::vector<TWord> Words(const TPrintPages &pages)
    {
        const QString path = m_dir.filePath(QStringLiteral("zeilen.pdf"));
        WritePdf(pages, path);
        bool ok = false;
        const QString html = PdfToText(path, 1, {QStringLiteral("-bbox")}, ok);
        EXPECT_TRUE(ok);
        // The fifth capture takes the word's text up to the next tag.
        const QRegularExpression box(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                                    "yMax=\"([0-9.]+)\">([^<]*)</word>"));
        std::vector<TWord> words;
        for (auto it = box.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            words.push_back({m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        return words;
    }

    // A4 in the pages' orientation, at the writer's own 1200 dpi.
    static void WritePdf(const TPrintPages &pages, const QString &path)
    {
        {
            // The writer lives in its own scope, so the file is completed when it is destroyed,
            // before pdftotext reads it.
            QPdfWriter writer(path);
            // Zero margins let the page cover the whole sheet.
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                             pages.Orientation() == TPageOrientation::Landscape
                                                 ? QPageLayout::Landscape
                                                 : QPageLayout::Portrait,
                                             QMarginsF()));
            // Every page is expected to be drawn into the writer, with ReplayAll reporting
            // success.
            EXPECT_TRUE(pages.ReplayAll(writer));
        }
    }

    QString PdfToText(const QString &path, int page, QStringList options, bool &ok)
    {
        // -f and -l limit pdftotext to one page, -enc UTF-8 keeps "€" intact, and "-" sends the
        // text to standard output.
        options << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page)
                << QStringLiteral("-enc") << QStringLiteral("UTF-8") << path << QStringLiteral("-");
        QProcess process;
        process.start(m_pdftotext, options);
        // ok holds only when the process finishes within 30 seconds, exits normally and returns 0;
        // the output is read either way.
        ok = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QString m_pdftotext;
    QTemporaryDir m_dir;
};

// The mode is left at its default, which the test expects to be the overview, as the column head
// "Erledigungsvermerk" shows; four invoices of 16 terms give two pages, as in the overview tests.
TEST_F(PrintPdf, TwoOverviewPagesWithNumbersAndCommaAmounts)
{
    TAccTable table = Empty();
    for (int i = 0; i < 4; ++i)
        Invoice(table, QStringLiteral("Rechnung %1").arg(i + 1), Amounts(MaxTerms, QStringLiteral("12.50")));
    TPrintContent content;
    content.Title = QStringLiteral("Haushalt");
    const TPrintPages pages = BuildPrintPages(table, content, Format());
    ASSERT_EQ(pages.Count(), 2);

    const QStringList texts = PdfPageTexts(pages);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains(u"Seite 1 von 2")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains(u"Haushalt"));
    EXPECT_TRUE(texts[0].contains(u"12,50 €"));
    EXPECT_TRUE(texts[0].contains(u"Erledigungsvermerk"));
    EXPECT_TRUE(texts[1].contains(u"Seite 2 von 2")) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains(u"12,50 €"));
    EXPECT_FALSE(texts[1].contains(u"Haushalt"));   // the title heads page 1 only
    for (const QString &text : texts)
        EXPECT_TRUE(text.contains(PrintFooterText()));
    // No amount keeps its typed dot anywhere in the PDF.
    EXPECT_FALSE(texts.join(QString()).contains(u"12.50"));
}

// Seven term lines, five from one invoice and two from another, among them the widest amounts; in
// the PDF the number and "€" come out as separate words.
TEST_F(PrintPdf, OverviewDatesEndLeftOfTheirAmountsAndAmountsLeftOfTheirRemarks)
{
    TAccTable table = Empty();
    Invoice(table, QStringLiteral("Miete"),
            {QStringLiteral("99999.99"), QStringLiteral("750.00"), QStringLiteral("12345.67"), QStringLiteral("0.5"),
             QStringLiteral("88888.88")});
    Invoice(table, QStringLiteral("Strom"), {QStringLiteral("62"), QStringLiteral("99999.99")});
    TPrintContent content;
    content.Title = QStringLiteral("Haushalt");
    const std::vector<TWord> words = Words(BuildPrintPages(table, content, Format()));

    // A term line: its date ("01.01.2027") at the left, the amount's number
    // and "€", then the remark "Rate n" and the note "bezahlt".
    const QRegularExpression date(QStringLiteral("^[0-9]{2}\\.01\\.2027$"));
    int lines = 0;
    for (const TWord &payable : words) {
        if (!date.match(payable.Text).hasMatch())
            continue;
        ++lines;
        std::vector<TWord> line;
        for (const TWord &word : words) {
            // Words whose tops lie within 2 points of the date's top form its line; the six
            // expected are the date, the number, "€", "Rate", its count and "bezahlt".
            if (std::abs(word.Box.top() - payable.Box.top()) < 2)
                line.push_back(word);
        }
        std::sort(line.begin(), line.end(), [](const TWord &a, const TWord &b) { return a.Box.left() < b.Box.left(); });
        QStringList texts;
        for (const TWord &word : line)
            texts << word.Text;
        ASSERT_EQ(line.size(), 6u) << texts.join(u'|').toStdString();
        ASSERT_EQ(line[0].Text, payable.Text) << texts.join(u'|').toStdString();
        const TWord &number = line[1];
        const TWord &euro = line[2];
        const TWord &remark = line[3];
        ASSERT_EQ(euro.Text, QStringLiteral("€")) << texts.join(u'|').toStdString();
        ASSERT_EQ(remark.Text, QStringLiteral("Rate")) << texts.join(u'|').toStdString();
        // Gaps are checked between the date and the number and between "€" and the remark, on
        // either side of the amount.
        EXPECT_LT(payable.Box.right(), number.Box.left())
            << payable.Text.toStdString() << " runs into " << number.Text.toStdString();
        EXPECT_LT(euro.Box.right(), remark.Box.left()) << number.Text.toStdString() << " € runs into its remark";
    }
    EXPECT_EQ(lines, 7) << "every term line found";
}

// The expected total 1.309,50 € is 1234.5 + 50 + 25, with a dot between thousands and a decimal
// comma, and 109,13 matches 1309.50 / 12 = 109.125 rounded. The diagram page must show the title,
// both names and both sums.
TEST_F(PrintPdf, TotalsAndDiagramPages)
{
    TAccTable table = Empty();
    Invoice(table, QStringLiteral("Miete"), {QStringLiteral("1234.5")});
    Invoice(table, QStringLiteral("Strom"), {QStringLiteral("50.00"), QStringLiteral("25.00")});
    TPrintContent content;
    content.Title = QStringLiteral("Haushalt");

    content.Mode = TPrintMode::Totals;
    const QStringList totals = PdfPageTexts(BuildPrintPages(table, content, Format()));
    ASSERT_EQ(totals.size(), 1);
    for (const char16_t *expected : {u"1.234,50 €", u"75,00 €", u"Gesamt:", u"1.309,50 €",
                                     u"(Monatliche Ausgaben: 109,13 €)"})
        EXPECT_TRUE(totals[0].contains(QString::fromUtf16(expected))) << totals[0].toStdString();

    content.Mode = TPrintMode::Diagram;
    const QStringList diagram = PdfPageTexts(BuildPrintPages(table, content, Format()));
    ASSERT_EQ(diagram.size(), 1);
    for (const char16_t *expected : {u"Haushalt", u"Miete", u"Strom", u"1.234,50 €", u"75,00 €"})
        EXPECT_TRUE(diagram[0].contains(QString::fromUtf16(expected))) << diagram[0].toStdString();
}

TEST_F(PrintPdf, PagesFillTheSheetAtTheirOwnScale)
{
    // Text keeps its page size on a 1200 dpi device: the footer stands at
    // 3240 of 3350 and the centred title around the middle.
    TAccTable table = Empty();
    Invoice(table, QStringLiteral("Miete"), {QStringLiteral("100")});
    TPrintContent content;
    content.Title = QStringLiteral("Haushalt");
    const TPrintPages portrait = BuildPrintPages(table, content, Format());
    // The footer is found by its first word; its expected shares are its page units over the 2400
    // × 3350 page.
    const QRectF footer = WordBox(portrait, QStringLiteral("Zandivo"));
    ASSERT_FALSE(footer.isNull());
    EXPECT_NEAR(footer.left(), 200.0 / 2400, 0.005);
    EXPECT_NEAR(footer.top(), 3240.0 / 3350, 0.005);
    EXPECT_NEAR(footer.height(), 42.0 / 3350, 0.004);
    const QRectF title = WordBox(portrait, QStringLiteral("Haushalt"));
    EXPECT_NEAR(title.center().x(), 0.5, 0.005);
    EXPECT_NEAR(title.top(), 200.0 / 3350, 0.005);

    // Diagram pages are landscape: the same footer now sits at 200 of 3350 across and 2290 of 2400
    // down.
    content.Mode = TPrintMode::Diagram;
    const QRectF landscapeFooter = WordBox(BuildPrintPages(table, content, Format()), QStringLiteral("Zandivo"));
    ASSERT_FALSE(landscapeFooter.isNull());
    EXPECT_NEAR(landscapeFooter.left(), 200.0 / 3350, 0.005);
    EXPECT_NEAR(landscapeFooter.top(), 2290.0 / 2400, 0.005);
}

} // namespace
