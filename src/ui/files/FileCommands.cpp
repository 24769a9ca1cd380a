#include "ui/files/FileCommands.h"

#include "core/model/AppState.h"
#include "core/model/ClosingSnapshot.h"
#include "core/storage/AccFileStore.h"
#include "ui/common/CommandGuard.h"
#include "ui/files/AccFileQuestions.h"
#include "ui/files/FormAccManager.h"
#include "ui/files/MaintenanceCommands.h"

#include <QFileInfo>

TFileCommands::TFileCommands(TAppState &state, QWidget *parent)
    : QObject(parent), m_state(state), m_parent(parent)
{
    // Every save of the invoice file asks before it writes over one that
    // another program changed meanwhile. The window, not this object, is
    // kept: the end steps save after the window's children are gone.
    m_state.Acc().SetOverwriteQuestion(
        [parent = m_parent](const QString &path) { return AskOverwriteChangedAccFile(parent, path); });
}

void TFileCommands::SaveBeforeSelection()
{
    RunCommand(m_parent, [this] { m_state.Acc().SaveIfModified(); });
}

TFileCommands::TManagerResult TFileCommands::RunAccManager()
{
    if (m_managerDialog)
        return m_managerDialog();
    TFormAccManager manager({m_state.Paths().DataDirectory, m_state.Acc().FileName(), m_state.Paths().HelpFile,
                             m_state.Clock().Today()},
                            m_parent);
    TManagerResult result;
    result.Opened = manager.exec() == QDialog::Accepted;
    result.ChosenFile = manager.ChosenFile();
    result.AccFileName = manager.AccFileName();
    return result;
}

bool TFileCommands::OpenChosenFile(const QString &path)
{
    // Read first: a file that cannot be read never becomes current, and the
    // table of the file that was current stays as it is.
    // Another file closes the current one, saved before the manager showed.
    const bool another = !SameAccFilePath(path, m_state.Acc().FileName());
    if (another) {
        if (const QString failure = SnapshotClosingFile(m_state); !failure.isEmpty())
            emit SnapshotFailed(failure);
    }
    try {
        if (!QFileInfo::exists(path))
            CreateAccFile(path);
        // Another computer sharing the data directory may have it open.
        TAccFileAccess access = LockAccFileForOpening(m_parent, path);
        if (!access.Open)
            return false;
        m_state.Acc().Open(path, std::move(access.Lock), access.ReadOnly);
    } catch (...) {
        ReportCommandFailure(m_parent, std::current_exception());
        // The file that stays current is watched anew from its snapshot.
        if (another)
            WatchOpenedFile(m_state);
        return false;
    }
    if (another)
        WatchOpenedFile(m_state);
    // The notes come with the file; notes that cannot be read are reported
    // and left alone (nothing is written over them), the invoices stay open.
    m_state.Pins().SetNotesPath(CompanionPaths(path).Notes);
    RunCommand(m_parent, [&] { m_state.Pins().ReadPinBoardFile(CompanionPaths(path).Notes); });
    return true;
}

void TFileCommands::mDatei_AccManagerClick()
{
    m_state.Acc().SaveIfModified();
    m_state.Pins().SavePinsIfModified();
    for (;;) {
        const QString remembered = m_state.Acc().FileName();
        const TManagerResult result = RunAccManager();
        // The current file may have been renamed in the manager: follow it.
        const bool renamed = result.AccFileName != remembered;
        if (renamed) {
            m_state.Acc().SetFileName(result.AccFileName);
            m_state.Pins().SetNotesPath(CompanionPaths(result.AccFileName).Notes);
        }
        const QString toOpen = result.Opened ? result.ChosenFile : (renamed ? m_state.Acc().FileName() : QString());
        // A file that cannot be read sends the user back to the manager.
        if (toOpen.isEmpty() || OpenChosenFile(toOpen))
            break;
    }
    const QString current = m_state.Acc().FileName();
    if (current.trimmed().isEmpty() || !QFileInfo::exists(current))
        emit EndRequested();
}

void TFileCommands::mDatei_BackupClick()
{
    if (RunBackup(m_state, m_parent).EndProgram)
        emit EndRequested();
}

void TFileCommands::mDatei_DataPathClick()
{
    if (RunDataPathDialog(m_state, m_parent).EndProgram)
        emit EndRequested();
}
