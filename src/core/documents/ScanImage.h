#pragma once

#include <QByteArray>
#include <QImage>
#include <QtGlobal>

// What a frame of a scanned page holds: grey, colour with the three values
// of a pixel side by side, or one colour channel of a page scanned in three
// passes.
enum class TScanFrameKind {
    Gray,
    Rgb,
    Red,
    Green,
    Blue,
};

// A frame as the scanner describes it before sending it.
struct TScanFrameFormat
{
    TScanFrameKind Kind = TScanFrameKind::Gray;
    int Depth = 8;          // bits per sample: 1, 8 or 16
    int PixelsPerLine = 0;
    int Lines = -1;         // -1 while the length is unknown (hand scanners, feeders)
    int BytesPerLine = 0;
};

// The largest page taken in, in pixels: an A4 page at 600 dpi fits.
inline constexpr qint64 MaxScanPixels = 40'000'000;

// Builds the picture of one scanned page from the bytes of its frames, row
// by row as they arrive, so a page is held once and never as a whole raw
// copy beside the picture. Samples of 16 bits are in the machine's byte
// order; 1-bit grey (line art) is black where a bit is set, 1-bit colour
// is bright where a bit is set.
class TScanImage
{
public:
    // Starts a frame. Throws ESaneError of kind UnsupportedFormat for a
    // depth other than 1, 8 or 16, and of kind Failure for a description
    // that cannot be right (no pixels, lines too short for their pixels, a
    // page over MaxScanPixels, a colour pass of another size than the first
    // pass, a three-pass channel after a grey or colour frame).
    void BeginFrame(const TScanFrameFormat &format);
    // The frame's bytes in any pieces; bytes past the announced lines are
    // dropped.
    void Append(const uchar *data, qsizetype length);
    // Ends the frame; a part row at its end is dropped.
    void EndFrame();

    // The page in QImage::Format_RGB32: rows a frame did not deliver stay
    // white. Throws ESaneError when no row arrived.
    QImage TakeImage();

private:
    void TakeRow(const uchar *row);
    void Grow();

    TScanFrameFormat m_format;
    QImage m_image;
    QByteArray m_row;
    qsizetype m_rowFill = 0;
    int m_rowsDone = 0;      // rows of the current frame
    int m_rowsKept = 0;      // rows of the page that hold data
    bool m_threePass = false;
};
