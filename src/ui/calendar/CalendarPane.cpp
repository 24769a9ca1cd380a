/*
 * Shows the month of the state's calendar date as a picture in a label inside a scroll box, and
 * handles the label's paint and mouse events through an event filter. Draw() makes the picture at
 * once, while DrawWhenPainted() only sizes the label and sets m_drawPending, so the label's first
 * paint calls Draw(). The model's schedule changes and the state's region changes both redraw. The
 * paging calls set the state's calendar date and then draw. Print() renders Picture() at one pixel
 * per logical pixel and hands it to the calendar print helpers.
 */
#include "ui/calendar/CalendarPane.h"

#include "core/calendar/MonthCalendar.h"
#include "core/model/AppState.h"
#include "ui/calendar/CalendarPrint.h"
#include "ui/calendar/FormRegion.h"
#include "ui/common/MessageDialogs.h"
#include "ui/common/SectionPane.h"
#include "ui/controls/WheelScrollBox.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>

TCalendarPane::TCalendarPane(TAppState &state, QWidget *parent)
    : QWidget(parent), m_state(state), m_box(new TWheelScrollBox), m_image(new QLabel)
{
    setObjectName(QStringLiteral("PanelCalendar"));
    m_box->setObjectName(QStringLiteral("ScrollBoxCalender"));
    PaintBackground(m_box, QColor(0xF1, 0xEF, 0xE7));
    m_box->setBackgroundRole(QPalette::Window);
    m_box->viewport()->setBackgroundRole(QPalette::Window);
    m_image->setObjectName(QStringLiteral("ImageCalender"));
    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_image->setCursor(Qt::OpenHandCursor);
    // The filter on the label is what makes both the mouse drag and the drawing on first paint
    // work.
    m_image->installEventFilter(this);
    m_image->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position is mapped to screen coordinates before the signal goes out, so receivers can
    // open a menu there directly.
    connect(m_image, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { emit ContextMenuRequested(m_image->mapToGlobal(at)); });
    m_box->setWidget(m_image);
    // The label keeps the picture's size, so the box scrolls when the month is taller or wider
    // than it; Draw() and DrawWhenPainted() resize the label themselves.
    m_box->setWidgetResizable(false);
    StackSectionLabel(this, QStringLiteral("Kalender"), m_box);

    // Both connections redraw from the top, which also resets any scrolling.
    connect(&m_state.Acc(), &TAccFileModel::ScheduleChanged, this, &TCalendarPane::Draw);
    connect(&m_state, &TAppState::RegionChanged, this, &TCalendarPane::Draw);
}

