/*
 * Now gives the pinned moment while one is set, else the current local time.
 */
#include "core/system/Clock.h"

QDateTime TClock::Now() const
{
    return m_pinned ? *m_pinned : QDateTime::currentDateTime();
}
