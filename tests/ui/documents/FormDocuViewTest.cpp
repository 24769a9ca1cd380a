/*
 * Tests the full-page document viewer dialog. The fixture stores one light-blue page for invoice
 * 001 in a temporary documents file, builds the viewer on that file, key and title text, and loads
 * the document. Tests check the title, sizes and focus, and that the button bar keeps its buttons
 * at the right across widths. They also cover scrolling by arrow keys and by dragging, and
 * printing into a PDF file whose raw text is searched with regular expressions. Printing goes
 * through an injected printer choice, so neither a real printer nor a print dialog is needed; the
 * error and cancel paths and what closing clears are checked too.
 */
#include "ui/documents/FormDocuView.h"

#include "core/documents/DocuContainer.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/TesselPreView.h"
#include "ui/controls/WheelScrollBox.h"

#include "support/ModalAnswerer.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Builds a high-resolution A4 printer that writes a PDF to path. It returns a shared_ptr, the type
// the viewer's printer choice hands back; a null pointer there stands for a cancelled choice, as
// the cancel test shows.
std::shared_ptr<QPrinter> PdfPrinter(const QString &path)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

// Reads the raw PDF bytes as Latin-1 so that dictionary keys such as /Type can be matched as text.
// A file that cannot be opened yields an empty string, which makes every count zero.
QString PdfText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll());
}

