#pragma once

#include <QByteArrayView>

// What a JPEG stream says about itself in its markers, found without
// decoding a pixel: the frame's size and how many scans follow. The
// decoder's cost grows with both, so a document is judged by them before
// it is decoded.
struct TJpegHeader
{
    int Width = 0;    // of the first frame header; 0 when there is none
    int Height = 0;
    int Scans = 0;    // start-of-scan markers up to the end marker or the data's end
};

// Walks the marker segments from the start-of-image marker on; entropy-coded
// data is stepped over byte by byte. A stream that does not begin with a
// start-of-image marker, or a segment length that cannot be, ends the walk
// with what was found so far.
TJpegHeader ReadJpegHeader(QByteArrayView data);
