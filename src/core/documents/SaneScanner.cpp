/*
 * Opens one SANE device, reports what it offers, applies a choice and reads pages, with every
 * device call going through the process-wide TSaneLibrary. The constructor opens the handle and
 * hands it to the options object, and the destructor closes it. Offer reads resolution, mode and
 * the four area edges through TSaneOptions, and Apply writes them back in the order mode,
 * resolution, area. ReadPage runs start, parameters and read for each frame and feeds the bytes to
 * a TScanImage, while a TScanEnd guard cancels the scan on every way out. ResolutionsInRange
 * builds resolution lists for Offer, and QualitySettings picks a choice from an offer.
 */
#include "core/documents/SaneScanner.h"

#include "core/documents/SaneError.h"
#include "core/documents/SaneLibrary.h"
#include "core/documents/SaneSession.h"
#include "core/documents/ScanImage.h"

#include <sane/saneopts.h>

#include <algorithm>
#include <cmath>

namespace {

// Three passes make the most frames a page can have.
constexpr int MaxFrames = 3;
// Each read asks for at most this many bytes; ReadPage allocates the buffer once per page and
// reuses it for every read of every frame.
constexpr int ReadChunk = 256 * 1024;

// Callers always get a non-null handle: an unavailable session throws before Open is tried, and so
// does an Open that reports success but leaves the handle null.
SANE_Handle OpenDevice(const TSaneSession &session, const QString &deviceName)
{
    if (!session.IsAvailable())
        throw ESaneError::FromStatus(SANE_STATUS_IO_ERROR);
    SANE_Handle handle = nullptr;
    const SANE_Status status = TSaneLibrary::Get().Open(deviceName.toUtf8().constData(), &handle);
    if (status != SANE_STATUS_GOOD)
        throw ESaneError::FromStatus(status);
    if (handle == nullptr)
        throw ESaneError::FromStatus(SANE_STATUS_IO_ERROR);
    return handle;
}

// Any frame type other than these five is refused with kind UnsupportedFormat before a byte is
// read. Depth and sizes are copied unchecked because TScanImage::BeginFrame validates them.
TScanFrameFormat FrameFormat(const SANE_Parameters &p)
{
    TScanFrameFormat format;
    switch (p.format) {
    case SANE_FRAME_GRAY:
        format.Kind = TScanFrameKind::Gray;
        break;
    case SANE_FRAME_RGB:
        format.Kind = TScanFrameKind::Rgb;
        break;
    case SANE_FRAME_RED:
        format.Kind = TScanFrameKind::Red;
        break;
    case SANE_FRAME_GREEN:
        format.Kind = TScanFrameKind::Green;
        break;
    case SANE_FRAME_BLUE:
        format.Kind = TScanFrameKind::Blue;
        break;
    default:
        throw ESaneError(QStringLiteral("Das Bildformat des Scanners wird nicht unterstützt"),
                         ESaneError::TKind::UnsupportedFormat);
    }
    format.Depth = p.depth;
    format.PixelsPerLine = p.pixels_per_line;
    format.Lines = p.lines;
    format.BytesPerLine = p.bytes_per_line;
    return format;
}

// Ends the device's scan however reading ends, so the next page can start.
class TScanEnd
{
public:
    explicit TScanEnd(SANE_Handle handle) : m_handle(handle) {}
    ~TScanEnd() { TSaneLibrary::Get().Cancel(m_handle); }
    TScanEnd(const TScanEnd &) = delete;
    TScanEnd &operator=(const TScanEnd &) = delete;

private:
    SANE_Handle m_handle;
};

} // namespace

// m_options is built from m_handle, which works because m_handle is declared first and so
// OpenDevice has already run. If OpenDevice throws, the object never exists and Close is never
// called.
TSaneScanner::TSaneScanner(const TSaneSession &session, const QString &deviceName)
    : m_handle(OpenDevice(session, deviceName)), m_options(m_handle)
{
}

TSaneScanner::~TSaneScanner()
{
    TSaneLibrary::Get().Close(m_handle);
}

// Example: min 50, max 600, quant 25 keeps 50, 75, 100, 150, 200, 300, 400 and 600. 240 is dropped
// because 190 lies 10 from the nearest multiple of 25. With min 110 and max 130 no step fits, so
// the result is just 110.
std::vector<int> ResolutionsInRange(double min, double max, double quant)
{
    static constexpr int Steps[] = {50, 75, 100, 150, 200, 240, 300, 400, 600, 1200};
    std::vector<int> values;
    for (int step : Steps) {
        // std::remainder gives the signed distance to the nearest multiple, so fabs catches steps
        // lying just below a grid point as well as just above it. The tolerance absorbs rounding
        // in fractional quant values.
        const bool onGrid = quant <= 0 || std::fabs(std::remainder(step - min, quant)) < 1e-6;
        if (step >= min && step <= max && onGrid)
            values.push_back(step);
    }
    if (values.empty())
        values.push_back(static_cast<int>(std::lround(min)));
    return values;
}

