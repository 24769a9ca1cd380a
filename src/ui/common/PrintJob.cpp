/*
 * Starts a paint on a printer, and when that fails builds a German message naming the target and a
 * reason, then throws EPrintError.
 */
#include "ui/common/PrintJob.h"

#include "core/storage/IoError.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QString>

#include <cerrno>

namespace {

// Why a PDF target cannot be written, as the file system says it.
QString FileReason(const QString &path)
{
    QFile probe(path);
    const bool existed = probe.exists();
    // errno is cleared first so the value read after a failed open comes from that open.
    errno = 0;
    // Append mode does not empty an existing file, and a file the probe created is removed again.
    if (probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
        probe.close();
        if (!existed)
            probe.remove();
        // An empty reason means the file can be written, so BeginPrintJob falls back to the text
        // for an unreachable printer.
        return QString();
    }
    return IoErrorText(ErrnoOrEio(errno));
}

} // namespace

EPrintError::EPrintError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

void BeginPrintJob(QPainter &painter, QPrinter &printer)
{
    if (painter.begin(&printer))
        return;
    // A PDF job is named by its file, a device job by its printer name.
    const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    QString text = QStringLiteral("Der Druckauftrag konnte nicht gestartet werden:\n\"%1\"").arg(target);
    const QString reason = printer.outputFileName().isEmpty() ? QString() : FileReason(printer.outputFileName());
    text += reason.isEmpty() ? QStringLiteral("\n\nDer Drucker ist nicht erreichbar.") : QStringLiteral("\n\n") + reason;
    throw EPrintError(text);
}
