#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;
class TAppState;

// The main window's commands on the invoice file as a whole: the
// invoice-file manager with opening the chosen file, the write that comes
// before another invoice is shown, backup and restore, and the data
// directory. A command after which the program cannot go on asks for its
// end through EndRequested.
class TFileCommands : public QObject
{
    Q_OBJECT

public:
    // What the manager dialog answered.
    struct TManagerResult
    {
        bool Opened = false;
        QString ChosenFile;
        QString AccFileName;
    };
    using TManagerDialog = std::function<TManagerResult()>;

    TFileCommands(TAppState &state, QWidget *parent);

    // The manager dialog, replaceable so that tests answer it without a
    // modal loop; the default shows TFormAccManager.
    void SetManagerDialog(TManagerDialog dialog) { m_managerDialog = std::move(dialog); }

    // The selection step: the table is written first if it changed; a failed
    // write is reported and the selection still moves (the table keeps the
    // change).
    void SaveBeforeSelection();

public slots:
    // Writes what changed, shows the manager and opens the chosen file; a
    // file that cannot be read sends the user back to the manager. Without a
    // current file afterwards the program ends.
    void mDatei_AccManagerClick();
    // A restore replaced the files under the program: it ends without
    // writing the table or the notes over them.
    void mDatei_BackupClick();
    // The new directory takes effect at the next start.
    void mDatei_DataPathClick();

signals:
    void EndRequested();

private:
    TManagerResult RunAccManager();
    bool OpenChosenFile(const QString &path);

    TAppState &m_state;
    QWidget *m_parent;
    TManagerDialog m_managerDialog;
};
