/*
 * Tests the print window and its dialogs. They cover the preview's zoom steps, the caption and the
 * buttons shown for each mode, paging, drag and key scrolling, choosing invoices, diagram
 * settings, and printing to PDF. Windows are built by Window from a table, a mode and diagram
 * options, and controls are reached by object name through findChild. The printing tests inject a
 * printer choice that returns a PDF printer writing into a temporary folder. They then read the
 * page boxes from the PDF, or its text through an external converter that is skipped when it is
 * not installed. The screenshot tests render every window and dialog, and save the pictures only
 * when an environment variable names a folder.
 */
#include "ui/output/FormDiaConfig.h"
#include "ui/output/FormDruckCheck.h"
#include "ui/output/FormPrint.h"
#include "ui/common/FormPrinter.h"

#include "ui/common/PrintJob.h"
#include "ui/controls/TesselButton.h"

#include "core/output/PrintFixtures.h"
#include "support/ModalAnswerer.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QAbstractScrollArea>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace PrintFixture;

// A help path that does not exist, handed to every window and dialog built here.
const QString NoHelp = QStringLiteral("/nirgends/VekRech.html");

// One invoice of three terms: one page.
TAccTable Small()
{
    // Strom gets three terms and Miete one, which fits on one overview page, as the button cases
    // expect.
    TAccTable table = Empty();
    Invoice(table, QStringLiteral("Strom"), {QStringLiteral("12.50"), QStringLiteral("30.00"), QStringLiteral("7.25")},
            QStringLiteral("Abschlag"));
    Invoice(table, QStringLiteral("Miete"), {QStringLiteral("650.00")});
    return table;
}

std::unique_ptr<TFormPrint> Window(const TAccTable &table, TPrintMode mode, TDiagramOptions diagram = {})
{
    TPrintContent content;
    content.Mode = mode;
    content.Title = QStringLiteral("Haushalt");
    content.Diagram = diagram;
    // Every window has the title "Haushalt", which the caption test and the PDF text test look
    // for.
    return std::make_unique<TFormPrint>(table, content, Format(), 0, NoHelp);
}

TTesselButton *Button(QWidget &w, const char *name)
{
    // Returns nullptr when no button has that name; the callers dereference the result directly.
    return w.findChild<TTesselButton *>(QString::fromLatin1(name));
}

// A high-resolution A4 printer writing a PDF. The orientation passed in lets tests check that
// printing gives it back.
std::shared_ptr<QPrinter> PdfPrinter(const QString &path, QPageLayout::Orientation orientation)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(orientation);
    return printer;
}

