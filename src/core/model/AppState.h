#pragma once

#include "core/calendar/FormatSettings.h"
#include "core/model/AccFileModel.h"
#include "core/model/OwnAccountsModel.h"
#include "core/model/PinItems.h"
#include "core/model/Settings.h"
#include "core/storage/SnapshotWatch.h"
#include "core/system/AppPaths.h"
#include "core/system/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>

// Everything the program holds while it runs. The main window owns the one
// instance and hands references to whoever needs them. Its data is private:
// the models are changed through their own operations, everything else
// through the operations below, each of which tells its listeners.
class TAppState : public QObject
{
    Q_OBJECT

public:
    TAppState();

    // The current invoice file.
    TAccFileModel &Acc() { return m_acc; }
    const TAccFileModel &Acc() const { return m_acc; }

    // The notes of the current invoice file, with their changed flag.
    TPinItems &Pins() { return m_pins; }
    const TPinItems &Pins() const { return m_pins; }

    // Whether the current invoice file's files were written since it was
    // opened: then it gets a snapshot when it is closed.
    TSnapshotWatch &OpenedFiles() { return m_openedFiles; }

    // The user's own bank accounts and their file.
    TOwnAccountsModel &OwnAccounts() { return m_ownAccounts; }
    const TOwnAccountsModel &OwnAccounts() const { return m_ownAccounts; }

    // The settings of this run, changed through the operations below.
    const TSettings &Settings() const { return m_settings; }
    // All of them at once: as read at the start, and the window's place and
    // size taken back before they are written.
    void SetSettings(const TSettings &settings);
    // The region whose holidays the calendar shows, and whether it shows
    // them at all.
    void SetRegion(int region, bool holidaysShow);
    void SetDiagramOptions(int height, bool colors);
    // The data directory of the next start.
    void SetDataPaths(bool useDefault, const QString &other);

    // The program's folders and files, found at the start.
    const TAppPaths &Paths() const { return m_paths; }
    void SetPaths(const TAppPaths &paths);
    // The data directory of this run, once it is connected and created.
    void SetDataDirectory(const QString &folder);

    // The date and number formats every view shows.
    const TFormatSettings &AppFormatSettings() const { return m_formatSettings; }
    void SetFormatSettings(const TFormatSettings &formats);
    void SetCurrencyString(const QString &currency);

    // The one source of "now"; pinned to a moment for pictures and tests.
    const TClock &Clock() const { return m_clock; }
    void PinClock(const QDateTime &moment);

    // The calendar shows the month of this date.
    const QDate &CalendarDate() const { return m_calendarDate; }
    void SetCalendarDate(const QDate &date);

    // The printer chosen in a print dialog during this run; empty until
    // then. Calendar printing uses it, else the system's default printer.
    const QString &ChosenPrinter() const { return m_chosenPrinter; }
    // A printer chosen in any print dialog: every later print of this run
    // uses it, and its index is kept in the settings.
    void ChoosePrinter(int index, const QString &name);

signals:
    void CalendarDateChanged(const QDate &date);
    void RegionChanged();

private:
    TAccFileModel m_acc;
    TPinItems m_pins;
    TSnapshotWatch m_openedFiles;
    TOwnAccountsModel m_ownAccounts;
    TSettings m_settings;
    TAppPaths m_paths;
    TFormatSettings m_formatSettings;
    TClock m_clock;
    QDate m_calendarDate;
    QString m_chosenPrinter;
};
