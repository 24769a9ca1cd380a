#pragma once

#include "core/calendar/FormatSettings.h"
#include "core/model/AccFileModel.h"
#include "core/model/PinItems.h"
#include "core/model/Settings.h"
#include "core/storage/OwnBankRecord.h"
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

    TOwnAccounts OwnAccounts;
    TSettings Settings;
    TAppPaths Paths;
    TFormatSettings AppFormatSettings;
    TClock Clock;

    // The calendar shows the month of this date.
    const QDate &CalendarDate = m_calendarDate;
    void SetCalendarDate(const QDate &date);

    // The printer chosen in the print window during this run; empty until
    // then. Calendar printing uses it, else the system's default printer.
    QString ChosenPrinter;

signals:
    void CalendarDateChanged(const QDate &date);

private:
    QDate m_calendarDate;
};