QImage TCalendarPane::PictureAt(qreal ratio) const
{
    const TCalendarView view{m_state.CalendarDate(), m_state.Clock().Today(), m_state.Settings().Region,
                             m_state.Settings().HolidaysShow};
    const QSize size(CalendarWidth, MonthCalendarHeight(m_state.Acc().Table(), view.Month));
    QImage picture(size * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    QPainter painter(&picture);
    ::DrawMonthCalendar(painter, CalendarWidth, m_state.Acc().Table(), view, m_state.AppFormatSettings());
    return picture;
}

// Printing scales this by a whole-number ratio itself, so no screen scaling goes in here.
QImage TCalendarPane::Picture() const
{
    return PictureAt(1.0);
}

void TCalendarPane::Draw()
{
    // With an invalid date nothing is drawn, and a pending draw stays pending.
    if (!m_state.CalendarDate().isValid())
        return;
    m_box->verticalScrollBar()->setValue(0);
    m_box->horizontalScrollBar()->setValue(0);
    // Drawn at the screen's resolution: sharp on a scaled desktop.
    const QImage picture = PictureAt(devicePixelRatioF());
    // The flag is cleared before the pixmap is set, so the paint that follows does not call Draw()
    // a second time.
    m_drawPending = false;
    m_image->setPixmap(QPixmap::fromImage(picture));
    // The label takes the independent size, not the pixel size, so on a scaled screen it is not
    // shown enlarged.
    m_image->resize(picture.deviceIndependentSize().toSize());
    m_drawnFor = m_state.Clock().Today();
}

void TCalendarPane::DrawWhenPainted()
{
    if (!m_state.CalendarDate().isValid())
        return;
    // The label gets its final size now, so the scroll box lays out correctly before the picture
    // exists. Unlike Draw(), the scroll bars are not reset here.
    m_image->resize(CalendarWidth, MonthCalendarHeight(m_state.Acc().Table(), m_state.CalendarDate()));
    m_drawnFor = m_state.Clock().Today();
    m_drawPending = true;
    // The scheduled paint reaches eventFilter, which does the actual drawing.
    m_image->update();
}

TCalendarPane::TPaging TCalendarPane::Paging() const
{
    const QDate today = m_state.Clock().Today();
    const QDate shown = m_state.CalendarDate();
    const bool otherMonth = shown.month() != today.month();
    // NextInYear holds through month 11 and BackInYear from month 2 on. NowInYear compares only
    // the month: month 3 of another year gives Now true but NowInYear false.
    return {otherMonth || shown.year() != today.year(), shown.month() < 12, shown.month() > 1, otherMonth};
}

void TCalendarPane::Next()
{
    const QDate shown = m_state.CalendarDate();
    // Stepping from the first of the month means the new date is always a first, whatever day was
    // shown. December leads to January of the next year.
    m_state.SetCalendarDate(QDate(shown.year(), shown.month(), 1).addMonths(1));
    Draw();
}

void TCalendarPane::Back()
{
    const QDate shown = m_state.CalendarDate();
    m_state.SetCalendarDate(QDate(shown.year(), shown.month(), 1).addMonths(-1));
    Draw();
}

void TCalendarPane::Now()
{
    // Unlike paging, this sets today itself, not the first of its month.
    m_state.SetCalendarDate(m_state.Clock().Today());
    Draw();
}

void TCalendarPane::Print()
{
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    // Without any printer the user gets the warning and is never asked.
    if (printers.isEmpty()) {
        ShowNoPrinterWarning(this);
        return;
    }
    if (MessageDlg(this, QStringLiteral("Soll der Kalender gedruckt werden?"), TMsgSymbol::Question,
                   QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // This is the printer picked in this run while it is still installed, else the system's
    // default.
    const QString name = CalendarPrinterName(m_state.ChosenPrinter(), QPrinterInfo::availablePrinterNames(),
                                             QPrinterInfo::defaultPrinterName());
    QPrinter printer(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    // The screen's logical DPI lets the helper enlarge the picture by the whole-number
    // printer-to-screen ratio. A printer that cannot be opened throws from here, and nothing in
    // this method catches it.
    PrintCalendarPicture(printer, Picture(), logicalDpiX(), logicalDpiY());
}

void TCalendarPane::ChooseRegion()
{
    TFormRegion dialog(m_state.Settings().Region, m_state.Settings().HolidaysShow, m_state.Paths().HelpFile, this);
    // On cancel the state keeps its region.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The state emits RegionChanged, and the connection made in the constructor redraws.
    m_state.SetRegion(dialog.Region(), dialog.ShowHolidays());
}

bool TCalendarPane::eventFilter(QObject *watched, QEvent *event)
{
    // The result is always the base class's, so the label still paints and handles its own events
    // after this.
    if (watched != m_image)
        return QWidget::eventFilter(watched, event);
    // The picture follows the mouse while the left button holds it.
    switch (event->type()) {
    case QEvent::Paint:
        // The picture is made just before the label paints, so the first paint already shows it.
        if (m_drawPending)
            Draw();
        break;
    case QEvent::MouseButtonPress:
        // Global coordinates are used because the label itself moves while the box scrolls; local
        // ones would jump.
        m_lastDown = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        m_image->setCursor(Qt::ClosedHandCursor);
        break;
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // The move only counts while the left button is held and a press was recorded, since x < 0
        // means no drag is active.
        if ((mouse->buttons() & Qt::LeftButton) && m_lastDown.x() >= 0) {
            const QPoint p = mouse->globalPosition().toPoint();
            QScrollBar *v = m_box->verticalScrollBar();
            QScrollBar *h = m_box->horizontalScrollBar();
            v->setValue(v->value() + (m_lastDown.y() - p.y()));
            // The scroll values move against the mouse, so the picture follows it: dragging 10
            // pixels right lowers the horizontal value by 10.
            h->setValue(h->value() + (m_lastDown.x() - p.x()));
            m_lastDown = p;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // The reset marks that no drag is active, so moves after the release do not scroll.
        m_lastDown = QPoint(-1, -1);
        m_image->setCursor(Qt::OpenHandCursor);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
