#include "reminder/ReminderRun.h"

#include "core/calendar/FormatSettings.h"
#include "core/model/AnnouncedTerms.h"
#include "core/model/ReminderScan.h"
#include "core/model/ReminderSettings.h"
#include "core/model/Settings.h"
#include "core/storage/FileIo.h"
#include "core/storage/IoError.h"
#include "core/storage/StagedReplace.h"
#include "core/system/AppPaths.h"
#include "core/system/NetworkPath.h"
#include "core/system/SingleInstance.h"
#include "reminder/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTextStream>

namespace {

constexpr qsizetype MaxStateFileSize = 4 * 1024 * 1024;

QByteArray SettingsText(const QString &iniPath, QTextStream &err)
{
    try {
        return ReadFileStart(iniPath, MaxSettingsFileSize).value_or(QByteArray());
    } catch (const EInOutError &error) {
        err << "Die Einstellungen " << iniPath << " sind nicht lesbar: " << error.Message() << '\n';
        return {};
    }
}

// The data directory as a local folder; empty when it cannot be read now.
QString LocalDataDirectory(const TSettings &settings, QTextStream &err)
{
    QString folder = DataDirectoryFor(settings.DataPathDefault, settings.DataPathOther);
    if (IsNetworkPath(folder)) {
        // A share is only read where the desktop has mounted it already:
        // mounting could ask for a password with nobody to answer.
        const QString local = MountedNetworkPath(folder);
        if (local.isEmpty()) {
            err << "Das Datenverzeichnis " << folder << " ist nicht eingebunden.\n";
            return {};
        }
        folder = local;
    }
    if (!QFileInfo(folder).isDir()) {
        err << "Das Datenverzeichnis " << folder << " ist nicht vorhanden.\n";
        return {};
    }
    return folder;
}

TAnnouncedTerms ReadAnnounced(const QString &path, QTextStream &err)
{
    try {
        return AnnouncedTermsFromText(ReadFileStart(path, MaxStateFileSize).value_or(QByteArray()));
    } catch (const EInOutError &error) {
        err << "Die Liste der gemeldeten Termine " << path << " ist nicht lesbar: " << error.Message() << '\n';
        return {};
    }
}

// Whether the data files may be read now. A restore replaces them under a
// staging folder: while Zandivo runs, the restore is its own and the run is
// skipped; when it does not, a restore that a kill interrupted is finished
// or rolled back here as Zandivo's start would, under Zandivo's own lock so
// that no Zandivo starts meanwhile.
bool DataFilesAreWhole(const QString &dataDirectory, QTextStream &err)
{
    if (!HasStagedReplace(dataDirectory))
        return true;
    const TSingleInstance zandivo;
    if (!zandivo.IsFirst()) {
        err << "Zandivo läuft und stellt die Daten gerade wieder her; diese Erinnerung wird übersprungen.\n";
        return false;
    }
    const TStagedRecovery recovery = RecoverStagedReplaces(dataDirectory);
    if (recovery.Any())
        err << StagedRecoveryText(recovery) << '\n';
    if (recovery.Failed > 0) {
        err << "Die Rechnungsdateien werden erst gelesen, wenn Zandivo die Wiederherstellung abschließen konnte.\n";
        return false;
    }
    return true;
}

} // namespace

QString ReminderStateFolder()
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // XDG folders must be absolute; a relative one counts as unset.
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return WithTrailingSlash(base) + QStringLiteral("zandivo/");
}

int RunReminder(const TReminderOptions &options, QTextStream &err)
{
    const TAppPaths paths = ProgramPaths();
    const QByteArray ini = SettingsText(paths.SettingsFile, err);
    const TReminderSettings reminder = ReminderSettingsFromIni(ini);
    if (!reminder.Enabled) {
        err << "Die Erinnerungen sind ausgeschaltet (in Zandivo unter Verwalten > Erinnerungen).\n";
        return 0;
    }
    const TSettings settings = SettingsFromIni(ini, TPrinterDefaults{});
    const QString dataDirectory = LocalDataDirectory(settings, err);
    if (dataDirectory.isEmpty())
        return 0;

    // Runs at login and from the timer may meet; the second waits for the
    // first, so that a term is not announced twice.
    const QString stateFolder = ReminderStateFolder();
    if (!QDir().mkpath(stateFolder)) {
        err << "Der Ordner " << stateFolder << " kann nicht angelegt werden.\n";
        return 1;
    }
    QLockFile lock(stateFolder + QStringLiteral("erinnerung.lock"));
    if (!lock.tryLock(30000)) {
        err << "Eine andere Erinnerung läuft noch.\n";
        return 0;
    }

    if (!DataFilesAreWhole(dataDirectory, err))
        return 0;
    TFormatSettings format = InitFormatSettings();
    format.CurrencyString = settings.CurrencyString;
    const TReminderScan scan = ScanForReminders(dataDirectory, options.Today, reminder.DaysAhead, format);
    // A restore that began while the files were read may have given some
    // of the old set and some of the new.
    if (HasStagedReplace(dataDirectory)) {
        err << "Zandivo stellt die Daten gerade wieder her; diese Erinnerung wird übersprungen.\n";
        return 0;
    }
    for (const TSkippedFile &skipped : scan.Skipped)
        err << "Übersprungen: " << skipped.AccFileName << ".rcc: " << skipped.Reason << '\n';

    const QString statePath = stateFolder + QStringLiteral("erinnerung.state");
    TAnnouncedTerms announced = ReadAnnounced(statePath, err);
    const std::vector<TReminderNote> notes = NotYetAnnounced(scan.Notes, announced, options.Today);
    if (notes.empty())
        return 0;

    TDesktopNotifier notifier(QDBusConnection::sessionBus());
    QString error;
    if (!notifier.Connect(error)) {
        err << "Keine Benachrichtigung möglich: " << error << '\n';
        return 0;
    }
    int status = 0;
    for (const TReminderNote &note : notes) {
        if (notifier.Notify(note.Summary, note.Lines, error)) {
            MarkAnnounced(announced, note, options.Today);
        } else {
            err << "Die Benachrichtigung für " << note.AccFileName << " wurde abgelehnt: " << error << '\n';
            status = 1;
        }
    }
    try {
        WriteFileAtomically(statePath, AnnouncedTermsToText(announced));
    } catch (const EInOutError &e) {
        err << "Die Liste der gemeldeten Termine " << statePath << " ist nicht schreibbar: " << e.Message() << '\n';
        status = 1;
    }
    err.flush();

    if (notifier.WaitForOpen(options.WaitMs) && !QProcess::startDetached(options.StartProgram, {})) {
        err << "Zandivo konnte nicht gestartet werden (" << options.StartProgram << ").\n";
        status = 1;
    }
    return status;
}
