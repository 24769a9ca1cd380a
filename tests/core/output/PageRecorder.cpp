/*
 * Reads pages back as data. A paint device with a recording engine replays each page and, instead
 * of drawing, stores every text with its page, transformed top-left corner, advance width, angle,
 * height, boldness and pen colour. RecordPageTexts opens one painter per page on a device of the
 * page's own size, so pages replay one to one. RenderPage instead paints a page onto a
 * magenta-filled image, so any spot the page leaves unpainted stays magenta.
 */
#include "PageRecorder.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QLineF>
#include <QTransform>

#include <cmath>

namespace {

// A paint engine that draws nothing and writes down every text item with
// the transformation, font and pen in force.
class TTextRecordingEngine : public QPaintEngine
{
public:
    TTextRecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    int Page = 0;
    std::vector<TPageText> *Texts = nullptr;

    // The engine keeps no device state, so beginning and ending always succeed.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only pen and transform are tracked; the font arrives with each text item.
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }

    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        TPageText text;
        text.Page = Page;
        text.Text = item.text();
        // The item's point lies on the baseline; moving it up by the ascent gives the cell's top
        // before the transform maps it onto the page.
        text.TopLeft = m_transform.map(QPointF(p.x(), p.y() - item.ascent()));
        // A condensed text is drawn narrower through the transform.
        text.Width = QLineF(m_transform.map(p), m_transform.map(p + QPointF(item.width(), 0))).length();
        // Rotation from the transform's first column, in degrees; an unrotated transform, scaled
        // or not, gives 0.
        text.Angle = std::atan2(m_transform.m12(), m_transform.m11()) * 180 / M_PI;
        text.Height = qRound(item.ascent() + item.descent());
        text.Bold = item.font().bold();
        text.Colour = m_pen.color();
        Texts->push_back(text);
    }

    // Pictures and shapes are dropped, so only texts are recorded.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}

private:
    QPen m_pen;
    QTransform m_transform;
};

class TTextRecordingDevice : public QPaintDevice
{
public:
    explicit TTextRecordingDevice(QSize size)
        : m_size(size)
    {
    }

    TTextRecordingEngine Engine;

    QPaintEngine *paintEngine() const override { return const_cast<TTextRecordingEngine *>(&Engine); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            // Fonts on this device are measured at 96 dpi on both axes.
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    QSize m_size;
};

} // namespace

std::vector<TPageText> RecordPageTexts(const TPrintPages &pages)
{
    std::vector<TPageText> texts;
    TTextRecordingDevice device(pages.PageSize());
    // The engine appends to texts through this pointer, which stays valid for the whole loop.
    device.Engine.Texts = &texts;
    for (int page = 1; page <= pages.Count(); ++page) {
        // Set before the painter is made, so every text of this replay carries this page's number;
        // the painter ends when it leaves scope at the end of each pass.
        device.Engine.Page = page;
        QPainter painter(&device);
        pages.Replay(page, painter, QRectF(QPointF(0, 0), pages.PageSize()));
    }
    return texts;
}

std::vector<TPageText> TextsOfPage(const std::vector<TPageText> &texts, int page)
{
    std::vector<TPageText> found;
    for (const TPageText &t : texts) {
        if (t.Page == page)
            found.push_back(t);
    }
    return found;
}

std::vector<TPageText> TextsEqualTo(const std::vector<TPageText> &texts, const QString &text)
{
    std::vector<TPageText> found;
    for (const TPageText &t : texts) {
        if (t.Text == text)
            found.push_back(t);
    }
    return found;
}

QImage RenderPage(const TPrintPages &pages, int number)
{
    QImage image(pages.PageSize(), QImage::Format_RGB32);
    // Magenta marks whatever the page does not paint; the tests expect the page's own white
    // background there instead.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    pages.Replay(number, painter, QRectF(QPointF(0, 0), pages.PageSize()));
    return image;
}
