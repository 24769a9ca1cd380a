// The export files opened by real readers, where they are installed: the
// worksheet read by three programs that each parse it their own way and
// converted to CSV, the document converted to plain text.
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
#include <optional>

namespace {

// Two invoices, one with a short description and two terms and one with neither, serve both the
// document test and the worksheet test.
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
    // A skip in SetUp also skips the test body, so these tests never run without soffice; m_dir is
    // a fresh temporary folder for each test.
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
        // The -env:UserInstallation argument gives LibreOffice its own profile inside the
        // temporary folder instead of the user's; the output goes to the "out" subfolder.
        office.start(m_office, {QStringLiteral("-env:UserInstallation=")
                                    + QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("profile"))).toString(),
                                QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                                QStringLiteral("--outdir"), m_dir.filePath(QStringLiteral("out")), file});
        // Waits up to 100 seconds; a timeout is reported, but the method still looks for the
        // output file.
        EXPECT_TRUE(office.waitForFinished(100000)) << "soffice did not finish";
        const QByteArray log = office.readAll();
        // The converted file keeps the input's complete base name, so "Versicherungen.rtf" with
        // ".txt" becomes out/Versicherungen.txt.
        QFile out(m_dir.filePath(QStringLiteral("out/") + QFileInfo(file).completeBaseName() + suffix));
        EXPECT_TRUE(out.open(QIODevice::ReadOnly)) << "no converted file; soffice said: " << log.toStdString();
        QByteArray bytes = out.readAll();
        // A UTF-8 byte order mark is dropped so the first field compares as written.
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
    // Quotes may open anywhere in a field, and a doubled quote inside quotes stands for one. A CR
    // outside quotes is dropped, so CRLF and LF files read alike. Traced: a,"b,""c""" followed by
    // LF gives one row holding a and b,"c".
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
    // The last line is kept even without a final line end, while a text ending in a line end adds
    // no empty row.
    if (!field.isEmpty() || !row.isEmpty()) {
        row << field;
        rows.push_back(row);
    }
    return rows;
}

TEST_F(OfficeConversion, DocumentLinesReadAsWritten)
{
    const TAccTable table = SampleTable();
    const QString path = m_dir.filePath(QStringLiteral("Versicherungen.rtf"));
    ExportText(path, table, QStringLiteral("Versicherungen"));
    const QString text = QString::fromUtf8(
        Convert(path, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral(".txt")));

    // Lines are split on LF and a trailing CR is removed, so the check holds whether the
    // conversion writes LF or CRLF.
    QStringList got = text.split(u'\n');
    for (QString &line : got) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    QStringList expected;
    // The expected text is the list of lines TextExportLines gives, so the RTF written by
    // ExportText must read back line for line.
    for (const TTextExportLine &line : TextExportLines(table, QStringLiteral("Versicherungen")))
        expected << line.Text;
    // A trailing empty paragraph and a final line end look alike in plain text.
    while (!got.isEmpty() && got.last().isEmpty())
        got.removeLast();
    while (!expected.isEmpty() && expected.last().isEmpty())
        expected.removeLast();
    EXPECT_EQ(got, expected);
}

// One program that reads the worksheet and writes its first sheet as CSV
// (comma, double quotes, UTF-8).
struct TSheetReader
{
    const char *Name;
    // The program to start, or empty when it is not installed.
    QString (*Find)();
    // Builds the command line from the worksheet path and the CSV path; a reader that writes to
    // standard output may ignore the CSV path.
    QStringList (*Arguments)(const QString &file, const QString &csv);
    // True when the CSV comes on standard output, false when the program writes it to the CSV
    // path.
    bool WritesToStdout;
    const char *Missing;   // why the test is skipped without it
};

void PrintTo(const TSheetReader &reader, std::ostream *out)
{
    *out << reader.Name;
}

