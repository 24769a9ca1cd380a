#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QTimer;
class TTesselButton;

// Chooses between the default data directory in the documents folder and
// another folder. "Übernehmen" checks the choice, tells the user that the
// program ends to take it over, and accepts; the new directory is used from
// the next start on and no data is moved.
class TDataPathDialog : public QDialog
{
    Q_OBJECT

public:
    TDataPathDialog(bool useDefault, const QString &other, const QString &helpFile, QWidget *parent = nullptr);

    // The choice once exec() returned Accepted. Other keeps the given text
    // while the default folder is chosen.
    bool DataPathDefault() const { return m_useDefault; }
    QString DataPathOther() const { return m_other; }

    void accept() override;

    // The folder browser; tests answer it.
    virtual QString ChooseFolder(const QString &start);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void UpdateControls();

    bool m_useDefault;
    QString m_other;
    QString m_helpFile;
    QCheckBox *m_checkDefault;
    QCheckBox *m_checkOther;
    QLineEdit *m_editPath;
    TTesselButton *m_btnPathChange;
    QTimer *m_timer;
};
