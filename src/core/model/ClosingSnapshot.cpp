/*
 * Watches the companion files of the current invoice file from its opening on; when it closes
 * after they were written, copies them into a snapshot, prunes old ones, and turns any failure
 * into one line of text.
 */
#include "core/model/ClosingSnapshot.h"

#include "core/model/AppState.h"
#include "core/storage/AccFileStore.h"
#include "core/storage/IoError.h"
#include "core/storage/Snapshots.h"

#include <QFileInfo>

namespace {

QString FailureLine(const QString &name, const QString &reason)
{
    return QStringLiteral("Automatische Sicherung von \"%1\" fehlgeschlagen: %2").arg(name, reason);
}

} // namespace

void WatchOpenedFile(TAppState &state)
{
    const QString path = state.Acc().FileName();
    // A blank name means no file is current, so nothing is watched.
    if (path.trimmed().isEmpty())
        state.OpenedFiles().Stop();
    else
        state.OpenedFiles().Start(CompanionPaths(path));
}

QString SnapshotClosingFile(TAppState &state)
{
    const QString path = state.Acc().FileName();
    // Changed is asked before Stop, which ends the watch even when no snapshot follows.
    const bool changed = !path.trimmed().isEmpty() && state.OpenedFiles().Changed(CompanionPaths(path));
    state.OpenedFiles().Stop();
    // A file deleted while it was open leaves nothing to keep; its earlier
    // snapshots stay.
    if (!changed || !QFileInfo(path).isFile())
        return {};

    const QString name = AccFileNameOf(path);
    try {
        const QDateTime now = state.Clock().Now();
        WriteSnapshot(state.Paths().SnapshotFolder, CompanionPaths(path), now);
        // Pruning uses the same moment as the snapshot just written.
        PruneSnapshots(state.Paths().SnapshotFolder, name, now);
    } catch (const EInOutError &e) {
        return FailureLine(name, e.Message());
    } catch (const std::exception &e) {
        // Whatever went wrong, ending or opening another file goes on.
        return FailureLine(name, QString::fromLocal8Bit(e.what()));
    }
    return {};
}
