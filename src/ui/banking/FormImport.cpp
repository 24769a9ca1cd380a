/*
 * Builds the takeover dialog: a list of every invoice of the file on the left and read-only edits
 * for the invoice fields on the right. Only the panel of the chosen mode is shown. Each edit is
 * recorded with its field in m_fields as it is made, so ShowInvoice can refill all of them from
 * the record of the selected row. A selection change refills the fields and updates the OK button,
 * and a double click on a selected row accepts. The caller reads ChosenIndex once exec has
 * returned.
 */
#include "ui/banking/FormImport.h"

#include "core/model/AccFileModel.h"
#include "ui/common/DialogParts.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/TwoLineRowItem.h"
#include "ui/controls/VekDsgListBox.h"
#include "ui/controls/VistaGradLabel.h"
#include "ui/controls/VistaGradPanel.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A page in the panels' beige; setAutoFillBackground is what makes the palette's Window colour get
// painted behind the edits.
QWidget *FieldPage(QWidget *parent, const QString &name)
{
    auto *page = new QWidget(parent);
    page->setObjectName(name);
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, QColor(0xEB, 0xE8, 0xDA));
    page->setPalette(pal);
    return page;
}

QLabel *Label(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// The object name of a shown field: its record field's name.
QString FieldObjectName(TAccField field)
{
    // The table is looked up by the enum's numeric value, so it must keep TAccField's order with
    // one name per field. The resulting object names read, for example, ImportBankIBAN.
    static constexpr const char *Names[] = {
        "BankHolder",   "BankName",      "BankCode",      "BankNumber",  "BankIBAN",
        "BankBIC",      "BankUse1",      "BankUse2",      "ContactName", "ContactPerson",
        "ContactStreet", "ContactCity",  "ContactPhone",  "ContactFax",  "ContactEMail",
        "ContactInternet", "AccNote",
    };
    return QString::fromLatin1(Names[static_cast<int>(field)]);
}

} // namespace

TFormImport::TFormImport(TImportMode mode, const TAccFileModel &model, const QString &helpFile, QWidget *parent)
    : QDialog(parent), m_model(model), m_list(new TVekDsgListBox(this))
{
    const bool bank = mode == TImportMode::Bank;
    PrepareDialog(*this, QStringLiteral("FormImport"),
                  bank ? QStringLiteral("Übernahme - Bankverbindung") : QStringLiteral("Übernahme - Kontakt"),
                  QSize(644, 318));
    auto *header = MakeDialogHeader(
        this, QStringLiteral("Bitte wählen Sie die Rechnung, aus der die Daten übernommen werden sollen."),
        bank ? QStringLiteral(":/icons/menu/import-bank.svg") : QStringLiteral(":/icons/menu/import-contact.svg"));

    m_list->setObjectName(QStringLiteral("ListBoxImport"));
    SetUpDialogList(*m_list, true);
    m_list->SetItemHeight(36);
    m_list->setFixedWidth(220);
    auto *listLabel = MakeSectionLabel(this, QStringLiteral("Rechnungen"), m_list);
    listLabel->setFixedWidth(220);
    // Rows are added in slot order with none skipped, so a row number is the slot number, which
    // ChosenIndex and ShowInvoice rely on. The invoice being taken into is listed as well.
    for (int slot = 0; slot < m_model.Count(); ++slot) {
        SetTwoLineRowText(*new QListWidgetItem(m_list), m_model.ListEntry(slot));
    }

    // Both panels are built whatever the mode, so m_fields holds the edits of both, and
    // ShowInvoice fills the hidden ones too. Only visibility, title, icon and caption depend on
    // the mode.
    QWidget *bankPanel = MakeBankPanel();
    QWidget *contactPanel = MakeContactPanel();
    bankPanel->setVisible(bank);
    contactPanel->setVisible(!bank);
    QWidget *shown = bank ? bankPanel : contactPanel;
    auto *fieldsLabel = MakeSectionLabel(this, bank ? QStringLiteral("Bankverbindung") : QStringLiteral("Kontakt"),
                                         shown);
    fieldsLabel->setObjectName(QStringLiteral("LabelMode"));

    TDialogButtons buttons = MakeDialogButtons(*this, QStringLiteral("Übernehmen"), [this, helpFile] {
        // The takeover is explained with the invoice's data.
        ShowHelp(this, helpFile, HelpTopic::AccDialog);
    });
    // Kept so that UpdateButtons can enable "Übernehmen" only while a row is selected.
    m_btnOK = buttons.OK;

    // When the selection is cleared, ChosenIndex gives -1 and every field is emptied.
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] {
        ShowInvoice(ChosenIndex());
        UpdateButtons();
    });
    // Accepts only with a row selected, so the caller never gets an accepted dialog with
    // ChosenIndex -1 from a double click.
    connect(m_list, &TVekDsgListBox::DblClick, this, [this] {
        if (ChosenIndex() >= 0)
            accept();
    });

    auto *left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(listLabel);
    left->addWidget(m_list, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(fieldsLabel);
    // Both panels share the column with stretch 1; a hidden widget takes no layout space, so the
    // shown one fills it.
    right->addWidget(bankPanel, 1);
    right->addWidget(contactPanel, 1);
    auto *columns = new QHBoxLayout;
    columns->setSpacing(8);
    columns->addLayout(left);
    columns->addLayout(right, 1);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->setSpacing(8);
    body->addLayout(columns, 1);
    body->addLayout(buttons.Row);
    StackHeaderAndBody(*this, header, body);

    // Starts with empty fields, as no row is selected yet.
    ShowInvoice(-1);
    // Besides the selection signal, the button state is polled every 300 ms. The timer is a child
    // of the dialog and goes with it.
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &TFormImport::UpdateButtons);
    timer->start(300);
    UpdateButtons();
    m_list->setFocus();
}

