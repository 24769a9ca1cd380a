/*
 * Checks how documents meet picture files: loading PNG, BMP and JPEG files picked by their
 * extension, building the save path for a chosen filter, importing a picture into a document
 * container as a page, and exporting a stored page as a picture file. Loaded pictures are expected
 * as RGB32, turned upright from their Exif orientation and laid on white where transparent. A
 * missing file yields a null picture and a white imported page, while unreadable content throws
 * EPictureError and leaves the container as it was. Each fixture test works in its own temporary
 * directory, where m_docuPath names the container that import and store calls create.
 */
#include "core/documents/DocuContainer.h"
#include "core/documents/DocuTransfer.h"
#include "core/documents/JpegCodec.h"
#include "core/documents/PictureError.h"
#include "core/documents/PictureFiles.h"

#include "DocuTestPictures.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The colour the quarter picture shows in its top-left quarter, as the first test checks; it also
// fills the plain test pictures.
const QColor Red(220, 30, 30);

class PictureFiles : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    // Members are initialised in declaration order, so this only works because m_dir is declared
    // first; swapping the two would call filePath on an unconstructed directory.
    const QString m_docuPath = m_dir.filePath(QStringLiteral("Haushalt.rcd"));

    QString Path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    // The Qt format is given explicitly and does not depend on the name, so a file's content can
    // disagree with its extension; the refusal test relies on this. A failed write is reported but
    // does not stop the test, and the path is returned either way.
    QString Written(const char *name, const QImage &picture, const char *format)
    {
        const QString path = Path(name);
        QImageWriter writer(path, format);
        EXPECT_TRUE(writer.write(picture)) << name;
        return path;
    }
};

TEST_F(PictureFiles, LoadsEachFormatByItsExtension)
{
    const QImage quarters = QuarterPicture(QSize(120, 80));
    // Upper-case extensions are included to show the extension is matched without regard to case;
    // both jpg and JPEG names go through the JPEG writer.
    const std::pair<const char *, const char *> files[] = {
        {"Scan.png", "png"}, {"Scan.BMP", "bmp"}, {"Scan.jpg", "jpeg"}, {"Scan.JPEG", "jpeg"},
    };
    for (const auto &[name, format] : files) {
        const QImage loaded = LoadPictureFile(Written(name, quarters, format));
        ASSERT_EQ(loaded.size(), QSize(120, 80)) << name;
        // Every source format, including PNG, which could keep an alpha channel, comes back as
        // RGB32.
        EXPECT_EQ(loaded.format(), QImage::Format_RGB32) << name;
        // ColourNear allows a tolerance because JPEG is lossy; (20,20) lies in the top-left and
        // (100,60) in the bottom-right quarter of the 120×80 picture.
        EXPECT_TRUE(ColourNear(loaded, 20, 20, QColor(220, 30, 30))) << name;
        EXPECT_TRUE(ColourNear(loaded, 100, 60, QColor(240, 230, 60))) << name;
    }
}

// A photo taken with the phone on its side carries its turn in Exif; it is
// imported upright, as every picture viewer shows it.
TEST_F(PictureFiles, ExifOrientationIsApplied)
{
    // An Exif segment with one tag: orientation (0x0112) = 6, "turn right".
    const QByteArray exif = QByteArray::fromHex("ffe10022"                 // APP1, 34 bytes
                                                "457869660000"             // "Exif", two zeros
                                                "49492a0008000000"         // TIFF, little-endian
                                                "0100"                     // one entry:
                                                "120103000100000006000000" // 0x0112, short, 6
                                                "00000000");               // no further IFD
    // The encoded picture is 120 wide and 60 high, so orientation 6 should turn it into 60×120.
    QByteArray jpeg = EncodeJpeg(QuarterPicture(QSize(120, 60)));
    jpeg.insert(20, exif); // after the start marker and the JFIF segment
    const QString path = Path("Handyfoto.jpg");
    PutFile(path, jpeg);

    const QImage loaded = LoadPictureFile(path);
    // Swapped width and height show the turn was applied to the pixels, not only read from the
    // tag.
    ASSERT_EQ(loaded.size(), QSize(60, 120));
    // Turned clockwise: the top-left red quarter is now at the top right.
    EXPECT_TRUE(ColourNear(loaded, 50, 10, QColor(220, 30, 30)));
}

