/*
 * Runs the printer helper as a child process from construction on, collects and caches its result
 * once in Answer, and parses the NUL-separated names it prints. The destructor kills a helper that
 * is still running.
 */
#include "core/system/PrinterListQuery.h"

TPrinterListQuery::TPrinterListQuery(const QString &helper, std::chrono::milliseconds patience)
    : m_patience(patience)
{
    m_helper.setProgram(helper);
    // Its complaints (a print server that refuses, say) reach our own
    // standard error, where they would have come from the library itself.
    m_helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_helper.setStandardInputFile(QProcess::nullDevice());
    // Starting here lets the helper work while the caller does other things; Answer only waits for
    // it.
    m_helper.start(QIODevice::ReadOnly);
}

TPrinterListQuery::~TPrinterListQuery()
{
    if (m_helper.state() != QProcess::NotRunning) {
        m_helper.kill();
        m_helper.waitForFinished();
    }
}

std::optional<TPrinterList> TPrinterListQuery::Answer()
{
    // The first result, std::nullopt included, is returned on every later call without asking the
    // helper again.
    if (m_answered)
        return m_answer;
    m_answered = true;
    if (!m_helper.waitForStarted())
        return m_answer;
    if (!m_helper.waitForFinished(static_cast<int>(m_patience.count()))) {
        // Only a timeout counts as "no printers"; any other wait failure leaves std::nullopt.
        if (m_helper.error() == QProcess::Timedout) {
            m_helper.kill();
            m_helper.waitForFinished();
            m_answer = TPrinterList{};
        }
        return m_answer;
    }
    if (m_helper.exitStatus() == QProcess::NormalExit && m_helper.exitCode() == 0)
        m_answer = ParsePrinterList(m_helper.readAllStandardOutput());
    return m_answer;
}

std::optional<TPrinterList> ParsePrinterList(const QByteArray &output)
{
    // Output whose last byte is not NUL is rejected. Example: "A\0A\0B\0" is chopped and split
    // into default "A" and names "A" and "B"; a lone "\0" gives an empty default and no names.
    if (!output.endsWith('\0'))
        return std::nullopt;
    QList<QByteArray> fields = output.chopped(1).split('\0');
    TPrinterList list;
    list.Default = QString::fromLocal8Bit(fields.takeFirst());
    for (const QByteArray &name : fields) {
        // An empty name, as from two NULs in a row after the default, makes the whole output
        // invalid.
        if (name.isEmpty())
            return std::nullopt;
        list.Names.append(QString::fromLocal8Bit(name));
    }
    return list;
}
