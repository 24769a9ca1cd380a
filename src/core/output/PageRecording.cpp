/*
 * Records one page's painting as a list of commands and draws them again later. TDevice is the
 * QPaintDevice a QPainter begins on; its TRecordingEngine turns each state change and draw call
 * from the painter into a TCommand appended to m_commands, in arrival order. Replay walks that
 * list with std::visit and issues each command on another painter, on top of that painter's
 * current transform and opacity. Bytes estimates how much memory the list and the data it carries
 * take up.
 */
#include "core/output/PageRecording.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPolygon>
#include <QTextItem>
#include <QTransform>

#include <variant>

namespace {

// One struct per kind of state change or draw call the engine receives, holding just the values
// needed to issue the same call again.
struct TSetPen { QPen Pen; };
struct TSetBrush { QBrush Brush; };
struct TSetBrushOrigin { QPointF Origin; };
struct TSetFont { QFont Font; };
struct TSetBackground { Qt::BGMode Mode; QBrush Brush; };
struct TSetTransform { QTransform Transform; };
struct TSetOpacity { qreal Opacity; };
struct TSetComposition { QPainter::CompositionMode Mode; };
struct TRects { std::vector<QRect> Rects; };
struct TRectsF { std::vector<QRectF> Rects; };
struct TLines { std::vector<QLine> Lines; };
struct TLinesF { std::vector<QLineF> Lines; };
struct TPoints { QPolygonF Points; };
struct TPolygon { QPolygon Points; QPaintEngine::PolygonDrawMode Mode; };
struct TPolygonF { QPolygonF Points; QPaintEngine::PolygonDrawMode Mode; };
struct TPath { QPainterPath Path; };
struct TText { QPointF Baseline; QString Text; QFont Font; };
struct TImage { QRectF Target; QImage Image; QRectF Source; Qt::ImageConversionFlags Flags; };
struct TPixmap { QRectF Target; QPixmap Pixmap; QRectF Source; };

} // namespace

// A single recorded step; the alternative it holds decides what Replay calls and what Bytes
// counts.
struct TPageRecording::TCommand
{
    std::variant<TSetPen, TSetBrush, TSetBrushOrigin, TSetFont, TSetBackground, TSetTransform, TSetOpacity,
                 TSetComposition, TRects, TRectsF, TLines, TLinesF, TPoints, TPolygon, TPolygonF, TPath, TText,
                 TImage, TPixmap>
        Op;
};

namespace {

using TCommands = std::vector<TPageRecording::TCommand>;

// Receives the painter's calls with the full state and writes them down.
// Claiming every feature makes QPainter hand over its primitives untouched
// and the transformation as state, instead of flattening them.
class TRecordingEngine : public QPaintEngine
{
public:
    // The engine writes into the recording's vector by reference, so that vector must outlive it.
    explicit TRecordingEngine(TCommands &commands)
        : QPaintEngine(QPaintEngine::AllFeatures),
          m_commands(commands)
    {
    }

    // There is nothing to prepare or flush: begin reports success so that QPainter::begin on the
    // device succeeds, and end has nothing to close.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // User marks an engine type outside Qt's own.
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override
    {
        // One call may carry several changed parts of the state; each becomes its own command, in
        // this fixed order, ahead of the draw calls that follow.
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            Add(TSetPen{state.pen()});
        if (flags & DirtyBrush)
            Add(TSetBrush{state.brush()});
        if (flags & DirtyBrushOrigin)
            Add(TSetBrushOrigin{state.brushOrigin()});
        if (flags & DirtyFont)
            Add(TSetFont{state.font()});
        // Mode and brush are always stored together, so a change to either one replays both.
        if (flags & (DirtyBackground | DirtyBackgroundMode))
            Add(TSetBackground{state.backgroundMode(), state.backgroundBrush()});
        if (flags & DirtyTransform)
            Add(TSetTransform{state.transform()});
        if (flags & DirtyOpacity)
            Add(TSetOpacity{state.opacity()});
        if (flags & DirtyCompositionMode)
            Add(TSetComposition{state.compositionMode()});
    }

