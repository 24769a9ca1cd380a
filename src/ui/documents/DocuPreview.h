#pragma once

#include "core/documents/JpegCodec.h"

#include <QString>
#include <QStringView>

class TTesselPreView;

// Loads the document of key from the documents file into the preview: the
// preview shows it when there is one, else its empty state. A damaged file
// or an undecodable picture throws (the preview is then in its empty state).
void ShowDocuPreview(const QString &docuPath, QStringView key, TTesselPreView &preview, TJpegScale scale);
