#include "ui/files/FolderChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

QString ChooseFolder(QWidget *parent, const QString &start, bool offerNewFolder)
{
    QFileDialog dialog(parent, QStringLiteral("Verzeichnis wählen..."));
    dialog.setObjectName(QStringLiteral("FolderChooser"));
    // Qt's own browser: only it can be kept from making folders, and it
    // looks the same for both dialogs.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setOption(QFileDialog::ReadOnly, !offerNewFolder);
    dialog.setDirectory(QFileInfo(start).isDir() ? start : QDir::homePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().constFirst();
    return QFileInfo(chosen).isDir() ? chosen : QString();
}
