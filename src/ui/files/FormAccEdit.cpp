/*
 * Dialog that asks for an invoice-file name in an editable drop-down, starting with the caller's
 * proposal and offering two names built from the current year. OK is enabled only while the text
 * is not empty. Both the edit signal and a 300 ms timer keep that state current, and accept()
 * stores the text for Name().
 */
#include "ui/files/FormAccEdit.h"

#include "ui/common/DialogParts.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/VistaGradLabel.h"
#include "ui/controls/VistaGradPanel.h"
#include "core/storage/AccFileStore.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/controls/ControlAccessibility.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

TFormAccEdit::TFormAccEdit(const QString &caption, const QString &proposal, QDate today, const QString &helpFile,
                           QWidget *parent)
    : QDialog(parent), m_comboAccName(new QComboBox(this)), m_helpFile(helpFile)
{
    PrepareDialog(*this, QStringLiteral("FormAccEdit"),
                  caption.isEmpty() ? QStringLiteral("Rechnungsdatei") : caption, QSize(314, 171));

    auto *header = MakeDialogHeader(this,
                                    QStringLiteral("Bitte geben Sie in diesem Dialog einen eindeutigen Namen für die "
                                                   "Rechnungsdatei ohne Extension an."),
                                    QStringLiteral(":/icons/headers/acc-manager.svg"));

    auto *label = new QLabel(QStringLiteral("Name der Rechnungsdatei:"), this);
    m_comboAccName->setObjectName(QStringLiteral("ComboAccName"));
    m_comboAccName->setEditable(true);
    // NoInsert keeps Enter from adding the typed name to the drop-down, so the list only ever
    // holds the two yearly proposals.
    m_comboAccName->setInsertPolicy(QComboBox::NoInsert);
    m_comboAccName->lineEdit()->setMaxLength(MaxAccFileNameLength);
    m_comboAccName->addItem(QStringLiteral("Rechnungen %1").arg(today.year()));
    // addMonths(12) always lands in the next calendar year, including from 29 February, so the
    // second entry always carries the following year.
    m_comboAccName->addItem(QStringLiteral("Rechnungen %1").arg(today.addMonths(12).year()));
    // This is set after the items so that the proposal, not the first item, is the initial text.
    m_comboAccName->setEditText(proposal);
    SetLabelBuddy(label, m_comboAccName);

    const TDialogButtons dialogButtons = MakeDialogButtons(
        *this, QStringLiteral("OK"), [this] { ShowHelp(this, m_helpFile, HelpTopic::AccManager); });
    m_btnOK = dialogButtons.OK;

    QHBoxLayout *buttons = dialogButtons.Row;

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 10);
    body->addWidget(label);
    body->addWidget(m_comboAccName);
    body->addStretch();
    body->addLayout(buttons);

    StackHeaderAndBody(*this, header, body);

    // The OK button follows the text, as the user types or picks.
    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &TFormAccEdit::UpdateButtons);
    timer->start(300);
    connect(m_comboAccName, &QComboBox::editTextChanged, this, &TFormAccEdit::UpdateButtons);
    UpdateButtons();
    m_comboAccName->setFocus();
}

void TFormAccEdit::UpdateButtons()
{
    m_btnOK->setEnabled(!m_comboAccName->currentText().isEmpty());
}

void TFormAccEdit::accept()
{
    // Enter can reach accept while OK's enabled state lags behind the text, so the empty check is
    // repeated here. Whitespace-only text passes this check and is left to the caller.
    if (m_comboAccName->currentText().isEmpty())
        return;
    m_name = m_comboAccName->currentText();
    QDialog::accept();
}
