// Both export files opened by a real office suite, where one is installed:
// the worksheet converted to CSV, the document to plain text.
#include "core/output/ExcelExport.h"
#include "core/output/TextExport.h"

#include "ExportFixtures.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>

namespace {

TAccTable SampleTable()
{
    TAccTable table = EmptyTable();
    AddInvoice(table, QStringLiteral("Kfz"), QStringLiteral("Haftpflicht"),
               {{QStringLiteral("01.02.2018"), QStringLiteral("12.50"), QStringLiteral("Überwiesen")},
                {QStringLiteral("01.08.2018"), QStringLiteral("99.50"), QString()}});
    AddInvoice(table, QStringLiteral("Müllabfuhr"), QString(), {{QStringLiteral("15.05.2018"), QStringLiteral("40"), {}}});
    return table;
}

class OfficeConversion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (m_office.isEmpty())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        ASSERT_TRUE(m_dir.isValid());
    }

    // Converts the file in the temporary folder and returns the result's bytes.
    QByteArray Convert(const QString &file, const QString &filter, const QString &suffix)
    {
        QProcess office;
        office.setProcessChannelMode(QProcess::MergedChannels);
        office.start(m_office, {QStringLiteral("-env:UserInstallation=")
                                    + QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("profile"))).toString(),
                                QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                                QStringLiteral("--outdir"), m_dir.filePath(QStringLiteral("out")), file});
        EXPECT_TRUE(office.waitForFinished(100000)) << "soffice did not finish";
        const QByteArray log = office.readAll();
        QFile out(m_dir.filePath(QStringLiteral("out/") + QFileInfo(file).completeBaseName() + suffix));
        EXPECT_TRUE(out.open(QIODevice::ReadOnly)) << "no converted file; soffice said: " << log.toStdString();
        QByteArray bytes = out.readAll();
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
        return bytes;
    }

    QString m_office;
    QTemporaryDir m_dir;
};

// Splits CSV text into rows of fields; quoted fields may hold commas and "".
std::vector<QStringList> ParseCsv(const QString &text)
{
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\n') {
            row << field;
            field.clear();
            rows.push_back(row);
            row.clear();
        } else if (c != u'\r') {
            field += c;
        }
    }
    if (!field.isEmpty() || !row.isEmpty()) {
        row << field;
        rows.push_back(row);
    }
    return rows;
}

TEST_F(OfficeConversion, WorksheetCellsStandWhereWritten)
{
    const TAccTable table = SampleTable();
    const QString path = m_dir.filePath(QStringLiteral("Versicherungen.xls"));
    ExportExcel(path, table, QStringLiteral("Versicherungen"));
    // Comma-separated, text in double quotes, UTF-8.
    const QString csv = QString::fromUtf8(
        Convert(path, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"), QStringLiteral(".csv")));
    const std::vector<QStringList> rows = ParseCsv(csv);

    std::map<std::pair<int, int>, QString> got;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            if (!rows[r][c].isEmpty())
                got[{static_cast<int>(r), static_cast<int>(c)}] = rows[r][c];
        }
    }
    std::map<std::pair<int, int>, QString> expected;
    for (const TExportCell &cell : ExcelExportCells(table, QStringLiteral("Versicherungen"))) {
        if (!cell.Text.isEmpty())
            expected[{cell.Row, cell.Col}] = cell.Text;
    }
    EXPECT_EQ(got, expected) << csv.toStdString();
}

TEST_F(OfficeConversion, DocumentLinesReadAsWritten)
{
    const TAccTable table = SampleTable();
    const QString path = m_dir.filePath(QStringLiteral("Versicherungen.rtf"));
    ExportText(path, table, QStringLiteral("Versicherungen"));
    const QString text = QString::fromUtf8(
        Convert(path, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral(".txt")));

    QStringList got = text.split(u'\n');
    for (QString &line : got) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    QStringList expected;
    for (const TTextExportLine &line : TextExportLines(table, QStringLiteral("Versicherungen")))
        expected << line.Text;
    // A trailing empty paragraph and a final line end look alike in plain text.
    while (!got.isEmpty() && got.last().isEmpty())
        got.removeLast();
    while (!expected.isEmpty() && expected.last().isEmpty())
        expected.removeLast();
    EXPECT_EQ(got, expected);
}

} // namespace
