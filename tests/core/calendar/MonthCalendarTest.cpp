/*
 * Tests the month calendar by painting it into an image and checking small pixel boxes for
 * colours. Helpers build an accounting table of invoices with dated terms, then render a month at
 * the height MonthCalendarHeight reports. DayTop recomputes where each day's line starts, so
 * HasColour can look at a day's number, name or right-hand column. The tests cover the height, the
 * limit of fifteen names a day, which terms count, holiday and today colouring, settled against
 * open terms, and the header pixels.
 */
#include "core/calendar/DateUtils.h"
#include "core/calendar/MonthCalendar.h"
#include "core/terms/AccOperations.h"

#include "support/QtPrinters.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

const QColor Red(0x99, 0x22, 0x25);
const QColor Blue(0x15, 0x3A, 0x77);
const QColor HolidayText(0x6C, 0x68, 0x4A);
const QColor Green(0x1B, 0x72, 0x4D);

// Every test starts from a table reset by ClearAccTable, so AddAccRecord hands out slots from the
// beginning.
TAccTable EmptyTable()
{
    TAccTable table;
    ClearAccTable(table);
    return table;
}

// An invoice with one term per given date ("date!" for a settled one).
void AddInvoice(TAccTable &table, const QString &name, const QStringList &dates)
{
    // The returned slot indexes the table; t numbers the terms from 0, so the nth date becomes
    // term n of this invoice.
    const int slot = AddAccRecord(table, name, QString());
    int t = 0;
    for (QString date : dates) {
        // A trailing '!' marks a settled term and is chopped before storing, e.g. "03.11.2026!" is
        // stored as "03.11.2026" with done true.
        const bool done = date.endsWith(u'!');
        if (done)
            date.chop(1);
        // Each term gets the date, the fixed text "1", two empty strings and the settled flag.
        SetTerm(table[static_cast<std::size_t>(slot)], t++, {date, QStringLiteral("1"), QString(), QString(), done});
    }
}

QImage Render(const TAccTable &table, const TCalendarView &view)
{
    const TFormatSettings format = InitFormatSettings();
    // The image is as high as MonthCalendarHeight says, and the magenta fill shows any pixel the
    // drawing leaves out, which the bottom-row check in HeaderBandAndRules relies on.
    QImage image(CalendarWidth, MonthCalendarHeight(table, view.Month), QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    DrawMonthCalendar(painter, CalendarWidth, table, view, format);
    return image;
}

// Top of the line of a day, laid out as the picture lays it out.
int DayTop(const TAccTable &table, QDate month, int day)
{
    // The first day starts at row 23. Each earlier day adds 14 rows per due name, or one line when
    // it has none, plus 6 after every Sunday. Example: 7 November 2017 with no terms gives 23 + 6
    // × 14 + 6 (Sunday the 5th) = 113.
    int y = 23;
    for (int d = 1; d < day; ++d) {
        const QDate date(month.year(), month.month(), d);
        // The line count uses DueTermsOfDay, so the fifteen-name limit applies here as in the
        // drawing.
        y += 14 * std::max(1, DueTermsOfDay(table, DateText(date)).Count);
        if (date.dayOfWeek() == Qt::Sunday)
            y += 6;
    }
    return y;
}

// Whether a pixel close to the colour lies in the box (text is smoothed at
// its edges, its strokes carry the colour itself).
bool HasColour(const QImage &image, const QRect &box, const QColor &colour)
{
    // Clipping to the image keeps boxes that reach past its edge from reading pixels outside it.
    const QRect area = box.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The summed difference over the three channels must be at most 12, e.g. a pixel off
            // by 4 in red and 5 in blue still matches.
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <= 12)
                return true;
        }
    }
    return false;
}

// The three boxes are one 14-row line high and lie side by side: day number from x 4, name from x
// 44, right end from x 200 to 295.
QRect DayNumberBox(int top) { return QRect(4, top, 36, 14); }
QRect NameBox(int top) { return QRect(44, top, 150, 14); }
QRect RightEnd(int top) { return QRect(200, top, 96, 14); }