// The page sizes (width, height in points) a PDF declares.
QList<QSizeF> PdfMediaBoxes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString pdf = QString::fromLatin1(file.readAll());
    // Each match yields one declared page size, so the test compares the list's length with the
    // page count.
    const QRegularExpression box(QStringLiteral("/MediaBox \\[\\s*0 0 ([0-9.]+) ([0-9.]+)\\s*\\]"));
    QList<QSizeF> sizes;
    for (auto it = box.globalMatch(pdf); it.hasNext();) {
        const auto m = it.next();
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

// ---- preview -------------------------------------------------------------

struct TZoomCase
{
    TPrintMode Mode;
    QSize Steps[4];   // on opening, then after each of three presses
};

class PrintZoom : public ::testing::TestWithParam<TZoomCase>
{
};

// The zoom cycles through steps 1, 2, 0 and back to 1. From the cases: the overview is 716x1000 on
// opening, about one and a half times that (1075x1500) after one press, 430x600 after two, and
// 716x1000 again after three. The diagram runs through the same sizes with width and height
// swapped.
TEST_P(PrintZoom, StepsOneTwoZeroAndBack)
{
    const TZoomCase &c = GetParam();
    auto window = Window(Small(), c.Mode);
    EXPECT_EQ(window->ZoomStep(), 1);
    EXPECT_EQ(window->PreviewSize(), c.Steps[0]);
    for (int press = 1; press <= 3; ++press) {
        Button(*window, "btnZoom")->click();
        EXPECT_EQ(window->PreviewSize(), c.Steps[press]) << "press " << press;
    }
    EXPECT_EQ(window->ZoomStep(), 1);
    // The picture fills the image at its new size.
    const QLabel *image = window->findChild<QLabel *>(QStringLiteral("ImagePrint"));
    ASSERT_NE(image, nullptr);
    // The pixmap's device-independent size is compared so that a scaled screen does not change the
    // result.
    EXPECT_EQ(image->pixmap().deviceIndependentSize().toSize(), c.Steps[3]);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PrintZoom,
    ::testing::Values(TZoomCase{TPrintMode::Overview, {{716, 1000}, {1075, 1500}, {430, 600}, {716, 1000}}},
                      TZoomCase{TPrintMode::Diagram, {{1000, 716}, {1500, 1075}, {600, 430}, {1000, 716}}}));

TEST(PrintWindow, CaptionNamesModeAndFile)
{
    // Only the leading word of the caption depends on the mode; the quoted title stays the same.
    EXPECT_EQ(Window(Small(), TPrintMode::Overview)->windowTitle(), QStringLiteral("Drucken \"Haushalt\""));
    EXPECT_EQ(Window(Small(), TPrintMode::Totals)->windowTitle(), QStringLiteral("Berechnen \"Haushalt\""));
    EXPECT_EQ(Window(Small(), TPrintMode::Diagram)->windowTitle(), QStringLiteral("Diagramm \"Haushalt\""));
}

struct TButtonCase
{
    const char *Why;
    TPrintMode Mode;
    bool Full;          // the full file (several overview pages), else Small()
    bool Paging;        // "Vorherige Seite" and "Nächste Seite" shown
    bool Choose;        // "Rechnungen wählen" shown
    bool Settings;      // "Einstellungen" shown
};

class PrintButtons : public ::testing::TestWithParam<TButtonCase>
{
};

TEST_P(PrintButtons, ShownByModeAndPages)
{
    const TButtonCase &c = GetParam();
    auto window = Window(c.Full ? Full() : Small(), c.Mode);
    // isHidden is used because the window is never shown, and isVisible would be false for every
    // button.
    EXPECT_EQ(!Button(*window, "btnPrevious")->isHidden(), c.Paging) << c.Why;
    EXPECT_EQ(!Button(*window, "btnNext")->isHidden(), c.Paging) << c.Why;
    EXPECT_EQ(!Button(*window, "btnChoose")->isHidden(), c.Choose) << c.Why;
    EXPECT_EQ(!Button(*window, "btnSettings")->isHidden(), c.Settings) << c.Why;
    for (const char *always : {"btnZoom", "btnPrint", "btnHelp", "btnClose"})
        EXPECT_FALSE(Button(*window, always)->isHidden()) << always;
}

// Only the ten-page overview offers paging. Choosing invoices belongs to the overview, and
// settings belong to the diagram.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintButtons,
    ::testing::Values(TButtonCase{"one overview page", TPrintMode::Overview, false, false, true, false},
                      TButtonCase{"ten overview pages", TPrintMode::Overview, true, true, true, false},
                      TButtonCase{"totals are one page", TPrintMode::Totals, true, false, false, false},
                      TButtonCase{"the diagram is one page", TPrintMode::Diagram, true, false, false, true}));

TEST(PrintWindow, ToolButtonsPlacedFromTheRightEdge)
{
    auto window = Window(Full(), TPrintMode::Overview);
    // After show and processEvents the toolbar has its final width. Buttons stand 28 apart from
    // the right, for example btnClose at w-32 and btnHelp at w-60, while btnChoose sits alone at 8
    // on the left.
    window->resize(800, 600);
    window->show();
    QCoreApplication::processEvents();
    const int w = window->findChild<QWidget *>(QStringLiteral("PanelToolBar"))->width();
    int x = w - 32;
    for (const char *name : {"btnClose", "btnHelp", "btnPrint", "btnZoom", "btnNext", "btnPrevious"}) {
        EXPECT_EQ(Button(*window, name)->x(), x) << name;
        x -= 28;
    }
    EXPECT_EQ(Button(*window, "btnChoose")->x(), 8);
}

