/*
 * Tests the printing of the calendar picture. It covers the whole-number ratio of printer to
 * screen resolution, drawing the picture enlarged at the top left, a real print into a PDF, the
 * choice of printer name, and the report when a job cannot start. The PDF test reads the written
 * file back with three helpers. `PageContent` finds and inflates the content stream of the single
 * page. `ImageRectangles` replays that stream's transformations to find where each image landed.
 * `MediaHeight` gives the page height needed to turn PDF's bottom-left origin into a top margin.
 * `MarkedPicture`'s coloured corners let each check see a shift, a mirror or a swapped axis.
 */
#include "ui/calendar/CalendarPrint.h"

#include "ui/common/CommandGuard.h"

#include "support/ModalAnswerer.h"
#include "support/QtPrinters.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTransform>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QRgb Red = qRgb(255, 0, 0);
const QRgb Green = qRgb(0, 255, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Yellow = qRgb(255, 255, 0);
const QRgb White = qRgb(255, 255, 255);
// Grey is used only as page background, so a grey pixel marks page area the drawing did not touch.
const QRgb Grey = qRgb(128, 128, 128);

// A white picture with a differently coloured pixel in each corner, so that
// a shift, a mirror or a swapped axis shows.
QImage MarkedPicture(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(White);
    picture.setPixel(0, 0, Red);
    picture.setPixel(w - 1, 0, Green);
    picture.setPixel(0, h - 1, Blue);
    picture.setPixel(w - 1, h - 1, Yellow);
    return picture;
}

TEST(CalendarPrint, WholeNumberRatio)
{
    struct TCase
    {
        int Device;
        int Screen;
        int Ratio;
    };
    // The ratio is device divided by screen, rounded down: 600/120 gives 5 and 599/120 gives 4. It
    // is never below 1, so 72/96 gives 1, and a zero or negative screen value also gives 1.
    const TCase cases[] = {
        {600, 96, 6}, {300, 96, 3}, {1200, 96, 12}, {600, 120, 5}, {599, 120, 4},
        {96, 96, 1},  {72, 96, 1},  {600, 0, 1},    {600, -96, 1},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(WholeRatio(c.Device, c.Screen), c.Ratio) << c.Device << "/" << c.Screen;
}

// Every picture pixel becomes an sx × sy block from the top-left corner;
// beyond the enlarged picture the page stays untouched.
TEST(CalendarPrint, PictureStandsEnlargedAtTheTopLeft)
{
    struct TCase
    {
        int Sx;
        int Sy;
    };
    const TCase cases[] = {{6, 6}, {6, 3}, {2, 5}, {1, 1}};
    const int w = 30;
    const int h = 47;
    const QImage picture = MarkedPicture(w, h);
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Sx << " x " << c.Sy);
        const int right = w * c.Sx;
        const int bottom = h * c.Sy;
        // The page is 20 pixels larger than the enlarged picture on both axes, leaving a grey
        // strip to probe beyond it.
        QImage page(right + 20, bottom + 20, QImage::Format_RGB32);
        page.fill(Grey);
        {
            // The painter lives in its own block, so painting has ended before the pixels are
            // read.
            QPainter painter(&page);
            DrawCalendarPicture(painter, picture, c.Sx, c.Sy);
        }
        struct TProbe
        {
            int X;
            int Y;
            QRgb Colour;
        };
        // For 6 × 3 with w = 30 and h = 47, right is 180 and bottom is 141. The Green block then
        // covers x 174 to 179 and y 0 to 2, and (180, 0) must still be grey.
        const TProbe probes[] = {
            {0, 0, Red},
            {c.Sx - 1, c.Sy - 1, Red},
            {right - c.Sx, 0, Green},
            {right - 1, c.Sy - 1, Green},
            {0, bottom - c.Sy, Blue},
            {c.Sx - 1, bottom - 1, Blue},
            {right - c.Sx, bottom - c.Sy, Yellow},
            {right - 1, bottom - 1, Yellow},
            {c.Sx, c.Sy, White},
            {right - c.Sx - 1, bottom - c.Sy - 1, White},
            {right, 0, Grey},
            {right, bottom - 1, Grey},
            {0, bottom, Grey},
            {right - 1, bottom, Grey},
        };
        for (const TProbe &p : probes)
            EXPECT_EQ(page.pixel(p.X, p.Y), p.Colour) << "at " << p.X << "," << p.Y;
    }
}

