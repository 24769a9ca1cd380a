/*
 * Moves documents between picture files and the documents file. Import fits a loaded picture into
 * a DocuSize page and stores it; export saves a document loaded at full size.
 */
#include "core/documents/DocuTransfer.h"

#include "core/documents/DocuContainer.h"
#include "core/documents/FitBitmap.h"
#include "core/documents/PictureFiles.h"

void ImportDocu(const QString &docuPath, QStringView key, const QString &picturePath)
{
    const QImage picture = LoadPictureFile(picturePath);
    StoreDocu(docuPath, key, FittedPicture(picture, DocuSize));
}

bool ExportDocu(const QString &docuPath, QStringView key, const QString &targetPath)
{
    const std::optional<QImage> document = LoadDocu(docuPath, key, TJpegScale::Full);
    if (!document)
        return false;
    return SavePictureFile(*document, targetPath);
}
