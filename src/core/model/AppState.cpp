/*
 * Holds the run's settings, paths, formats, clock, calendar month and chosen printer, sending
 * signals only for a changed calendar date or region.
 */
#include "core/model/AppState.h"

// Only the formats get a starting value here, from InitFormatSettings.
TAppState::TAppState()
    : m_formatSettings(InitFormatSettings())
{
}

void TAppState::SetPaths(const TAppPaths &paths)
{
    m_paths = paths;
}

void TAppState::SetDataDirectory(const QString &folder)
{
    m_paths.DataDirectory = folder;
}

void TAppState::SetFormatSettings(const TFormatSettings &formats)
{
    m_formatSettings = formats;
}

void TAppState::SetCurrencyString(const QString &currency)
{
    m_formatSettings.CurrencyString = currency;
}

void TAppState::PinClock(const QDateTime &moment)
{
    m_clock.Pin(moment);
}

void TAppState::SetCalendarDate(const QDate &date)
{
    // Setting the same date again sends no CalendarDateChanged.
    if (date == m_calendarDate)
        return;
    m_calendarDate = date;
    emit CalendarDateChanged(date);
}

void TAppState::SetSettings(const TSettings &settings)
{
    // The comparison must come before the assignment; only a change of region or holiday display
    // reaches RegionChanged, never a diagram or printer field.
    const bool region = settings.Region != m_settings.Region || settings.HolidaysShow != m_settings.HolidaysShow;
    m_settings = settings;
    if (region)
        emit RegionChanged();
}

void TAppState::SetRegion(int region, bool holidaysShow)
{
    if (region == m_settings.Region && holidaysShow == m_settings.HolidaysShow)
        return;
    m_settings.Region = region;
    m_settings.HolidaysShow = holidaysShow;
    emit RegionChanged();
}

void TAppState::SetDiagramOptions(int height, bool colors)
{
    // Diagram, data path and printer setters send no signal.
    m_settings.DiagramHeight = height;
    m_settings.DiagramColors = colors;
}

void TAppState::SetDataPaths(bool useDefault, const QString &other)
{
    m_settings.DataPathDefault = useDefault;
    m_settings.DataPathOther = other;
}

void TAppState::ChoosePrinter(int index, const QString &name)
{
    m_settings.PrinterIndex = index;
    m_chosenPrinter = name;
}
