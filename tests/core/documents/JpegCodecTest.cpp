/*
 * Tests EncodeJpeg and DecodeJpeg. Encoding must give a baseline JFIF stream whose quantisation
 * table follows the quality. Decoding must restore size, format, colours and orientation at full
 * or half scale. Bad input throws EPictureError, as do forged huge sizes, a picture over the pixel
 * limit and endless progressive scans. Data cut inside the picture still decodes, with grey where
 * blocks are missing.
 */
#include "core/documents/JpegCodec.h"
#include "core/documents/PictureError.h"

#include "DocuTestPictures.h"

#include <QBuffer>
#include <QImageWriter>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Offset of the first marker FF <code> in the data, or -1.
qsizetype MarkerAt(const QByteArray &jpeg, unsigned char code)
{
    // Returns the first match anywhere in the data, so the caller relies on the marker appearing
    // before any equal byte pair.
    return jpeg.indexOf(QByteArray("\xff", 1) + char(code));
}

TEST(JpegCodec, WritesBaselineJfif)
{
    const QByteArray jpeg = EncodeJpeg(QuarterPicture(QSize(880, 1220)));
    // The stream must begin with the start marker and the JFIF segment.
    EXPECT_EQ(jpeg.left(11).toHex(' '), "ff d8 ff e0 00 10 4a 46 49 46 00") << "SOI and the JFIF segment";
    EXPECT_GE(MarkerAt(jpeg, 0xc0), 0) << "a baseline frame (SOF0)";
    EXPECT_LT(MarkerAt(jpeg, 0xc2), 0) << "no progressive frame";
    EXPECT_EQ(jpeg.right(2).toHex(' '), "ff d9");
}

// The first entry of the luminance table is libjpeg's 16 scaled by the
// quality: 200 − 2q percent above 50, 5000 / q percent below.
TEST(JpegCodec, QualityScalesTheQuantisationTable)
{
    // Worked values from the scaling rule: 90 gives 200 − 180 = 20 % of 16, which is 3.2, stored
    // as 3. 50 gives 100 %, which is 16. 25 gives 5000 / 25 = 200 %, which is 32.
    const std::pair<int, int> cases[] = {{90, 3}, {50, 16}, {25, 32}};
    for (const auto &[quality, first] : cases) {
        const QByteArray jpeg = EncodeJpeg(PlainPicture(QSize(32, 32), Qt::gray), quality);
        const qsizetype dqt = MarkerAt(jpeg, 0xdb);
        ASSERT_GE(dqt, 0);
        // FF DB, length (2), precision and table number (1), then the table.
        EXPECT_EQ(static_cast<unsigned char>(jpeg[dqt + 5]), first) << "quality " << quality;
    }
    // The default quality gives the same bytes as quality 90.
    EXPECT_EQ(EncodeJpeg(PlainPicture(QSize(32, 32), Qt::gray)), EncodeJpeg(PlainPicture(QSize(32, 32), Qt::gray), 90))
        << "90 is the documents' quality";
}

TEST(JpegCodec, RoundTripKeepsColoursAndOrientation)
{
    // The quarters of 880 × 1220 split at x 440 and y 610, and each probe lies well inside one
    // quarter.
    const QImage decoded = DecodeJpeg(EncodeJpeg(QuarterPicture(QSize(880, 1220))), TJpegScale::Full);
    ASSERT_EQ(decoded.size(), QSize(880, 1220));
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
    EXPECT_TRUE(ColourNear(decoded, 100, 100, QColor(220, 30, 30)));
    EXPECT_TRUE(ColourNear(decoded, 780, 100, QColor(30, 200, 40)));
    EXPECT_TRUE(ColourNear(decoded, 100, 1120, QColor(40, 50, 210)));
    EXPECT_TRUE(ColourNear(decoded, 780, 1120, QColor(240, 230, 60)));
}

TEST(JpegCodec, HalfSizeRoundsOddSidesUp)
{
    // Half size rounds odd sides up, so 881 becomes 441, and a 1 × 1 picture stays 1 × 1.
    const std::pair<QSize, QSize> cases[] = {
        {QSize(880, 1220), QSize(440, 610)},
        {QSize(881, 1221), QSize(441, 611)},
        {QSize(1, 1), QSize(1, 1)},
    };
    for (const auto &[size, half] : cases) {
        const QImage decoded = DecodeJpeg(EncodeJpeg(QuarterPicture(size)), TJpegScale::Half);
        EXPECT_EQ(decoded.size(), half) << size.width() << " × " << size.height();
    }
    const QImage half = DecodeJpeg(EncodeJpeg(QuarterPicture(QSize(880, 1220))), TJpegScale::Half);
    EXPECT_TRUE(ColourNear(half, 50, 50, QColor(220, 30, 30)));
    // (50, 50) and (390, 560) lie in the top-left and bottom-right quarters of the 440 × 610
    // half-size image.
    EXPECT_TRUE(ColourNear(half, 390, 560, QColor(240, 230, 60)));
}

