// Storing and loading documents beside libjpeg-turbo's own API (TurboJPEG)
// doing the same coding of the same 880 × 1220 page in the same run: the
// TurboJPEG figures are the anchor the container's figures are held to.
#include "core/documents/DocuContainer.h"
#include "core/documents/JpegCodec.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// A scanned letter: letterhead in colour, a photo-like gradient, lines of
// text, table rules, and a little scanner noise over the paper, which is
// what makes a real scan cost more than a clean drawing.
QImage ScannedPage()
{
    QImage page(DocuSize, QImage::Format_RGB32);
    page.fill(QColor(250, 249, 245));
    {
        QPainter painter(&page);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(40, 40, 800, 90, QColor(30, 70, 140));
        QLinearGradient gradient(560, 170, 840, 380);
        gradient.setColorAt(0, QColor(200, 120, 40));
        gradient.setColorAt(1, QColor(40, 140, 90));
        painter.fillRect(560, 170, 280, 210, gradient);
        painter.setPen(Qt::white);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 22, QFont::Bold));
        painter.drawText(60, 100, QStringLiteral("Stadtwerke Musterstadt"));
        painter.setPen(QColor(20, 20, 20));
        painter.setFont(QFont(QStringLiteral("DejaVu Serif"), 10));
        for (int line = 0; line < 52; ++line)
            painter.drawText(60, 430 + line * 14,
                             QStringLiteral("Abschlag %1 für Strom und Gas, fällig am %2.03.2027: 1.234,%3 €")
                                 .arg(line + 1)
                                 .arg(line % 28 + 1, 2, 10, QChar(u'0'))
                                 .arg(line * 7 % 100, 2, 10, QChar(u'0')));
        painter.setPen(QPen(QColor(60, 60, 60), 1));
        // The rules lie 4 px apart, from y = 1170 up to 1142.
        for (int row = 0; row < 8; ++row)
            painter.drawLine(60, 1170 - row * 4, 820, 1170 - row * 4);
    }
    // A fixed seed gives the same noise, and so the same JPEG, on every run; the uint32 arithmetic
    // wraps modulo 2³².
    std::uint32_t seed = 12345;
    for (int y = 0; y < page.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(page.scanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The top three bits give 0 … 7, shifted down by 4.
            const int noise = static_cast<int>(seed >> 29) - 4; // −4 … 3
            const QRgb p = row[x];
            // qBound keeps each channel within 0 … 255 after the noise is added.
            row[x] = qRgb(qBound(0, qRed(p) + noise, 255), qBound(0, qGreen(p) + noise, 255),
                          qBound(0, qBlue(p) + noise, 255));
        }
    }
    return page;
}

const QImage &Page()
{
    // The function-local static builds the page once, on first use, and every benchmark shares it.
    static const QImage page = ScannedPage();
    return page;
}

const QByteArray &PageJpeg()
{
    // Encoded once with EncodeJpeg at DocuJpegQuality; TurboDecode decodes these same bytes.
    static const QByteArray jpeg = EncodeJpeg(Page(), DocuJpegQuality);
    return jpeg;
}

// Holds one TurboJPEG handle and destroys it on scope exit; a null handle throws, so no benchmark
// runs on a failed init, and copying is deleted so tjDestroy runs once.
struct TTurboHandle
{
    tjhandle Handle;
    explicit TTurboHandle(tjhandle handle) : Handle(handle)
    {
        if (handle == nullptr)
            throw std::runtime_error("TurboJPEG not available");
    }
    ~TTurboHandle() { tjDestroy(Handle); }
    TTurboHandle(const TTurboHandle &) = delete;
    TTurboHandle &operator=(const TTurboHandle &) = delete;
};

// --- encoding ---------------------------------------------------------------