TEST_F(PictureFiles, MissingFileGivesNoPicture)
{
    // A missing file is not an error here: it gives a null picture, whereas unreadable content
    // throws.
    EXPECT_TRUE(LoadPictureFile(Path("fehlt.jpg")).isNull());
}

TEST_F(PictureFiles, OtherExtensionsAndBrokenContentAreRefused)
{
    // Valid PNG content under a .gif name is still refused, so the extension alone decides which
    // files are accepted.
    const QString gif = Written("Scan.gif", QuarterPicture(QSize(8, 8)), "png");
    EXPECT_THROW(LoadPictureFile(gif), EPictureError);
    const QString noExtension = Written("Scan", QuarterPicture(QSize(8, 8)), "png");
    EXPECT_THROW(LoadPictureFile(noExtension), EPictureError);

    // Only the PNG signature followed by text, so the file looks like PNG but cannot be decoded.
    PutFile(Path("kaputt.png"), QByteArray("\x89PNG\r\n\x1a\n but nothing more"));
    try {
        LoadPictureFile(Path("kaputt.png"));
        // Reached only when no exception came; the message must name the file by its bare name,
        // not by its full path.
        ADD_FAILURE() << "decoded";
    } catch (const EPictureError &e) {
        EXPECT_TRUE(e.Message().startsWith(u"Die Bilddatei \"kaputt.png\" konnte nicht gelesen werden"))
            << e.Message().toStdString();
    }
}

