#include "ui/main/ProgramIcon.h"

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/hicolor/%1x%1/apps/zandivo.png").arg(size), QSize(size, size));
    return icon;
}
