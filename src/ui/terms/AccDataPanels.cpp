/*
 * Binds the bank, contact and note fields of one invoice slot to the model, in both directions.
 * Each control is recorded with its field in m_bindings, and its change signal reaches Store
 * through the binding's index. The model's FieldChanged and Reset signals come back through
 * ShowText and ShowInvoice. m_slot decides where edits go, and m_storing keeps the model's echo of
 * this pane's own edit out of the control being typed in. The tab strip switches the page stack,
 * which is disabled while no invoice is shown.
 */
#include "ui/terms/AccDataPanels.h"

#include "core/model/AccFileModel.h"
#include "ui/common/IbanHint.h"
#include "ui/controls/DeferredIconEngine.h"
#include "ui/controls/TesselTabsControl.h"
#include "ui/controls/TypingLimit.h"
#include "ui/controls/ControlAccessibility.h"

#include <QIcon>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

// One edit field and the invoice text it stands for.
struct TAccDataPanels::TBinding
{
    // A QLineEdit, QComboBox or QPlainTextEdit; ShowText decides how to fill it by casting to each
    // type in turn.
    QWidget *Control;
    TAccField Field;
};

namespace {

// Proposals for the bank-name combo; since the combo is editable, a typed name need not be one of
// them.
const QStringList BankNames = {
    "Commerzbank", "Deutsche Bank", "Dresdner Bank", "Kreissparkasse", "Landesbank", "Postbank",
    "Raiffeisenbank", "Sparda-Bank", "Sparkasse", "Spar- und Kreditbank", "Volksbank", "Volks- und Raiffeisenbank",
};

// Made inside the page stack, and the fields inside their page, so that
// each takes the pane's font once instead of again when a layout moves it.
QWidget *Page(const QString &name, QWidget *stack)
{
    auto *page = new QWidget(stack);
    page->setObjectName(name);
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, QColor(0xEB, 0xE8, 0xDA));
    page->setPalette(pal);
    return page;
}

QLabel *Label(const QString &text, QWidget *buddy)
{
    // The label is put into the buddy's parent, so the buddy must already have been created with
    // its page as parent.
    auto *label = new QLabel(text, buddy->parentWidget());
    SetLabelBuddy(label, buddy);
    return label;
}

} // namespace

TAccDataPanels::TAccDataPanels(TAccFileModel &model, QWidget *parent)
    : QWidget(parent), m_model(model), m_tabs(new TTesselTabsControl(this)), m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("PanelData"));
    m_tabs->setObjectName(QStringLiteral("TesselTabsData"));
    m_tabs->SetTabStyle(TStyle::sTopToBottom);
    m_tabs->SetTabItems({QStringLiteral("Bankverbindung"), QStringLiteral("Kontakt"), QStringLiteral("Bemerkungen")});
    m_tabs->SetIcons({TDeferredIconEngine::Icon(QStringLiteral(":/icons/tabs/bank.svg")),
                      TDeferredIconEngine::Icon(QStringLiteral(":/icons/tabs/contact.svg")),
                      TDeferredIconEngine::Icon(QStringLiteral(":/icons/tabs/note.svg"))});

    m_pages->addWidget(MakeBankPanel());
    m_pages->addWidget(MakeContactPanel());
    m_pages->addWidget(MakeNotePanel());
    connect(m_tabs, &TTesselTabsControl::Change, this, [this] {
        // TabIndex can be -1 when no tab is chosen, and the stack then keeps its current page.
        if (m_tabs->TabIndex() >= 0)
            m_pages->setCurrentIndex(m_tabs->TabIndex());
    });
    m_tabs->SetTabIndex(0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_pages, 1);
    // Runs before the model is connected, so the fields start empty and disabled; m_slot stays -1,
    // so the empty texts store nothing.
    ShowInvoice(-1);

    // A change made elsewhere (a takeover) shows in its field.
    connect(&m_model, &TAccFileModel::FieldChanged, this, [this](int slot, TAccField field) {
        // Skipping while m_storing is set drops the echo of this pane's own SetField, which would
        // otherwise refill the control the user is typing in.
        if (slot != m_slot || m_storing)
            return;
        for (const TBinding &b : m_bindings) {
            if (b.Field == field)
                ShowText(b, FieldText(m_model.Record(slot), field));
        }
    });
    connect(&m_model, &TAccFileModel::Reset, this, [this] { ShowInvoice(-1); });
}

TAccDataPanels::~TAccDataPanels() = default;

