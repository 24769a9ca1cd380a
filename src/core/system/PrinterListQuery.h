#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// The printers of the system and its default printer, as Qt's print support
// names them.
struct TPrinterList
{
    QStringList Names;
    QString Default;   // empty when the system has no default printer

    friend bool operator==(const TPrinterList &, const TPrinterList &) = default;
};

// Asks the helper program zandivo-druckerliste for the printers. The helper
// starts at once and runs beside whatever the caller does next; Answer()
// collects what it said.
class TPrinterListQuery
{
public:
    static constexpr std::chrono::milliseconds DefaultPatience{60000};

    // helper: the program to run; patience: how long Answer() waits for it.
    explicit TPrinterListQuery(const QString &helper, std::chrono::milliseconds patience = DefaultPatience);
    // Stops a helper that is still running.
    ~TPrinterListQuery();
    TPrinterListQuery(const TPrinterListQuery &) = delete;
    TPrinterListQuery &operator=(const TPrinterListQuery &) = delete;

    // Waits for the helper's answer. std::nullopt when the helper could not
    // run or did not finish its answer (not found, crashed, failed, garbled):
    // the caller then asks by other means. A helper that keeps silent beyond
    // the patience stands for a print server that does not answer, as an
    // unreachable one does: no printers. Asking again gives the same answer.
    std::optional<TPrinterList> Answer();

private:
    QProcess m_helper;
    std::chrono::milliseconds m_patience;
    bool m_answered = false;
    std::optional<TPrinterList> m_answer;
};

// Reads the helper's output: the default printer's name and then every
// printer's name, each ended by a NUL byte. std::nullopt when it is not
// such a list.
std::optional<TPrinterList> ParsePrinterList(const QByteArray &output);
