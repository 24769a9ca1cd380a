#pragma once

#include <QApplication>
#include <QCursor>

// The hourglass while a command works; the normal cursor is back when the
// guard goes out of scope, also when the command throws.
class TWaitCursor
{
public:
    TWaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};