TEST(JpegCodec, TransparentAndGreyPicturesAreStoredAsColour)
{
    QImage transparent(40, 40, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    // A fully transparent ARGB picture is encoded as white.
    EXPECT_TRUE(ColourNear(DecodeJpeg(EncodeJpeg(transparent), TJpegScale::Full), 20, 20, Qt::white))
        << "transparent parts lie on white paper";

    QImage grey(40, 40, QImage::Format_Grayscale8);
    grey.fill(QColor(90, 90, 90));
    // Grayscale input comes back through the RGB decoder with the same grey in every channel.
    EXPECT_TRUE(ColourNear(DecodeJpeg(EncodeJpeg(grey), TJpegScale::Full), 20, 20, QColor(90, 90, 90)));
}

TEST(JpegCodec, EncodingRefusesWhatLibjpegCannotHold)
{
    EXPECT_THROW(EncodeJpeg(QImage()), EPictureError);
    // Widths over 65500 pixels are refused by throwing, not by clipping.
    EXPECT_THROW(EncodeJpeg(PlainPicture(QSize(70000, 1), Qt::white)), EPictureError) << "over 65500 pixels wide";
}

TEST(JpegCodec, UndecodableDataThrows)
{
    const QByteArray jpeg = EncodeJpeg(QuarterPicture(QSize(64, 64)));
    const std::pair<const char *, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("Rechnung")},
        {"start marker only", QByteArray("\xff\xd8", 2)},
        {"cut inside the headers", jpeg.left(100)},
        {"no start marker", jpeg.mid(2)},
    };
    // Each case must throw. If it decodes, ADD_FAILURE reports its name, and the message must
    // start with the fixed prefix.
    for (const auto &[name, data] : cases) {
        try {
            DecodeJpeg(data, TJpegScale::Full);
            ADD_FAILURE() << name << ": decoded";
        } catch (const EPictureError &e) {
            EXPECT_TRUE(e.Message().startsWith(u"Das JPEG-Bild konnte nicht gelesen werden ("))
                << name << ": " << e.Message().toStdString();
        }
    }
}

TEST(JpegCodec, DataCutInsideThePictureDecodesAsFarAsItGoes)
{
    const QByteArray jpeg = EncodeJpeg(PlainPicture(QSize(256, 256), QColor(220, 30, 30)));
    // Half the bytes cuts the data inside the scan rather than in the headers, so the full size is
    // still known.
    const QImage decoded = DecodeJpeg(jpeg.left(jpeg.size() / 2), TJpegScale::Full);
    ASSERT_EQ(decoded.size(), QSize(256, 256));
    EXPECT_TRUE(ColourNear(decoded, 10, 10, QColor(220, 30, 30)));
    // The rows decoded before the cut stay red, and the rest is grey 128 within 4 steps.
    EXPECT_TRUE(ColourNear(decoded, 250, 250, QColor(128, 128, 128), 4)) << "missing blocks are grey";
}

// A few forged header bytes must not make the decoder reserve gigabytes.
TEST(JpegCodec, HugeDeclaredSizeIsRefusedBeforeAllocation)
{
    QByteArray jpeg = EncodeJpeg(QuarterPicture(QSize(16, 16)));
    const qsizetype sof = MarkerAt(jpeg, 0xc0);
    ASSERT_GE(sof, 0);
    // FF C0, length (2), precision (1), height (2), width (2), big-endian.
    jpeg[sof + 5] = char(0xea);
    jpeg[sof + 6] = char(0x60); // 60000 rows
    jpeg[sof + 7] = char(0xea);
    jpeg[sof + 8] = char(0x60); // 60000 columns
    // The forged 60000 × 60000 is refused at half scale too, where the output would be smaller
    // than the coded picture.
    EXPECT_THROW(DecodeJpeg(jpeg, TJpegScale::Half), EPictureError);

    // The third argument is a pixel limit. 100 × 100 is 10000 pixels, so a limit of 9999 throws
    // and a limit of 10000 passes.
    EXPECT_THROW(DecodeJpeg(EncodeJpeg(PlainPicture(QSize(100, 100), Qt::white)), TJpegScale::Full, 9999),
                 EPictureError)
        << "the limit counts the coded picture's pixels";
    EXPECT_NO_THROW(DecodeJpeg(EncodeJpeg(PlainPicture(QSize(100, 100), Qt::white)), TJpegScale::Full, 10000));
}

QByteArray ProgressiveJpeg()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // EncodeJpeg writes baseline only, so Qt's writer produces the progressive test data.
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(QuarterPicture(QSize(64, 64))));
    return bytes;
}

// Each scan of a progressive JPEG costs a pass over the whole picture; a
// file of endless scans must end in an error, not in minutes of work.
TEST(JpegCodec, EndlessProgressiveScansAreRefused)
{
    const QByteArray progressive = ProgressiveJpeg();
    ASSERT_GE(MarkerAt(progressive, 0xc2), 0) << "a progressive frame";
    // An ordinary progressive file must still decode before the endless variant is tried.
    EXPECT_TRUE(ColourNear(DecodeJpeg(progressive, TJpegScale::Full), 10, 10, QColor(220, 30, 30)));

    // Repeat the last scan (from its SOS to the end marker) a thousand times.
    const qsizetype lastScan = progressive.lastIndexOf(QByteArray("\xff\xda", 2));
    ASSERT_GT(lastScan, 0);
    // The copy runs from the last SOS marker up to, but not including, the final EOI marker, so it
    // can be appended again and again.
    const QByteArray scan = progressive.mid(lastScan, progressive.size() - 2 - lastScan);
    QByteArray endless = progressive.left(progressive.size() - 2);
    for (int i = 0; i < 1000; ++i)
        endless += scan;
    endless += QByteArray("\xff\xd9", 2);
    // A thousand extra scans must end in EPictureError, even at half scale.
    EXPECT_THROW(DecodeJpeg(endless, TJpegScale::Half), EPictureError);
}

} // namespace
