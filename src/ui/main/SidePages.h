#pragma once

#include <QWidget>

class QStackedWidget;
class TAccSelection;
class TAppState;
class TCalendarPane;
class TDocumentsPane;
class TTesselPinBoard;
class TTesselTabsControl;
class TVekMenuDesigner;

// The right side of the main window: the calendar, the pin board and the
// documents page, one at a time, chosen by the tab strip below them. The
// documents page follows the selected invoice while it is shown, and its
// scan entry opens the scan window.
class TSidePages : public QWidget
{
    Q_OBJECT

public:
    TSidePages(TAppState &state, const TAccSelection &selection, TVekMenuDesigner *designer,
               QWidget *parent = nullptr);

    TCalendarPane *Calendar() const { return m_calendar; }
    TTesselPinBoard *PinBoard() const { return m_pinBoard; }
    TDocumentsPane *Documents() const { return m_documents; }
    TTesselTabsControl *Tabs() const { return m_tabs; }

private:
    void FollowSelection();
    void ScanDocument();

    TAppState &m_state;
    TCalendarPane *m_calendar;
    TTesselPinBoard *m_pinBoard;
    TDocumentsPane *m_documents;
    QStackedWidget *m_pages;
    TTesselTabsControl *m_tabs;
};
