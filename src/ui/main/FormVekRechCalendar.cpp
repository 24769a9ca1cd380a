// The main window's month calendar: its picture, paging, dragging, printing
// and the region of its holidays.
#include "ui/main/FormVekRech.h"

#include "ui/calendar/FormRegion.h"
#include "core/calendar/MonthCalendar.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/controls/WheelScrollBox.h"
#include "ui/calendar/CalendarPrint.h"
#include "ui/common/MessageDialogs.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTextEdit>

// Builds the month picture that both the screen and the print use. Its width is fixed at
// CalendarWidth, and its height comes from MonthCalendarHeight for the table and the shown month,
// so months with more content give a taller image.
QImage TFormVekRech::CalendarPicture() const
{
    const TCalendarView view{m_state.CalendarDate, m_state.Clock.Today(), m_state.Settings.Region,
                             m_state.Settings.HolidaysShow};
    QImage picture(CalendarWidth, MonthCalendarHeight(m_state.AccTable, view.Month), QImage::Format_RGB32);
    QPainter painter(&picture);
    ::DrawMonthCalendar(painter, CalendarWidth, m_state.AccTable, view, m_state.AppFormatSettings);
    return picture;
}

void TFormVekRech::DrawMonthCalendar()
{
    // An invalid CalendarDate draws nothing: the old picture and m_drawnToday both stay as they
    // were.
    if (!m_state.CalendarDate.isValid())
        return;
    // Scrolls back to the top-left corner first, so a newly paged month does not open at the drag
    // offset left over from the previous one.
    m_calendarBox->verticalScrollBar()->setValue(0);
    m_calendarBox->horizontalScrollBar()->setValue(0);
    const QImage picture = CalendarPicture();
    m_calendarImage->setPixmap(QPixmap::fromImage(picture));
    m_calendarImage->resize(picture.size());
    // Records the day this picture was made for, so a later tick can tell that the clock has moved
    // on to a new day.
    m_drawnToday = m_state.Clock.Today();
}

void TFormVekRech::CalendarNext()
{
    const QDate shown = m_state.CalendarDate;
    // Paging starts from the first of the shown month, so the shown date lands on day 1. From 15
    // December 2024 this gives 1 January 2025, and the year rolls over by itself.
    m_state.CalendarDate = QDate(shown.year(), shown.month(), 1).addMonths(1);
    DrawMonthCalendar();
}

void TFormVekRech::CalendarBack()
{
    const QDate shown = m_state.CalendarDate;
    m_state.CalendarDate = QDate(shown.year(), shown.month(), 1).addMonths(-1);
    DrawMonthCalendar();
}

void TFormVekRech::CalendarNow()
{
    // Unlike paging, this shows today's date itself rather than the first of its month.
    m_state.CalendarDate = m_state.Clock.Today();
    DrawMonthCalendar();
}

void TFormVekRech::CalendarPrint()
{
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    if (printers.isEmpty()) {
        ShowNoPrinterWarning(this);
        return;
    }
    if (MessageDlg(this, QStringLiteral("Soll der Kalender gedruckt werden?"), TMsgSymbol::Question,
                   QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The saved index is used only while it lies inside the current printer list. With 2 printers
    // listed, an index of 3 or -1 falls back to the system's default printer.
    const int index = m_state.Settings.PrinterIndex;
    const QPrinterInfo chosen = index >= 0 && index < printers.size() ? printers[index] : QPrinterInfo::defaultPrinter();
    QPrinter printer(chosen, QPrinter::HighResolution);
    PrintCalendarPicture(printer, CalendarPicture(), logicalDpiX(), logicalDpiY());
}

void TFormVekRech::CalendarRegion()
{
    TFormRegion dialog(m_state.Settings.Region, m_state.Settings.HolidaysShow, m_state.Paths.HelpFile, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_state.Settings.Region = dialog.Region();
    m_state.Settings.HolidaysShow = dialog.ShowHolidays();
    DrawMonthCalendar();
    ShowRegion();
}

bool TFormVekRech::eventFilter(QObject *watched, QEvent *event)
{
    if (ListKey(watched, event))
        return true;
    // Only the calendar image is dragged; every other watched object goes straight to the base
    // class.
    if (watched != m_calendarImage)
        return QMainWindow::eventFilter(watched, event);
    // The picture follows the mouse while the left button holds it.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Global positions are used because the image moves under the cursor while it scrolls, so
        // local coordinates would shift with each step.
        m_lastDown = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        m_calendarImage->setCursor(Qt::ClosedHandCursor);
        break;
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // After a release m_lastDown is (-1, -1), and a move then changes nothing until the next
        // press on the image.
        if ((mouse->buttons() & Qt::LeftButton) && m_lastDown.x() >= 0) {
            const QPoint p = mouse->globalPosition().toPoint();
            QScrollBar *v = m_calendarBox->verticalScrollBar();
            QScrollBar *h = m_calendarBox->horizontalScrollBar();
            // The scroll goes against the mouse: dragging 10 pixels down lowers the vertical value
            // by 10, so the picture follows the hand.
            v->setValue(v->value() + (m_lastDown.y() - p.y()));
            h->setValue(h->value() + (m_lastDown.x() - p.x()));
            // Keeping the last point makes each move apply only the distance since the previous
            // event.
            m_lastDown = p;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_lastDown = QPoint(-1, -1);
        m_calendarImage->setCursor(Qt::OpenHandCursor);
        break;
    default:
        break;
    }
    // Mouse events on the image are not swallowed here; they still go on to the base class.
    return QMainWindow::eventFilter(watched, event);
}