// Debian's own Python, which holds the reader's package, before any other
// one on the path.
QString PythonWithXlrd()
{
    // Chooses the first python3 that imports xlrd and exits normally with code 0 within 30
    // seconds; if none does, the empty result leads to a skip.
    for (const QString &python : {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable(QStringLiteral("python3"))}) {
        if (python.isEmpty() || !QFileInfo(python).isExecutable())
            continue;
        QProcess probe;
        probe.start(python, {QStringLiteral("-c"), QStringLiteral("import xlrd")});
        if (probe.waitForFinished(30000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return python;
    }
    return QString();
}

const TSheetReader SheetReaders[] = {
    {"xlrd", PythonWithXlrd,
     [](const QString &file, const QString &) {
         // The script opens the first sheet and writes each row to standard output with Python's
         // csv writer and LF line ends.
         return QStringList{QStringLiteral("-c"),
                            QStringLiteral("import csv, sys, xlrd\n"
                                           "sheet = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
                                           "out = csv.writer(sys.stdout, lineterminator='\\n')\n"
                                           "for r in range(sheet.nrows):\n"
                                           "    out.writerow(sheet.row_values(r))\n"),
                            file};
     },
     true, "python3-xlrd is not installed (scripts/setup installs it)"},
    {"Gnumeric", [] { return QStandardPaths::findExecutable(QStringLiteral("ssconvert")); },
     [](const QString &file, const QString &csv) {
         return QStringList{QStringLiteral("--export-type=Gnumeric_stf:stf_csv"), file, csv};
     },
     false, "Gnumeric's ssconvert is not installed (scripts/setup installs it)"},
    {"LibreOffice", [] { return QStandardPaths::findExecutable(QStringLiteral("soffice")); },
     [](const QString &file, const QString &csv) {
         const QFileInfo out(csv);
         // The profile lies next to the CSV inside the test's temporary folder, and the output
         // folder is the CSV's own folder, so the converted file lands at the CSV path.
         return QStringList{QStringLiteral("-env:UserInstallation=")
                                + QUrl::fromLocalFile(out.absolutePath() + QStringLiteral("/profile")).toString(),
                            QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                            QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"), QStringLiteral("--outdir"),
                            out.absolutePath(), file};
     },
     false, "LibreOffice (soffice) is not installed"},
};

class WorksheetReaders : public ::testing::TestWithParam<TSheetReader>
{
};

TEST_P(WorksheetReaders, EveryTextWithUmlautsAndEuroStandsWhereWritten)
{
    const TSheetReader &reader = GetParam();
    const QString program = reader.Find();
    if (program.isEmpty())
        GTEST_SKIP() << reader.Missing;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TAccTable table = SampleTable();
    // The third invoice brings ß, umlauts and a euro sign, and its remark holds a comma, which the
    // CSV writers must quote and ParseCsv must keep within one field.
    AddInvoice(table, QStringLiteral("Straßenreinigung"), QStringLiteral("Gebühr für Öl- und Ärztehaus"),
               {{QStringLiteral("31.12.2018"), QStringLiteral("1234.56"), QStringLiteral("bar bezahlt, Quittung €")}});
    const QString path = dir.filePath(QStringLiteral("Versicherungen.xls"));
    ExportExcel(path, table, QStringLiteral("Versicherungen"));
    const QString csvPath = dir.filePath(QStringLiteral("Versicherungen.csv"));

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Makes Python write UTF-8 to the pipe whatever the locale says.
    environment.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    process.setProcessEnvironment(environment);
    process.start(program, reader.Arguments(path, csvPath));
    ASSERT_TRUE(process.waitForFinished(100000)) << reader.Name << " did not finish";
    const QByteArray out = process.readAllStandardOutput();
    const QByteArray log = process.readAllStandardError();
    ASSERT_EQ(process.exitCode(), 0) << log.toStdString();
    QByteArray csvBytes = out;
    // Only readers that write a file are read from disk; for the xlrd script the standard output
    // is used as is.
    if (!reader.WritesToStdout) {
        QFile csv(csvPath);
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << "no CSV; " << reader.Name << " said: " << log.toStdString();
        csvBytes = csv.readAll();
    }
    if (csvBytes.startsWith("\xEF\xBB\xBF"))
        csvBytes.remove(0, 3);
    const QString text = QString::fromUtf8(csvBytes);

    std::map<std::pair<int, int>, QString> got;
    const std::vector<QStringList> rows = ParseCsv(text);
    // Only non-empty fields are kept, keyed by row and column, so any empty padding a reader adds
    // for rows or columns does not matter; empty cells are dropped from the expected side too.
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
    // On failure the message shows the reader's CSV text and what it printed on standard error.
    EXPECT_EQ(got, expected) << reader.Name << " read:\n" << text.toStdString() << "\nand said: " << log.toStdString();
}

// Each instance is named after its reader, so a skip or failure names the program.
INSTANTIATE_TEST_SUITE_P(Readers, WorksheetReaders, ::testing::ValuesIn(SheetReaders),
                         [](const ::testing::TestParamInfo<TSheetReader> &info) { return std::string(info.param.Name); });

} // namespace
