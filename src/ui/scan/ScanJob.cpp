#include "ui/scan/ScanJob.h"

#include "core/documents/SaneScanner.h"

#include <QThread>

#include <exception>
#include <new>

TScanJob::TScanJob(TSaneScanner &scanner, QObject *parent) : QObject(parent), m_scanner(scanner)
{
}

TScanJob::~TScanJob()
{
    m_cancel = true;
    if (m_thread)
        m_thread->wait();
}

void TScanJob::Start()
{
    if (m_running)
        return;
    m_cancel = false;
    m_outcome = {};
    m_thread.reset(QThread::create([this] { Work(); }));
    // QThread::finished comes from the worker; with this object as context
    // the slot runs on the owner's thread, after the worker is done.
    connect(m_thread.get(), &QThread::finished, this, [this] {
        m_thread->wait();
        m_running = false;
        emit Finished();
    });
    m_running = true;
    m_thread->start();
}

void TScanJob::Cancel()
{
    m_cancel = true;
}

void TScanJob::Work()
{
    // Nothing thrown may leave the worker thread.
    try {
        m_outcome.Page = m_scanner.ReadPage(m_cancel);
    } catch (const ESaneError &e) {
        m_outcome.Error = e.Message();
        m_outcome.ErrorKind = e.Kind();
    } catch (const std::bad_alloc &) {
        m_outcome.Error = QStringLiteral("Zu wenig Arbeitsspeicher");
    } catch (const std::exception &e) {
        m_outcome.Error = QString::fromUtf8(e.what());
    } catch (...) {
        m_outcome.Error = QStringLiteral("Unbekannter Fehler");
    }
}