TEST(PrintWindow, PagingFollowsPagesAndTheTimerEnablesButtons)
{
    auto window = Window(Full(), TPrintMode::Overview);
    window->show();
    // Full() gives ten overview pages, so paging starts with previous disabled and next enabled.
    ASSERT_EQ(window->PageCount(), 10);
    TTesselButton *previous = Button(*window, "btnPrevious");
    TTesselButton *next = Button(*window, "btnNext");
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());

    // Pressing previous on page 1 is ignored.
    previous->click();   // nothing before page 1
    EXPECT_EQ(window->CurrentPage(), 1);
    // Twelve calls past ten pages stop at page 10.
    for (int i = 0; i < 12; ++i)
        window->NextPage();
    EXPECT_EQ(window->CurrentPage(), 10);
    // The buttons are enabled by a timer and not at once on paging, so the test waits before
    // reading them.
    QTest::qWait(400);
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_FALSE(next->isEnabled());
    previous->click();
    EXPECT_EQ(window->CurrentPage(), 9);
}

TEST(PrintWindow, PreviewShowsThePageDrawn)
{
    auto window = Window(Small(), TPrintMode::Overview);
    const QLabel *image = window->findChild<QLabel *>(QStringLiteral("ImagePrint"));
    const QImage shown = image->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    // White paper with dark text on it, not an empty picture.
    int dark = 0;
    // Samples every second pixel and counts those darker than mid-gray as text.
    for (int y = 0; y < shown.height(); y += 2)
        for (int x = 0; x < shown.width(); x += 2)
            dark += qGray(shown.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);
    // A white corner shows the paper background was painted.
    EXPECT_EQ(shown.pixel(2, 2), qRgb(255, 255, 255));
}