    // Each draw call copies the elements of the given array into the command, which has to hold
    // its own data because it is replayed after the call has returned.
    void drawRects(const QRect *rects, int count) override { Add(TRects{{rects, rects + count}}); }
    void drawRects(const QRectF *rects, int count) override { Add(TRectsF{{rects, rects + count}}); }
    void drawLines(const QLine *lines, int count) override { Add(TLines{{lines, lines + count}}); }
    void drawLines(const QLineF *lines, int count) override { Add(TLinesF{{lines, lines + count}}); }
    void drawPoints(const QPointF *points, int count) override { Add(TPoints{QPolygonF(QList<QPointF>(points, points + count))}); }

    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        Add(TPolygon{QPolygon(QList<QPoint>(points, points + count)), mode});
    }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        Add(TPolygonF{QPolygonF(QList<QPointF>(points, points + count)), mode});
    }

    void drawPath(const QPainterPath &path) override { Add(TPath{path}); }

    // Keeps the baseline point, the string and the font; the item's glyph layout is not stored.
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        Add(TText{p, item.text(), item.font()});
    }

    void drawImage(const QRectF &r, const QImage &image, const QRectF &sr, Qt::ImageConversionFlags flags) override
    {
        Add(TImage{r, image, sr, flags});
    }

    void drawPixmap(const QRectF &r, const QPixmap &pixmap, const QRectF &sr) override
    {
        Add(TPixmap{r, pixmap, sr});
    }

private:
    // Forwards the op into a new command at the end of the list, so the list order is the order of
    // the painter's calls.
    template <typename T>
    void Add(T &&op)
    {
        m_commands.push_back(TPageRecording::TCommand{std::forward<T>(op)});
    }

    TCommands &m_commands;
};

} // namespace

// The page as a paint device: its size in pixels is the page size, and its other metrics come from
// a fixed 96 dpi.
class TPageRecording::TDevice : public QPaintDevice
{
public:
    TDevice(QSize size, TCommands &commands)
        : m_size(size),
          m_engine(commands)
    {
    }

    // paintEngine is const in QPaintDevice's interface, while the engine it hands out appends to
    // the list; hence the const_cast on the owned engine.
    QPaintEngine *paintEngine() const override { return const_cast<TRecordingEngine *>(&m_engine); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        constexpr int Dpi = 96;
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmWidthMM:
            // Converts pixels to millimetres at 96 dpi in integer arithmetic, with 25.4 mm per
            // inch kept as 254 / 10: a 960-unit width gives 960 × 254 / 960 = 254 mm.
            return m_size.width() * 254 / (Dpi * 10);
        case PdmHeightMM:
            return m_size.height() * 254 / (Dpi * 10);
        case PdmNumColors:
            // Claims the widest colour range and a 32-bit depth.
            return 0x7FFFFFFF;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return Dpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        }
        // Any metric not listed reads as 0.
        return 0;
    }

private:
    QSize m_size;
    TRecordingEngine m_engine;
};

// m_commands is declared before m_device, so the vector exists before the engine takes a reference
// to it and is destroyed after the device.
TPageRecording::TPageRecording(QSize size)
    : m_size(size),
      m_device(std::make_unique<TDevice>(size, m_commands))
{
}

// Defaulted here, where TDevice is complete, because unique_ptr needs to see the type it deletes.
TPageRecording::~TPageRecording() = default;

QPaintDevice &TPageRecording::Device()
{
    return *m_device;
}

