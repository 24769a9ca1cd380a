#pragma once

#include "core/storage/IoError.h"

#include <QString>

#include <functional>

// The message of the EInOutError the action throws, or "<no error>".
inline QString MessageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EInOutError &e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}
