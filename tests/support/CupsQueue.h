#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <optional>

class QProcess;

// A print scheduler of the test's own with one queue whose jobs arrive as
// PDF files in a temporary folder. The scheduler reads its settings from
// that folder and listens only on a socket there (no network, no system
// service), and CUPS_SERVER points this process at it while it lives, so
// QPrinterInfo lists its queue. Set it up before anything in the process
// asks for printers: the printing library keeps the first server it used.
//
// The PDF backend reads its settings from the system's configuration folder
// only, one file per queue; the queue owns that file and removes it again.
// Destruction stops the scheduler, waits for it and removes every file.
class TCupsQueue
{
public:
    // The queue is named baseName followed by the process id, so that runs
    // side by side do not share a backend configuration.
    explicit TCupsQueue(const QString &baseName);
    ~TCupsQueue();
    TCupsQueue(const TCupsQueue &) = delete;
    TCupsQueue &operator=(const TCupsQueue &) = delete;

    // Why such a queue cannot exist on this machine (a program or the PDF
    // backend not installed, no rights to run the backend); empty when it can.
    const QString &Unavailable() const { return m_unavailable; }
    // What failed although everything needed was there; empty when the queue
    // is up and accepting jobs.
    const QString &Error() const { return m_error; }
    bool IsUp() const { return m_unavailable.isEmpty() && m_error.isEmpty(); }

    const QString &Name() const { return m_name; }
    QString OutputFolder() const;
    QString TempFolder() const { return m_dir ? m_dir->path() : QString(); }
    // The backend's settings file this queue wrote.
    QString BackendConfigPath() const;
    // The scheduler's process id; 0 when it is not running.
    qint64 SchedulerPid() const;

    // Removes what earlier jobs left in the output folder.
    void ClearOutput() const;
    // Waits until a PDF has arrived and no job of the queue is pending; the
    // PDF's path, or std::nullopt when the deadline passed first.
    std::optional<QString> WaitForPdf(std::chrono::milliseconds deadline) const;
    // The ends of the scheduler's and the backend's logs, for failure
    // messages.
    QString LogTail() const;

private:
    bool FindPrograms();
    bool WriteSettings();
    bool StartScheduler();
    bool AddQueue();
    bool PendingJobs() const;
    void Stop();

    QString m_name;
    QString m_unavailable;
    QString m_error;
    QString m_cupsd;
    QString m_lpadmin;
    QString m_lpstat;
    QString m_ppd;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_scheduler;
    bool m_wroteBackendConfig = false;
    bool m_serverSet = false;
    std::optional<QByteArray> m_previousServer;
};
