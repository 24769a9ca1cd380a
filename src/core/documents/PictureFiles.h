#pragma once

#include <QImage>
#include <QString>

// Picture files the user brings or takes away: JPEG, Windows bitmap, PNG.

// The picture in the file, chosen by the file's extension (.jpg, .jpeg,
// .bmp, .png in any case), turned upright by its Exif orientation and
// brought to 24-bit colour (QImage::Format_RGB32; transparent parts on
// white). A null picture when there is no such file. Throws EPictureError
// for another extension or content that cannot be decoded.
QImage LoadPictureFile(const QString &path);

// The save formats, numbered as the save dialog's filters.
enum class TPictureFileKind {
    Jpg = 1, // JPEG, quality 90
    Bmp = 2, // 24-bit Windows bitmap
    Png = 3,
};

// The name to save under: the chosen path with the kind's extension
// appended unless it already ends in it (in any case), so "Brief.png"
// saved as JPEG becomes "Brief.png.jpg".
QString PictureSavePath(const QString &chosen, TPictureFileKind kind);

// Writes the picture to path in the format of its lower-cased extension
// (".jpg", ".bmp", ".png"); another extension writes nothing and returns
// false. The file is replaced in one step. Throws EInOutError when it
// cannot be written, EPictureError when the picture cannot be encoded.
bool SavePictureFile(const QImage &picture, const QString &path);