TEST(PrintWindow, DraggingAndArrowKeysScroll)
{
    auto window = Window(Small(), TPrintMode::Overview);
    window->resize(600, 600);
    window->show();
    // The window is made active so that the key press reaches the scroll box.
    QApplication::setActiveWindow(window.get());
    QCoreApplication::processEvents();
    auto *box = window->findChild<QAbstractScrollArea *>(QStringLiteral("ScrollboxPrint"));
    QLabel *image = window->findChild<QLabel *>(QStringLiteral("ImagePrint"));
    EXPECT_EQ(image->cursor().shape(), Qt::OpenHandCursor);

    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(image->cursor().shape(), Qt::ClosedHandCursor);
    // The drag from (300,300) to (260,200) moves the view 40 right and 100 down, against the drag.
    // The move event is built by hand so that its button state holds the left button.
    QMouseEvent move(QEvent::MouseMove, QPointF(260, 200), image->mapToGlobal(QPointF(260, 200)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(image, &move);
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(260, 200));
    EXPECT_EQ(box->verticalScrollBar()->value(), 100);
    EXPECT_EQ(box->horizontalScrollBar()->value(), 40);
    EXPECT_EQ(image->cursor().shape(), Qt::OpenHandCursor);

    box->setFocus();
    const int before = box->verticalScrollBar()->value();
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_GT(box->verticalScrollBar()->value(), before);

    // Paging and zooming start at the top left again.
    window->Zoom();
    EXPECT_EQ(box->verticalScrollBar()->value(), 0);
    EXPECT_EQ(box->horizontalScrollBar()->value(), 0);
}

// ---- invoice choice and diagram settings ----------------------------------

TEST(PrintWindow, UntickingEveryInvoiceLeavesOnePage)
{
    auto window = Window(Full(), TPrintMode::Overview);
    // Starts on page 2 so the test can show the page falling back to 1.
    window->NextPage();
    TModalAnswerer answerer;
    QStringList shown;
    answerer.SetDialogHandler([&](QDialog *dialog) {
        // Unticks every box, hidden ones too, and records the captions of the visible ones. Their
        // count equals MaxAccSlots, so in the full table every slot's box is shown.
        const auto checks = dialog->findChildren<QCheckBox *>();
        for (QCheckBox *check : checks) {
            if (!check->isHidden())
                shown << check->text();
            check->setChecked(false);
        }
        dialog->accept();
    });
    Button(*window, "btnChoose")->click();
    EXPECT_EQ(answerer.Dialogs(), QStringList{QStringLiteral("Rechnungen wählen")});
    EXPECT_EQ(shown.size(), MaxAccSlots);
    // With nothing ticked the overview still has one page, and paging is hidden again.
    EXPECT_EQ(window->PageCount(), 1);
    EXPECT_EQ(window->CurrentPage(), 1);
    EXPECT_TRUE(Button(*window, "btnNext")->isHidden());
}

TEST(FormDruckCheck, ListsUsedInvoicesTickedBySelection)
{
    TAccTable table = Small();
    // Clearing slot 0's name frees it, so its box is hidden and slot 1's box takes the first
    // position.
    table[0].AccName.SetText(QString());   // slot 0 free, slot 1 "Miete"
    TPrintSelection selection = AllInvoicesSelected();
    selection[1] = false;
    TFormDruckCheck dialog(table, selection, NoHelp);
    auto *miete = dialog.findChild<QCheckBox *>(QStringLiteral("CheckAcc1"));
    ASSERT_NE(miete, nullptr);
    EXPECT_TRUE(dialog.findChild<QCheckBox *>(QStringLiteral("CheckAcc0"))->isHidden());
    EXPECT_FALSE(miete->isHidden());
    EXPECT_EQ(miete->text(), QStringLiteral("Miete"));
    EXPECT_EQ(miete->geometry(), QRect(16, 16, 300, 18));   // the first visible one
    EXPECT_FALSE(miete->isChecked());

    miete->setChecked(true);
    // Reject leaves Selection() as it was; only accept copies the ticks into it.
    dialog.reject();
    EXPECT_FALSE(dialog.Selection()[1]);   // cancelled: unchanged
    dialog.accept();
    EXPECT_TRUE(dialog.Selection()[1]);
}

struct TDiaConfigCase
{
    int Stored;
    const char *Preselected;
};

class DiaConfigPreselect : public ::testing::TestWithParam<TDiaConfigCase>
{
};

TEST_P(DiaConfigPreselect, HeightPicksItsItem)
{
    const TDiaConfigCase &c = GetParam();
    // A height that is not one of the offered items, such as 700 or 0, preselects Radio600. The
    // stored height stays in Options() until OK.
    TFormDiaConfig dialog({c.Stored, false}, NoHelp);
    EXPECT_TRUE(dialog.findChild<QRadioButton *>(QString::fromLatin1(c.Preselected))->isChecked()) << c.Stored;
    EXPECT_FALSE(dialog.findChild<QCheckBox *>(QStringLiteral("CheckColors"))->isChecked());
    dialog.reject();
    EXPECT_EQ(dialog.Options().Height, c.Stored);   // the odd height stays until OK
}

INSTANTIATE_TEST_SUITE_P(Heights, DiaConfigPreselect,
                         ::testing::Values(TDiaConfigCase{400, "Radio400"}, TDiaConfigCase{600, "Radio600"},
                                           TDiaConfigCase{800, "Radio800"}, TDiaConfigCase{700, "Radio600"},
                                           TDiaConfigCase{0, "Radio600"}));

TEST(PrintWindow, DiagramSettingsRebuildTheDiagram)
{
    // Starts at height 700 with colours, then chooses 400 without colours. Both options and the
    // rendered image must change.
    auto window = Window(Small(), TPrintMode::Diagram, {700, true});
    const QImage before = window->findChild<QLabel *>(QStringLiteral("ImagePrint"))->pixmap().toImage();
    TModalAnswerer answerer;
    answerer.SetDialogHandler([](QDialog *dialog) {
        dialog->findChild<QRadioButton *>(QStringLiteral("Radio400"))->setChecked(true);
        dialog->findChild<QCheckBox *>(QStringLiteral("CheckColors"))->setChecked(false);
        dialog->accept();
    });
    Button(*window, "btnSettings")->click();
    EXPECT_EQ(answerer.Dialogs(), QStringList{QStringLiteral("Diagramm - Einstellungen")});
    EXPECT_EQ(window->DiagramOptions().Height, 400);
    EXPECT_FALSE(window->DiagramOptions().Colors);
    EXPECT_FALSE(window->findChild<QLabel *>(QStringLiteral("ImagePrint"))->pixmap().toImage() == before);
}

// ---- printing --------------------------------------------------------------

class PrintWindowPrinting : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString Path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    QTemporaryDir m_dir;
};

