#include "core/documents/ScanToDocu.h"

#include "core/documents/DocuContainer.h"
#include "core/documents/PictureError.h"
#include "core/documents/PictureFormat.h"

#include <new>

QImage StretchToDocuPage(const QImage &scan)
{
    if (scan.isNull())
        throw EPictureError(QStringLiteral("Es wurde kein Bild gescannt"));
    // Smooth scaling averages every source pixel under a target pixel
    // when it shrinks, so fine print does not fall apart.
    QImage page = ToDocuPixels(scan).scaled(DocuSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (page.isNull())
        throw std::bad_alloc();
    return page.convertToFormat(QImage::Format_RGB32);
}
