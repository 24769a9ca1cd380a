/*
 * Shows the pages of a print one at a time in a scrollable preview and prints all of them on a
 * chosen printer. The constructor builds the tool bar and a non-resizing scroll box around a
 * QLabel that holds the page image. BuildPages() turns the table, content and format into m_pages.
 * PreviewCurrentPage() replays page m_currentPage into an image of the size that m_zoomStep and
 * the pages' orientation give. Paging and zoom change only the current page and the zoom step.
 * Choosing invoices or diagram settings edits m_content and rebuilds the pages. A timer keeps the
 * paging buttons in step, and the event filter lays out the tool bar and drags the page.
 */
#include "ui/output/FormPrint.h"

#include "ui/common/CommandGuard.h"
#include "ui/common/DialogParts.h"
#include "ui/common/HelpKey.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/common/PrintJob.h"
#include "ui/common/SectionPane.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/controls/WheelScrollBox.h"
#include "ui/output/FormDiaConfig.h"
#include "ui/output/FormDruckCheck.h"

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// ToolBarHeight fixes the bar's height. ToolButtonStep is the horizontal distance between
// neighbouring image buttons as PlaceToolButtons lines them up leftwards.
constexpr int ToolBarHeight = 32;
constexpr int ToolButtonStep = 28;

// Puts the printer's orientation back when the print ends, however it ends.
class TOrientationKeeper
{
public:
    // Captures the orientation at construction, and the destructor writes it back. In
    // PrintAllPages the keeper is declared before the painter, so it is destroyed after the
    // painter has ended the job.
    explicit TOrientationKeeper(QPrinter &printer)
        : m_printer(printer), m_former(printer.pageLayout().orientation())
    {
    }
    ~TOrientationKeeper() { m_printer.setPageOrientation(m_former); }
    TOrientationKeeper(const TOrientationKeeper &) = delete;
    TOrientationKeeper &operator=(const TOrientationKeeper &) = delete;

private:
    QPrinter &m_printer;
    QPageLayout::Orientation m_former;
};

} // namespace

