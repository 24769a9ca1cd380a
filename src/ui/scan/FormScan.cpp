/*
 * Runs the scan window: the constructor lays out a preview, a button column and a status bar,
 * reads the SANE device list once and preselects the first device. A normal scan opens a
 * TSaneScanner for the chosen device, shows the settings dialog, then hands the scanner to a
 * TScanJob whose Finished signal brings the result back into ScanFinished. A direct scan goes
 * through TFormDirectScan on the same session. Both paths end in PageArrived, which fills the
 * preview and allows taking over. m_scanAction marks a running job, and UpdateButtons, called
 * after each change and by a 300 ms timer, disables every action but cancelling while it is set.
 */
#include "ui/scan/FormScan.h"

#include "core/documents/DocuContainer.h"
#include "core/documents/SaneSession.h"
#include "core/documents/ScanToDocu.h"
#include "ui/common/CommandGuard.h"
#include "ui/common/DialogParts.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/common/MessageDialogs.h"
#include "ui/common/WaitCursor.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/controls/VistaGroupBox.h"
#include "ui/scan/FormDirectScan.h"
#include "ui/scan/FormScanSettings.h"
#include "ui/scan/FormSelectSource.h"
#include "ui/scan/ScanJob.h"
#include "ui/scan/ScanParts.h"
#include "ui/scan/ScanPreview.h"

#include <QTimer>

namespace {

constexpr int ClientWidth = 519;
constexpr int ClientHeight = 588;
constexpr int ButtonX = 395;
constexpr int ButtonWidth = 110;

QString NoScannerText()
{
    return QStringLiteral("Es wurde kein Scanner (SANE) gefunden! Bitte überprüfen Sie Ihren Scanner und rufen Sie "
                          "diese Funktion erneut auf.\r\n\r\nAlternativ können Sie versuchen, über den Direkt-Scan "
                          "auf das Gerät zuzugreifen.");
}

} // namespace

