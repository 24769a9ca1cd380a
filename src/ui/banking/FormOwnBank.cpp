/*
 * Edits the user's own bank accounts: a list with the names of the used records and a panel of
 * fields bound to the selected one. Bind ties each edit to one member of TOwnBankRecord. A typed
 * change copies the shown record, changes that member and hands the whole record to SetDetails.
 * Adding, renaming and deleting go to the model. The list follows them only through the model's
 * AccountAdded, AccountRenamed and AccountDeleted signals. Pending changes are written when
 * another account is selected, before an add and when the dialog closes.
 */
#include "ui/banking/FormOwnBank.h"

#include "core/model/OwnAccountsModel.h"

#include "ui/common/CommandGuard.h"
#include "ui/common/DialogParts.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/common/IbanHint.h"
#include "ui/common/MessageDialogs.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/TypingLimit.h"
#include "ui/controls/VekDsgListBox.h"
#include "ui/controls/VistaGradLabel.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/controls/ControlAccessibility.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Offered in the Kontoart box; the box stays editable, so any other text can be typed too.
const QStringList KindProposals = {
    "Girokonto", "Sparkonto", "Darlehenskonto", "Festgeldkonto", "Depotkonto", "Barkonto", "Bausparkonto",
};

const QStringList BankProposals = {
    "Commerzbank", "Deutsche Bank", "Dresdner Bank", "Kreissparkasse", "Landesbank", "Postbank",
    "Raiffeisenbank", "Sparda-Bank", "Sparkasse", "Spar- und Kreditbank", "Volksbank", "Volks- und Raiffeisenbank",
};

// An editable box whose typed text is never added to its items. Index -1 starts it with an empty
// text, and its line edit is what Bind ties to the record.
QComboBox *ProposalBox(const QString &name, const QStringList &proposals)
{
    auto *combo = new QComboBox;
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(proposals);
    combo->setCurrentIndex(-1);
    return combo;
}

} // namespace

