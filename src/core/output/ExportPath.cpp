#include "core/output/ExportPath.h"

QString ExportFilePath(const QString &chosen, QStringView extension)
{
    // Only the file name has an extension; a dot in a folder name does not count.
    const QStringView name = QStringView(chosen).mid(chosen.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0 && name.mid(dot).compare(extension, Qt::CaseInsensitive) == 0)
        return chosen;
    QString path = chosen;
    path += extension;
    return path;
}