// Resolutions merges the range steps, a device list and the current value, then sorts the result
// and removes duplicates. Example: range steps 75, 150, 300 and current 200 give 75, 150, 200,
// 300, so the preselected value is always in the list.
TScanOffer TSaneScanner::Offer() const
{
    TScanOffer offer;
    const QByteArray resolution(SANE_NAME_SCAN_RESOLUTION);
    if (m_options.Has(resolution)) {
        if (const auto range = m_options.Range(resolution))
            offer.Resolutions = ResolutionsInRange(range->Min, range->Max, range->Quant);
        for (double value : m_options.NumberList(resolution))
            offer.Resolutions.push_back(static_cast<int>(std::lround(value)));
        // A missing current value becomes 0 and is not added to the list.
        offer.Resolution = static_cast<int>(std::lround(m_options.Number(resolution).value_or(0)));
        if (offer.Resolution > 0)
            offer.Resolutions.push_back(offer.Resolution);
        std::sort(offer.Resolutions.begin(), offer.Resolutions.end());
        offer.Resolutions.erase(std::unique(offer.Resolutions.begin(), offer.Resolutions.end()),
                                offer.Resolutions.end());
    }

    const QByteArray mode(SANE_NAME_SCAN_MODE);
    if (m_options.Has(mode)) {
        offer.Modes = m_options.TextList(mode);
        offer.Mode = m_options.Text(mode).value_or(QString());
    }

    const QByteArray edges[] = {SANE_NAME_SCAN_TL_X, SANE_NAME_SCAN_TL_Y, SANE_NAME_SCAN_BR_X, SANE_NAME_SCAN_BR_Y};
    std::optional<TSaneOptions::TRange> ranges[4];
    std::optional<double> values[4];
    // The area is offered only when all four edges are present, settable, in millimetres and have
    // both a range and a value. A single failing edge leaves HasArea false and both rectangles
    // empty.
    bool all = true;
    for (int i = 0; i < 4; ++i) {
        ranges[i] = m_options.Range(edges[i]);
        values[i] = m_options.Number(edges[i]);
        all = all && m_options.Has(edges[i]) && m_options.InMillimetres(edges[i]) && ranges[i] && values[i];
    }
    if (all) {
        offer.HasArea = true;
        // The largest area runs from the lower limits of the top-left edges to the upper limits of
        // the bottom-right edges.
        offer.MaxArea = QRectF(QPointF(ranges[0]->Min, ranges[1]->Min), QPointF(ranges[2]->Max, ranges[3]->Max));
        offer.Area = QRectF(QPointF(*values[0], *values[1]), QPointF(*values[2], *values[3]));
    }
    return offer;
}

void TSaneScanner::Apply(const TScanSettings &settings)
{
    if (!settings.Mode.isEmpty())
        m_options.SetText(SANE_NAME_SCAN_MODE, settings.Mode);
    if (settings.Resolution > 0)
        m_options.SetNumber(SANE_NAME_SCAN_RESOLUTION, settings.Resolution);
    if (settings.Area) {
        // normalized() swaps the corners so that left <= right and top <= bottom before anything
        // is set. A refusal part-way through throws after the earlier options were already set.
        const QRectF area = settings.Area->normalized();
        // Top-left first: a bottom-right edge left of the old top-left
        // would be refused.
        m_options.SetNumber(SANE_NAME_SCAN_TL_X, area.left());
        m_options.SetNumber(SANE_NAME_SCAN_TL_Y, area.top());
        m_options.SetNumber(SANE_NAME_SCAN_BR_X, area.right());
        m_options.SetNumber(SANE_NAME_SCAN_BR_Y, area.bottom());
    }
}

// Cancel is checked before each start and each read, and the frame counter allows three passes. A
// fourth frame without last_frame throws; every exit, including a normal end, runs TScanEnd's
// cancel.
QImage TSaneScanner::ReadPage(const std::atomic<bool> &cancel)
{
    const TScanEnd end(m_handle);
    TScanImage page;
    std::vector<SANE_Byte> buffer(ReadChunk);
    for (int frame = 0;; ++frame) {
        if (frame == MaxFrames)
            throw ESaneError(QStringLiteral("Der Scanner hat ungültige Bilddaten geliefert"));
        if (cancel)
            return {};
        SANE_Status status = TSaneLibrary::Get().Start(m_handle);
        if (status == SANE_STATUS_CANCELLED)
            return {};
        if (status != SANE_STATUS_GOOD)
            throw ESaneError::FromStatus(status);
        SANE_Parameters parameters{};
        status = TSaneLibrary::Get().GetParameters(m_handle, &parameters);
        if (status != SANE_STATUS_GOOD)
            throw ESaneError::FromStatus(status);
        page.BeginFrame(FrameFormat(parameters));

        for (;;) {
            if (cancel)
                return {};
            SANE_Int length = 0;
            status = TSaneLibrary::Get().Read(m_handle, buffer.data(), ReadChunk, &length);
            if (status == SANE_STATUS_EOF)
                break;
            if (status == SANE_STATUS_CANCELLED)
                return {};
            if (status != SANE_STATUS_GOOD)
                throw ESaneError::FromStatus(status);
            // A length that is negative or larger than the buffer is treated as broken data rather
            // than passed on.
            if (length < 0 || length > ReadChunk)
                throw ESaneError(QStringLiteral("Der Scanner hat ungültige Bilddaten geliefert"));
            page.Append(buffer.data(), length);
        }
        // When last_frame is false, the loop starts the next pass on the same page.
        page.EndFrame();
        if (parameters.last_frame)
            break;
    }
    return page.TakeImage();
}

// The nearest to 300 wins, and the strict < keeps the first of two equally near. Because the list
// is ascending, [200, 400] gives 200. An empty list leaves Resolution at 0 and no colour mode
// leaves Mode empty, so Apply keeps the device's values. Area is never set.
TScanSettings QualitySettings(const TScanOffer &offer)
{
    constexpr int DocumentDpi = 300;
    TScanSettings settings;
    if (offer.Modes.contains(QLatin1String(SANE_VALUE_SCAN_MODE_COLOR)))
        settings.Mode = QStringLiteral(SANE_VALUE_SCAN_MODE_COLOR);
    for (int dpi : offer.Resolutions) {
        if (settings.Resolution == 0
            || std::abs(dpi - DocumentDpi) < std::abs(settings.Resolution - DocumentDpi))
            settings.Resolution = dpi;
    }
    return settings;
}
