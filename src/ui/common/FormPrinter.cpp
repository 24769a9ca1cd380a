/*
 * Lets the user pick a printer from the given or installed names, preselected from a stored index
 * through InitialIndex; accept() records the selected index. Printer() makes a QPrinter for the
 * selected name on demand and keeps it until the selection changes. The settings dialog edits that
 * kept object, so a Printer() call after exec() returns it with its changed page settings. A timer
 * that runs only while the dialog is shown refreshes the settings button every 300 ms.
 */
#include "ui/common/FormPrinter.h"

#include "core/system/AppPaths.h"
#include "ui/common/DialogParts.h"
#include "ui/common/HelpKey.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/common/MessageDialogs.h"
#include "ui/controls/TesselButton.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The stored index is one byte wide in the settings of old.
constexpr int MaxStoredIndex = 255;

} // namespace

TFormPrinter::TFormPrinter(int storedIndex, QWidget *parent)
    : TFormPrinter(QPrinterInfo::availablePrinterNames(), storedIndex, parent)
{
}

TFormPrinter::TFormPrinter(const QStringList &printerNames, int storedIndex, QWidget *parent)
    : QDialog(parent), m_names(printerNames), m_comboPrinter(new QComboBox(this)), m_timer(new QTimer(this)),
      m_index(storedIndex)
{
    PrepareDialog(*this, QStringLiteral("FormPrinter"), QStringLiteral("Drucken"), QSize(313, 129));
    // The dialog has no help button; F1 still explains it. Every window
    // that prints asks through it, so it finds the help file itself.
    InstallHelpKey(*this, [this] { ShowHelp(this, ProgramPaths().HelpFile, HelpTopic::Printer); });

    auto *label = new QLabel(QStringLiteral("Drucker wählen:"), this);
    m_comboPrinter->setObjectName(QStringLiteral("ComboPrinter"));
    // The combo's indices equal those of m_names, which Printer() and PrinterName() rely on.
    m_comboPrinter->addItems(m_names);
    label->setBuddy(m_comboPrinter);

    m_btnSettings = MakeTextButton(this, QStringLiteral("btnSettings"), QStringLiteral("Einstellungen"));
    connect(m_btnSettings, &QPushButton::clicked, this, &TFormPrinter::OpenSettings);

    auto *btnPrint = MakeTextButton(this, QStringLiteral("btnPrint"), QStringLiteral("Drucken"));
    btnPrint->SetDefault(true);
    connect(btnPrint, &QPushButton::clicked, this, &TFormPrinter::accept);
    auto *btnCancel = MakeTextButton(this, QStringLiteral("btnCancel"), QStringLiteral("Abbrechen"));
    btnCancel->SetCancel(true);
    connect(btnCancel, &QPushButton::clicked, this, &TFormPrinter::reject);
    m_btnSettings->setFixedWidth(90);
    btnPrint->setFixedWidth(80);
    btnCancel->setFixedWidth(80);

    auto *row = new QHBoxLayout;
    row->addWidget(m_btnSettings);
    row->addStretch();
    row->addWidget(btnPrint);
    row->addWidget(btnCancel);

    auto *body = new QVBoxLayout(this);
    body->setContentsMargins(16, 14, 16, 12);
    body->setSpacing(3);
    body->addWidget(label);
    body->addWidget(m_comboPrinter);
    body->addStretch();
    body->addLayout(row);

    // The preselection comes before the connection, so it does not call SelectionChanged.
    m_comboPrinter->setCurrentIndex(InitialIndex(storedIndex, static_cast<int>(m_names.size())));
    connect(m_comboPrinter, &QComboBox::currentIndexChanged, this, &TFormPrinter::SelectionChanged);

    m_timer->setInterval(300);
    connect(m_timer, &QTimer::timeout, this, &TFormPrinter::UpdateButtons);
    // This first call sets the button before the dialog is shown and the timer starts.
    UpdateButtons();
    m_comboPrinter->setFocus();

    // With no names, the dialog is still built: the combo is empty, its index is -1 and the
    // settings button is disabled.
    if (m_names.isEmpty())
        ShowNoPrinterWarning(parent);
}

TFormPrinter::~TFormPrinter() = default;

int TFormPrinter::InitialIndex(int storedIndex, int printerCount)
{
    // 0 printers give -1. A stored 3 with 2 printers gives 0, a stored 300 with 400 printers gives
    // 0, and a stored -1 gives 0.
    if (printerCount <= 0)
        return -1;
    if (storedIndex >= 0 && storedIndex < printerCount && storedIndex <= MaxStoredIndex)
        return storedIndex;
    return 0;
}

QString TFormPrinter::PrinterName() const
{
    // Before accept(), m_index is still the stored index. An index outside the names gives an
    // empty text.
    return m_index >= 0 && m_index < m_names.size() ? m_names[m_index] : QString();
}

std::shared_ptr<QPrinter> TFormPrinter::Printer()
{
    const int index = m_comboPrinter->currentIndex();
    // With no selection the name is empty, which gives the system's default printer below.
    const QString name = index >= 0 ? m_names[index] : QString();
    // The same name returns the same object, so settings made in OpenSettings survive until the
    // selection changes. The shared pointer lets a caller keep the printer after the dialog is
    // gone.
    if (!m_printer || m_printerFor != name) {
        // An empty name gives the system's default printer.
        m_printer = name.isEmpty() ? std::make_shared<QPrinter>(QPrinter::HighResolution)
                                   : std::make_shared<QPrinter>(QPrinterInfo::printerInfo(name),
                                                                QPrinter::HighResolution);
        m_printerFor = name;
    }
    return m_printer;
}

void TFormPrinter::accept()
{
    m_index = m_comboPrinter->currentIndex();
    QDialog::accept();
}

void TFormPrinter::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The timer runs only while the dialog is visible; hideEvent stops it.
    m_timer->start();
}

void TFormPrinter::hideEvent(QHideEvent *event)
{
    m_timer->stop();
    QDialog::hideEvent(event);
}

void TFormPrinter::UpdateButtons()
{
    m_btnSettings->setEnabled(m_comboPrinter->currentIndex() >= 0);
}

void TFormPrinter::SelectionChanged()
{
    // Settings made for another printer do not carry over.
    m_printer.reset();
    // Clearing the name as well keeps the cache check in Printer() consistent with the reset
    // pointer.
    m_printerFor.clear();
    UpdateButtons();
}

void TFormPrinter::OpenSettings()
{
    // Without a selection there is no printer whose settings could be edited.
    if (m_comboPrinter->currentIndex() < 0)
        return;
    std::shared_ptr<QPrinter> printer = Printer();
    // The changed page settings stay in the printer object for this print.
    QPageSetupDialog dialog(printer.get(), this);
    // The dialog's result is not checked.
    dialog.exec();
}
