/*
 * Builds the transfer-slip dialog. The form picture sits in a fixed frame, and ten borderless line
 * edits lie over it at fixed window positions. A side column holds the GiroCode and the IBAN
 * hints, and a bar holds the own-account picker and the help, print and close buttons. The edits
 * are the only slip state: Slip reads them, FillFields writes them, and every text change remakes
 * the GiroCode. Taking an own account reads the current slip, lets the core fill the payer fields
 * and writes the result back. Printing asks m_printer for a printer, then draws the form and the
 * fields scaled onto the printable page.
 */
#include "ui/banking/FormTransfer.h"

#include "core/documents/JpegCodec.h"
#include "core/documents/PictureError.h"
#include "ui/banking/GiroCodeView.h"
#include "ui/common/CommandGuard.h"
#include "ui/common/DialogParts.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/common/IbanHint.h"
#include "ui/common/PrintJob.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/VistaGradPanel.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>

namespace {

// The client area in pixels. Every geometry below is absolute within it.
constexpr int ClientWidth = 700;
constexpr int ClientHeight = 420;
constexpr QRect PictureFrame(10, 10, 500, 363);
constexpr int BarHeight = 37;
// The side column starts 12 px right of the picture's right edge at 510. Its width is 700 − 522 −
// 10 = 168.
constexpr int SideLeft = 522;
constexpr int SideWidth = ClientWidth - SideLeft - 10;
constexpr int FieldHeight = 18;

const QColor FocusColor(0xC5, 0xE2, 0xF3);

// The fields over the picture: x, y, width in the window.
struct TFieldGeometry
{
    int X;
    int Y;
    int Width;
    const char16_t *Name;   // what a screen reader calls the field
};

// One entry per slip field in TSlipField order. Edit i always takes entry i, so this order must
// match the slip's field order.
const TFieldGeometry FieldGeometry[SlipFieldCount] = {
    {26, 38, 204, u"Name und Sitz des überweisenden Kreditinstituts"},
    {258, 38, 137, u"BIC des überweisenden Kreditinstituts"},
    {42, 84, 446, u"Zahlungsempfänger"},
    {42, 112, 446, u"IBAN des Zahlungsempfängers"},
    {42, 142, 175, u"BIC des Zahlungsempfängers"},
    {300, 172, 187, u"Betrag: Euro, Cent"},
    {42, 202, 446, u"Verwendungszweck"},
    {42, 230, 446, u"noch Verwendungszweck"},
    {42, 260, 446, u"Kontoinhaber/Zahler"},
    {42, 288, 367, u"IBAN des Zahlers"},
};

// Only the Base role changes, so the black text colour set in BuildFields stays.
void SetFieldColor(QLineEdit &edit, const QColor &color)
{
    QPalette pal = edit.palette();
    pal.setColor(QPalette::Base, color);
    edit.setPalette(pal);
}

// A small caption over a quiet IBAN hint, shown only while there is a hint.
void AddHintRow(QWidget *parent, QLineEdit *edit, const QString &caption, int top)
{
    auto *label = new QLabel(caption, parent);
    QFont bold = label->font();
    bold.setPointSizeF(7.5);
    bold.setBold(true);
    label->setFont(bold);
    label->setGeometry(SideLeft, top, SideWidth, 14);
    auto *hint = new TIbanHint(edit, parent);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hint->setGeometry(SideLeft, top + 14, SideWidth, 44);
    // The caption is shown only while the hint has text. It is checked once here for the starting
    // text and then on every edit change.
    const auto follow = [label, hint] { label->setVisible(!hint->Hint().isEmpty()); };
    QObject::connect(edit, &QLineEdit::textChanged, label, follow);
    follow();
}

// A quiet line under a field whose text would be printed hard to read,
// condensed to fit its box; shown only then.
void AddCondensedHint(QWidget *parent, QLineEdit *edit, TSlipField field, const TFieldGeometry &g)
{
    auto *hint = new QLabel(QStringLiteral("Text wird verkleinert gedruckt"), parent);
    hint->setObjectName(edit->objectName() + QStringLiteral("Hint"));
    QFont small = hint->font();
    small.setPointSizeF(6.5);
    hint->setFont(small);
    QPalette pal = hint->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(0x80, 0x40, 0x00));
    hint->setPalette(pal);
    hint->setAutoFillBackground(true);
    hint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The hint is exactly as wide as its text plus 6 px. Its right edge meets the field's right
    // edge, just under the field: for the field at x 42, width 446, the hint ends at x 488.
    const int width = hint->fontMetrics().horizontalAdvance(hint->text()) + 6;
    hint->setGeometry(g.X + g.Width - width, g.Y + FieldHeight, width, 10);
    const auto follow = [hint, edit, field] {
        // The hint shows when the scale the printout would use for this text drops below
        // SlipReadableScale.
        hint->setVisible(SlipTextScale(field, edit->text()) < SlipReadableScale);
    };
    QObject::connect(edit, &QLineEdit::textChanged, hint, follow);
    follow();
}

} // namespace