QLineEdit *TAccDataPanels::AddEdit(QWidget *page, const QString &name, int maxLength, TAccField field)
{
    auto *edit = new QLineEdit(page);
    edit->setObjectName(name);
    LimitTyping(edit, maxLength);
    m_bindings.push_back({edit, field});
    // An index rather than a pointer, because later push_backs may reallocate the vector and would
    // leave a stored pointer or reference dangling.
    const std::size_t index = m_bindings.size() - 1;
    connect(edit, &QLineEdit::textChanged, this, [this, index](const QString &text) { Store(m_bindings[index], text); });
    return edit;
}

QWidget *TAccDataPanels::MakeBankPanel()
{
    QWidget *page = Page(QStringLiteral("PanelBank"), m_pages);
    auto *holder = AddEdit(page, QStringLiteral("Edit_Holder"), 40, TAccField::BankHolder);
    auto *number = AddEdit(page, QStringLiteral("Edit_Number"), 12, TAccField::BankNumber);
    auto *code = AddEdit(page, QStringLiteral("Edit_Code"), 12, TAccField::BankCode);
    auto *iban = AddEdit(page, QStringLiteral("Edit_IBAN"), 30, TAccField::BankIBAN);
    auto *bic = AddEdit(page, QStringLiteral("Edit_BIC"), 15, TAccField::BankBIC);

    auto *bank = new QComboBox(page);
    bank->setObjectName(QStringLiteral("ComboBox_Name"));
    bank->setEditable(true);
    // NoInsert keeps a typed bank name out of the proposal list.
    bank->setInsertPolicy(QComboBox::NoInsert);
    bank->addItems(BankNames);
    // -1 leaves the field empty instead of showing the first proposal.
    bank->setCurrentIndex(-1);
    LimitTyping(bank->lineEdit(), 40);
    // Registered by hand because AddEdit makes only line edits; editTextChanged covers both typing
    // and picking a proposal.
    m_bindings.push_back({bank, TAccField::BankName});
    const std::size_t bankIndex = m_bindings.size() - 1;
    connect(bank, &QComboBox::editTextChanged, this,
            [this, bankIndex](const QString &text) { Store(m_bindings[bankIndex], text); });

    auto *use1 = AddEdit(page, QStringLiteral("Edit_Use1"), 60, TAccField::BankUse1);
    auto *use2 = AddEdit(page, QStringLiteral("Edit_Use2"), 60, TAccField::BankUse2);

    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    grid->addWidget(Label(QStringLiteral("Empfänger:"), holder), 0, 0);
    grid->addWidget(holder, 0, 1, 1, 3);
    grid->addWidget(Label(QStringLiteral("Konto-Nr.:"), number), 1, 0);
    grid->addWidget(number, 1, 1);
    grid->addWidget(Label(QStringLiteral("Blz:"), code), 1, 2);
    grid->addWidget(code, 1, 3);
    grid->addWidget(Label(QStringLiteral("IBAN:"), iban), 2, 0);
    grid->addWidget(iban, 2, 1);
    grid->addWidget(Label(QStringLiteral("BIC:"), bic), 2, 2);
    grid->addWidget(bic, 2, 3);
    // A quiet line under the IBAN says what is wrong with it.
    grid->addWidget(new TIbanHint(iban, page), 3, 1, 1, 3);
    grid->addWidget(Label(QStringLiteral("Kreditinstitut:"), bank), 4, 0);
    grid->addWidget(bank, 4, 1, 1, 3);
    auto *useLabel = new QLabel(QStringLiteral("Kunden-Referenznummer - Verwendungszweck"), page);
    // setBuddy is called directly because this caption heads both purpose lines; its mnemonic goes
    // to the first one.
    useLabel->setBuddy(use1);
    grid->addWidget(useLabel, 5, 0, 1, 4);
    grid->addWidget(Label(QStringLiteral("1:"), use1), 6, 0, Qt::AlignRight);
    grid->addWidget(use1, 6, 1, 1, 3);
    grid->addWidget(Label(QStringLiteral("2:"), use2), 7, 0, Qt::AlignRight);
    grid->addWidget(use2, 7, 1, 1, 3);
    // Columns 1 and 3 hold the edits and share the spare width 3:2, while the label columns 0 and
    // 2 keep their natural size.
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setRowStretch(8, 1);
    return page;
}

