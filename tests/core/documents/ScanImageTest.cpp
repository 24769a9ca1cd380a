/*
 * Tests TScanImage, which assembles a scanned page from SANE frames: BeginFrame takes each frame's
 * format, Append takes its bytes in pieces of any size, EndFrame closes it, and TakeImage hands
 * over the RGB32 picture. A table of cases is compared pixel by pixel, each fed once whole and
 * once byte by byte. Further tests cover a page of unknown height that must grow, and formats that
 * BeginFrame, EndFrame or TakeImage must refuse with an ESaneError of the expected kind.
 */
#include "core/documents/SaneError.h"
#include "core/documents/ScanImage.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <vector>

namespace {

// One frame's format and all the bytes the scanner sends for it.
struct TFrame
{
    TScanFrameFormat Format;
    std::vector<uchar> Bytes;
};

// Feeds the frames either whole or one byte at a time: rows that arrive in
// pieces must come out as rows that arrive in one.
QImage Assemble(const std::vector<TFrame> &frames, bool byteWise)
{
    TScanImage image;
    for (const TFrame &frame : frames) {
        image.BeginFrame(frame.Format);
        if (byteWise) {
            for (uchar b : frame.Bytes)
                image.Append(&b, 1);
        } else {
            image.Append(frame.Bytes.data(), qsizetype(frame.Bytes.size()));
        }
        image.EndFrame();
    }
    return image.TakeImage();
}

// Samples are written in this machine's byte order, the order the cases call the machine's;
// qToUnaligned is used because vector bytes need not be two-byte aligned.
std::vector<uchar> Host16(std::initializer_list<quint16> values)
{
    std::vector<uchar> bytes(values.size() * 2);
    std::size_t i = 0;
    for (quint16 v : values) {
        qToUnaligned(v, bytes.data() + i);
        i += 2;
    }
    return bytes;
}

struct TCase
{
    const char *Why;
    std::vector<TFrame> Frames;
    int Width;
    // Width × height must equal this count, so it fixes the expected height too.
    std::vector<QRgb> Pixels;   // row by row
};

const QRgb W = qRgb(255, 255, 255);
const QRgb K = qRgb(0, 0, 0);

std::vector<TCase> Cases()
{
    using K_ = TScanFrameKind;
    // A format reads as kind, bits per sample, pixels per row, rows (-1 when unknown) and bytes
    // per row; in the line-art case 0xA0 is 1010 0000, giving black, white, black and five whites,
    // and 0x40 is 0100 0000, giving white then black for pixels nine and ten.
    return {
        {"grey, 8 bits", {{{K_::Gray, 8, 2, 2, 2}, {0, 255, 128, 64}}}, 2,
         {K, W, qRgb(128, 128, 128), qRgb(64, 64, 64)}},
        {"grey, 16 bits in the machine's order keep their high byte", {{{K_::Gray, 16, 2, 1, 4}, Host16({0x12ff, 0xfe01})}}, 2,
         {qRgb(0x12, 0x12, 0x12), qRgb(0xfe, 0xfe, 0xfe)}},
        {"line art: a set bit is black, the first pixel in the highest bit", {{{K_::Gray, 1, 10, 1, 2}, {0xA0, 0x40}}}, 10,
         {K, W, K, W, W, W, W, W, W, K}},
        {"colour, 8 bits, red green blue", {{{K_::Rgb, 8, 2, 1, 6}, {10, 20, 30, 200, 100, 0}}}, 2,
         {qRgb(10, 20, 30), qRgb(200, 100, 0)}},
        {"colour, 16 bits", {{{K_::Rgb, 16, 1, 1, 6}, Host16({0x0100, 0x8000, 0xffff})}}, 1, {qRgb(1, 128, 255)}},
        {"colour line art: a set bit is a bright channel", {{{K_::Rgb, 1, 2, 1, 1}, {0b100'011'00}}}, 2,
         {qRgb(255, 0, 0), qRgb(0, 255, 255)}},
        {"padding at the end of a row is skipped", {{{K_::Gray, 8, 1, 2, 3}, {7, 99, 99, 9, 99, 99}}}, 1,
         {qRgb(7, 7, 7), qRgb(9, 9, 9)}},
        {"three passes make one colour page",
         {{{K_::Red, 8, 2, 1, 2}, {255, 10}}, {{K_::Green, 8, 2, 1, 2}, {0, 20}}, {{K_::Blue, 8, 2, 1, 2}, {0, 30}}}, 2,
         {qRgb(255, 0, 0), qRgb(10, 20, 30)}},
        {"rows the scanner did not send stay white", {{{K_::Gray, 8, 1, 3, 1}, {0}}}, 1, {K, W, W}},
        {"bytes past the announced rows are dropped", {{{K_::Gray, 8, 1, 1, 1}, {0, 0, 0}}}, 1, {K}},
        {"a part row at the end is dropped", {{{K_::Gray, 8, 2, -1, 2}, {0, 0, 0}}}, 2, {K, K}},
    };
}

TEST(ScanImage, FramesBecomeTheExpectedPixels)
{
    for (const TCase &c : Cases()) {
        for (bool byteWise : {false, true}) {
            // Names the case and the way it was fed in any failure message.
            SCOPED_TRACE(std::string(c.Why) + (byteWise ? ", byte by byte" : ", whole"));
            const QImage image = Assemble(c.Frames, byteWise);
            ASSERT_EQ(image.format(), QImage::Format_RGB32);
            ASSERT_EQ(image.width(), c.Width);
            // Compares the height through the pixel count, so a wrong number of rows fails before
            // the pixel loop.
            ASSERT_EQ(image.height() * c.Width, int(c.Pixels.size()));
            for (std::size_t i = 0; i < c.Pixels.size(); ++i)
                EXPECT_EQ(image.pixel(int(i) % c.Width, int(i) / c.Width), c.Pixels[i]) << "pixel " << i;
        }
    }
}

TEST(ScanImage, PageOfUnknownLengthTakesTheRowsThatCame)
{
    // More rows than the first guess holds: the picture grows and keeps
    // every row in order.
    const int rows = 2500;
    std::vector<uchar> bytes(rows);
    for (int y = 0; y < rows; ++y)
        bytes[y] = uchar(y % 251);
    const QImage image = Assemble({{{TScanFrameKind::Gray, 8, 1, -1, 1}, bytes}}, false);
    ASSERT_EQ(image.size(), QSize(1, rows));
    for (int y = 0; y < rows; ++y)
        ASSERT_EQ(qRed(image.pixel(0, y)), y % 251) << "row " << y;
}

// Only formats, no bytes: each case must be refused by BeginFrame or EndFrame. 4-bit samples are
// an unsupported format, the rest failures, e.g. 10 colour pixels of 8 bits need 30 bytes but only
// 29 are announced, and 100000 × 100000 grey bytes must be refused before any room is taken.
TEST(ScanImage, RefusesWhatCannotBeRead)
{
    using K_ = TScanFrameKind;
    using Kind = ESaneError::TKind;
    struct TBad
    {
        const char *Why;
        std::vector<TScanFrameFormat> Frames;
        Kind Expected;
    };
    const TBad cases[] = {
        {"4-bit samples", {{K_::Gray, 4, 10, 10, 5}}, Kind::UnsupportedFormat},
        {"rows shorter than their pixels", {{K_::Rgb, 8, 10, 10, 29}}, Kind::Failure},
        {"no pixels in a row", {{K_::Gray, 8, 0, 10, 0}}, Kind::Failure},
        {"no rows", {{K_::Gray, 8, 10, 0, 10}}, Kind::Failure},
        {"a page far over the limit, before any room is taken", {{K_::Gray, 8, 100000, 100000, 100000}},
         Kind::Failure},
        {"a second grey frame", {{K_::Gray, 8, 2, 2, 2}, {K_::Gray, 8, 2, 2, 2}}, Kind::Failure},
        {"a colour pass of another size than the first",
         {{K_::Red, 8, 2, 2, 2}, {K_::Green, 8, 3, 2, 3}}, Kind::Failure},
    };
    for (const TBad &c : cases) {
        SCOPED_TRACE(c.Why);
        TScanImage image;
        try {
            for (const TScanFrameFormat &f : c.Frames) {
                image.BeginFrame(f);
                image.EndFrame();
            }
            // Reached only when every frame was accepted.
            FAIL() << "accepted";
        } catch (const ESaneError &e) {
            EXPECT_EQ(e.Kind(), c.Expected);
            EXPECT_FALSE(e.Message().isEmpty());
        }
    }
}

TEST(ScanImage, PageWithoutRowsIsAnError)
{
    // A frame of unknown height with no bytes passes BeginFrame and EndFrame; only TakeImage
    // refuses it instead of returning an empty picture.
    TScanImage image;
    image.BeginFrame({TScanFrameKind::Gray, 8, 4, -1, 4});
    image.EndFrame();
    EXPECT_THROW(image.TakeImage(), ESaneError);
}

} // namespace