TFormTransfer::TFormTransfer(const TAccRecord &invoice, const QString &termAmount, const TOwnAccounts &accounts,
                             int printerIndex, const QString &helpFile, QWidget *parent)
    : QDialog(parent), m_accounts(accounts), m_helpFile(helpFile), m_printer(printerIndex),
      m_picture(new QLabel(this)), m_giroCode(new TGiroCodeView(this))
{
    PrepareDialog(*this, QStringLiteral("FormTransfer"), QStringLiteral("Überweisung - ") + invoice.AccName.Text(),
                  QSize(ClientWidth, ClientHeight));

    m_picture->setObjectName(QStringLiteral("ImageForm"));
    // The bevel lies round the picture, which keeps its place and size.
    m_picture->setGeometry(PictureFrame.adjusted(-1, -1, 1, 1));
    m_picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_picture->setLineWidth(1);
    m_picture->setAccessibleName(QStringLiteral("SEPA-Überweisung/Zahlschein"));
    // The form is stretched into a white image of the frame size whatever its own size.
    // FormPicture may throw, and then the constructor throws too.
    QImage shown(PictureFrame.size(), QImage::Format_RGB32);
    shown.fill(Qt::white);
    {
        QPainter painter(&shown);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(shown.rect(), FormPicture());
    }
    m_picture->setPixmap(QPixmap::fromImage(shown));

    // The order matters. BuildFields creates m_edits, which BuildSideColumn reaches through Field
    // and FillFields writes into; m_giroCode already exists from the initializer list.
    BuildFields();
    BuildSideColumn();
    BuildButtonBar();
    FillFields(FillSlipFromInvoice(invoice, termAmount));
    m_edits[0]->setFocus();
}

TFormTransfer::~TFormTransfer() = default;

void TFormTransfer::BuildFields()
{
    const QFont font(QStringLiteral("Verdana"), 8);
    for (int i = 0; i < SlipFieldCount; ++i) {
        const TFieldGeometry &g = FieldGeometry[i];
        auto *edit = new QLineEdit(this);
        // Object names are 1-based: Edit1 to Edit10.
        edit->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edit->setAccessibleName(QString::fromUtf16(g.Name));
        edit->setGeometry(g.X, g.Y, g.Width, FieldHeight);
        edit->setFrame(false);
        edit->setFont(font);
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Text, Qt::black);
        edit->setPalette(pal);
        SetFieldColor(*edit, Qt::white);
        // The dialog watches each edit's focus changes to colour the active field.
        edit->installEventFilter(this);
        // Each keystroke, and each setText in FillFields, remakes the GiroCode from all fields.
        connect(edit, &QLineEdit::textChanged, this, &TFormTransfer::UpdateGiroCode);
        m_edits[static_cast<std::size_t>(i)] = edit;
        AddCondensedHint(this, edit, static_cast<TSlipField>(i), g);
    }
}

