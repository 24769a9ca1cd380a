// Printing through a real print queue: a scheduler of the test's own with a
// PDF queue, driven through the print window and its printer dialog as a
// user would, and the PDF that comes out of the queue read back.
#include "ui/output/FormPrint.h"

#include "ui/common/FormPrinter.h"
#include "ui/controls/TesselButton.h"

#include "core/output/PrintFixtures.h"
#include "core/system/AppPaths.h"
#include "core/system/PrinterListQuery.h"
#include "support/CupsQueue.h"
#include "support/ModalAnswerer.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <memory>

namespace {

using namespace PrintFixture;
using namespace std::chrono_literals;

const QString NoHelp = QStringLiteral("/nirgends/VekRech.html");

// A job passes filters, the backend and a PDF writer: generous, as a
// deadline only, never waited out when the PDF comes.
constexpr auto ArrivalDeadline = 60s;

struct TToolOutput
{
    bool Ran = false;
    QString Text;
};

TToolOutput RunPoppler(const char *program, const QStringList &arguments)
{
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
    if (path.isEmpty())
        return {};
    QProcess process;
    process.start(path, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return {true, QString::fromUtf8(process.readAllStandardOutput())};
}

// The PDF's text page by page.
QStringList PdfPages(const QString &pdf)
{
    const TToolOutput text = RunPoppler("pdftotext", {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                                      QStringLiteral("-")});
    return text.Text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
}

// How a page came out: whether the sheet is wider than tall, and whether
// a word on it runs across the sheet or up and down (a landscape page on a
// portrait sheet is printed turned).
struct TPageLayout
{
    bool SheetWide = false;
    bool TextAcross = false;
    bool Landscape() const { return SheetWide == TextAcross; }
};

// The layout of every page, judged by the first word on it that is the
// given one; pages without the word are left out.
QList<TPageLayout> PdfPageLayouts(const QString &pdf, const QString &word)
{
    const TToolOutput boxes = RunPoppler("pdftotext", {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                       QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">"));
    const QRegularExpression box(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                                "yMax=\"([0-9.]+)\">")
                                 + QRegularExpression::escape(word) + QStringLiteral("</word>"));
    QList<TPageLayout> layouts;
    const QStringList pages = boxes.Text.split(QStringLiteral("</page>"));
    for (const QString &text : pages) {
        const auto sheet = page.match(text);
        const auto found = box.match(text);
        if (!sheet.hasMatch() || !found.hasMatch())
            continue;
        TPageLayout layout;
        layout.SheetWide = sheet.captured(1).toDouble() > sheet.captured(2).toDouble();
        const double width = found.captured(3).toDouble() - found.captured(1).toDouble();
        const double height = found.captured(4).toDouble() - found.captured(2).toDouble();
        layout.TextAcross = width > height;
        layouts << layout;
    }
    return layouts;
}

TTesselButton *Button(QWidget &widget, const char *name)
{
    return widget.findChild<TTesselButton *>(QString::fromLatin1(name));
}

// Picks the queue in the printer dialog and presses "Drucken" there.
void ChooseQueue(QDialog *dialog, const QString &queue)
{
    auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("ComboPrinter"));
    if (!combo || combo->findText(queue) < 0) {
        dialog->reject();
        return;
    }
    combo->setCurrentIndex(combo->findText(queue));
    Button(*dialog, "btnPrint")->click();
}

class PrintQueue : public ::testing::Test
{
protected:
    // One scheduler for the program: the printing library keeps the first
    // server it reached, so every test here talks to the same one.
    static void SetUpTestSuite() { s_queue = std::make_unique<TCupsQueue>(QStringLiteral("ZandivoPdf")); }
    static void TearDownTestSuite() { s_queue.reset(); }

    void SetUp() override
    {
        if (!s_queue->Unavailable().isEmpty())
            GTEST_SKIP() << s_queue->Unavailable().toStdString();
        ASSERT_TRUE(s_queue->IsUp()) << s_queue->Error().toStdString();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }

    // Prints the window through the printer dialog on the queue and returns
    // the PDF that arrived.
    static QString PrintThroughQueue(TFormPrint &window)
    {
        s_queue->ClearOutput();
        TModalAnswerer answerer;
        answerer.SetDialogHandler([](QDialog *dialog) { ChooseQueue(dialog, s_queue->Name()); });
        Button(window, "btnPrint")->click();
        EXPECT_EQ(answerer.Dialogs(), QStringList{QStringLiteral("Drucken")});
        EXPECT_TRUE(answerer.Seen().isEmpty()) << answerer.Texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(window.PrinterName(), s_queue->Name());
        const std::optional<QString> pdf = s_queue->WaitForPdf(ArrivalDeadline);
        EXPECT_TRUE(pdf.has_value()) << "no PDF arrived\n" << s_queue->LogTail().toStdString();
        return pdf.value_or(QString());
    }

    static std::unique_ptr<TFormPrint> Window(const TAccTable &table, TPrintMode mode)
    {
        TPrintContent content;
        content.Mode = mode;
        content.Title = QStringLiteral("Haushalt");
        return std::make_unique<TFormPrint>(table, content, Format(), -1, NoHelp);
    }

    static inline std::unique_ptr<TCupsQueue> s_queue;
};

// The start asks the helper for the printers and the print dialog asks Qt:
// both must name the same printers in the same order, or the stored index
// would mean another printer.
TEST_F(PrintQueue, TheStartsPrinterHelperNamesWhatQtNames)
{
    TPrinterListQuery query(PrinterListHelperFor(QCoreApplication::applicationDirPath()));
    const std::optional<TPrinterList> answer = query.Answer();
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->Names.contains(s_queue->Name()));
    EXPECT_EQ(answer->Names, QPrinterInfo::availablePrinterNames());
    EXPECT_EQ(answer->Default, QPrinterInfo::defaultPrinterName());
}

