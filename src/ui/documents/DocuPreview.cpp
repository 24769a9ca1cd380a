#include "ui/documents/DocuPreview.h"

#include "core/documents/DocuContainer.h"
#include "ui/controls/TesselPreView.h"

#include <optional>

void ShowDocuPreview(const QString &docuPath, QStringView key, TTesselPreView &preview, TJpegScale scale)
{
    // Emptied first: after a failed load nothing may offer the document
    // that was shown before.
    preview.ResetPreView();
    const std::optional<QImage> document = LoadDocu(docuPath, key, scale);
    if (document)
        preview.PreViewDefault(*document, true);
}
