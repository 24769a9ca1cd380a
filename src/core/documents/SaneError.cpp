/*
 * Turns SANE status codes into German user texts and wraps them in the scanner exception. The
 * UTF-8 form of the message is built once in the constructor, so what() can hand out a pointer
 * that lives as long as the exception.
 */
#include "core/documents/SaneError.h"

#include <sane/sane.h>

#include <utility>

ESaneError::ESaneError(QString message, TKind kind)
    : m_message(std::move(message)), m_utf8(m_message.toUtf8()), m_kind(kind)
{
}

// Errors built from a status code get the kind Failure.
ESaneError ESaneError::FromStatus(int status)
{
    return ESaneError(SaneStatusText(status));
}

QString SaneStatusText(int status)
{
    switch (status) {
    case SANE_STATUS_UNSUPPORTED:
        return QStringLiteral("Der Scanner unterstützt diese Einstellung nicht");
    case SANE_STATUS_CANCELLED:
        return QStringLiteral("Der Scanvorgang wurde abgebrochen");
    case SANE_STATUS_DEVICE_BUSY:
        return QStringLiteral("Der Scanner ist belegt");
    case SANE_STATUS_INVAL:
        return QStringLiteral("Der Scanner lehnt die Einstellungen ab");
    case SANE_STATUS_EOF:
        return QStringLiteral("Der Scanner hat keine Daten mehr geliefert");
    case SANE_STATUS_JAMMED:
        return QStringLiteral("Papierstau im Scanner");
    case SANE_STATUS_NO_DOCS:
        return QStringLiteral("Im Einzug liegt kein Papier");
    case SANE_STATUS_COVER_OPEN:
        return QStringLiteral("Die Abdeckung des Scanners ist offen");
    case SANE_STATUS_IO_ERROR:
        return QStringLiteral("Fehler bei der Verbindung zum Scanner");
    case SANE_STATUS_NO_MEM:
        return QStringLiteral("Zu wenig Arbeitsspeicher");
    case SANE_STATUS_ACCESS_DENIED:
        return QStringLiteral("Zugriff auf den Scanner verweigert");
    // Codes without their own text, SANE_STATUS_GOOD among them, show the number, e.g.
    // "Scannerfehler 42".
    default:
        return QStringLiteral("Scannerfehler %1").arg(status);
    }
}
