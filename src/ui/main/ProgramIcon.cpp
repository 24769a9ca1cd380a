#include "ui/main/ProgramIcon.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>

QIcon ProgramIcon()
{
    QIcon icon;
    // Read as PNG outright: while Qt may guess a picture's format, it loads
    // every picture plug-in to ask it, before the first window is up.
    for (const int size : {16, 32, 48, 64, 128}) {
        const QString file = QStringLiteral(":/icons/hicolor/%1x%1/apps/zandivo.png").arg(size);
        QImageReader reader(file, "PNG");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}