// The content stream of the PDF's only page, inflated.
QByteArray PageContent(const QByteArray &pdf)
{
    // The lookahead skips `/Pages`. The match captures the object number from the page's
    // `/Contents` reference, but only when `/Contents` follows `/Type` with no `>` in between.
    const QRegularExpressionMatch page =
        QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)[^>]*/Contents\\s+(\\d+)\\s+0\\s+R"))
            .match(QString::fromLatin1(pdf));
    if (!page.hasMatch())
        return {};
    // The header, such as "12 0 obj", is searched after a newline, so "112 0 obj" cannot match it.
    const QByteArray header = page.captured(1).toLatin1() + " 0 obj";
    const qsizetype object = pdf.indexOf("\n" + header);
    const qsizetype begin = pdf.indexOf("stream\n", object);
    const qsizetype end = pdf.indexOf("endstream", begin);
    // All three lookups are checked only here; a failed one yields an empty result.
    if (object < 0 || begin < 0 || end < 0)
        return {};
    const QByteArray dictionary = pdf.mid(object, begin - object);
    // Adding 7 skips "stream\n". Everything up to `endstream` is kept, including any line end
    // before it.
    const QByteArray stream = pdf.mid(begin + 7, end - begin - 7);
    if (!dictionary.contains("/FlateDecode"))
        return stream;
    // qUncompress wants the zlib data behind a big-endian size hint.
    QByteArray framed(4, '\0');
    // With byte 1 set, the four-byte hint reads 0x00100000, which is 1048576.
    framed[1] = '\x10';
    return qUncompress(framed + stream);
}

// Follows the graphics state of a content stream and gives, for each image
// drawn, the rectangle it covers in PDF points (origin bottom left).
QList<QRectF> ImageRectangles(const QByteArray &content)
{
    QList<QRectF> rects;
    QList<QTransform> saved;
    QTransform ctm;
    QList<double> numbers;
    // Whitespace is collapsed to single spaces so splitting gives one token per operand or
    // operator. Numbers pile up until an operator consumes them.
    for (const QByteArray &token : content.simplified().split(' ')) {
        bool isNumber = false;
        const double value = token.toDouble(&isNumber);
        if (isNumber) {
            numbers << value;
            continue;
        }
        if (token == "q") {
            // `q` saves the current matrix and `Q` restores the last one saved; an unmatched `Q`
            // is ignored.
            saved << ctm;
        } else if (token == "Q" && !saved.isEmpty()) {
            ctm = saved.takeLast();
        } else if (token == "cm" && numbers.size() >= 6) {
            const qsizetype n = numbers.size();
            // The last six numbers form the matrix in PDF's a b c d e f order. It is applied
            // before the current matrix, as PDF's `cm` requires.
            ctm = QTransform(numbers[n - 6], numbers[n - 5], numbers[n - 4], numbers[n - 3], numbers[n - 2],
                             numbers[n - 1])
                * ctm;
        } else if (token == "Do") {
            // An image is drawn into the unit square under the current matrix, so mapping that
            // square gives its page rectangle. For example, "216 0 0 339.84 36 400 cm" gives x
            // from 36 to 252.
            rects << ctm.mapRect(QRectF(0, 0, 1, 1));
        }
        // Names such as an image's `/Im1` are operands of `Do`, so they keep the numbers collected
        // so far; any other token clears them.
        if (!token.startsWith('/'))
            numbers.clear();
    }
    return rects;
}

// Reads the first `/MediaBox` that starts at 0 0 and returns its fourth number, the page height,
// or nullopt when there is none.
std::optional<double> MediaHeight(const QByteArray &pdf)
{
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"))
            .match(QString::fromLatin1(pdf));
    if (!box.hasMatch())
        return std::nullopt;
    return box.captured(2).toDouble();
}

