/*
 * Turns a caught exception into a text and shows it in the general error report.
 */
#include "ui/common/CommandGuard.h"

#include "ui/common/MessageDialogs.h"
#include "core/storage/IoError.h"

#include <QString>

#include <new>

void ReportCommandFailure(QWidget *parent, std::exception_ptr failure)
{
    QString text;
    try {
        std::rethrow_exception(failure);
    } catch (const EInOutError &e) {
        text = e.Message();
    } catch (const std::bad_alloc &) {
        text = QStringLiteral("Zu wenig Arbeitsspeicher");
    } catch (const std::exception &e) {
        // The what() text is taken as UTF-8.
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = QStringLiteral("Unbekannter Fehler");
    }
    ShowErrorReport(parent, text);
}