QWidget *TAccDataPanels::MakeContactPanel()
{
    QWidget *page = Page(QStringLiteral("PanelContact"), m_pages);
    auto *form = new QFormLayout(page);
    form->setContentsMargins(8, 6, 8, 6);
    form->setVerticalSpacing(3);
    // AddEdit runs as an argument before row's body calls Label, so the edit already has its page
    // as parent when the label looks for it.
    auto row = [&](const QString &label, QLineEdit *edit) { form->addRow(Label(label, edit), edit); };
    row(QStringLiteral("Name/Firma:"), AddEdit(page, QStringLiteral("Edit6"), 60, TAccField::ContactName));
    row(QStringLiteral("Ansprechpartner:"), AddEdit(page, QStringLiteral("Edit7"), 50,
                                                    TAccField::ContactPerson));
    row(QStringLiteral("Straße:"), AddEdit(page, QStringLiteral("Edit8"), 60, TAccField::ContactStreet));
    row(QStringLiteral("Plz/Ort:"), AddEdit(page, QStringLiteral("Edit9"), 60, TAccField::ContactCity));
    row(QStringLiteral("Tel.:"), AddEdit(page, QStringLiteral("Edit10"), 15, TAccField::ContactPhone));
    row(QStringLiteral("Fax:"), AddEdit(page, QStringLiteral("Edit11"), 15, TAccField::ContactFax));
    row(QStringLiteral("E-Mail:"), AddEdit(page, QStringLiteral("Edit12"), 60, TAccField::ContactEMail));
    row(QStringLiteral("Internet:"), AddEdit(page, QStringLiteral("Edit13"), 60,
                                            TAccField::ContactInternet));
    return page;
}

QWidget *TAccDataPanels::MakeNotePanel()
{
    QWidget *page = Page(QStringLiteral("PanelNote"), m_pages);
    m_memo = new QPlainTextEdit(page);
    m_memo->setObjectName(QStringLiteral("MemoNotiz"));
    m_memo->setAccessibleName(QStringLiteral("Bemerkungen"));
    m_memo->setTabChangesFocus(true);
    m_bindings.push_back({m_memo, TAccField::AccNote});
    const std::size_t index = m_bindings.size() - 1;
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this, index] {
        // The memo takes at most 250 characters, line breaks counted as two.
        QString text = m_memo->toPlainText();
        // Each break costs 2 because Store writes it as CR LF. Example: 248 characters with 2
        // breaks cost 250 and stay, while one more character makes 251 and the text is cut.
        const qsizetype breaks = text.count(u'\n');
        if (text.size() + breaks > 250) {
            // Blocked so setPlainText does not re-enter this handler; the cut text is stored below
            // instead.
            const QSignalBlocker block(m_memo);
            QString cut;
            int used = 0;
            for (const QChar c : text) {
                const int cost = c == u'\n' ? 2 : 1;
                // A break that needs the last two units when only one is left is dropped together
                // with everything after it, so a break at 249 used ends the cut.
                if (used + cost > 250)
                    break;
                cut += c;
                used += cost;
            }
            m_memo->setPlainText(cut);
            m_memo->moveCursor(QTextCursor::End);
            text = cut;
        }
        Store(m_bindings[index], text);
    });
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(m_memo);
    return page;
}

void TAccDataPanels::Store(const TBinding &binding, const QString &text)
{
    // m_slot is -1 while no invoice is shown and during ShowInvoice's refill, so filling the
    // fields writes nothing.
    if (m_slot < 0)
        return;
    // The note keeps line breaks as CR LF; the memo shows plain line breaks.
    QString stored = text;
    if (binding.Field == TAccField::AccNote)
        stored.replace(u'\n', QStringLiteral("\r\n"));
    // Set around the call so the FieldChanged signal it raises is ignored by this pane's own
    // handler.
    m_storing = true;
    m_model.SetField(m_slot, binding.Field, stored);
    m_storing = false;
}

void TAccDataPanels::ShowText(const TBinding &binding, QString text)
{
    if (binding.Field == TAccField::AccNote)
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Blocked so showing a stored text does not store it back.
    const QSignalBlocker block(binding.Control);
    if (auto *edit = qobject_cast<QLineEdit *>(binding.Control))
        ShowStoredText(edit, text);
    else if (auto *combo = qobject_cast<QComboBox *>(binding.Control))
        ShowStoredText(combo->lineEdit(), text);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(binding.Control))
        memo->setPlainText(text);
    // The edit was filled with its signals blocked.
    if (binding.Field == TAccField::BankIBAN) {
        // findChild searches the whole widget tree and finds the hint made on the bank page.
        if (auto *hint = findChild<TIbanHint *>())
            hint->Refresh();
    }
}

void TAccDataPanels::ShowInvoice(int slot)
{
    // Cleared first so nothing shown during the refill is stored into either the old slot or the
    // new one.
    m_slot = -1;
    for (const TBinding &b : m_bindings)
        ShowText(b, slot >= 0 ? FieldText(m_model.Record(slot), b.Field) : QString());
    m_slot = slot;
    // The stack is disabled rather than the whole pane, so the tab strip stays usable without an
    // invoice.
    m_pages->setEnabled(slot >= 0);
}