TFormScan::TFormScan(const TInput &input, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      m_input(input), m_preview(new TScanPreview), m_timer(new QTimer(this)),
      m_session(std::make_unique<TSaneSession>())
{
    PrepareDialog(*this, QStringLiteral("FormScan"), QStringLiteral("Dokument scannen"),
                  QSize(ClientWidth, ClientHeight));

    auto *header = MakeDialogHeader(this,
                                    QStringLiteral("Zu jeder Rechnung können Sie ein Dokument speichern. Bitte "
                                                   "schalten Sie vor dem Scannen das entsprechende Gerät ein."),
                                    QStringLiteral(":/icons/headers/scan.svg"));
    header->setGeometry(0, 0, ClientWidth, 41);

    auto *group = new TVistaGroupBox(this);
    group->setObjectName(QStringLiteral("GroupPreview"));
    group->SetCaption(QStringLiteral("Vorschau"));
    group->setGeometry(8, 47, 374, 514);
    m_preview->setParent(group);
    m_preview->move(15, 18);

    // Every button of the right column is made the same way, with ButtonWidth and at ButtonX; only
    // its y and height differ.
    auto button = [this](const char *name, const QString &caption, int y, int height) {
        TTesselButton *b = MakeTextButton(this, QString::fromLatin1(name), caption);
        b->setFixedSize(ButtonWidth, height);
        b->move(ButtonX, y);
        return b;
    };
    m_btnSource = button("btnSelectSource", QStringLiteral("Quellgerät#wählen"), 62, 51);
    m_btnScan = button("btnScanStart", QStringLiteral("Scanvorgang#starten"), 119, 51);
    m_btnDirect = button("btnDirectScan", QStringLiteral("Direkt-Scan"), 184, 33);
    m_btnDirect->setToolTip(QStringLiteral("Gerät wählen und sofort scannen"));
    m_btnDirect->setAccessibleDescription(QStringLiteral("Gerät wählen und sofort scannen"));
    m_btnTakeOver = button("btnTakeOver", QStringLiteral("Übernehmen"), 245, 24);
    m_btnTakeOver->SetDefault(true);
    TTesselButton *btnCancel = button("btnCancel", QStringLiteral("Abbrechen"), 275, 24);
    btnCancel->SetCancel(true);
    TTesselButton *btnHelp = button("btnHelp", QStringLiteral("Hilfe"), 520, 24);

    connect(m_btnSource, &QPushButton::clicked, this, &TFormScan::SelectSourceClick);
    connect(m_btnScan, &QPushButton::clicked, this, &TFormScan::ScanStartClick);
    connect(m_btnDirect, &QPushButton::clicked, this, &TFormScan::DirectScanClick);
    connect(m_btnTakeOver, &QPushButton::clicked, this, &TFormScan::TakeOverClick);
    connect(btnCancel, &QPushButton::clicked, this, &TFormScan::reject);
    connect(btnHelp, &QPushButton::clicked, this,
            [this] { ShowHelp(this, m_input.HelpFile, HelpTopic::Documents); });

    m_status = MakeScanBar(this, QColor(0xE6, 0xE2, 0xD2), QColor(0xCB, 0xC4, 0xA5), QColor(0x66, 0x8E, 0x74));
    m_status->setObjectName(QStringLiteral("PanelStatus"));
    m_status->SetTopLine(true);
    // The status bar fills the last 20 pixels, so it starts at y = 588 - 20 = 568.
    m_status->setGeometry(0, ClientHeight - 20, ClientWidth, 20);

    m_btnTakeOver->setEnabled(false);
    const std::vector<TSaneDevice> devices = m_session->Devices();
    // Only an available session with an empty device list is reported here; when the session is
    // unavailable, nothing is shown until ScanStartClick reports it.
    if (m_session->IsAvailable() && devices.empty())
        MessageDlg(parent, NoScannerText(), TMsgSymbol::Information);
    // With devices the first one is preselected, so a scan can start without choosing; -1 keeps
    // the scan button disabled.
    m_selectIndex = devices.empty() ? -1 : 0;
    ShowSource(devices);

    connect(m_timer, &QTimer::timeout, this, &TFormScan::UpdateButtons);
    m_timer->start(300);
    UpdateButtons();
}

TFormScan::~TFormScan() = default;

void TFormScan::ShowSource(const std::vector<TSaneDevice> &devices)
{
    const QStringList names = ProductNames(devices);
    // An index outside the current list, such as -1 or one from a longer earlier list, shows the
    // no-device caption instead of indexing names.
    if (m_selectIndex < 0 || m_selectIndex >= names.size())
        m_status->SetCaption(QStringLiteral("Kein Quellgerät gefunden"));
    else
        m_status->SetCaption(QStringLiteral("Quellgerät: ") + names[m_selectIndex]);
}

void TFormScan::UpdateButtons()
{
    // Scanning needs a chosen device and no running job; taking over needs a page and no running
    // job.
    m_btnScan->setEnabled(m_selectIndex >= 0 && !m_scanAction);
    // The open device belongs to the running scan.
    m_btnSource->setEnabled(!m_scanAction);
    m_btnDirect->setEnabled(!m_scanAction);
    m_btnTakeOver->setEnabled(!m_scanAction && !m_scanBitmap.isNull());
}

void TFormScan::SelectSourceClick()
{
    // The list is read afresh, so the chooser shows the devices present now; the old index is only
    // a preselection, which the chooser ignores when out of range.
    const std::vector<TSaneDevice> devices = m_session->Devices();
    TFormSelectSource chooser(ProductNames(devices), m_selectIndex, this);
    if (chooser.exec() != QDialog::Accepted)
        return;
    m_selectIndex = chooser.GetSelectIndex();
    if (m_selectIndex < 0)
        m_status->SetCaption(QStringLiteral("Keine Quellgerät gefunden"));
    else
        ShowSource(devices);
    UpdateButtons();
}

void TFormScan::ScanStartClick()
{
    // Guards against a second start while a job owns the open scanner.
    if (m_scanAction)
        return;
    if (!m_session->IsAvailable()) {
        MessageDlg(this, QStringLiteral("Keine Quellgerät gefunden!"), TMsgSymbol::Error);
        return;
    }
    const std::vector<TSaneDevice> devices = m_session->Devices();
    // The index was chosen against an earlier list; if devices have gone since, it may be out of
    // range and the click does nothing.
    if (m_selectIndex < 0 || m_selectIndex >= int(devices.size()))
        return;
    const TSaneDevice &device = devices[std::size_t(m_selectIndex)];
    // Opening the device, showing its settings and starting the job run as one command; if the
    // settings dialog is cancelled, the lambda closes the scanner itself and returns without a
    // job.
    const bool started = RunCommand(this, [&] {
        m_scanner = std::make_unique<TSaneScanner>(*m_session, device.Name);
        // Earlier settings are reapplied only for the same device name, before the offer is read,
        // so the settings dialog opens with what was used last time.
        if (m_lastSettings && m_lastDevice == device.Name) {
            // What the device no longer takes is offered afresh.
            try {
                m_scanner->Apply(*m_lastSettings);
            } catch (const ESaneError &) {
            }
        }
        TFormScanSettings settings(m_scanner->Offer(), ProductNames(devices)[m_selectIndex], this);
        if (settings.exec() != QDialog::Accepted) {
            m_scanner.reset();
            return;
        }
        m_lastDevice = device.Name;
        m_lastSettings = settings.Settings();
        // Unlike the reapplication above, a failure here is not caught inside the lambda, and
        // StartScan is not reached.
        m_scanner->Apply(*m_lastSettings);
        StartScan();
    });
    // On a false result, any job and scanner the lambda created are released, so the buttons and
    // the next scan start from a closed device.
    if (!started) {
        m_job.reset();
        m_scanner.reset();
    }
}

void TFormScan::StartScan()
{
    // The job holds a reference to the scanner, which stays open in m_scanner until ScanFinished;
    // m_scanAction is set before Start so UpdateButtons disables the other actions at once.
    m_job = std::make_unique<TScanJob>(*m_scanner);
    connect(m_job.get(), &TScanJob::Finished, this, &TFormScan::ScanFinished);
    m_scanAction = true;
    m_job->Start();
    UpdateButtons();
}

void TFormScan::ScanFinished()
{
    // The outcome is copied before the job is handed to deleteLater, so it stays usable below.
    const TScanOutcome outcome = m_job->Outcome();
    // The job is the sender: it goes once this slot has returned.
    m_job.release()->deleteLater();
    // Closing the scanner here is safe in order: TScanJob waits for its worker before emitting
    // Finished.
    m_scanner.reset();
    // State and buttons are reset before the error report or the preview update, so the window is
    // ready again when either runs.
    m_scanAction = false;
    UpdateButtons();
    if (outcome.Failed())
        ShowErrorReport(this, outcome.Error);
    else if (!outcome.Cancelled())
        PageArrived(outcome.Page);
}

void TFormScan::PageArrived(const QImage &page)
{
    // Each new page replaces the previous one; nothing is stored until it is taken over.
    m_scanBitmap = page;
    m_preview->SetScan(m_scanBitmap);
    UpdateButtons();
}

void TFormScan::DirectScanClick()
{
    if (m_scanAction)
        return;
    // The direct scan uses the same session but its own scanner and job; only a non-null page
    // comes back here, so both scan paths end the same way.
    TFormDirectScan direct(*m_session, this);
    if (direct.exec() == QDialog::Accepted && !direct.Page().isNull())
        PageArrived(direct.Page());
}

void TFormScan::TakeOverClick()
{
    if (m_scanAction || m_scanBitmap.isNull())
        return;
    RunCommand(this, [this] {
        const TWaitCursor wait;
        // The page is fitted to the document page format, then stored under ScanIDNr in DocuPath;
        // accept() is reached only after StoreDocu returns.
        StoreDocu(m_input.DocuPath, m_input.ScanIDNr, StretchToDocuPage(m_scanBitmap));
        accept();
    });
}

void TFormScan::reject()
{
    // Stopping a scan is no error and closes nothing: the preview keeps
    // what it had.
    if (m_scanAction) {
        // Finished follows, and ScanFinished then sees a cancelled outcome unless the page was
        // already complete.
        m_job->Cancel();
        return;
    }
    QDialog::reject();
}