// Printed through a real QPrinter into a PDF at 600 dpi: one page, the
// picture at the top left of the printable area, enlarged by the whole
// ratio of printer to screen resolution on each axis.
TEST(CalendarPrint, OnePageWithThePictureAtTheTopLeftOfThePrintableArea)
{
    struct TCase
    {
        const char *Name;
        int ScreenX;
        int ScreenY;
        bool FullPageBefore;
        int Sx;
        int Sy;
    };
    // At 600 dpi, a 96 dpi screen gives 6 and 200 gives 3. The TooLarge case at 20 dpi enlarges by
    // 30, so the 300-pixel picture becomes 9000 dots wide.
    const TCase cases[] = {
        {"Square", 96, 96, false, 6, 6},
        {"AxesApart", 96, 200, false, 6, 3},
        {"FullPageAskedBefore", 96, 96, true, 6, 6},
        // 30 times wider than the page: cut off, still one page.
        {"TooLarge", 20, 20, false, 30, 30},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kalender.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setResolution(600);
        // The expected position comes from the printer's margins after the print, so this case
        // checks the placement whatever full-page state was set beforehand.
        printer.setFullPage(c.FullPageBefore);
        PrintCalendarPicture(printer, MarkedPicture(300, 472), c.ScreenX, c.ScreenY);

        // Read while the printer lives: the job must have ended already.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        // The trailing "%%EOF" shows the file was complete when it was read.
        EXPECT_TRUE(pdf.trimmed().endsWith("%%EOF"));
        // Exactly one page object must exist, even in the TooLarge case.
        EXPECT_EQ(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), 1);

        const QList<QRectF> images = ImageRectangles(PageContent(pdf));
        ASSERT_EQ(images.size(), 1);
        const std::optional<double> mediaHeight = MediaHeight(pdf);
        ASSERT_TRUE(mediaHeight.has_value());
        const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Point);
        // At 600 dpi one dot is 72/600 = 0.12 points.
        const double pointsPerDot = 72.0 / 600.0;
        const QRectF &image = images.front();
        // Device pixels are whole, so the margin may be rounded by a pixel.
        const double tolerance = pointsPerDot + 0.01;
        EXPECT_NEAR(image.left(), margins.left(), tolerance);
        // PDF's y axis grows upward, so the rectangle's larger y (`bottom()` here) is the image's
        // top edge. The media height minus that edge is the distance from the top of the page.
        EXPECT_NEAR(*mediaHeight - image.bottom(), margins.top(), tolerance);
        // For the Square case this is 300 × 6 × 0.12 = 216 points; the height check below expects
        // 472 × 6 × 0.12 = 339.84.
        EXPECT_NEAR(image.width(), 300 * c.Sx * pointsPerDot, 0.01);
        EXPECT_NEAR(image.height(), 472 * c.Sy * pointsPerDot, 0.01);
    }
}

} // namespace

namespace {

TEST(CalendarPrint, PrinterIsTheOneChosenInThisRunElseTheDefault)
{
    const QStringList installed = {QStringLiteral("Buero"), QStringLiteral("PDF"), QStringLiteral("Keller")};
    struct TCase
    {
        const char *ChosenInRun;
        const char *Expected;
        const char *Why;
    };
    // An empty chosen name means nothing was chosen. A chosen name is used only while it is in the
    // installed list; otherwise the default is used.
    const TCase cases[] = {
        {"", "Buero", "nothing chosen in this run: the system's default"},
        {"Keller", "Keller", "the print window's choice holds for the rest of the run"},
        {"Weg", "Buero", "a chosen printer that vanished gives way to the default"},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(CalendarPrinterName(QString::fromLatin1(c.ChosenInRun), installed, QStringLiteral("Buero")),
                  QString::fromLatin1(c.Expected))
            << c.Why;
    }
}

TEST(CalendarPrint, AJobThatCannotStartIsReportedWithItsReason)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The output folder does not exist, so the job cannot start.
    printer.setOutputFileName(QStringLiteral("/nonexistent-folder/Kalender.pdf"));
    TModalAnswerer answerer;
    // `RunCommand` must turn the failure into one message box and return false, rather than
    // letting the print end silently.
    const bool ran = RunCommand(nullptr, [&] { PrintCalendarPicture(printer, QImage(300, 100, QImage::Format_RGB32), 96, 96); });
    EXPECT_FALSE(ran);
    ASSERT_EQ(answerer.Seen().size(), 1);
    EXPECT_EQ(answerer.Seen()[0].Title, QStringLiteral("Zandivo"));
    EXPECT_TRUE(answerer.Seen()[0].Text.startsWith(QStringLiteral("Der Druckauftrag konnte nicht gestartet werden:")))
        << answerer.Seen()[0].Text.toStdString();
    // The message must name the file that could not be written.
    EXPECT_TRUE(answerer.Seen()[0].Text.contains(QStringLiteral("/nonexistent-folder/Kalender.pdf")));
}

} // namespace