struct TOrientationCase
{
    TPrintMode Mode;
    QPageLayout::Orientation PrinterHad;
    bool PrintedLandscape;
};

class PrintOrientation : public PrintWindowPrinting, public ::testing::WithParamInterface<TOrientationCase>
{
};

// PrintAllPages prints each mode in its own orientation and sets the printer's own orientation
// back afterwards. The job also carries a fixed document name.
TEST_P(PrintOrientation, PagesInTheirOrientationAndPrinterRestored)
{
    const TOrientationCase &c = GetParam();
    auto window = Window(Small(), c.Mode);
    const QString pdf = Path("druck.pdf");
    auto printer = PdfPrinter(pdf, c.PrinterHad);
    window->PrintAllPages(*printer);

    EXPECT_EQ(printer->pageLayout().orientation(), c.PrinterHad);
    EXPECT_EQ(printer->docName(), QStringLiteral("Zandivo"));
    const QList<QSizeF> boxes = PdfMediaBoxes(pdf);
    ASSERT_EQ(boxes.size(), 1);
    // One page each; it counts as landscape when its declared width exceeds its height.
    EXPECT_EQ(boxes[0].width() > boxes[0].height(), c.PrintedLandscape) << boxes[0].width() << " x " << boxes[0].height();
}

// The diagram prints landscape even on a portrait printer, and the overview prints portrait even
// on a landscape one.
INSTANTIATE_TEST_SUITE_P(Modes, PrintOrientation,
                         ::testing::Values(TOrientationCase{TPrintMode::Diagram, QPageLayout::Portrait, true},
                                           TOrientationCase{TPrintMode::Overview, QPageLayout::Landscape, false},
                                           TOrientationCase{TPrintMode::Totals, QPageLayout::Portrait, false}));

TEST_F(PrintWindowPrinting, FailedJobRestoresOrientationAndIsReported)
{
    auto window = Window(Small(), TPrintMode::Diagram);
    // The output folder does not exist, so the job fails. PrintAllPages reports this by throwing
    // EPrintError and still restores the orientation.
    auto printer = PdfPrinter(Path("fehlt/druck.pdf"), QPageLayout::Portrait);
    EXPECT_THROW(window->PrintAllPages(*printer), EPrintError);
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Portrait);

    // Through the button the failure becomes the error report, not a crash.
    window->SetPrinterChoice([&](QWidget *) { return printer; });
    TModalAnswerer answerer;
    Button(*window, "btnPrint")->click();
    ASSERT_EQ(answerer.Seen().size(), 1);
    EXPECT_TRUE(answerer.Seen()[0].Text.startsWith(QStringLiteral("Der Druckauftrag konnte nicht gestartet werden")))
        << answerer.Seen()[0].Text.toStdString();
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(PrintWindowPrinting, CancelledPrinterChoicePrintsNothing)
{
    auto window = Window(Small(), TPrintMode::Overview);
    int asked = 0;
    window->SetPrinterChoice([&](QWidget *) {
        ++asked;
        // An empty pointer means the printer choice was cancelled: nothing is printed and no box
        // is shown.
        return std::shared_ptr<QPrinter>();
    });
    TModalAnswerer answerer;
    Button(*window, "btnPrint")->click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(answerer.Seen().isEmpty());
}

TEST_F(PrintWindowPrinting, OverviewPdfHoldsItsTextsOnEveryPage)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    TAccTable table = Empty();
    // Four invoices, each with MaxTerms terms, take two overview pages.
    for (int i = 0; i < 4; ++i)
        Invoice(table, QStringLiteral("Rechnung %1").arg(i + 1), Amounts(MaxTerms, QStringLiteral("12.50")));
    auto window = Window(table, TPrintMode::Overview);
    ASSERT_EQ(window->PageCount(), 2);
    const QString pdf = Path("uebersicht.pdf");
    window->SetPrinterChoice([&](QWidget *) { return PdfPrinter(pdf, QPageLayout::Portrait); });
    Button(*window, "btnPrint")->click();

    QProcess process;
    process.start(pdftotext, {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0);
    // The converter separates pages with form feeds, and SkipEmptyParts drops the empty piece
    // after the last one.
    const QStringList pages = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\f'),
                                                                                          Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(u"Haushalt"));
    EXPECT_TRUE(pages[0].contains(u"Rechnung 1"));
    EXPECT_TRUE(pages[0].contains(u"Erledigungsvermerk"));
    EXPECT_TRUE(pages[0].contains(u"12,50 €"));
    EXPECT_TRUE(pages[0].contains(u"Seite 1 von 2"));
    EXPECT_TRUE(pages[1].contains(u"Seite 2 von 2"));
    // The fourth invoice's terms run on to the second page under no header of their own.
    EXPECT_TRUE(pages[1].contains(u"12,50 €"));
    EXPECT_FALSE(pages[1].contains(u"Rechnung 4"));
}