TFormOwnBank::TFormOwnBank(TOwnAccountsModel &accounts, const QString &helpFile, QWidget *parent)
    : QDialog(parent), m_accounts(accounts), m_helpFile(helpFile), m_list(new TVekDsgListBox(this))
{
    PrepareDialog(*this, QStringLiteral("FormOwnBank"), QStringLiteral("Eigene Konten"), QSize(589, 338));
    auto *header = MakeDialogHeader(this,
                                    QStringLiteral("In diesem Dialog können Sie Ihre Kontendaten hinterlegen, um diese "
                                                   "bei Überweisungen für eine Übernahme auszuwählen."),
                                    QStringLiteral(":/icons/headers/own-accounts.svg"));

    m_list->setObjectName(QStringLiteral("Listbox1"));
    SetUpDialogList(*m_list);
    m_list->setFixedWidth(190);
    auto *listLabel = MakeSectionLabel(this, QStringLiteral("Konten"), m_list);
    listLabel->setFixedWidth(190);

    QWidget *panel = MakeFieldPanel();
    auto *fieldsLabel = MakeSectionLabel(this, QStringLiteral("Kontodaten"), panel);

    auto *btnHelp = MakeImageButton(this, QStringLiteral("btnHelp"), QStringLiteral(":/icons/buttons/help.svg"),
                                    QStringLiteral("Hilfe"));
    m_btnAdd = MakeImageButton(this, QStringLiteral("btnAdd"), QStringLiteral(":/icons/buttons/new.svg"),
                               QStringLiteral("Hinzufügen"));
    m_btnEdit = MakeImageButton(this, QStringLiteral("btnEdit"), QStringLiteral(":/icons/buttons/edit.svg"),
                                QStringLiteral("Bearbeiten"));
    m_btnDel = MakeImageButton(this, QStringLiteral("btnDel"), QStringLiteral(":/icons/buttons/delete.svg"),
                               QStringLiteral("Entfernen"));
    auto *btnOK = MakeTextButton(this, QStringLiteral("btnOK"), QStringLiteral("Schließen"));
    btnOK->setFixedWidth(80);
    btnOK->SetCancel(true);

    connect(btnHelp, &QPushButton::clicked, this, [this] { ShowHelp(this, m_helpFile, HelpTopic::OwnAccounts); });
    connect(m_btnAdd, &QPushButton::clicked, this, &TFormOwnBank::AddClick);
    connect(m_btnEdit, &QPushButton::clicked, this, &TFormOwnBank::EditClick);
    connect(m_btnDel, &QPushButton::clicked, this, &TFormOwnBank::DelClick);
    // accept ends in the overridden done, so closing with this button writes pending changes.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &TFormOwnBank::SelectionChanged);
    // The list changes only in reaction to these model signals. Here and in every handler below, a
    // list row is passed to the model as the slot, and a slot is used as the row.
    connect(&m_accounts, &TOwnAccountsModel::AccountAdded, this, &TFormOwnBank::AccountAdded);
    connect(&m_accounts, &TOwnAccountsModel::AccountRenamed, this,
            [this](int slot) { m_list->item(slot)->setText(m_accounts.Record(slot).OwnName.Text()); });
    connect(&m_accounts, &TOwnAccountsModel::AccountDeleted, this, &TFormOwnBank::AccountDeleted);

    auto *left = new QVBoxLayout;
    left->setSpacing(0);
    left->addWidget(listLabel);
    left->addWidget(m_list, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(fieldsLabel);
    right->addWidget(panel, 1);
    auto *columns = new QHBoxLayout;
    columns->setSpacing(8);
    columns->addLayout(left);
    columns->addLayout(right, 1);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    for (QWidget *b : {static_cast<QWidget *>(btnHelp), static_cast<QWidget *>(m_btnAdd),
                       static_cast<QWidget *>(m_btnEdit), static_cast<QWidget *>(m_btnDel)})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnOK);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->setSpacing(8);
    body->addLayout(columns, 1);
    body->addLayout(buttons);
    StackHeaderAndBody(*this, header, body);

    // Only used records get a row. Since rows are handed to the model as slots, they match only
    // while no unused record comes before a used one.
    for (const TOwnBankRecord &record : m_accounts.Accounts()) {
        if (record.IsUsed())
            m_list->addItem(record.OwnName.Text());
    }
    // Nothing is shown yet and m_slot is -1, so no typing is stored until an account is selected.
    ShowSlot(-1);

    // Polls the button state every 300 ms besides the explicit calls. The timer is a child of the
    // dialog.
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &TFormOwnBank::UpdateButtons);
    timer->start(300);
    UpdateButtons();
    m_list->setFocus();
}

TFormOwnBank::~TFormOwnBank() = default;

bool TFormOwnBank::Changed() const
{
    return m_accounts.Modified();
}

// Registers an edit as the view of one TShortString member. The getter and setter lambdas capture
// the member pointer. The textChanged handler captures the binding's index, not a reference,
// because a later push_back may move the vector's elements. The typing limit is applied to the
// edit, for example 40 characters for the account kind.
template <std::size_t N>
QLineEdit *TFormOwnBank::Bind(QLineEdit *edit, const QString &name, int typingLimit,
                              TShortString<N> TOwnBankRecord::*field)
{
    // The combo boxes pass an empty name, so their line edits keep their own object names while
    // the combos carry Edit1 and Edit2.
    if (!name.isEmpty())
        edit->setObjectName(name);
    LimitTyping(edit, typingLimit);
    m_fields.push_back({edit, [field](const TOwnBankRecord &r) { return (r.*field).Text(); },
                        [field](TOwnBankRecord &r, const QString &text) { (r.*field).SetText(text); }});
    const std::size_t index = m_fields.size() - 1;
    connect(edit, &QLineEdit::textChanged, this, [this, index](const QString &text) { StoreField(m_fields[index], text); });
    return edit;
}

