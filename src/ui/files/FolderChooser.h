#pragma once

#include <QString>

class QWidget;

// The folder browser of the backup and data-directory dialogs, titled
// "Verzeichnis wählen...". It opens at start when that folder exists, else
// in the home folder. Returns the chosen folder, or an empty text when the
// user cancels. Without offerNewFolder the browser cannot make folders.
QString ChooseFolder(QWidget *parent, const QString &start, bool offerNewFolder);