void TFormTransfer::BuildSideColumn()
{
    // The GiroCode area is 168 px wide and 188 px high, the extra 20 px holding the caption. It
    // starts level with the picture's top.
    m_giroCode->setGeometry(SideLeft, PictureFrame.top(), SideWidth, SideWidth + 20);
    const int hintsTop = m_giroCode->geometry().bottom() + 8;
    AddHintRow(this, Field(TSlipField::PayeeIBAN), QStringLiteral("IBAN des Empfängers:"), hintsTop);
    // The second hint row is 62 px lower: a 14 px caption, a 44 px hint and a 4 px gap.
    AddHintRow(this, Field(TSlipField::PayerIBAN), QStringLiteral("IBAN des Zahlers:"), hintsTop + 62);
}

void TFormTransfer::BuildButtonBar()
{
    auto *bar = new TVistaGradPanel(this);
    bar->setObjectName(QStringLiteral("PanelButtons"));
    bar->SetGradStyle(TGradStyle::gsDEFAULT);
    bar->SetStartColor(QColor(0xE6, 0xE2, 0xD2));
    bar->SetEndColor(QColor(0xD6, 0xD1, 0xB6));
    bar->SetLineColor(QColor(0x8C, 0x85, 0x60));
    bar->SetGradOrientation(TGradOrientation::goTopToBottom);
    bar->SetTopLine(true);
    bar->SetShowCaption(false);
    bar->setGeometry(0, ClientHeight - BarHeight, ClientWidth, BarHeight);

    auto *label = new QLabel(QStringLiteral("Übernahme aus eigene Konten:"), bar);
    label->setGeometry(10, 8, 170, 22);
    m_comboOwn = new QComboBox(bar);
    m_comboOwn->setObjectName(QStringLiteral("ComboOwnBank"));
    m_comboOwn->setEditable(false);
    m_comboOwn->setMaxVisibleItems(10);
    m_comboOwn->setGeometry(182, 8, 210, 22);
    QPalette pal = m_comboOwn->palette();
    pal.setColor(QPalette::Base, QColor(0xF1, 0xEF, 0xE7));
    pal.setColor(QPalette::Button, QColor(0xF1, 0xEF, 0xE7));
    m_comboOwn->setPalette(pal);
    label->setBuddy(m_comboOwn);
    // Only used slots become entries, and m_accountSlots keeps the slot of each entry. With slots
    // 0 and 2 used, entries 0 and 1 map to slots 0 and 2.
    for (int slot = 0; slot < OwnAccountSlots; ++slot) {
        const TOwnBankRecord &account = m_accounts[static_cast<std::size_t>(slot)];
        if (!account.IsUsed())
            continue;
        m_comboOwn->addItem(account.OwnName.Text());
        m_accountSlots.push_back(slot);
    }
    // Nothing is selected at the start, so choosing any entry, the first included, is a fresh
    // choice.
    m_comboOwn->setCurrentIndex(-1);
    // activated fires on a user choice but not on setCurrentIndex, so TakeOwnAccount setting the
    // index does not call itself again.
    connect(m_comboOwn, &QComboBox::activated, this, &TFormTransfer::TakeOwnAccount);

    TTesselButton *help = MakeImageButton(bar, QStringLiteral("btnHelp"), QStringLiteral(":/icons/buttons/help.svg"),
                                          QStringLiteral("Hilfe"));
    help->move(402, 8);
    TTesselButton *print = MakeTextButton(bar, QStringLiteral("btnPrint"), QStringLiteral("Drucken"));
    // The buttons are right-aligned with a 6 px gap: Schließen at x 610 and Drucken at x 524.
    print->setGeometry(ClientWidth - 10 - 80 - 6 - 80, 8, 80, 22);
    print->SetDefault(true);
    TTesselButton *close = MakeTextButton(bar, QStringLiteral("btnClose"), QStringLiteral("Schließen"));
    close->setGeometry(ClientWidth - 10 - 80, 8, 80, 22);
    close->SetCancel(true);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelp(this, m_helpFile, HelpTopic::TransferSlip); });
    connect(print, &QPushButton::clicked, this, &TFormTransfer::PrintSlip);
    // Closing only rejects; the typed fields are discarded.
    connect(close, &QPushButton::clicked, this, &TFormTransfer::reject);
}