void TPageRecording::Replay(QPainter &painter) const
{
    // save and restore around the loop give the painter back its pen, brush, font, transform and
    // opacity, whatever the recording set.
    painter.save();
    // The transform and opacity at the start are the page's frame. Each recorded transform is
    // applied first and then mapped by base, and each recorded opacity is multiplied by the base
    // one. A replay at opacity 0.5 therefore draws a shape recorded at 0.8 at 0.4.
    const QTransform base = painter.transform();
    const qreal baseOpacity = painter.opacity();
    for (const TCommand &command : m_commands) {
        std::visit(
            [&](const auto &op) {
                using T = std::decay_t<decltype(op)>;
                if constexpr (std::is_same_v<T, TSetPen>)
                    painter.setPen(op.Pen);
                else if constexpr (std::is_same_v<T, TSetBrush>)
                    painter.setBrush(op.Brush);
                else if constexpr (std::is_same_v<T, TSetBrushOrigin>)
                    painter.setBrushOrigin(op.Origin);
                else if constexpr (std::is_same_v<T, TSetFont>)
                    painter.setFont(op.Font);
                else if constexpr (std::is_same_v<T, TSetBackground>) {
                    painter.setBackgroundMode(op.Mode);
                    painter.setBackground(op.Brush);
                } else if constexpr (std::is_same_v<T, TSetTransform>)
                    painter.setTransform(op.Transform * base);
                else if constexpr (std::is_same_v<T, TSetOpacity>)
                    painter.setOpacity(op.Opacity * baseOpacity);
                else if constexpr (std::is_same_v<T, TSetComposition>)
                    painter.setCompositionMode(op.Mode);
                else if constexpr (std::is_same_v<T, TRects>)
                    painter.drawRects(op.Rects.data(), static_cast<int>(op.Rects.size()));
                else if constexpr (std::is_same_v<T, TRectsF>)
                    painter.drawRects(op.Rects.data(), static_cast<int>(op.Rects.size()));
                else if constexpr (std::is_same_v<T, TLines>)
                    painter.drawLines(op.Lines.data(), static_cast<int>(op.Lines.size()));
                else if constexpr (std::is_same_v<T, TLinesF>)
                    painter.drawLines(op.Lines.data(), static_cast<int>(op.Lines.size()));
                else if constexpr (std::is_same_v<T, TPoints>)
                    painter.drawPoints(op.Points);
                else if constexpr (std::is_same_v<T, TPolygon> || std::is_same_v<T, TPolygonF>) {
                    // Each polygon mode maps back to the QPainter call that produces it: polyline,
                    // odd-even fill, convex polygon or winding fill.
                    switch (op.Mode) {
                    case QPaintEngine::PolylineMode:
                        painter.drawPolyline(op.Points);
                        break;
                    case QPaintEngine::OddEvenMode:
                        painter.drawPolygon(op.Points, Qt::OddEvenFill);
                        break;
                    case QPaintEngine::ConvexMode:
                        painter.drawConvexPolygon(op.Points);
                        break;
                    case QPaintEngine::WindingMode:
                        painter.drawPolygon(op.Points, Qt::WindingFill);
                        break;
                    }
                } else if constexpr (std::is_same_v<T, TPath>)
                    painter.drawPath(op.Path);
                else if constexpr (std::is_same_v<T, TText>) {
                    // The run is shaped again on the target in the page's
                    // font; the painter's font goes back afterwards.
                    const QFont font = painter.font();
                    painter.setFont(op.Font);
                    painter.drawText(op.Baseline, op.Text);
                    painter.setFont(font);
                } else if constexpr (std::is_same_v<T, TImage>)
                    painter.drawImage(op.Target, op.Image, op.Source, op.Flags);
                else if constexpr (std::is_same_v<T, TPixmap>)
                    painter.drawPixmap(op.Target, op.Pixmap, op.Source);
            },
            command.Op);
    }
    painter.restore();
}

qint64 TPageRecording::Bytes() const
{
    // Starts from the command slots the vector has reserved, then adds the heap data each command
    // carries: element arrays by capacity, path elements, text by its characters, images by their
    // byte size and pixmaps as width × height × depth / 8. Pens, brushes, fonts and transforms add
    // nothing beyond their slot.
    qint64 bytes = static_cast<qint64>(m_commands.capacity() * sizeof(TCommand));
    for (const TCommand &command : m_commands) {
        std::visit(
            [&bytes](const auto &op) {
                using T = std::decay_t<decltype(op)>;
                if constexpr (std::is_same_v<T, TRects> || std::is_same_v<T, TRectsF>)
                    bytes += static_cast<qint64>(op.Rects.capacity() * sizeof(op.Rects[0]));
                else if constexpr (std::is_same_v<T, TLines> || std::is_same_v<T, TLinesF>)
                    bytes += static_cast<qint64>(op.Lines.capacity() * sizeof(op.Lines[0]));
                else if constexpr (std::is_same_v<T, TPoints> || std::is_same_v<T, TPolygon> ||
                                   std::is_same_v<T, TPolygonF>)
                    bytes += op.Points.capacity() * static_cast<qint64>(sizeof(op.Points[0]));
                else if constexpr (std::is_same_v<T, TPath>)
                    bytes += op.Path.elementCount() * static_cast<qint64>(sizeof(QPainterPath::Element));
                else if constexpr (std::is_same_v<T, TText>)
                    bytes += op.Text.capacity() * static_cast<qint64>(sizeof(QChar));
                else if constexpr (std::is_same_v<T, TImage>)
                    bytes += op.Image.sizeInBytes();
                else if constexpr (std::is_same_v<T, TPixmap>)
                    bytes += static_cast<qint64>(op.Pixmap.width()) * op.Pixmap.height() * op.Pixmap.depth() / 8;
            },
            command.Op);
    }
    return bytes;
}