TEST_F(PictureFiles, TransparentPartsLoadAsWhite)
{
    // Fully transparent except one opaque red pixel; loading has to lay the picture on white
    // rather than drop the alpha to black.
    QImage picture(10, 10, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixelColor(0, 0, Red);
    const QImage loaded = LoadPictureFile(Written("Logo.png", picture, "png"));
    EXPECT_EQ(loaded.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(loaded.pixelColor(0, 0), Red);
}

// The chosen name is kept only when it already ends in the filter's own extension, compared
// without case: ".jpeg" does not count for the Jpg filter, a dot in a directory name is no
// extension, and another kind's extension gets the filter's one appended.
TEST(PictureSavePath, AppendsTheFiltersExtensionUnlessPresent)
{
    const struct
    {
        const char *Chosen;
        TPictureFileKind Kind;
        const char *Expected;
    } cases[] = {
        {"/home/a/Brief.png", TPictureFileKind::Jpg, "/home/a/Brief.png.jpg"},
        {"/home/a/Brief.JPG", TPictureFileKind::Jpg, "/home/a/Brief.JPG"},
        {"/home/a/Brief.jpeg", TPictureFileKind::Jpg, "/home/a/Brief.jpeg.jpg"},
        {"/home/a/Vertrag", TPictureFileKind::Bmp, "/home/a/Vertrag.bmp"},
        {"/home/a.png/Vertrag", TPictureFileKind::Png, "/home/a.png/Vertrag.png"},
        {"/home/a/Vertrag.bmp", TPictureFileKind::Png, "/home/a/Vertrag.bmp.png"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PictureSavePath(QString::fromUtf8(c.Chosen), c.Kind), QString::fromUtf8(c.Expected));
}

// A 3000×2000 picture fitted into the 880×1220 page keeps its proportions: it becomes 880×about
// 587 and is centred, leaving white from 0 to about 317 and from about 903 down; the probes at y
// 300, 330, 890 and 920 lie on either side of both edges.
TEST_F(PictureFiles, ImportFitsThePictureIntoAWhitePage)
{
    ImportDocu(m_docuPath, u"001", Written("Quer.png", PlainPicture(QSize(3000, 2000), Red), "png"));

    // Full loads the page at its stored size; the next test loads at Half, where (220,305) is the
    // centre that (440,610) is on the full page.
    const std::optional<QImage> page = LoadDocu(m_docuPath, u"001", TJpegScale::Full);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->size(), DocuSize);
    EXPECT_TRUE(ColourNear(*page, 440, 300, Qt::white));
    EXPECT_TRUE(ColourNear(*page, 440, 330, Red));
    EXPECT_TRUE(ColourNear(*page, 440, 890, Red));
    EXPECT_TRUE(ColourNear(*page, 440, 920, Qt::white));
}

TEST_F(PictureFiles, ImportOfAMissingFileStoresAWhitePage)
{
    // A missing source file throws nothing and still stores a page, which must be white.
    ImportDocu(m_docuPath, u"001", Path("nicht-da.jpg"));
    const std::optional<QImage> page = LoadDocu(m_docuPath, u"001", TJpegScale::Half);
    ASSERT_TRUE(page);
    EXPECT_TRUE(ColourNear(*page, 220, 305, Qt::white, 1));
}

TEST_F(PictureFiles, FailedImportKeepsTheFormerDocument)
{
    ImportDocu(m_docuPath, u"001", Written("Alt.png", PlainPicture(QSize(880, 1220), Red), "png"));
    // The container's bytes before the failed import; comparing them afterwards shows the failed
    // import wrote nothing.
    const QByteArray before = FileBytes(m_docuPath);
    // Starts like a JPEG but cannot be decoded, so the import must throw.
    PutFile(Path("kaputt.jpg"), QByteArray("\xff\xd8\xff garbage", 12));

    EXPECT_THROW(ImportDocu(m_docuPath, u"001", Path("kaputt.jpg")), EPictureError);
    EXPECT_EQ(FileBytes(m_docuPath), before);
}

// A stored page exported through the BMP filter must be an uncompressed 24-bit file with the
// page's full size.
TEST_F(PictureFiles, BmpFilterWritesA24BitPage)
{
    StoreDocu(m_docuPath, u"001", QuarterPicture(DocuSize));
    const QString path = PictureSavePath(Path("Vertrag"), TPictureFileKind::Bmp);
    ASSERT_TRUE(path.endsWith(u"/Vertrag.bmp"));

    ASSERT_TRUE(ExportDocu(m_docuPath, u"001", path));
    const QByteArray bmp = FileBytes(path);
    // 54 bytes are the 14-byte file header and the 40-byte info header; width, height and bits per
    // pixel sit at offsets 18, 22 and 28 of that standard layout.
    ASSERT_GT(bmp.size(), 54);
    EXPECT_EQ(bmp.left(2), "BM");
    EXPECT_EQ(qFromLittleEndian<qint32>(bmp.constData() + 18), 880);
    EXPECT_EQ(qFromLittleEndian<qint32>(bmp.constData() + 22), 1220);
    EXPECT_EQ(qFromLittleEndian<quint16>(bmp.constData() + 28), 24) << "bits per pixel";
    // 880 pixels × 3 bytes = 2640, a multiple of 4, so rows carry no padding: 54 + 2640 × 1220 =
    // 3220854 bytes, which also leaves no room for a colour table.
    EXPECT_EQ(bmp.size(), 54 + 880 * 3 * 1220) << "rows of 2640 bytes need no padding";

    // Reading the file back with Qt confirms it is a valid BMP; (100,100) lies in the red quarter.
    const QImage back(path);
    EXPECT_TRUE(ColourNear(back, 100, 100, QColor(220, 30, 30)));
}

TEST_F(PictureFiles, ExportWritesJpegAndPngByExtension)
{
    StoreDocu(m_docuPath, u"001", QuarterPicture(DocuSize));

    // The name PictureSavePath gives a .png choice under the JPEG filter; only the last extension
    // decides, and the file must start with the JPEG start marker.
    ASSERT_TRUE(ExportDocu(m_docuPath, u"001", Path("Brief.png.jpg")));
    const QByteArray jpeg = FileBytes(Path("Brief.png.jpg"));
    EXPECT_EQ(jpeg.left(2).toHex(' '), "ff d8");

    // Upper-case .PNG selects PNG too; (780,1120) lies in the yellow bottom-right quarter of the
    // 880×1220 page.
    ASSERT_TRUE(ExportDocu(m_docuPath, u"001", Path("Brief.PNG")));
    const QImage png(Path("Brief.PNG"), "png");
    ASSERT_EQ(png.size(), DocuSize);
    EXPECT_TRUE(ColourNear(png, 780, 1120, QColor(240, 230, 60)));

    // An unknown extension and a document id with no stored page both return false and create no
    // file.
    EXPECT_FALSE(ExportDocu(m_docuPath, u"001", Path("Brief.gif")));
    EXPECT_FALSE(QFileInfo::exists(Path("Brief.gif"))) << "an unknown extension writes nothing";
    EXPECT_FALSE(ExportDocu(m_docuPath, u"002", Path("Leer.jpg")));
    EXPECT_FALSE(QFileInfo::exists(Path("Leer.jpg"))) << "no document, no file";
}

} // namespace