// Every edit of both panels passes through here while the panels are built, before the first
// ShowInvoice.
QLineEdit *TFormImport::AddField(QWidget *panel, TAccField field)
{
    auto *edit = new QLineEdit(panel);
    edit->setObjectName(QStringLiteral("Import") + FieldObjectName(field));
    edit->setReadOnly(true);
    m_fields.push_back({edit, field});
    return edit;
}

QWidget *TFormImport::MakeBankPanel()
{
    QWidget *page = FieldPage(this, QStringLiteral("PanelBank"));
    // The order and labels of the main window's bank pane.
    QLineEdit *holder = AddField(page, TAccField::BankHolder);
    QLineEdit *number = AddField(page, TAccField::BankNumber);
    QLineEdit *code = AddField(page, TAccField::BankCode);
    QLineEdit *iban = AddField(page, TAccField::BankIBAN);
    QLineEdit *bic = AddField(page, TAccField::BankBIC);
    QLineEdit *name = AddField(page, TAccField::BankName);
    QLineEdit *use1 = AddField(page, TAccField::BankUse1);
    QLineEdit *use2 = AddField(page, TAccField::BankUse2);

    // Four columns: caption, edit, second caption, second edit. The holder, the bank name and both
    // purpose lines span columns 1 to 3.
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->addWidget(Label(page, QStringLiteral("Empfänger:"), holder), 0, 0);
    grid->addWidget(holder, 0, 1, 1, 3);
    grid->addWidget(Label(page, QStringLiteral("Konto-Nr.:"), number), 1, 0);
    grid->addWidget(number, 1, 1);
    grid->addWidget(Label(page, QStringLiteral("Blz:"), code), 1, 2);
    grid->addWidget(code, 1, 3);
    grid->addWidget(Label(page, QStringLiteral("IBAN:"), iban), 2, 0);
    grid->addWidget(iban, 2, 1);
    grid->addWidget(Label(page, QStringLiteral("BIC:"), bic), 2, 2);
    grid->addWidget(bic, 2, 3);
    grid->addWidget(Label(page, QStringLiteral("Kreditinstitut:"), name), 3, 0);
    grid->addWidget(name, 3, 1, 1, 3);
    // The heading spans all four columns; like the "1:" label below it, it has use1 as its buddy.
    grid->addWidget(Label(page, QStringLiteral("Kunden-Referenznummer - Verwendungszweck"), use1), 4, 0, 1, 4);
    grid->addWidget(Label(page, QStringLiteral("1:"), use1), 5, 0, Qt::AlignRight);
    grid->addWidget(use1, 5, 1, 1, 3);
    grid->addWidget(Label(page, QStringLiteral("2:"), use2), 6, 0, Qt::AlignRight);
    grid->addWidget(use2, 6, 1, 1, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    // The empty row 7 takes the spare height and keeps the fields at the top.
    grid->setRowStretch(7, 1);
    return page;
}

QWidget *TFormImport::MakeContactPanel()
{
    QWidget *page = FieldPage(this, QStringLiteral("PanelContact"));
    auto *form = new QFormLayout(page);
    form->setContentsMargins(8, 6, 8, 6);
    form->setVerticalSpacing(3);
    // The captions are UTF-8 literals such as "Straße", which is why they are read with fromUtf8
    // below.
    const std::pair<const char *, TAccField> rows[] = {
        {"Name/Firma:", TAccField::ContactName},   {"Ansprechpartner:", TAccField::ContactPerson},
        {"Straße:", TAccField::ContactStreet},     {"Plz/Ort:", TAccField::ContactCity},
        {"Tel.:", TAccField::ContactPhone},        {"Fax:", TAccField::ContactFax},
        {"E-Mail:", TAccField::ContactEMail},      {"Internet:", TAccField::ContactInternet},
    };
    for (const auto &[caption, field] : rows) {
        QLineEdit *edit = AddField(page, field);
        form->addRow(Label(page, QString::fromUtf8(caption), edit), edit);
    }
    return page;
}

// Only the first selected item counts; its row is the invoice's slot.
int TFormImport::ChosenIndex() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}

void TFormImport::ShowInvoice(int slot)
{
    for (const TShownField &f : m_fields) {
        // With -1 every edit is emptied. The cursor is set to 0 so that a long text shows its
        // start, not its end.
        f.Edit->setText(slot >= 0 ? FieldText(m_model.Record(slot), f.Field) : QString());
        f.Edit->setCursorPosition(0);
    }
}

void TFormImport::UpdateButtons()
{
    m_btnOK->setEnabled(ChosenIndex() >= 0);
}
