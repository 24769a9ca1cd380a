#pragma once

#include <QDialog>
#include <QString>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTimer;
class TClock;
class TTesselButton;
class TTesselTabsControl;
class TSnapshotPage;

// Backs the data directory's invoice, notes and documents files up into a
// folder of plain copies (tab 0), restores them from there (tab 1) and
// restores one invoice file from its automatic snapshots (tab 2). The
// settings file's BACKUP section is read when the dialog is made and written
// with every confirmed backup. Accepted after a backup or a restore that
// succeeded; after a restore the program must end at once.
class TFormBackup : public QDialog
{
    Q_OBJECT

public:
    struct TInput
    {
        QString DataDirectory;   // ends with '/'
        QString SettingsFile;
        QString HelpFile;
        QString SnapshotFolder;  // ends with '/'
    };

    TFormBackup(const TInput &input, const TClock &clock, QWidget *parent = nullptr);

    // The data directory was replaced from the backup, or an invoice file
    // from a snapshot.
    bool Restored() const { return m_restored; }

    // "OK": backs up or restores, as the page asks.
    void accept() override;

    // The folder browser; tests answer it.
    virtual QString ChooseFolder(const QString &start, bool offerNewFolder);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The path field with its "Verzeichnis wählen..." button beside it.
    QHBoxLayout *MakePathRow(QWidget *page, QLineEdit *edit, const QString &buttonName, bool mayCreate);
    QWidget *MakeBackupPage();
    QWidget *MakeRestorePage();
    void LoadSettings();
    void UpdateButtons();
    void BackupClick();
    void RestoreClick();
    void SnapshotRestoreClick();
    bool BackUp();
    bool Restore();

    TInput m_input;
    const TClock &m_clock;
    bool m_restored = false;
    TTesselTabsControl *m_tabs;
    QStackedWidget *m_pages;
    QLineEdit *m_editBackupPath = nullptr;
    QLineEdit *m_editBackupName = nullptr;
    QLabel *m_labelLastBackup = nullptr;
    QLineEdit *m_editRestorePath = nullptr;
    TSnapshotPage *m_snapshotPage = nullptr;
    TTesselButton *m_btnOK = nullptr;
    QTimer *m_timer;
};