QWidget *TFormOwnBank::MakeFieldPanel()
{
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("PanelBank"));
    m_panel->setAutoFillBackground(true);
    QPalette pal = m_panel->palette();
    pal.setColor(QPalette::Window, QColor(0xEB, 0xE8, 0xDA));
    m_panel->setPalette(pal);

    QComboBox *kind = ProposalBox(QStringLiteral("Edit1"), KindProposals);
    QComboBox *bank = ProposalBox(QStringLiteral("Edit2"), BankProposals);
    // The combo's own line edit is bound, so picking a proposal changes its text and, through
    // textChanged, the record.
    Bind(kind->lineEdit(), QString(), 40, &TOwnBankRecord::OwnKind);
    Bind(bank->lineEdit(), QString(), 100, &TOwnBankRecord::OwnBank);
    QLineEdit *code = Bind(new QLineEdit, QStringLiteral("Edit3"), 12, &TOwnBankRecord::OwnCode);
    QLineEdit *number = Bind(new QLineEdit, QStringLiteral("Edit4"), 30, &TOwnBankRecord::OwnNumber);
    QLineEdit *holder = Bind(new QLineEdit, QStringLiteral("Edit5"), 30, &TOwnBankRecord::OwnHolder);
    QLineEdit *bic = Bind(new QLineEdit, QStringLiteral("Edit6"), 30, &TOwnBankRecord::OwnBIC);
    QLineEdit *iban = Bind(new QLineEdit, QStringLiteral("Edit7"), 30, &TOwnBankRecord::OwnIBAN);
    // The hint is laid out in the row after the IBAN.
    m_ibanHint = new TIbanHint(iban, m_panel);

    auto *grid = new QGridLayout(m_panel);
    grid->setContentsMargins(8, 6, 8, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    const std::pair<const char *, QWidget *> rows[] = {
        {"Kontoart:", kind}, {"Kreditinstitut:", bank}, {"Bankleitzahl:", code}, {"Konto-Nr.:", number},
        {"Kontoinhaber:", holder}, {"BIC:", bic}, {"IBAN:", iban},
    };
    int row = 0;
    // One row per table entry; the hint takes the next row, and the row after that takes the spare
    // height.
    for (const auto &[caption, control] : rows) {
        auto *label = new QLabel(QString::fromUtf8(caption), m_panel);
        SetLabelBuddy(label, control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
        ++row;
    }
    grid->addWidget(m_ibanHint, row, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row + 1, 1);
    return m_panel;
}

// Only the first selected item counts, and its row is used as the account's slot.
int TFormOwnBank::SelectedRow() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}

void TFormOwnBank::UpdateButtons()
{
    const bool chosen = SelectedRow() >= 0;
    // Add is enabled below MaxOwnAccounts rows, while AddClick still asks the model's IsFull.
    m_btnAdd->setEnabled(m_list->count() < MaxOwnAccounts);
    m_btnEdit->setEnabled(chosen);
    m_btnDel->setEnabled(chosen);
    // With no selection the whole panel is disabled, so nothing can be typed while no account is
    // shown.
    m_panel->setEnabled(chosen);
}

bool TFormOwnBank::SaveIfChanged()
{
    // A failed write keeps the flag, so that the next moment tries again.
    return RunCommand(this, [this] { m_accounts.SaveIfModified(); });
}

void TFormOwnBank::SelectionChanged()
{
    const int row = SelectedRow();
    // Selecting the shown account again, or losing the selection, keeps the fields and m_slot as
    // they are.
    if (row < 0 || row == m_slot)
        return;
    // Written while m_slot still names the account being left.
    SaveIfChanged();
    // The fields follow the selection even when the write failed: edits
    // must never land in the account the user left.
    ShowSlot(row);
    UpdateButtons();
}

// While the texts are put in, m_slot is -1 and m_filling is set, so the textChanged each edit
// emits stores nothing. Only afterwards is the new slot taken. Slot -1 leaves all fields empty and
// m_slot at -1.
void TFormOwnBank::ShowSlot(int slot)
{
    m_slot = -1;
    m_filling = true;
    for (const TFieldBinding &f : m_fields)
        ShowStoredText(f.Edit, slot >= 0 ? f.Get(m_accounts.Record(slot)) : QString());
    m_filling = false;
    m_slot = slot;
}

