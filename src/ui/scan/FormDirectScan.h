#pragma once

#include <QDialog>
#include <QImage>

#include <memory>
#include <vector>

#include "core/documents/SaneDevice.h"

class QLabel;
class TSaneScanner;
class TSaneSession;
class TScanJob;
class TTesselButton;
class TVekDsgListBox;

// The direct scan: one dialog that picks the device and scans a page at
// once with the device's settings for a document (colour, about 300 dpi),
// without a settings dialog. Accepted when a page arrived; "Abbrechen"
// during the scan stops it and closes the dialog without a page.
class TFormDirectScan : public QDialog
{
    Q_OBJECT

public:
    // The session must outlive the dialog.
    explicit TFormDirectScan(TSaneSession &session, QWidget *parent = nullptr);
    ~TFormDirectScan() override;

    // After exec() returned Accepted: the scanned page.
    const QImage &Page() const { return m_page; }

    bool Scanning() const;
    TVekDsgListBox *List() const { return m_list; }
    // The device being scanned from, while a scan runs.
    TSaneScanner *Scanner() const { return m_scanner.get(); }

    void reject() override;

private:
    void ScanClick();
    void ScanFinished();
    void UpdateButtons();

    TSaneSession &m_session;
    std::vector<TSaneDevice> m_devices;
    TVekDsgListBox *m_list;
    QLabel *m_state;
    TTesselButton *m_btnScan;
    QImage m_page;
    bool m_closeAfterScan = false;
    std::unique_ptr<TSaneScanner> m_scanner;
    std::unique_ptr<TScanJob> m_job;   // after the scanner: goes first
};
