/*
 * Lets the user pick a device and scan one page from it right away. The device list is taken once
 * from the session, and its rows index m_devices. ScanClick() opens the chosen scanner, applies
 * quality settings and starts a TScanJob whose Finished signal leads to ScanFinished(). That slot
 * disposes of the job and scanner, then accepts with the page, rejects on failure, or closes after
 * a cancellation only if reject() asked for it through m_closeAfterScan. A 300 ms timer keeps the
 * buttons and list in step with Scanning().
 */
#include "ui/scan/FormDirectScan.h"

#include "core/documents/SaneScanner.h"
#include "core/documents/SaneSession.h"
#include "core/system/AppPaths.h"
#include "ui/common/DialogParts.h"
#include "ui/common/HelpKey.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/common/MessageDialogs.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/VekDsgListBox.h"
#include "ui/controls/VistaGradLabel.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/scan/ScanJob.h"
#include "ui/scan/ScanParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

// m_devices is copied once, and the list rows are added in the same order, which ScanClick relies
// on to map a row to a device.
TFormDirectScan::TFormDirectScan(TSaneSession &session, QWidget *parent)
    : QDialog(parent), m_session(session), m_devices(session.Devices()), m_list(MakeDeviceList(this)),
      m_state(new QLabel(this))
{
    PrepareDialog(*this, QStringLiteral("FormDirectScan"), QStringLiteral("Direkt-Scan"), QSize(300, 260));
    // No help button of its own: F1 leads to the scanning help.
    InstallHelpKey(*this, [this] { ShowHelp(this, ProgramPaths().HelpFile, HelpTopic::Documents); });
    auto *header = MakeDialogHeader(this, QStringLiteral("Wählen Sie das Gerät. Die Seite wird sofort gescannt."),
                                    QStringLiteral(":/icons/headers/scan.svg"));

    m_list->addItems(ProductNames(m_devices));
    if (!m_devices.empty())
        m_list->setCurrentRow(0);
    auto *label = MakeSectionLabel(this, QStringLiteral("Geräte"), m_list);
    label->setObjectName(QStringLiteral("VLabelDevices"));
    m_state->setObjectName(QStringLiteral("LabelState"));
    // The label shows "no device" when the list is empty; otherwise it stays empty until it shows
    // the running scan.
    m_state->setText(m_devices.empty() ? QStringLiteral("Kein Quellgerät gefunden") : QString());

    auto *bar = MakeButtonBar(this);
    bar->setObjectName(QStringLiteral("PanelButtons"));
    m_btnScan = MakeTextButton(bar, QStringLiteral("btnOK"), QStringLiteral("&Scannen"));
    m_btnScan->SetDefault(true);
    auto *btnCancel = MakeTextButton(bar, QStringLiteral("btnCancel"), QStringLiteral("Abbrechen"));
    btnCancel->SetCancel(true);
    m_btnScan->setFixedWidth(80);
    btnCancel->setFixedWidth(80);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(6, 5, 6, 5);
    barRow->addStretch();
    barRow->addWidget(m_btnScan);
    barRow->addWidget(btnCancel);
    connect(m_btnScan, &QPushButton::clicked, this, &TFormDirectScan::ScanClick);
    connect(btnCancel, &QPushButton::clicked, this, &TFormDirectScan::reject);
    // A double click takes the same path as the Scan button, including its guards.
    connect(m_list, &TVekDsgListBox::DblClick, this, &TFormDirectScan::ScanClick);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &TFormDirectScan::UpdateButtons);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    auto *middle = new QVBoxLayout;
    middle->setContentsMargins(8, 8, 8, 6);
    middle->setSpacing(0);
    middle->addWidget(label);
    middle->addWidget(m_list, 1);
    middle->addSpacing(4);
    middle->addWidget(m_state);
    body->addLayout(middle, 1);
    body->addWidget(bar);
    StackHeaderAndBody(*this, header, body);

    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &TFormDirectScan::UpdateButtons);
    timer->start(300);
    UpdateButtons();
    m_list->setFocus();
}

TFormDirectScan::~TFormDirectScan() = default;

bool TFormDirectScan::Scanning() const
{
    return m_job && m_job->IsRunning();
}

void TFormDirectScan::UpdateButtons()
{
    const bool scanning = Scanning();
    // Scanning is allowed only when idle with a row selected; the list is locked during a scan so
    // the selection cannot change.
    m_btnScan->setEnabled(!scanning && !m_list->selectedItems().isEmpty());
    m_list->setEnabled(!scanning);
}

void TFormDirectScan::ScanClick()
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    if (Scanning() || selected.isEmpty())
        return;
    // The selected row's index is the device's position in m_devices.
    const TSaneDevice device = m_devices[std::size_t(m_list->row(selected.first()))];
    if (!IsScannerType(device.Type)) {
        MessageDlg(this, QStringLiteral("Es wurde kein Scanner gewählt."), TMsgSymbol::Error);
        QDialog::reject();
        return;
    }
    try {
        // Any ESaneError while opening the device or applying settings drops the half-opened
        // scanner and closes the dialog.
        m_scanner = std::make_unique<TSaneScanner>(m_session, device.Name);
        m_scanner->Apply(QualitySettings(m_scanner->Offer()));
    } catch (const ESaneError &) {
        m_scanner.reset();
        MessageDlg(this, QStringLiteral("Fehler beim Importieren!"), TMsgSymbol::Error);
        QDialog::reject();
        return;
    }
    // m_scanner is reset only in ScanFinished after the job is given up, so the scanner outlives
    // the running job. Finished is connected before Start, so an early finish is not missed.
    m_job = std::make_unique<TScanJob>(*m_scanner);
    connect(m_job.get(), &TScanJob::Finished, this, &TFormDirectScan::ScanFinished);
    m_job->Start();
    m_state->setText(QStringLiteral("Scanvorgang läuft..."));
    UpdateButtons();
}

void TFormDirectScan::ScanFinished()
{
    // The outcome is read before the job pointer is released.
    const TScanOutcome outcome = m_job->Outcome();
    // The job is the sender: it goes once this slot has returned.
    m_job.release()->deleteLater();
    m_scanner.reset();
    m_state->clear();
    UpdateButtons();

    // A failure shows a message and rejects; a finished page is kept and accepted; a cancelled
    // scan closes only when reject() requested it, and otherwise the dialog stays open for another
    // try.
    if (outcome.Failed()) {
        MessageDlg(this,
                   outcome.ErrorKind == ESaneError::TKind::UnsupportedFormat
                       ? QStringLiteral("Gerät unterstützt das Format \"bmp\" nicht!")
                       : QStringLiteral("Fehler beim Importieren!"),
                   TMsgSymbol::Error);
        QDialog::reject();
    } else if (!outcome.Cancelled()) {
        m_page = outcome.Page;
        accept();
    } else if (m_closeAfterScan) {
        QDialog::reject();
    }
}

void TFormDirectScan::reject()
{
    // A running scan stops first; the dialog closes when the worker is done.
    if (Scanning()) {
        // The flag makes ScanFinished() close the dialog once the cancelled job reports back.
        m_closeAfterScan = true;
        m_job->Cancel();
        return;
    }
    QDialog::reject();
}