// ---- pictures ---------------------------------------------------------------

// Renders the three modes; with ZANDIVO_SCREENSHOT_DIR set, saves them there.
TEST(PrintWindow, ScreenshotsOfTheThreeModes)
{
    TAccTable table = Empty();
    Invoice(table, QStringLiteral("Strom"), Amounts(12, QStringLiteral("58.00")), QStringLiteral("Abschlag Stadtwerke"));
    Invoice(table, QStringLiteral("Miete"), Amounts(12, QStringLiteral("650.00")), QStringLiteral("Wohnung"));
    Invoice(table, QStringLiteral("Versicherung"), Amounts(4, QStringLiteral("112.40")));
    Invoice(table, QStringLiteral("Telefon"), Amounts(12, QStringLiteral("29.99")));
    Invoice(table, QStringLiteral("GEZ"), Amounts(4, QStringLiteral("55.08")));
    const QString dir = qEnvironmentVariable("ZANDIVO_SCREENSHOT_DIR");
    const struct
    {
        TPrintMode Mode;
        const char *File;
    } shots[] = {{TPrintMode::Overview, "print-overview.png"},
                 {TPrintMode::Totals, "print-totals.png"},
                 {TPrintMode::Diagram, "print-diagram.png"}};
    for (const auto &shot : shots) {
        auto window = Window(table, shot.Mode);
        window->show();
        QCoreApplication::processEvents();
        const QImage picture = window->grab().toImage();
        // Every mode opens at the same client size, scaled by the screen's pixel ratio.
        ASSERT_EQ(picture.size(), QSize(754, 700) * picture.devicePixelRatio());
        if (!dir.isEmpty()) {
            EXPECT_TRUE(picture.save(QDir(dir).filePath(QString::fromLatin1(shot.File))));
        }
    }
}

} // namespace

namespace {

// The three dialogs of the print window as pictures, saved like the modes.
TEST(PrintWindow, ScreenshotsOfTheDialogs)
{
    TModalAnswerer answerer;
    TAccTable table = Small();
    Invoice(table, QStringLiteral("Versicherung"), Amounts(4));
    // A printer dialog listing two printer names, so its picture shows a filled list.
    TFormPrinter printer({QStringLiteral("Buero-Laser"), QStringLiteral("PDF")}, 0, nullptr);
    TFormDruckCheck check(table, AllInvoicesSelected(), NoHelp);
    TFormDiaConfig config({600, true}, NoHelp);
    const QString dir = qEnvironmentVariable("ZANDIVO_SCREENSHOT_DIR");
    const struct
    {
        QDialog *Dialog;
        QSize Client;
        const char *File;
    } shots[] = {{&printer, {313, 129}, "print-printer.png"},
                 {&check, {344, 338}, "print-choose-invoices.png"},
                 {&config, {273, 193}, "print-diagram-settings.png"}};
    for (const auto &shot : shots) {
        shot.Dialog->show();
        QCoreApplication::processEvents();
        // Once shown, each dialog must have its fixed client size.
        EXPECT_EQ(shot.Dialog->size(), shot.Client) << shot.File;
        const QImage picture = shot.Dialog->grab().toImage();
        if (!dir.isEmpty()) {
            EXPECT_TRUE(picture.save(QDir(dir).filePath(QString::fromLatin1(shot.File))));
        }
        shot.Dialog->hide();
    }
}

} // namespace
