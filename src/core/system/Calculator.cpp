#include "core/system/Calculator.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>

// Tries the calculators in this order and starts the first one found on the search path; if that
// one fails to start, the result is false and the rest are not tried.
bool StartCalculator()
{
    for (const char *name : {"gnome-calculator", "kcalc", "mate-calc", "galculator", "xcalc"}) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty())
            return QProcess::startDetached(program, {});
    }
    return false;
}
