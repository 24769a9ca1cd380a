/*
 * Runs the steps before and after the main window's life. RunStartSteps sets formats and paths,
 * creates the program-data folder, reads the settings using the printer list, connects or creates
 * the data directory, recovers interrupted replaces, gathers notices and loads the own accounts,
 * in that order. It stops at the first step that cannot go on, and through SettingsRead and Ok it
 * tells how far it got. RunEndSteps saves the invoices, the notes and the settings, each step in
 * its own RunCommand, and returns a snapshot failure as text.
 */
#include "ui/main/StartupSteps.h"

#include "core/model/AppState.h"
#include "core/model/ClosingSnapshot.h"
#include "core/storage/Backup.h"
#include "core/storage/IoError.h"
#include "core/storage/StagedReplace.h"
#include "core/system/NetworkPath.h"
#include "core/system/PrinterListQuery.h"
#include "ui/common/CommandGuard.h"
#include "ui/common/MessageDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>

#include <algorithm>

namespace {

bool PrepareProgramDataFolder(const TAppState &state, QWidget *parent)
{
    if (QDir().mkpath(state.Paths().ProgramDataFolder))
        return true;
    MessageDlg(parent, QStringLiteral("Verzeichnis für Programmdaten konnte nicht angelegt werden!"),
               TMsgSymbol::Error);
    return false;
}

// Prefers the answer of the helper process; with no query, or no answer from it, Qt is asked in
// this process.
TPrinterList SystemPrinters(TPrinterListQuery *query)
{
    if (query) {
        if (std::optional<TPrinterList> answer = query->Answer())
            return *answer;
    }
    return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

void ReadSettingsFile(TAppState &state, QWidget *parent, TPrinterListQuery *query)
{
    const TPrinterList system = SystemPrinters(query);
    TPrinterDefaults printers;
    // Count 0 means no printer, and the user is warned; Current is then left as TPrinterDefaults
    // sets it.
    printers.Count = static_cast<int>(system.Names.size());
    if (printers.Count > 0)
        printers.Current = std::max(0, static_cast<int>(system.Names.indexOf(system.Default)));
    else
        ShowNoPrinterWarning(parent);

    state.SetSettings(ReadSettings(state.Paths().SettingsFile, printers));
    // The currency string is set from the settings just read, so this must come after SetSettings.
    state.SetCurrencyString(state.Settings().CurrencyString);
}

bool PrepareDataDirectory(TAppState &state, QWidget *parent)
{
    const TSettings &s = state.Settings();
    QString folder = DataDirectoryFor(s.DataPathDefault, s.DataPathOther);

    // A share is only connected when the user chose another folder rather than the default one.
    if (!s.DataPathDefault && IsNetworkPath(folder)) {
        const TNetworkConnection connection = ConnectNetworkPath(folder);
        if (connection.Connected) {
            folder = connection.LocalPath;
        } else {
            const QString text = QStringLiteral("Verbindung zum Netzwerkordner konnte nicht hergestellt werden!\n\n")
                                 + u'"' + folder + u'"' + QStringLiteral("\n\n")
                                 + QStringLiteral("Bitte prüfen Sie, ob das Netzwerk betriebsbereit ist und stellen Sie ")
                                 + QStringLiteral("die Verbindung her.");
            // Cancel stops the start; Ok goes on with the unconnected share, which the check below
            // then rejects with the creation message.
            if (MessageDlg(parent, text, TMsgSymbol::Error, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
                return false;
        }
    }

    // The directory is stored even when the function then fails, so the state holds the folder
    // that was tried.
    state.SetDataDirectory(folder);
    // A share that could not be connected is no local folder to create.
    if (!IsNetworkPath(folder) && QDir().mkpath(folder))
        return true;
    MessageDlg(parent, QStringLiteral("Verzeichnis für Daten konnte nicht angelegt werden!"), TMsgSymbol::Error);
    return false;
}

// A read error is not fatal here; the warning names the file in native separators and gives the
// error text.
void LoadOwnAccountsFile(TAppState &state, QWidget *parent)
{
    try {
        state.OwnAccounts().Load(state.Paths().OwnBankFile);
    } catch (const EInOutError &e) {
        // The start goes on with the accounts that could be read.
        MessageDlg(parent,
                   QStringLiteral("Die Datei der eigenen Bankverbindungen konnte nicht vollständig gelesen "
                                  "werden:\n\n\"%1\"\n\n%2\n\nEs werden nur die lesbaren Konten verwendet.")
                       .arg(QDir::toNativeSeparators(state.Paths().OwnBankFile), ErrorReportText(e.Message())),
                   TMsgSymbol::Warning);
    }
}

// Folders that restores of earlier versions left behind may hold the only
// copy of replaced files: the user is told where they are, once a start.
QString EarlierRestoreNotice(const QString &dataDirectory)
{
    // With three folders, for example, the first is named and " Weitere solche Ordner: 2." is
    // added.
    const QStringList folders = EarlierRestoreFolders(dataDirectory);
    if (folders.isEmpty())
        return {};
    QString text = QStringLiteral("Eine frühere Wiederherstellung hat Dateien in \"%1\" hinterlassen; bitte prüfen "
                                  "Sie den Ordner \"old\" darin.")
                       .arg(QDir::toNativeSeparators(folders.first()));
    if (folders.size() > 1)
        text += QStringLiteral(" Weitere solche Ordner: %1.").arg(folders.size() - 1);
    return text;
}

} // namespace

TStartResult RunStartSteps(TAppState &state, QWidget *parent, TPrinterListQuery *printers)
{
    TStartResult result;
    // Formats come first, before any step below shows a message or reads a file.
    state.SetFormatSettings(InitFormatSettings());

    state.SetPaths(ProgramPaths());
    // A missing help file is only reported; the start goes on.
    if (!QFileInfo::exists(state.Paths().HelpFile))
        MessageDlg(parent, QStringLiteral("Die Hilfedatei wurde nicht gefunden!"), TMsgSymbol::Error);

    if (!PrepareProgramDataFolder(state, parent))
        return result;
    ReadSettingsFile(state, parent, printers);
    // It is set before the data directory is tried, so the end steps write the settings back even
    // if the steps that follow fail.
    result.SettingsRead = true;
    if (!PrepareDataDirectory(state, parent))
        return result;
    // Before anything reads a data file.
    result.Notice = StagedRecoveryText(RecoverStagedReplaces(state.Paths().DataDirectory));
    if (const QString earlier = EarlierRestoreNotice(state.Paths().DataDirectory); !earlier.isEmpty())
        result.Notice += (result.Notice.isEmpty() ? QString() : QStringLiteral(" ")) + earlier;
    LoadOwnAccountsFile(state, parent);

    // The calendar starts at today's date on the program's clock, which is the last step before
    // success.
    state.SetCalendarDate(state.Clock().Today());
    result.Ok = true;
    return result;
}

QString RunEndSteps(TAppState &state, QWidget *parent)
{
    // Each save runs in its own RunCommand, so a failure there is reported and the later steps
    // still run.
    RunCommand(parent, [&] { state.Acc().SaveIfModified(); });
    RunCommand(parent, [&] { state.Pins().SavePinsIfModified(); });
    // The snapshot is not wrapped in RunCommand; it runs after the invoice file was saved, and its
    // failure text is passed back for the status line.
    const QString snapshotFailure = SnapshotClosingFile(state);
    // The settings are written last, after the other files.
    RunCommand(parent, [&] { WriteSettings(state.Paths().SettingsFile, state.Settings()); });
    return snapshotFailure;
}