TEST_F(PrintQueue, PrinterDialogListsTheQueueAndHandsItBack)
{
    EXPECT_TRUE(QPrinterInfo::availablePrinterNames().contains(s_queue->Name()));
    EXPECT_EQ(QPrinterInfo::defaultPrinterName(), s_queue->Name());

    TModalAnswerer answerer;
    TFormPrinter dialog(-1, nullptr);
    EXPECT_TRUE(answerer.Seen().isEmpty()) << "the no-printer message although a queue is there";
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("ComboPrinter"));
    ASSERT_NE(combo, nullptr);
    const int index = combo->findText(s_queue->Name());
    ASSERT_GE(index, 0);
    combo->setCurrentIndex(index);
    Button(dialog, "btnPrint")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.PrinterIndex(), index);
    EXPECT_EQ(dialog.PrinterName(), s_queue->Name());
    const std::shared_ptr<QPrinter> printer = dialog.Printer();
    ASSERT_NE(printer, nullptr);
    EXPECT_TRUE(printer->isValid());
    EXPECT_EQ(printer->printerName(), s_queue->Name());
    EXPECT_EQ(printer->outputFormat(), QPrinter::NativeFormat);
}

TEST_F(PrintQueue, OverviewArrivesAsPdfWithItsTexts)
{
    // Three invoices fill page 1; the fourth's header still fits at its
    // foot, and its terms go on at the top of page 2.
    TAccTable table = Empty();
    for (int i = 0; i < 3; ++i)
        Invoice(table, QStringLiteral("Rechnung %1").arg(i + 1), Amounts(MaxTerms, QStringLiteral("12.50")));
    Invoice(table, QStringLiteral("Rechnung 4"), Amounts(MaxTerms, QStringLiteral("44.40")));
    auto window = Window(table, TPrintMode::Overview);
    ASSERT_EQ(window->PageCount(), 2);

    const QString pdf = PrintThroughQueue(*window);
    ASSERT_FALSE(pdf.isEmpty());
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2) << pages.join(QStringLiteral("\n----\n")).toStdString();
    const struct
    {
        int Page;
        const char16_t *Text;
        bool Shown;
    } expected[] = {
        {0, u"Haushalt", true},      {0, u"Rechnung 1", true},     {0, u"Erledigungsvermerk", true},
        {0, u"12,50 €", true},       {0, u"Seite 1 von 2", true},  {0, u"Zandivo", true},
        {0, u"Rechnung 4", true},    {0, u"44,40 €", false},       {1, u"44,40 €", true},
        {1, u"Seite 2 von 2", true}, {1, u"Rechnung 4", false},    {1, u"12,50 €", false},
    };
    for (const auto &e : expected) {
        const QString text = QString::fromUtf16(e.Text);
        EXPECT_EQ(pages[e.Page].contains(text), e.Shown)
            << text.toStdString() << (e.Shown ? " missing on" : " unexpected on") << " page " << e.Page + 1 << ":\n"
            << pages[e.Page].toStdString();
    }

    // The title stands on page 1 only.
    const QList<TPageLayout> layouts = PdfPageLayouts(pdf, QStringLiteral("Haushalt"));
    ASSERT_EQ(layouts.size(), 1);
    EXPECT_FALSE(layouts[0].Landscape());
}

TEST_F(PrintQueue, DiagramArrivesInLandscape)
{
    TAccTable table = Empty();
    Invoice(table, QStringLiteral("Strom"), Amounts(12, QStringLiteral("58.00")));
    Invoice(table, QStringLiteral("Miete"), Amounts(12, QStringLiteral("650.00")));
    auto window = Window(table, TPrintMode::Diagram);

    const QString pdf = PrintThroughQueue(*window);
    ASSERT_FALSE(pdf.isEmpty());
    const QList<TPageLayout> layouts = PdfPageLayouts(pdf, QStringLiteral("Haushalt"));
    ASSERT_EQ(layouts.size(), 1);
    EXPECT_TRUE(layouts[0].Landscape()) << "sheet wide: " << layouts[0].SheetWide
                                        << ", text across: " << layouts[0].TextAcross;
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains(u"Miete")) << pages[0].toStdString();
}

// The fixture itself: a queue that ends leaves no scheduler, no backend
// settings and no files behind.
TEST_F(PrintQueue, EndedQueueLeavesNothingBehind)
{
    qint64 pid = 0;
    QString config;
    QString folder;
    const QByteArray server = qgetenv("CUPS_SERVER");
    {
        const TCupsQueue queue(QStringLiteral("ZandivoGone"));
        ASSERT_TRUE(queue.IsUp()) << queue.Error().toStdString();
        pid = queue.SchedulerPid();
        config = queue.BackendConfigPath();
        folder = queue.TempFolder();
        ASSERT_GT(pid, 0);
        EXPECT_TRUE(QFileInfo::exists(config));
        EXPECT_TRUE(QFileInfo::exists(folder));
        EXPECT_NE(qgetenv("CUPS_SERVER"), server);
    }
    errno = 0;
    EXPECT_EQ(::kill(static_cast<pid_t>(pid), 0), -1);
    EXPECT_EQ(errno, ESRCH) << "the scheduler still runs";
    EXPECT_FALSE(QFileInfo::exists(config));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(qgetenv("CUPS_SERVER"), server);
}

} // namespace