// m_image is created without a parent; setWidget() later hands it to the scroll box, which then
// owns it.
TFormPrint::TFormPrint(const TAccTable &table, const TPrintContent &content, const TFormatSettings &format,
                       int printerIndex, const QString &helpFile, QWidget *parent)
    : QDialog(parent), m_table(table), m_content(content), m_format(format), m_helpFile(helpFile),
      m_printer(printerIndex), m_toolBar(new TVistaGradPanel(this)), m_box(new TWheelScrollBox(this)),
      m_image(new QLabel), m_timer(new QTimer(this))
{
    setObjectName(QStringLiteral("FormPrint"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(PrintWindowCaption(m_content.Mode, m_content.Title));
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(754, 700);
    setMinimumSize(500, 500);
    // Replaces whatever selection came in before the first BuildPages(), so the first preview
    // prints every invoice.
    m_content.Selection = AllInvoicesSelected();

    m_toolBar->setObjectName(QStringLiteral("PanelToolBar"));
    m_toolBar->setFixedHeight(ToolBarHeight);
    m_toolBar->SetShowCaption(false);
    // The filter lets the resize of the tool bar trigger PlaceToolButtons(), which keeps the
    // right-aligned buttons at the right edge.
    m_toolBar->installEventFilter(this);

    m_btnChoose = MakeTextButton(m_toolBar, QStringLiteral("btnChoose"), QStringLiteral("Rechnungen wählen"));
    m_btnSettings = MakeTextButton(m_toolBar, QStringLiteral("btnSettings"), QStringLiteral("Einstellungen"));
    m_btnPrevious = MakeImageButton(m_toolBar, QStringLiteral("btnPrevious"),
                                    QStringLiteral(":/icons/toolbar/calendar-back.svg"),
                                    QStringLiteral("Vorherige Seite"));
    m_btnNext = MakeImageButton(m_toolBar, QStringLiteral("btnNext"), QStringLiteral(":/icons/toolbar/calendar-next.svg"),
                                QStringLiteral("Nächste Seite"));
    m_btnZoom = MakeImageButton(m_toolBar, QStringLiteral("btnZoom"), QStringLiteral(":/icons/buttons/zoom.svg"),
                                QStringLiteral("Zoom"));
    m_btnPrint = MakeImageButton(m_toolBar, QStringLiteral("btnPrint"), QStringLiteral(":/icons/buttons/print.svg"),
                                 QStringLiteral("Drucken"));
    m_btnHelp = MakeImageButton(m_toolBar, QStringLiteral("btnHelp"), QStringLiteral(":/icons/buttons/help.svg"),
                                QStringLiteral("Hilfe"));
    m_btnClose = MakeImageButton(m_toolBar, QStringLiteral("btnClose"), QStringLiteral(":/icons/toolbar/close.svg"),
                                 QStringLiteral("Schließen"));
    m_btnPrint->SetDefault(true);
    m_btnClose->SetCancel(true);
    // Both text buttons sit at the same spot, because at most one of them is visible in a given
    // mode. The width is the text's hint plus 16 pixels of padding.
    for (TTesselButton *text : {m_btnChoose, m_btnSettings}) {
        text->resize(text->sizeHint().width() + 16, 22);
        text->move(8, 5);
    }
    // Choosing invoices belongs to the overview and settings to the diagram; any other mode shows
    // neither button.
    m_btnChoose->setVisible(m_content.Mode == TPrintMode::Overview);
    m_btnSettings->setVisible(m_content.Mode == TPrintMode::Diagram);

    connect(m_btnChoose, &QPushButton::clicked, this, &TFormPrint::ChooseInvoices);
    connect(m_btnSettings, &QPushButton::clicked, this, &TFormPrint::DiagramSettings);
    connect(m_btnPrevious, &QPushButton::clicked, this, &TFormPrint::PreviousPage);
    connect(m_btnNext, &QPushButton::clicked, this, &TFormPrint::NextPage);
    connect(m_btnZoom, &QPushButton::clicked, this, &TFormPrint::Zoom);
    connect(m_btnPrint, &QPushButton::clicked, this, &TFormPrint::Print);
    connect(m_btnHelp, &QPushButton::clicked, this,
            [this] { ShowHelp(this, m_helpFile, HelpTopic::PrintWindow); });
    InstallHelpKey(*this);
    connect(m_btnClose, &QPushButton::clicked, this, &TFormPrint::reject);

    m_box->setObjectName(QStringLiteral("ScrollboxPrint"));
    m_box->setAccessibleName(QStringLiteral("Vorschau"));
    m_box->setFrameShape(QFrame::StyledPanel);
    PaintBackground(m_box, QColor(0xEB, 0xE9, 0xE2));
    m_box->setBackgroundRole(QPalette::Window);
    m_box->viewport()->setBackgroundRole(QPalette::Window);
    // The label keeps the size that ZoomSize sets instead of being stretched to the view, so a
    // larger page brings up scroll bars.
    m_box->setWidgetResizable(false);
    m_image->setObjectName(QStringLiteral("ImagePrint"));
    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_image->setCursor(Qt::OpenHandCursor);
    m_image->installEventFilter(this);
    m_box->setWidget(m_image);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_box, 1);

    // Needs the paging buttons and the image to exist, because it sizes the image and shows or
    // hides those buttons.
    BuildPages();

    // The buttons are polled every 300 ms; the direct call right after sets them before the first
    // tick.
    m_timer->setInterval(300);
    connect(m_timer, &QTimer::timeout, this, &TFormPrint::UpdatePagingButtons);
    m_timer->start();
    UpdatePagingButtons();
    m_box->ActivateMouseScroll();
    m_box->setFocus();
}

TFormPrint::~TFormPrint() = default;

// A step outside 0..2 falls back to step 1. For example, step 2 in landscape gives 1075 x 1500
// transposed, which is 1500 x 1075.
QSize TFormPrint::ZoomSize(int step, bool landscape)
{
    static constexpr QSize Portrait[] = {QSize(430, 600), QSize(716, 1000), QSize(1075, 1500)};
    const QSize size = Portrait[step >= 0 && step <= 2 ? step : 1];
    return landscape ? size.transposed() : size;
}

QSize TFormPrint::PreviewSize() const
{
    return m_image->size();
}

// Starts at page 1 and the top-left corner, because a rebuild can leave fewer pages than the old
// current page.
void TFormPrint::BuildPages()
{
    // Pages of a former build go first: they can be many.
    m_pages = TPrintPages();
    m_pages = BuildPrintPages(m_table, m_content, m_format);
    m_currentPage = 1;
    ScrollHome();
    // The size must be set before PreviewCurrentPage(), which renders at m_image->size().
    m_image->resize(ZoomSize(m_zoomStep, m_pages.Orientation() == TPageOrientation::Landscape));
    PreviewCurrentPage();
    // The paging buttons are shown only for an overview with more than one page.
    const bool paging = m_content.Mode == TPrintMode::Overview && m_pages.Count() > 1;
    m_btnPrevious->setVisible(paging);
    m_btnNext->setVisible(paging);
    UpdatePagingButtons();
}

void TFormPrint::PreviewCurrentPage()
{
    // Drawn at the screen's resolution, so that text stays sharp on a
    // scaled desktop.
    const qreal ratio = devicePixelRatioF();
    // The image has size times ratio in device pixels, while the painter works in logical units.
    // For example, 716 x 1000 at a ratio of 1.5 becomes a 1074 x 1500 image that the page is
    // replayed into as 716 x 1000.
    const QSize size = m_image->size();
    QImage picture(size * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        m_pages.Replay(m_currentPage, painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    m_image->setPixmap(QPixmap::fromImage(picture));
    // With several pages, the accessible name tells which page is shown.
    m_image->setAccessibleName(m_pages.Count() > 1 ? PageNumberText(m_currentPage, m_pages.Count())
                                                   : QStringLiteral("Vorschau"));
}

void TFormPrint::ScrollHome()
{
    m_box->horizontalScrollBar()->setValue(0);
    m_box->verticalScrollBar()->setValue(0);
}

// Example: on a 754-pixel bar, Schließen lands at x 722 and each following button 28 further left,
// down to Vorherige Seite at 582.
void TFormPrint::PlaceToolButtons()
{
    // Right to left from the right edge: Schließen, Hilfe, Drucken, Zoom,
    // Nächste Seite, Vorherige Seite.
    int x = m_toolBar->width() - 32;
    for (TTesselButton *button : {m_btnClose, m_btnHelp, m_btnPrint, m_btnZoom, m_btnNext, m_btnPrevious}) {
        button->move(x, 5);
        x -= ToolButtonStep;
    }
}

// With zero or one page, both buttons are disabled.
void TFormPrint::UpdatePagingButtons()
{
    m_btnPrevious->setEnabled(m_currentPage > 1);
    m_btnNext->setEnabled(m_currentPage < m_pages.Count());
}

// The guard keeps m_currentPage within 1..Count even when the method is called with a button state
// that the timer has not yet updated.
void TFormPrint::PreviousPage()
{
    if (m_currentPage <= 1)
        return;
    // Scrolling home before the switch shows the new page from its top-left corner.
    ScrollHome();
    --m_currentPage;
    PreviewCurrentPage();
}

void TFormPrint::NextPage()
{
    if (m_currentPage >= m_pages.Count())
        return;
    ScrollHome();
    ++m_currentPage;
    PreviewCurrentPage();
}

// Cycles the steps 1, 2, 0, 1, starting from the initial 1. The table lookup relies on m_zoomStep
// staying within 0..2. clear() drops the old pixmap before the label is resized.
void TFormPrint::Zoom()
{
    ScrollHome();
    m_image->move(0, 0);
    m_image->clear();
    static constexpr int NextStep[] = {1, 2, 0};
    m_zoomStep = NextStep[m_zoomStep];
    m_image->resize(ZoomSize(m_zoomStep, m_pages.Orientation() == TPageOrientation::Landscape));
    PreviewCurrentPage();
}

// The mode check guards a direct call. The dialog works on a copy, and pages are rebuilt only when
// it is accepted.
void TFormPrint::ChooseInvoices()
{
    if (m_content.Mode != TPrintMode::Overview)
        return;
    TFormDruckCheck dialog(m_table, m_content.Selection, m_helpFile, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_content.Selection = dialog.Selection();
    BuildPages();
}

// Same pattern as ChooseInvoices: only accepted options replace m_content.Diagram and trigger a
// rebuild.
void TFormPrint::DiagramSettings()
{
    if (m_content.Mode != TPrintMode::Diagram)
        return;
    TFormDiaConfig dialog(m_content.Diagram, m_helpFile, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_content.Diagram = dialog.Options();
    BuildPages();
}

// A null printer means the choice was cancelled, and nothing is printed.
void TFormPrint::Print()
{
    const std::shared_ptr<QPrinter> printer = m_printer.Ask(this);
    if (!printer)
        return;
    RunCommand(this, [&] { PrintAllPages(*printer); });
}

void TFormPrint::PrintAllPages(QPrinter &printer) const
{
    // The printer takes the pages' orientation for this job only; the keeper restores the former
    // one on every exit, including a throw.
    const TOrientationKeeper keeper(printer);
    printer.setPageOrientation(m_pages.Orientation() == TPageOrientation::Landscape ? QPageLayout::Landscape
                                                                                    : QPageLayout::Portrait);
    // Not full-page: the painter's origin is the printable area's corner,
    // which a real printer reaches.
    printer.setFullPage(false);
    printer.setDocName(QStringLiteral("Zandivo"));
    QPainter painter;
    BeginPrintJob(painter, printer);
    // The target rectangle is the printable area in device pixels, with its origin at the corner
    // the painter starts from, and every page is replayed stretched into it.
    const QRectF page(QPointF(0, 0), QSizeF(printer.pageLayout().paintRectPixels(printer.resolution()).size()));
    for (int number = 1; number <= m_pages.Count(); ++number) {
        // Page 1 goes to the page that BeginPrintJob opened; each later page needs newPage(), and
        // a refusal aborts the job with the page number.
        if (number > 1 && !printer.newPage())
            throw EPrintError(QStringLiteral("Der Drucker hat die Seite %1 nicht angenommen.").arg(number));
        m_pages.Replay(number, painter, page);
    }
    // Ending the painter ends the job; its destructor does so when a page
    // throws, before the keeper turns the printer back.
    painter.end();
}

bool TFormPrint::eventFilter(QObject *watched, QEvent *event)
{
    // A resize of the tool bar only re-places the buttons; the event still goes on to the base
    // class.
    if (watched == m_toolBar && event->type() == QEvent::Resize) {
        PlaceToolButtons();
        return QDialog::eventFilter(watched, event);
    }
    if (watched != m_image)
        return QDialog::eventFilter(watched, event);
    // The page follows the mouse while the left button holds it.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Global coordinates are used because scrolling moves the label under the cursor,
            // which would shift local positions during the drag.
            m_lastDrag = mouse->globalPosition().toPoint();
            m_image->setCursor(Qt::ClosedHandCursor);
        }
        // Gives focus back to the scroll box, so keys and the wheel scroll after clicking the
        // page.
        m_box->setFocus();
        break;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // An x of -1 marks that no press was recorded, set at release and at construction.
        if ((mouse->buttons() & Qt::LeftButton) && m_lastDrag.x() >= 0) {
            const QPoint p = mouse->globalPosition().toPoint();
            QScrollBar *v = m_box->verticalScrollBar();
            QScrollBar *h = m_box->horizontalScrollBar();
            // The scroll value moves against the mouse, so the page follows it. For example,
            // dragging 10 pixels down lowers the vertical value by 10.
            v->setValue(v->value() + (m_lastDrag.y() - p.y()));
            h->setValue(h->value() + (m_lastDrag.x() - p.x()));
            m_lastDrag = p;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        m_lastDrag = QPoint(-1, -1);
        m_image->setCursor(Qt::OpenHandCursor);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Hiding stops the polling timer and the box's mouse scrolling until the window is used again.
void TFormPrint::hideEvent(QHideEvent *event)
{
    m_timer->stop();
    m_box->DeactivateMouseScroll();
    QDialog::hideEvent(event);
}