QImage TFormTransfer::FormPicture()
{
    // The picture is read and decoded again on every call, once for the window and once per print.
    QFile file(QStringLiteral(":/forms/JPG_TRANS.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        throw EPictureError(QStringLiteral("Das Bild des Überweisungsvordrucks fehlt."));
    return DecodeJpeg(file.readAll(), TJpegScale::Full);
}

TTransferSlip TFormTransfer::Slip() const
{
    TTransferSlip slip;
    for (std::size_t i = 0; i < m_edits.size(); ++i)
        slip.Fields[i] = m_edits[i]->text();
    return slip;
}

void TFormTransfer::FillFields(const TTransferSlip &slip)
{
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        // Fields that already hold the text are skipped. Their cursor stays put and they emit no
        // textChanged.
        if (m_edits[i]->text() == slip.Fields[i])
            continue;
        m_edits[i]->setText(slip.Fields[i]);
        // Long texts show their beginning, as on the printed form.
        m_edits[i]->setCursorPosition(0);
    }
    // Called even when no field changed. A repeated equal code costs little, because SetCode
    // ignores a code equal to the one shown.
    UpdateGiroCode();
}

void TFormTransfer::TakeOwnAccount(int entry)
{
    // Indices out of range are ignored, -1 among them. This matters for direct calls, such as from
    // a test.
    if (entry < 0 || entry >= static_cast<int>(m_accountSlots.size()))
        return;
    // Keeps the combo showing the taken entry when the method is called directly rather than from
    // the combo.
    m_comboOwn->setCurrentIndex(entry);
    TTransferSlip slip = Slip();
    ::TakeOwnAccount(slip, m_accounts[static_cast<std::size_t>(m_accountSlots[static_cast<std::size_t>(entry)])]);
    FillFields(slip);
}

void TFormTransfer::UpdateGiroCode()
{
    m_giroCode->SetCode(MakeGiroCode(SlipGiroCodeInput(Slip())));
}

bool TFormTransfer::eventFilter(QObject *watched, QEvent *event)
{
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (edit != nullptr && event->type() == QEvent::FocusOut)
        SetFieldColor(*edit, Qt::white);
    // A dialog shown before its window is active sends its first field a
    // focus-in of its own, and no focus-out follows when the focus moves on
    // meanwhile: the field that now gets the focus is the one blue field.
    if (edit != nullptr && event->type() == QEvent::FocusIn)
        for (QLineEdit *field : m_edits)
            SetFieldColor(*field, field == edit ? FocusColor : QColor(Qt::white));
    // The events are only observed; they still reach the edits.
    return QDialog::eventFilter(watched, event);
}

void TFormTransfer::PrintSlip()
{
    const std::shared_ptr<QPrinter> printer = m_printer.Ask(this);
    // A null printer means the user cancelled, and nothing is printed.
    if (!printer)
        return;
    // The printer is captured by reference, which is valid because RunCommand runs the lambda
    // before returning.
    RunCommand(this, [&] { PrintSlipOn(*printer); });
}

void TFormTransfer::PrintSlipOn(QPrinter &printer) const
{
    // The form is read before the job begins, so a missing picture throws before anything goes to
    // the printer.
    const QImage form = FormPicture();
    // The printer's orientation stays the user's; the page is stretched
    // over whatever printable area it has.
    printer.setFullPage(false);
    printer.setDocName(QStringLiteral("Überweisung drucken"));
    QPainter painter;
    BeginPrintJob(painter, printer);
    // The printable rectangle in device pixels at the printer's resolution.
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    // Width and height are scaled separately, so the slip fills the printable area even where its
    // shape differs from the page.
    painter.scale(page.width() / SlipPageSize.width(), page.height() / SlipPageSize.height());
    DrawSlipPage(painter, form, Slip());
    painter.end();
}
