#pragma once

#include <QSize>

#include <memory>
#include <vector>

class QPaintDevice;
class QPainter;

// One page's drawing, kept as the painter's own calls (lines, rectangles,
// polygons, paths, text runs, images, with pen, brush, font and
// transformation) so that it can be drawn again at any scale on any
// painter. Unlike QPicture it keeps fonts in page units: a page replayed
// on a 1200 dpi printer or PDF has its text at the page's size, and the
// text stays text. Clipping and render hints are not recorded; a replay
// uses the replaying painter's.
class TPageRecording
{
public:
    explicit TPageRecording(QSize size);
    ~TPageRecording();
    TPageRecording(const TPageRecording &) = delete;
    TPageRecording &operator=(const TPageRecording &) = delete;

    // The device to begin a QPainter on; size() pixels at 96 dpi.
    QPaintDevice &Device();
    QSize Size() const { return m_size; }

    // Draws everything recorded so far in the painter's current coordinates.
    void Replay(QPainter &painter) const;

    // About the memory the recording holds.
    qint64 Bytes() const;

    struct TCommand;

private:
    class TDevice;
    QSize m_size;
    std::vector<TCommand> m_commands;
    std::unique_ptr<TDevice> m_device;
};