// Counts the matches of pattern in text. For example, a file with two /Type /Page entries gives 2.
int Matches(const QString &text, const QString &pattern)
{
    int count = 0;
    for (auto it = QRegularExpression(pattern).globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

// A viewer on the document of invoice 001 of a documents file.
class DocuView : public ::testing::Test
{
protected:
    // LoadDocument runs right after construction, so the preview already holds the page when a
    // test shows the dialog.
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        QImage page(DocuSize, QImage::Format_RGB32);
        page.fill(QColor(200, 220, 240));
        StoreDocu(DocuFile, u"001", page);
        View = std::make_unique<TFormDocuView>(DocuFile, QStringLiteral("001"),
                                               QStringLiteral("Miete\nWohnung Gärtnerstraße 12"), 0, QString());
        View->LoadDocument();
    }

    TTesselButton *Button(const char *name) const
    {
        return View->findChild<TTesselButton *>(QString::fromLatin1(name));
    }

    QTemporaryDir Dir;
    // Built from Dir, which is declared earlier and therefore already exists when the path is
    // formed.
    QString DocuFile = Dir.filePath(QStringLiteral("Haushalt.rcd"));
    std::unique_ptr<TFormDocuView> View;
};

TEST_F(DocuView, ShowsTheFullPageUnderItsTitle)
{
    View->show();
    EXPECT_EQ(View->windowTitle(), QStringLiteral("Dokument zur Rechnung"));
    EXPECT_EQ(View->size(), QSize(920, 700));
    EXPECT_EQ(View->minimumSize(), QSize(500, 500));
    EXPECT_EQ(View->findChild<QLabel *>(QStringLiteral("LabelTitle"))->text(),
              QStringLiteral("Miete\nWohnung Gärtnerstraße 12"));
    EXPECT_TRUE(View->DocuPreView()->PreViewOK());
    EXPECT_FALSE(View->DocuPreView()->PreViewFrame());
    // The preview takes the page's own size instead of scaling to the window; the scroll box
    // around it does the scrolling.
    EXPECT_EQ(View->DocuPreView()->size(), DocuSize);
    EXPECT_EQ(View->focusWidget(), View->ScrollBox());
    EXPECT_TRUE(View->ScrollBox()->MouseScrollActive());
}

// processEvents lets the layout apply each resize. At both widths, close must end 10 pixels before
// the bar's right edge and print must end 5 pixels before close. A layout anchored at the right
// passes; fixed x positions would fail at 640. Help stays at the left.
TEST_F(DocuView, ButtonsKeepTheirPlaceAtTheRightEnd)
{
    View->show();
    for (const int width : {920, 640}) {
        View->resize(width, 600);
        QCoreApplication::processEvents();
        const QWidget *bar = Button("btnClose")->parentWidget();
        const QRect close = Button("btnClose")->geometry();
        const QRect print = Button("btnPrint")->geometry();
        EXPECT_EQ(close.size(), QSize(96, 22));
        EXPECT_EQ(print.size(), QSize(90, 22));
        EXPECT_EQ(bar->width() - (close.x() + close.width()), 10) << width;
        EXPECT_EQ(close.x() - (print.x() + print.width()), 5) << width;
        EXPECT_EQ(Button("btnHelp")->geometry(), QRect(6, 5, 22, 22));
    }
}

TEST_F(DocuView, ArrowsAndDraggingScrollThePicture)
{
    // 600×600 leaves the page larger than the view, so both scroll bars have range. The assertion
    // makes sure a drag of 70 can be scrolled.
    View->resize(600, 600);
    View->show();
    QCoreApplication::processEvents();
    QScrollBar *h = View->ScrollBox()->horizontalScrollBar();
    QScrollBar *v = View->ScrollBox()->verticalScrollBar();
    ASSERT_GT(v->maximum(), 200);

    // Each arrow press moves by KeyStep, and the opposite arrows bring both bars back to 0.
    QTest::keyClick(View->ScrollBox(), Qt::Key_Down);
    QTest::keyClick(View->ScrollBox(), Qt::Key_Right);
    EXPECT_EQ(v->value(), TWheelScrollBox::KeyStep);
    EXPECT_EQ(h->value(), TWheelScrollBox::KeyStep);
    QTest::keyClick(View->ScrollBox(), Qt::Key_Up);
    QTest::keyClick(View->ScrollBox(), Qt::Key_Left);
    EXPECT_EQ(v->value(), 0);
    EXPECT_EQ(h->value(), 0);

    // Dragging the picture up and left by (25, 70) shows what lies below and right.
    TTesselPreView *picture = View->DocuPreView();
    // Moving from (300, 300) to (275, 230) is a delta of (-25, -70). Scrolling by the negated
    // delta gives h = 25 and v = 70. The move is sent straight to the picture with the left button
    // held, so no real cursor is needed.
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(300, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(275, 230), picture->mapToGlobal(QPointF(275, 230)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &move);
    EXPECT_EQ(v->value(), 70);
    EXPECT_EQ(h->value(), 25);
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(275, 230));
    // Once released, moving no longer drags.
    QMouseEvent after(QEvent::MouseMove, QPointF(100, 100), picture->mapToGlobal(QPointF(100, 100)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picture, &after);
    EXPECT_EQ(v->value(), 70);
}

TEST_F(DocuView, PrintsThePageOnOnePdfPage)
{
    const QString pdf = Dir.filePath(QStringLiteral("Dokument.pdf"));
    const std::shared_ptr<QPrinter> printer = PdfPrinter(pdf);
    // The choice returns the test's own printer so that its docName can be read after printing.
    View->SetPrinterChoice([&](QWidget *) { return printer; });
    View->show();
    TModalAnswerer answerer;

    Button("btnPrint")->click();

    EXPECT_TRUE(answerer.Seen().isEmpty()) << answerer.Texts().join(u'|').toStdString();
    const QString text = PdfText(pdf);
    // /Page[^s] leaves out the /Pages tree node. Exactly one page object and one image must be
    // written.
    EXPECT_EQ(Matches(text, QStringLiteral("/Type\\s*/Page[^s]")), 1);
    EXPECT_EQ(Matches(text, QStringLiteral("/Subtype\\s*/Image")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("/Width 880"))) << "the page's picture at its own size";
    EXPECT_TRUE(text.contains(QStringLiteral("/Height 1220")));
    EXPECT_EQ(printer->docName(), QStringLiteral("Zandivo - Dokument"));
}

// The folder "fehlt" is never created, so the printer cannot open its output and the viewer
// reports this in one message box. Next, a null printer from the choice counts as cancel: the
// choice is called, but no message appears.
TEST_F(DocuView, PrintFailureIsReportedAndCancelPrintsNothing)
{
    const QString unreachable = Dir.filePath(QStringLiteral("fehlt/Dokument.pdf"));
    View->SetPrinterChoice([&](QWidget *) { return PdfPrinter(unreachable); });
    {
        TModalAnswerer answerer;
        View->Print();
        ASSERT_EQ(answerer.Seen().size(), 1);
        EXPECT_EQ(answerer.Seen()[0].Title, QStringLiteral("Zandivo"));
        EXPECT_TRUE(answerer.Seen()[0].Text.contains(QStringLiteral("Der Druckauftrag konnte nicht gestartet werden")));
    }
    bool asked = false;
    View->SetPrinterChoice([&](QWidget *) {
        asked = true;
        return std::shared_ptr<QPrinter>();
    });
    TModalAnswerer answerer;
    View->Print();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(answerer.Seen().isEmpty());
}

// Closing rejects the dialog. It also empties the preview and switches off mouse scrolling in the
// scroll box.
TEST_F(DocuView, ClosingEmptiesThePreviewAndStopsTheWheel)
{
    View->show();
    Button("btnClose")->click();
    EXPECT_FALSE(View->isVisible());
    EXPECT_EQ(View->result(), QDialog::Rejected);
    EXPECT_FALSE(View->DocuPreView()->PreViewOK());
    EXPECT_FALSE(View->ScrollBox()->MouseScrollActive());
}

} // namespace
