#include "core/model/AppState.h"

TAppState::TAppState()
    : AppFormatSettings(InitFormatSettings())
{
    OwnAccounts.fill(TOwnBankRecord{});
}

void TAppState::SetCalendarDate(const QDate &date)
{
    if (date == m_calendarDate)
        return;
    m_calendarDate = date;
    emit CalendarDateChanged(date);
}
