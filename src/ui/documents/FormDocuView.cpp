/*
 * Shows the document of one invoice as a full-size picture in a scroll box and prints it on one
 * page. The constructor builds a title bar, a framed scroll box that holds the preview, and a
 * button bar. It also filters events of the preview and of the button bar: a resize of the bar
 * re-places the print and close buttons, and mouse events on the preview drag the view by moving
 * the scroll bars. The caller must call LoadDocument to fill the preview. showEvent centres the
 * window and resets the scrolling, and done undoes both before the dialog closes. Print asks the
 * printer picker for a printer, then PrintDocument draws the preview's bitmap over the printable
 * area.
 */
#include "ui/documents/FormDocuView.h"

#include "core/documents/DocuContainer.h"
#include "ui/common/CommandGuard.h"
#include "ui/common/DialogParts.h"
#include "ui/common/HelpKey.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/common/PrintJob.h"
#include "ui/common/SectionPane.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/TesselPreView.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/controls/WheelScrollBox.h"
#include "ui/documents/DocuPreview.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The buttons sit 5 pixels below the top of this fixed-height bar.
constexpr int ButtonBarHeight = 32;
const QColor FrameColor(0x9B, 0xC1, 0xAA);

} // namespace

TFormDocuView::TFormDocuView(const QString &docuPath, const QString &docuViewIDNr, const QString &docuViewTitle,
                             int printerIndex, const QString &helpFile, QWidget *parent)
    : QDialog(parent), m_docuPath(docuPath), m_key(docuViewIDNr), m_helpFile(helpFile),
      m_printer(printerIndex)
{
    setObjectName(QStringLiteral("FormDocuView"));
    setWindowTitle(QStringLiteral("Dokument zur Rechnung"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Arial"), 9));
    setMinimumSize(500, 500);
    resize(920, 700);

    m_titleBar = MakeDialogHeader(this, QString(), QString());
    m_titleBar->setObjectName(QStringLiteral("PanelTitle"));
    m_labelTitle = new QLabel(docuViewTitle, m_titleBar);
    m_labelTitle->setObjectName(QStringLiteral("LabelTitle"));
    m_labelTitle->setGeometry(6, 6, 543, 35);
    m_labelTitle->setWordWrap(true);
    m_labelTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_labelTitle->setTextFormat(Qt::PlainText);
    QPalette titlePalette = m_labelTitle->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::white);
    m_labelTitle->setPalette(titlePalette);

    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("PanelDocuFrame"));
    // The frame layout has 4-pixel margins, so this colour shows as a border around the scroll
    // box.
    PaintBackground(frame, FrameColor);
    m_box = new TWheelScrollBox(frame);
    m_box->setObjectName(QStringLiteral("ScrollboxDocuView"));
    m_box->setAccessibleName(QStringLiteral("Dokument"));
    PaintBackground(m_box, QColor(0xEB, 0xE8, 0xDA));
    m_box->viewport()->setBackgroundRole(QPalette::Window);
    // The preview keeps its own DocuWidth by DocuHeight size, so the box scrolls it instead of
    // shrinking it to the viewport.
    m_box->setWidgetResizable(false);
    m_preview = new TTesselPreView;
    m_preview->setObjectName(QStringLiteral("DocuPreView"));
    m_preview->resize(DocuWidth, DocuHeight);
    m_preview->SetPreViewFrame(false);
    m_preview->setFont(QFont(QStringLiteral("Arial"), 9));
    // The scroll box holds the focus, so that Enter prints and the arrows
    // scroll, also after a click on the picture.
    m_preview->setFocusPolicy(Qt::NoFocus);
    m_preview->setCursor(Qt::OpenHandCursor);
    // Mouse events on the preview reach eventFilter, which passes them to DragEvent.
    m_preview->installEventFilter(this);
    m_box->setWidget(m_preview);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(4, 4, 4, 4);
    frameLayout->addWidget(m_box);

    m_buttonBar = new TVistaGradPanel(this);
    m_buttonBar->setObjectName(QStringLiteral("PanelButtons"));
    m_buttonBar->SetGradStyle(TGradStyle::gsDEFAULT);
    m_buttonBar->SetGradOrientation(TGradOrientation::goTopToBottom);
    m_buttonBar->SetStartColor(QColor(0xE6, 0xE2, 0xD2));
    m_buttonBar->SetEndColor(QColor(0xD6, 0xD1, 0xB6));
    m_buttonBar->SetLineColor(QColor(0xA3, 0x9A, 0x78));
    m_buttonBar->SetTopLine(true);
    m_buttonBar->SetShowCaption(false);
    m_buttonBar->setFixedHeight(ButtonBarHeight);
    // Resizes of the bar reach eventFilter, which calls PlaceButtons.
    m_buttonBar->installEventFilter(this);

    m_btnHelp = MakeImageButton(m_buttonBar, QStringLiteral("btnHelp"), QStringLiteral(":/icons/buttons/help.svg"),
                                QStringLiteral("Hilfe"));
    m_btnHelp->move(6, 5);
    m_btnPrint = MakeTextButton(m_buttonBar, QStringLiteral("btnPrint"), QStringLiteral("Drucken"));
    m_btnPrint->setFixedWidth(90);
    m_btnPrint->setToolTip(QStringLiteral("Drucken"));
    // This is the default button that Enter triggers while the scroll box has the focus.
    m_btnPrint->SetDefault(true);
    m_btnClose = MakeTextButton(m_buttonBar, QStringLiteral("btnClose"), QStringLiteral("Schließen"));
    m_btnClose->setFixedWidth(96);
    m_btnClose->setToolTip(QStringLiteral("Schließen"));
    m_btnClose->SetCancel(true);
    connect(m_btnHelp, &QPushButton::clicked, this, [this] { ShowHelp(this, m_helpFile, HelpTopic::Documents); });
    InstallHelpKey(*this);
    connect(m_btnPrint, &QPushButton::clicked, this, &TFormDocuView::Print);
    // reject ends in done, which stops the mouse scrolling and clears the preview.
    connect(m_btnClose, &QPushButton::clicked, this, &TFormDocuView::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addWidget(frame, 1);
    layout->addWidget(m_buttonBar);
    // This first placement uses the bar's width before layout; eventFilter places the buttons
    // again on every resize of the bar.
    PlaceButtons();
}

TFormDocuView::~TFormDocuView() = default;

void TFormDocuView::LoadDocument()
{
    // The constructor does not call this, so the preview stays empty until the caller does;
    // TJpegScale::Full keeps the picture at full size.
    ShowDocuPreview(m_docuPath, m_key, *m_preview, TJpegScale::Full);
}

void TFormDocuView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show that comes from the program itself re-centres the window and resets the view; a
    // show from the window system leaves position and scrolling as they are.
    if (event->spontaneous())
        return;
    if (const QScreen *screen = this->screen()) {
        // frameGeometry includes the window frame, so the whole window is centred. For example, a
        // 920-wide frame on a 1920-wide screen starts 500 pixels from the left.
        QRect placed = frameGeometry();
        placed.moveCenter(screen->availableGeometry().center());
        move(placed.topLeft());
    }
    m_box->horizontalScrollBar()->setValue(0);
    m_box->verticalScrollBar()->setValue(0);
    // Together with the zeroed scroll bars, this puts the top-left corner of the document back
    // into view.
    m_preview->move(0, 0);
    m_box->ActivateMouseScroll();
    m_box->setFocus();
}

