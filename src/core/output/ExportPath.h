#pragma once

#include <QString>
#include <QStringView>

inline constexpr QStringView XlsExtension = u".xls";
inline constexpr QStringView RtfExtension = u".rtf";
inline constexpr QStringView IcsExtension = u".ics";

// The path an export writes to: the chosen path as it stands when its file
// name already ends in the extension (in any case), else with the extension
// appended, so that "Liste.txt" becomes "Liste.txt.xls".
QString ExportFilePath(const QString &chosen, QStringView extension);
