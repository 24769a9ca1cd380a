/*
 * Shows a stored amount by turning each full stop into a comma.
 */
#include "core/terms/ShownAmount.h"

QString ShownAmount(const QString &stored)
{
    QString shown = stored;
    shown.replace(u'.', u',');
    return shown;
}