void BM_TurboJpegEncode(benchmark::State &state)
{
    const TTurboHandle turbo(tjInitCompress());
    const QImage &page = Page();
    // tjBufSize is the worst-case size for 4:2:0 at this size, so with TJFLAG_NOREALLOC
    // tjCompress2 writes into this buffer without allocating.
    std::vector<unsigned char> buffer(tjBufSize(page.width(), page.height(), TJSAMP_420));
    unsigned long size = 0;
    for (auto _ : state) {
        unsigned char *out = buffer.data();
        // size is reset each pass because tjCompress2 replaces it with the JPEG's length.
        size = buffer.size();
        // TJPF_BGRX matches the byte order of Format_RGB32 on little-endian machines, so constBits
        // is passed without conversion.
        if (tjCompress2(turbo.Handle, page.constBits(), page.width(), page.bytesPerLine(), page.height(), TJPF_BGRX,
                        &out, &size, TJSAMP_420, DocuJpegQuality, TJFLAG_NOREALLOC)
            != 0)
            state.SkipWithError(tjGetErrorStr2(turbo.Handle));
        benchmark::DoNotOptimize(out);
    }
    // The last iteration's JPEG size, to set beside BM_EncodeJpeg's bytes counter.
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_TurboJpegEncode)->Unit(benchmark::kMillisecond);

void BM_EncodeJpeg(benchmark::State &state)
{
    QByteArray jpeg;
    for (auto _ : state) {
        jpeg = EncodeJpeg(Page(), DocuJpegQuality);
        benchmark::DoNotOptimize(jpeg.data());
    }
    state.counters["bytes"] = static_cast<double>(jpeg.size());
}
BENCHMARK(BM_EncodeJpeg)->Unit(benchmark::kMillisecond);

// Encode, read the previous file, write the new one in one step (the disk's
// own sync included).
void BM_StoreDocu(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.rcd"));
    // Each iteration stores the page under the same id into the same file.
    for (auto _ : state)
        StoreDocu(path, u"001", Page());
}
BENCHMARK(BM_StoreDocu)->Unit(benchmark::kMillisecond);

// --- decoding ---------------------------------------------------------------

void TurboDecode(benchmark::State &state, int width, int height, TJPF format)
{
    const TTurboHandle turbo(tjInitDecompress());
    const QByteArray &jpeg = PageJpeg();
    // Four bytes per pixel for TJPF_BGRA, with the pitch width × 4 passed below.
    std::vector<unsigned char> buffer(std::size_t(width) * height * 4);
    for (auto _ : state) {
        // A width and height below the image's make TurboJPEG decode at a reduced scale; half of
        // each side is one of its scaling factors.
        if (tjDecompress2(turbo.Handle, reinterpret_cast<const unsigned char *>(jpeg.constData()),
                          static_cast<unsigned long>(jpeg.size()), buffer.data(), width, width * 4, height, format, 0)
            != 0)
            state.SkipWithError(tjGetErrorStr2(turbo.Handle));
        benchmark::DoNotOptimize(buffer.data());
    }
}

void BM_TurboJpegDecodeHalf(benchmark::State &state)
{
    TurboDecode(state, DocuWidth / 2, DocuHeight / 2, TJPF_BGRA);
}
BENCHMARK(BM_TurboJpegDecodeHalf)->Unit(benchmark::kMillisecond);

void BM_TurboJpegDecodeFull(benchmark::State &state)
{
    TurboDecode(state, DocuWidth, DocuHeight, TJPF_BGRA);
}
BENCHMARK(BM_TurboJpegDecodeFull)->Unit(benchmark::kMillisecond);

// A documents file with `range(0)` entries; the page asked for is the last.
void LoadFromFile(benchmark::State &state, TJpegScale scale)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.rcd"));
    // range(0) comes from Arg below: 1 or 31 entries.
    const auto entries = static_cast<int>(state.range(0));
    // Stored from the highest id down, so "001" is written last; with 31 entries, "031" comes
    // first and "001" last.
    for (int i = entries; i >= 1; --i)
        StoreDocu(path, QString::number(i).rightJustified(3, u'0'), Page());
    for (auto _ : state) {
        // Only this load is timed; filling the file happens before the loop.
        std::optional<QImage> picture = LoadDocu(path, u"001", scale);
        if (!picture)
            state.SkipWithError("document not found");
        benchmark::DoNotOptimize(picture);
    }
}

void BM_LoadDocuHalf(benchmark::State &state)
{
    LoadFromFile(state, TJpegScale::Half);
}
// Half size runs with 1 and 31 entries, so the cost of a fuller file shows beside the single-entry
// case.
BENCHMARK(BM_LoadDocuHalf)->Arg(1)->Arg(31)->Unit(benchmark::kMillisecond);

void BM_LoadDocuFull(benchmark::State &state)
{
    LoadFromFile(state, TJpegScale::Full);
}
BENCHMARK(BM_LoadDocuFull)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Set before QGuiApplication exists, so no display is needed for QFont and QPainter.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
