#pragma once

#include "core/calendar/FormatSettings.h"
#include "core/model/AccFileModel.h"
#include "core/model/PinItems.h"
#include "core/model/Settings.h"
#include "core/storage/OwnBankRecord.h"
#include "core/storage/SnapshotWatch.h"
#include "core/system/AppPaths.h"
#include "core/system/Clock.h"

#include <QDate>
#include <QObject>
#include <QString>

// Everything the program holds while it runs. The main window owns the one
// instance and hands references to whoever needs them. What views may read
// but only change through an operation is published as a const reference;
// each operation tells its listeners.
class TAppState : public QObject
{
    Q_OBJECT

public:
    TAppState();

    // The current invoice file; changed only through its operations.
    TAccFileModel Acc;

    // The notes of the current invoice file, with their changed flag.
    TPinItems Pins;

    // Whether the current invoice file's files were written since it was
    // opened: then it gets a snapshot when it is closed.
    TSnapshotWatch OpenedFiles;

    TOwnAccounts OwnAccounts;

    // The settings of this run. Read here; changed through the operations
    // below, each of which tells who shows what it changes.
    const TSettings &Settings = m_settings;
    // All of them at once: as read at the start, and the window's place and
    // size taken back before they are written.
    void SetSettings(const TSettings &settings);
    // The region whose holidays the calendar shows, and whether it shows
    // them at all.
    void SetRegion(int region, bool holidaysShow);
    void SetDiagramOptions(int height, bool colors);
    // The data directory of the next start.
    void SetDataPaths(bool useDefault, const QString &other);

    TAppPaths Paths;
    TFormatSettings AppFormatSettings;
    TClock Clock;

    // The calendar shows the month of this date.
    const QDate &CalendarDate = m_calendarDate;
    void SetCalendarDate(const QDate &date);

    // The printer chosen in a print dialog during this run; empty until
    // then. Calendar printing uses it, else the system's default printer.
    const QString &ChosenPrinter = m_chosenPrinter;
    // A printer chosen in any print dialog: every later print of this run
    // uses it, and its index is kept in the settings.
    void ChoosePrinter(int index, const QString &name);

signals:
    void CalendarDateChanged(const QDate &date);
    void RegionChanged();
    void PrinterChosen(const QString &name);

private:
    TSettings m_settings;
    QDate m_calendarDate;
    QString m_chosenPrinter;
};