TEST(MonthCalendar, HeightOfAMonthWithoutTerms)
{
    // This is the reference height of a month without terms; the other height checks are measured
    // from it.
    EXPECT_EQ(MonthCalendarHeight(EmptyTable(), QDate(2017, 11, 15)), 472);
}

TEST(MonthCalendar, AtMostFifteenNamesADay)
{
    TAccTable table = EmptyTable();
    // Twenty invoices, R0 to R19, each with one term on the same day.
    for (int i = 0; i < 20; ++i)
        AddInvoice(table, QStringLiteral("R%1").arg(i), {QStringLiteral("07.11.2017")});
    const TDueTerms due = DueTermsOfDay(table, QStringLiteral("07.11.2017"));
    // Only fifteen of the twenty are counted, and the fifteenth is slot 14, so the earliest slots
    // are the ones kept.
    EXPECT_EQ(due.Count, 15);
    EXPECT_EQ(due.Invoice[14], 14);
    // Fifteen names take fifteen lines instead of the one line of an empty day, so 14 extra lines
    // of 14 rows: 472 + 196.
    EXPECT_EQ(MonthCalendarHeight(table, QDate(2017, 11, 1)), 472 + 14 * 14);

    // Today is set to 1 January, outside the shown month, so no day is drawn in today's colour.
    const QImage image = Render(table, {QDate(2017, 11, 1), QDate(2017, 1, 1), 0, true});
    const int top = DayTop(table, QDate(2017, 11, 1), 7);
    // The fifteenth name, on the day's last line, is drawn in the open-term colour.
    EXPECT_TRUE(HasColour(image, NameBox(top + 14 * 14), Red));
    // The next day stands right after the fifteenth name.
    EXPECT_FALSE(HasColour(image, NameBox(top + 15 * 14), Red));
}

TEST(MonthCalendar, TermsOfUnnamedSlotsAndOtherDatesNeverShow)
{
    TAccTable table = EmptyTable();
    // "7.11.2017" is a different text from "07.11.2017", so the second term does not count for the
    // day.
    AddInvoice(table, QStringLiteral("Miete"), {QStringLiteral("07.11.2017"), QStringLiteral("7.11.2017")});
    // Slot 1 gets a term on the same date but no name, so it must not be listed.
    table[1].TermPayable[0].SetText(QStringLiteral("07.11.2017"));   // a slot without a name
    const TDueTerms due = DueTermsOfDay(table, QStringLiteral("07.11.2017"));
    // Only the named slot 0 counts, through its single matching term.
    EXPECT_EQ(due.Count, 1);
    EXPECT_EQ(due.Invoice[0], 0);
}

TEST(MonthCalendar, HolidayWithATermShowsTheNameNotTheHoliday)
{
    TAccTable table = EmptyTable();
    AddInvoice(table, QStringLiteral("Versicherung"), {QStringLiteral("25.12.2017")});
    const QDate december(2017, 12, 1);
    const QImage image = Render(table, {december, QDate(2017, 1, 1), 0, true});

    const int christmas = DayTop(table, december, 25);
    // Christmas with a term keeps a red day number and shows the invoice name in the open-term
    // colour.
    EXPECT_TRUE(HasColour(image, DayNumberBox(christmas), Red));
    EXPECT_TRUE(HasColour(image, NameBox(christmas), Red));
    // With a term on the line, the holiday's name is not drawn at the right end.
    EXPECT_FALSE(HasColour(image, RightEnd(christmas), HolidayText));
    // The second holiday has no term: its name stands at the right.
    const int boxing = DayTop(table, december, 26);
    EXPECT_TRUE(HasColour(image, RightEnd(boxing), HolidayText));
}

