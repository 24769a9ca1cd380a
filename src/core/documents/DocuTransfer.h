#pragma once

#include <QString>
#include <QStringView>

// Documents from and to picture files. The UI wraps these in the hourglass
// cursor; errors reach the caller as thrown by the container and the
// picture files.

// Loads the picture file, fits it into a white 880 × 1220 page and stores
// the page as the document of key in the documents file, replacing an
// earlier one. A picture file that does not exist gives a white page. When
// the picture cannot be loaded nothing is stored.
void ImportDocu(const QString &docuPath, QStringView key, const QString &picturePath);

// Saves the document of key at full size as a picture file in the format of
// the target's lower-cased extension (.jpg, .bmp, .png). Returns false and
// writes nothing when there is no such document or the extension is another.
bool ExportDocu(const QString &docuPath, QStringView key, const QString &targetPath);