void TFormDocuView::done(int result)
{
    // This pairs with ActivateMouseScroll in showEvent; done runs both for accept and for reject.
    m_box->DeactivateMouseScroll();
    m_preview->ResetPreView();
    QDialog::done(result);
}

void TFormDocuView::PlaceButtons()
{
    // The buttons are right-aligned with a 10-pixel margin and a 5-pixel gap. For example, a bar
    // 920 wide gives right 910, Close at x 814 and Print at 814 - 5 - 90 = 719.
    const int right = m_buttonBar->width() - 10;
    m_btnClose->move(right - m_btnClose->width(), 5);
    m_btnPrint->move(m_btnClose->x() - 5 - m_btnPrint->width(), 5);
}

void TFormDocuView::Print()
{
    // Without a loaded picture, Print returns before any printer dialog appears.
    if (!m_preview->PreViewOK())
        return;
    // A null result means the user cancelled the printer choice.
    const std::shared_ptr<QPrinter> printer = m_printer.Ask(this);
    if (!printer)
        return;
    // The print runs under RunCommand, through which failures such as EPrintError are reported.
    RunCommand(this, [&] { PrintDocument(*printer); });
    // The focus goes back to the box so that Enter and the arrow keys work again after the printer
    // dialog.
    m_box->setFocus();
}

void TFormDocuView::PrintDocument(QPrinter &printer) const
{
    const QImage picture = m_preview->PreViewBitmap();
    // The painter's origin is the corner of the printable area, which a
    // real printer reaches.
    printer.setFullPage(false);
    printer.setDocName(QStringLiteral("Zandivo - Dokument"));
    QPainter painter;
    BeginPrintJob(painter, printer);
    // The target rectangle starts at the painter's origin and has the printable area's size in
    // printer pixels. drawImage stretches the picture to fill it, in width and height separately.
    const QRect page(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(page, picture);
    // end() returning false means the job could not be finished; this becomes an exception instead
    // of a silent loss.
    if (!painter.end())
        throw EPrintError(QStringLiteral("Der Druckauftrag konnte nicht abgeschlossen werden."));
}

bool TFormDocuView::eventFilter(QObject *watched, QEvent *event)
{
    // The base result is returned in every case, so no event is consumed here.
    if (watched == m_buttonBar && event->type() == QEvent::Resize)
        PlaceButtons();
    else if (watched == m_preview)
        DragEvent(event);
    return QDialog::eventFilter(watched, event);
}

void TFormDocuView::DragEvent(QEvent *event)
{
    // The picture follows the pointer while the left button holds it.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A press with any button starts a drag, but MouseMove scrolls only while the left button
        // is held.
        m_dragFrom = mouse->globalPosition().toPoint();
        m_dragging = true;
        if (mouse->button() == Qt::LeftButton)
            m_preview->setCursor(Qt::ClosedHandCursor);
        m_box->setFocus(Qt::MouseFocusReason);
        break;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!(mouse->buttons() & Qt::LeftButton) || !m_dragging)
            break;
        const QPoint at = mouse->globalPosition().toPoint();
        QScrollBar *h = m_box->horizontalScrollBar();
        QScrollBar *v = m_box->verticalScrollBar();
        // The view moves opposite to the pointer, so the picture follows it. For example, a move
        // from (100,100) to (90,120) adds 10 to the horizontal value and subtracts 20 from the
        // vertical one; QScrollBar clamps both to their ranges.
        h->setValue(h->value() + (m_dragFrom.x() - at.x()));
        v->setValue(v->value() + (m_dragFrom.y() - at.y()));
        // Each move scrolls only by the distance since the previous event.
        m_dragFrom = at;
        break;
    }
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        // This is the same "no drag" value that the header gives the field at the start.
        m_dragFrom = QPoint(-1, -1);
        m_preview->setCursor(Qt::OpenHandCursor);
        break;
    default:
        break;
    }
}