TEST(MonthCalendar, HolidayNamesFollowTheSwitchButStayRed)
{
    const QDate december(2017, 12, 1);
    const TAccTable table = EmptyTable();
    // The last view field is false here, which switches the holiday names off.
    const QImage off = Render(table, {december, QDate(2017, 1, 1), 0, false});
    // With the switch off, the holiday text colour appears nowhere in the month.
    EXPECT_FALSE(HasColour(off, off.rect(), HolidayText));
    // The day number of a holiday is still red with the switch off.
    EXPECT_TRUE(HasColour(off, DayNumberBox(DayTop(table, december, 26)), Red));
    // A plain Tuesday stays black.
    EXPECT_FALSE(HasColour(off, DayNumberBox(DayTop(table, december, 19)), Red));
}

TEST(MonthCalendar, TodayIsBlueOnlyInItsMonthAndRedOnSundays)
{
    const TAccTable table = EmptyTable();
    const QDate december(2026, 12, 1);
    // Today, 9 December, lies in the shown month, so its day number is blue.
    const QImage withToday = Render(table, {december, QDate(2026, 12, 9), 0, true});
    EXPECT_TRUE(HasColour(withToday, DayNumberBox(DayTop(table, december, 9)), Blue));

    // The same today with November shown: no blue anywhere.
    const QImage otherMonth = Render(table, {QDate(2026, 11, 1), QDate(2026, 12, 9), 0, true});
    EXPECT_FALSE(HasColour(otherMonth, otherMonth.rect(), Blue));

    // Today on Sunday 13 December: the Sunday red wins, and no blue is drawn.
    const QImage sunday = Render(table, {december, QDate(2026, 12, 13), 0, true});
    EXPECT_FALSE(HasColour(sunday, sunday.rect(), Blue));
    EXPECT_TRUE(HasColour(sunday, DayNumberBox(DayTop(table, december, 13)), Red));
}

TEST(MonthCalendar, SettledTermsGreenOpenOnesRed)
{
    TAccTable table = EmptyTable();
    // Two terms on the same day, the first settled and the second open, give two lines in term
    // order.
    AddInvoice(table, QStringLiteral("Strom"), {QStringLiteral("03.11.2026!"), QStringLiteral("03.11.2026")});
    const QDate november(2026, 11, 1);
    const QImage image = Render(table, {november, QDate(2026, 1, 1), 0, true});
    const int top = DayTop(table, november, 3);
    // Line one, the settled term, is green only.
    EXPECT_TRUE(HasColour(image, NameBox(top), Green));
    EXPECT_FALSE(HasColour(image, NameBox(top), Red));
    // Line two, 14 rows lower, is the open term and is red only.
    EXPECT_TRUE(HasColour(image, NameBox(top + 14), Red));
    EXPECT_FALSE(HasColour(image, NameBox(top + 14), Green));
}

TEST(MonthCalendar, HeaderBandAndRules)
{
    const QImage image = Render(EmptyTable(), {QDate(2017, 11, 1), QDate(2017, 1, 1), 0, true});
    // Row 1 at x 0 and x 239 differ, and x 239 and x 260 match, so the header band changes colour
    // before x 239 and not between x 239 and x 260.
    EXPECT_EQ(image.pixelColor(0, 1), QColor(0xC2, 0xDA, 0xCB));
    EXPECT_EQ(image.pixelColor(239, 1), QColor(0xF1, 0xEF, 0xE7));
    EXPECT_EQ(image.pixelColor(260, 1), QColor(0xF1, 0xEF, 0xE7));
    // Row 20 holds a rule from the middle to x 295, which matches the right edge of RightEnd; x
    // 296 is already background.
    EXPECT_EQ(image.pixelColor(150, 20), QColor(0xA3, 0x9A, 0x78));
    EXPECT_EQ(image.pixelColor(295, 20), QColor(0xA3, 0x9A, 0x78));
    EXPECT_EQ(image.pixelColor(296, 20), QColor(0xF1, 0xEF, 0xE7));
    // Nothing left undrawn at the bottom.
    EXPECT_EQ(image.pixelColor(150, image.height() - 1), QColor(0xF1, 0xEF, 0xE7));
}

} // namespace