// Ignored while filling or with no account shown. Otherwise it copies the shown record, changes
// the one member and hands the whole record back through SetDetails, once for each typed change.
void TFormOwnBank::StoreField(const TFieldBinding &binding, const QString &text)
{
    if (m_filling || m_slot < 0)
        return;
    TOwnBankRecord record = m_accounts.Record(m_slot);
    binding.Set(record, text);
    m_accounts.SetDetails(m_slot, record);
}

void TFormOwnBank::ShowNameExists()
{
    MessageDlg(this, QStringLiteral("Dieser Name existiert bereits!\nBenutzen Sie bitte einen anderen Namen."),
               TMsgSymbol::Information);
}

// The name goes in as the box's starting text and is changed only when the user accepts. An
// accepted empty text comes back as well, and the callers refuse it.
bool TFormOwnBank::AskName(const QString &title, QString &name)
{
    QInputDialog box(this);
    box.setObjectName(QStringLiteral("InputName"));
    box.setWindowTitle(title);
    box.setLabelText(QStringLiteral("Name:"));
    box.setTextValue(name);
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("Abbrechen"));
    if (box.exec() != QDialog::Accepted)
        return false;
    name = box.textValue();
    return true;
}

void TFormOwnBank::AddClick()
{
    // The model's own limit decides here, whatever state the button was left in.
    if (m_accounts.IsFull()) {
        MessageDlg(this, QStringLiteral("Es können keine Konten mehr zugefügt werden!"), TMsgSymbol::Information);
        return;
    }
    QString name;
    // Cancelling and an empty name both end the command without a message.
    if (!AskName(QStringLiteral("Konto hinzufügen..."), name) || name.isEmpty())
        return;
    if (m_accounts.HoldsName(name)) {
        ShowNameExists();
        return;
    }
    // Leaving the account shown writes what changed in it, as selecting
    // another one does; the new account itself stays to be written.
    SaveIfChanged();
    // The new row, its selection and the empty fields follow in AccountAdded, which the model
    // signals.
    m_accounts.Add(name);
}

// addItem appends, so the new row equals slot only when the model adds at the slot after the last
// listed one. The row is selected with the list's signals blocked, so SelectionChanged neither
// saves nor shows again. ShowSlot and UpdateButtons then do that work here.
void TFormOwnBank::AccountAdded(int slot)
{
    m_list->addItem(m_accounts.Record(slot).OwnName.Text());
    {
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(slot);
    }
    m_list->viewport()->update();
    ShowSlot(slot);
    UpdateButtons();
}

void TFormOwnBank::EditClick()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // The current name is the starting text of the box.
    QString name = m_list->item(row)->text();
    if (!AskName(QStringLiteral("Konto bearbeiten..."), name) || name.isEmpty())
        return;
    // The entry itself counts: an unchanged name or a change of case alone
    // is refused too.
    if (m_accounts.HoldsName(name)) {
        ShowNameExists();
        return;
    }
    // The list entry gets its new text in the model's AccountRenamed handler.
    m_accounts.Rename(row, name);
}

void TFormOwnBank::DelClick()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // Anything but Yes, closing the box included, keeps the account.
    if (MessageDlg(this, QStringLiteral("Soll das Konto gelöscht werden?"), TMsgSymbol::Question,
                   QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The list, the fields and the buttons follow in AccountDeleted.
    m_accounts.Delete(row);
}

void TFormOwnBank::AccountDeleted(int slot)
{
    // The fields are emptied first with m_slot at -1, so the textChanged they emit writes nothing
    // into the deleted slot.
    ShowSlot(-1);
    {
        // Taking the item out would select a neighbour; no entry stays selected.
        const QSignalBlocker block(m_list);
        delete m_list->takeItem(slot);
        m_list->clearSelection();
        m_list->setCurrentRow(-1);
    }
    m_list->viewport()->update();
    UpdateButtons();
}

// Closing with the button, Escape or the window frame all end here, so pending changes are written
// once for all. The dialog closes even when that write fails.
void TFormOwnBank::done(int result)
{
    SaveIfChanged();
    QDialog::done(result);
}
