#pragma once

#include <QDialog>

// Name, version, licence, how to reach the makers and the libraries the
// program is built on.
class TFormInfo : public QDialog
{
    Q_OBJECT

public:
    explicit TFormInfo(QWidget *parent = nullptr);

    // The version of this build, as the project's build files set it.
    static QString Version();
};
