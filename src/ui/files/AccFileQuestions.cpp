/*
 * Turns the outcome of locking an invoice file into questions to the user and into the resulting
 * access. Both lock functions create a TAccFileLock for the path, call TryLock and branch on its
 * four results. A lock held by another program leads to a dialog that names its holder through
 * HolderText. The lock object is handed to the caller. AskCarefully makes No the default button
 * for the questions whose Yes could overwrite work done elsewhere.
 */
#include "ui/files/AccFileQuestions.h"

#include "core/storage/AccFileLock.h"
#include "core/storage/AccFileStore.h"
#include "ui/common/MessageDialogs.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Only the file name is shown, with native separators; the folder is left out.
QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).fileName());
}

// A missing user or host shows as "?". For example, user empty, host PC1 and pid 42 give
// "Benutzer: ?", "Computer: PC1", "Prozess: 42" on three lines.
QString HolderText(const TLockOwner &owner)
{
    return QStringLiteral("Benutzer: %1\nComputer: %2\nProzess: %3")
        .arg(owner.User.isEmpty() ? QStringLiteral("?") : owner.User,
             owner.Host.isEmpty() ? QStringLiteral("?") : owner.Host)
        .arg(owner.Pid);
}

bool Ask(QWidget *parent, const QString &text)
{
    // No default button is passed, so Enter follows MessageDlg's own default.
    return MessageDlg(parent, text, TMsgSymbol::Question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// For a Yes that may cost changes made on another computer: Enter says No.
bool AskCarefully(QWidget *parent, const QString &text, TMsgSymbol symbol)
{
    // The fifth argument makes No the button that Enter triggers.
    return MessageDlg(parent, text, symbol, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

} // namespace

TAccFileAccess LockAccFileForOpening(QWidget *parent, const QString &path)
{
    TAccFileAccess access;
    // The lock goes into access on every path, whatever the user answers.
    access.Lock = std::make_unique<TAccFileLock>(path);
    TAccFileLock &lock = *access.Lock;
    switch (lock.TryLock()) {
    case TAccFileLock::TResult::Acquired:
    // A lock that cannot be created still opens the file, read-write and without a lock held.
    case TAccFileLock::TResult::Failed:
        access.Open = true;
        return access;
    case TAccFileLock::TResult::Stale:
        if (Ask(parent, QStringLiteral("Die Rechnungsdatei \"%1\" ist noch als geöffnet gekennzeichnet, aber das "
                                       "Programm, das sie geöffnet hatte, läuft nicht mehr:\n\n%2\n\n"
                                       "Soll die Kennzeichnung übernommen und die Datei geöffnet werden?")
                                .arg(Shown(path), HolderText(lock.Owner())))) {
            // Open follows the success of TakeOver; answering No leaves Open false.
            access.Open = lock.TakeOver();
        }
        return access;
    case TAccFileLock::TResult::HeldByOther:
        break;
    }
    // A file held by another program is first offered read-only; Yes opens it read-only.
    if (Ask(parent, QStringLiteral("Die Rechnungsdatei \"%1\" ist bereits geöffnet:\n\n%2\n\n"
                                   "Änderungen, die hier gespeichert werden, würden die dort gemachten überschreiben.\n"
                                   "Soll die Datei schreibgeschützt geöffnet werden?")
                        .arg(Shown(path), HolderText(lock.Owner())))) {
        access.Open = true;
        access.ReadOnly = true;
        return access;
    }
    // The takeover is offered only after No to read-only access. An empty host name leaves the
    // quotes empty in the text.
    if (AskCarefully(parent,
                     QStringLiteral("Soll die Kennzeichnung aufgehoben und die Datei zum Bearbeiten geöffnet "
                                    "werden?\n\nTun Sie das nur, wenn die Datei auf dem Computer \"%1\" sicher "
                                    "nicht mehr geöffnet ist.")
                         .arg(lock.Owner().Host),
                     TMsgSymbol::Question)) {
        access.Open = lock.TakeOver();
    }
    return access;
}

std::unique_ptr<TAccFileLock> LockAccFileForChange(QWidget *parent, const QString &path, const QString &action)
{
    auto lock = std::make_unique<TAccFileLock>(path);
    switch (lock->TryLock()) {
    case TAccFileLock::TResult::Acquired:
    // Where no lock file can be made, the change fails on its own.
    case TAccFileLock::TResult::Failed:
        // Acquired and Failed both hand back the lock object without any question.
        return lock;
    case TAccFileLock::TResult::Stale:
        // A stale lock is taken over without asking, and the result of TakeOver is not checked
        // here.
        lock->TakeOver();
        return lock;
    case TAccFileLock::TResult::HeldByOther:
        break;
    }
    // Unlike the opening questions, this message names the file through AccFileNameOf.
    MessageDlg(parent,
               QStringLiteral("Die Rechnungsdatei \"%1\" ist in einem anderen Programm geöffnet:\n\n%2\n\n"
                              "Sie kann erst %3 werden, wenn sie dort geschlossen wurde.")
                   .arg(AccFileNameOf(path), HolderText(lock->Owner()), action),
               TMsgSymbol::Error);
    // A null result tells the caller not to go on with the rename or delete.
    return nullptr;
}

bool AskOverwriteChangedAccFile(QWidget *parent, const QString &path)
{
    // Yes means the changes made in the other program are lost, so No is the default button.
    return AskCarefully(parent,
                        QStringLiteral("Die Rechnungsdatei \"%1\" wurde seit dem Öffnen von einem anderen Programm "
                                       "geändert.\n\nSoll sie mit den Änderungen aus diesem Fenster überschrieben "
                                       "werden? Die anderen Änderungen gehen dabei verloren.")
                            .arg(Shown(path)),
                        TMsgSymbol::Warning);
}
