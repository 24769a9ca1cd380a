#pragma once

#include "core/documents/SaneError.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class QThread;
class TSaneScanner;

// How a scan ended: a page, a cancel (no page, no error) or a failure.
struct TScanOutcome
{
    QImage Page;
    QString Error;
    ESaneError::TKind ErrorKind = ESaneError::TKind::Failure;

    bool Failed() const { return !Error.isEmpty(); }
    bool Cancelled() const { return Page.isNull() && !Failed(); }
};

// Reads one page from an open scanner on a worker thread, so the window
// stays responsive while the scanner works. Finished arrives on the thread
// that owns the job. Destroying the job cancels the scan and waits for the
// worker, which ends at the next read.
class TScanJob : public QObject
{
    Q_OBJECT

public:
    // The scanner must stay open until the job is destroyed; nothing else
    // may use it while the job runs.
    explicit TScanJob(TSaneScanner &scanner, QObject *parent = nullptr);
    ~TScanJob() override;

    void Start();
    // Asks the worker to stop; Finished follows with a cancelled outcome
    // unless the page was complete already.
    void Cancel();
    bool IsRunning() const { return m_running; }

    // Valid once Finished has arrived.
    const TScanOutcome &Outcome() const { return m_outcome; }

signals:
    void Finished();

private:
    void Work();

    TSaneScanner &m_scanner;
    std::atomic<bool> m_cancel{false};
    std::unique_ptr<QThread> m_thread;
    TScanOutcome m_outcome;
    bool m_running = false;
};
