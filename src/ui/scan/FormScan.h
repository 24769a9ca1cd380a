#pragma once

#include "core/documents/SaneDevice.h"
#include "core/documents/SaneScanner.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QTimer;
class TSaneSession;
class TScanJob;
class TScanPreview;
class TTesselButton;
class TVistaGradPanel;

// The scan window: choose a scanner, scan one page with the scanner's
// settings, see it in the preview and take it over as the invoice's
// document with "Übernehmen" (accepted). Scanning runs on a worker thread;
// "Abbrechen" while a scan runs stops the scan and keeps the preview as it
// was, otherwise it closes the window without storing anything.
class TFormScan : public QDialog
{
    Q_OBJECT

public:
    struct TInput
    {
        QString DocuPath;   // the current documents file (.rcd)
        QString ScanIDNr;   // the invoice's AccId, the document's key
        QString HelpFile;
    };

    explicit TFormScan(const TInput &input, QWidget *parent = nullptr);
    ~TFormScan() override;

    // The last page scanned; null until one arrives.
    const QImage &ScanBitmap() const { return m_scanBitmap; }
    int SelectIndex() const { return m_selectIndex; }
    bool ScanAction() const { return m_scanAction; }
    TScanPreview *Preview() const { return m_preview; }
    // The device being set up or scanned from, while it is open.
    TSaneScanner *Scanner() const { return m_scanner.get(); }

    void reject() override;

private:
    void SelectSourceClick();
    void ScanStartClick();
    void DirectScanClick();
    void TakeOverClick();
    void StartScan();
    void ScanFinished();
    void PageArrived(const QImage &page);
    void ShowSource(const std::vector<TSaneDevice> &devices);
    void UpdateButtons();

    TInput m_input;
    QImage m_scanBitmap;
    int m_selectIndex = -1;
    bool m_scanAction = false;
    // The settings of the last scan, for the next one from the same device.
    QString m_lastDevice;
    std::optional<TScanSettings> m_lastSettings;

    TScanPreview *m_preview;
    TVistaGradPanel *m_status;
    TTesselButton *m_btnSource;
    TTesselButton *m_btnScan;
    TTesselButton *m_btnDirect;
    TTesselButton *m_btnTakeOver;
    QTimer *m_timer;

    // Destroyed in reverse: the job stops before its scanner closes, the
    // scanner before SANE shuts down.
    std::unique_ptr<TSaneSession> m_session;
    std::unique_ptr<TSaneScanner> m_scanner;
    std::unique_ptr<TScanJob> m_job;
};
