/*
 * Reads and writes the picture files the user opens or saves. Loading picks a Qt image reader by
 * the lower-cased extension, turns the picture upright by its Exif orientation and converts it to
 * the document pixel form. Saving uses the libjpeg encoder for .jpg and Qt's writer for .bmp and
 * .png, then replaces the file in one step. A path from PictureSavePath always ends in an
 * extension that SavePictureFile writes.
 */
#include "core/documents/PictureFiles.h"

#include "core/documents/JpegCodec.h"
#include "core/documents/PictureError.h"
#include "core/documents/PictureFormat.h"
#include "core/storage/FileIo.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

namespace {

// The reader format for a file extension; empty when the program does not
// read such files.
QByteArray ReaderFormat(const QString &suffix)
{
    // Compared against the already lower-cased suffix, so .jpg and .jpeg both select the JPEG
    // reader.
    if (suffix == u"jpg" || suffix == u"jpeg")
        return "jpeg";
    if (suffix == u"bmp")
        return "bmp";
    if (suffix == u"png")
        return "png";
    return {};
}

// Encodes into memory: the QBuffer writes into bytes. A failed write throws with Qt's reason
// instead of returning the bytes.
QByteArray EncodeWithQt(const QImage &picture, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(picture))
        throw EPictureError(
            QStringLiteral("Das Bild konnte nicht gespeichert werden (%1).").arg(writer.errorString()));
    return bytes;
}

} // namespace

QImage LoadPictureFile(const QString &path)
{
    // A missing file is not an error here; the caller gets a null picture and decides what to do.
    if (!QFile::exists(path))
        return {};
    const QFileInfo info(path);
    const QByteArray format = ReaderFormat(info.suffix().toLower());
    if (format.isEmpty())
        throw EPictureError(QStringLiteral("Unbekannte Erweiterung der Bilddatei (.%1).").arg(info.suffix()));

    // The extension names the format first; a picture whose content is of
    // another of the formats (a PNG named .jpg) is still recognised.
    QImageReader reader(path, format);
    // The reader applies the Exif orientation while reading, so the returned picture is already
    // upright.
    reader.setAutoTransform(true);
    QImage picture = reader.read();
    if (picture.isNull())
        throw EPictureError(QStringLiteral("Die Bilddatei \"%1\" konnte nicht gelesen werden (%2).")
                                .arg(info.fileName(), reader.errorString()));
    // Every loaded picture leaves as Format_RGB32 with transparency on white, so later steps see
    // one pixel form.
    return ToDocuPixels(picture);
}

QString PictureSavePath(const QString &chosen, TPictureFileKind kind)
{
    QString extension;
    switch (kind) {
    case TPictureFileKind::Jpg:
        extension = QStringLiteral(".jpg");
        break;
    case TPictureFileKind::Bmp:
        extension = QStringLiteral(".bmp");
        break;
    case TPictureFileKind::Png:
        extension = QStringLiteral(".png");
        break;
    }
    // Case is ignored: "Scan.PNG" as Png is kept as it is, while "Scan.jpeg" as Jpg becomes
    // "Scan.jpeg.jpg".
    const QString suffix = QFileInfo(chosen).suffix().toLower();
    if (u'.' + suffix == extension)
        return chosen;
    return chosen + extension;
}

bool SavePictureFile(const QImage &picture, const QString &path)
{
    // Only the lower-cased suffixes jpg, bmp and png write anything; "jpeg" or any other suffix
    // returns false before a file is touched.
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray bytes;
    // JPEG gets the picture unconverted because EncodeJpeg puts transparency on white itself; BMP
    // and PNG are converted first so no alpha channel reaches the file.
    if (suffix == u"jpg")
        bytes = EncodeJpeg(picture, DocuJpegQuality);
    else if (suffix == u"bmp")
        bytes = EncodeWithQt(ToDocuPixels(picture), "bmp");
    else if (suffix == u"png")
        bytes = EncodeWithQt(ToDocuPixels(picture), "png");
    else
        return false;
    // Reached only after encoding succeeded, so an encoding error leaves an existing file
    // unchanged.
    WriteFileAtomically(path, bytes);
    return true;
}
