// The print window's pages for a full invoice file: 31 invoices of 16 terms
// with descriptions, which fill exactly the ten overview pages. Measures
// building them (the window's wait on opening), the memory they hold, and
// drawing one page into the preview at zoom step 1.
#include "core/calendar/FormatSettings.h"
#include "core/output/PrintContent.h"
#include "core/storage/AccFile.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

TAccTable FullFile()
{
    TAccTable table;
    ClearAccTable(table);
    for (int slot = 0; slot < MaxAccSlots; ++slot) {
        TAccRecord &r = table[static_cast<std::size_t>(slot)];
        r.AccId.SetText(QString::number(slot + 1).rightJustified(3, u'0'));
        r.AccName.SetText(QStringLiteral("Rechnung %1").arg(slot + 1));
        r.AccLegend.SetText(QStringLiteral("Kundennummer 4711-%1").arg(slot + 1));
        for (int t = 0; t < MaxTerms; ++t) {
            const auto i = static_cast<std::size_t>(t);
            r.TermPayable[i].SetText(QStringLiteral("%1.%2.2027").arg(t % 28 + 1, 2, 10, QChar(u'0'))
                                         .arg(t % 12 + 1, 2, 10, QChar(u'0')));
            r.TermAmount[i].SetText(QStringLiteral("%1.50 €").arg(10 * slot + t));
            r.TermDescript[i].SetText(QStringLiteral("Abschlag für den Monat %1").arg(t + 1));
            r.TermRemark[i].SetText(QStringLiteral("überwiesen am %1.").arg(t + 1));
            r.TermDone[i] = static_cast<std::uint8_t>(t % 2);
        }
    }
    return table;
}

TPrintContent Content(TPrintMode mode)
{
    TPrintContent content;
    content.Mode = mode;
    content.Title = QStringLiteral("Haushalt 2027");
    return content;
}

void BM_BuildOverviewPages(benchmark::State &state)
{
    const TAccTable table = FullFile();
    const TFormatSettings format = InitFormatSettings();
    qint64 bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        TPrintPages built = BuildPrintPages(table, Content(TPrintMode::Overview), format);
        bytes = built.RecordedBytes();
        pages = built.Count();
        benchmark::DoNotOptimize(built);
    }
    state.counters["pages"] = pages;
    state.counters["held_KiB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_BuildOverviewPages)->Unit(benchmark::kMillisecond);

// Resident memory of the process, from /proc (Linux).
double ResidentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4 : 0;   // pages of 4 KiB
}

// What the window holds more while its pages are open: the growth of the
// resident memory from before building to after, with the pages alive.
void BM_OverviewPagesMemory(benchmark::State &state)
{
    const TAccTable table = FullFile();
    const TFormatSettings format = InitFormatSettings();
    {
        // Fonts and glyph caches are loaded once per program, not per window.
        TPrintPages warm = BuildPrintPages(table, Content(TPrintMode::Overview), format);
        QImage preview(716, 1000, QImage::Format_RGB32);
        QPainter painter(&preview);
        warm.Replay(1, painter, QRectF(0, 0, 716, 1000));
    }
    double grown = 0;
    for (auto _ : state) {
        const double before = ResidentKiB();
        TPrintPages pages = BuildPrintPages(table, Content(TPrintMode::Overview), format);
        QImage preview(716, 1000, QImage::Format_RGB32);
        {
            QPainter painter(&preview);
            pages.Replay(1, painter, QRectF(0, 0, 716, 1000));
        }
        grown = ResidentKiB() - before;
        benchmark::DoNotOptimize(pages);
    }
    state.counters["rss_growth_KiB"] = grown;
}
BENCHMARK(BM_OverviewPagesMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BuildTotalsAndDiagram(benchmark::State &state)
{
    const TAccTable table = FullFile();
    const TFormatSettings format = InitFormatSettings();
    for (auto _ : state) {
        TPrintPages totals = BuildPrintPages(table, Content(TPrintMode::Totals), format);
        TPrintPages diagram = BuildPrintPages(table, Content(TPrintMode::Diagram), format);
        benchmark::DoNotOptimize(totals);
        benchmark::DoNotOptimize(diagram);
    }
}
BENCHMARK(BM_BuildTotalsAndDiagram)->Unit(benchmark::kMillisecond);

// One overview page into the 716 × 1000 preview image, smoothed.
void BM_PreviewOnePage(benchmark::State &state)
{
    const TPrintPages pages = BuildPrintPages(FullFile(), Content(TPrintMode::Overview), InitFormatSettings());
    QImage preview(716, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&preview);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        pages.Replay(1, painter, QRectF(0, 0, 716, 1000));
        painter.end();
        benchmark::DoNotOptimize(preview);
    }
}
BENCHMARK(BM_PreviewOnePage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // As the program maps them at start-up.
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
