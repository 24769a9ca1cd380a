// Drawing the month calendar for a full invoice file: 31 invoices with 16
// terms each, all due in the month shown.
#include "core/calendar/FormatSettings.h"
#include "core/calendar/MonthCalendar.h"
#include "core/storage/AccFile.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

TAccTable FullMonth()
{
    TAccTable table;
    ClearAccTable(table);
    for (int slot = 0; slot < MaxAccSlots; ++slot) {
        TAccRecord &r = table[static_cast<std::size_t>(slot)];
        r.AccId.SetText(QString::number(slot + 1).rightJustified(3, u'0'));
        r.AccName.SetText(QStringLiteral("Rechnung %1").arg(slot + 1));
        for (int t = 0; t < MaxTerms; ++t) {
            const auto i = static_cast<std::size_t>(t);
            // The day is (slot + t) % 31 + 1, so terms spread over all of December: slot 0, t 0
            // gives "01.12.2026"; slot 30, t 15 gives 45 % 31 + 1 = 15, "15.12.2026".
            r.TermPayable[i].SetText(QStringLiteral("%1.12.2026").arg((slot + t) % 31 + 1, 2, 10, QChar(u'0')));
            r.TermAmount[i].SetText(QStringLiteral("12.50 €"));
            // t % 2 marks every second term done, so the calendar draws both states.
            r.TermDone[i] = static_cast<std::uint8_t>(t % 2);
        }
    }
    return table;
}

void BM_DrawMonthCalendar(benchmark::State &state)
{
    const TAccTable table = FullMonth();
    const TFormatSettings format = InitFormatSettings();
    const TCalendarView view{QDate(2026, 12, 1), QDate(2026, 12, 11), 17, true};
    for (auto _ : state) {
        // The image is made inside the loop, its height taken from MonthCalendarHeight for
        // view.Month, so allocating it is timed with the drawing.
        QImage picture(CalendarWidth, MonthCalendarHeight(table, view.Month), QImage::Format_RGB32);
        QPainter painter(&picture);
        DrawMonthCalendar(painter, CalendarWidth, table, view, format);
        // Painting is finished on the image before DoNotOptimize marks it as used.
        painter.end();
        benchmark::DoNotOptimize(picture);
    }
}
BENCHMARK(BM_DrawMonthCalendar)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform must be set before QGuiApplication is built, so the benchmark runs
    // without a display while fonts and painting still work.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
