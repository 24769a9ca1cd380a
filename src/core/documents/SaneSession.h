#pragma once

#include "core/documents/SaneDevice.h"

#include <QString>

#include <vector>

// SANE for as long as the object lives: initialised on construction, shut
// down on destruction, which also closes whatever the backends hold open.
// SANE keeps its state per process, so there is one session at a time;
// every scanner opened through it must be closed before it goes.
class TSaneSession
{
public:
    TSaneSession();
    ~TSaneSession();
    TSaneSession(const TSaneSession &) = delete;
    TSaneSession &operator=(const TSaneSession &) = delete;

    // False when SANE could not start (no backends): the program then has
    // no scanner, which is no error.
    bool IsAvailable() const { return m_available; }
    // The version SANE reports, as "major.minor.build"; empty when SANE
    // could not start.
    QString Version() const { return m_version; }

    // The devices attached now, asked anew on every call (a scanner switched
    // on since shows up); empty when SANE is not available or finds none.
    std::vector<TSaneDevice> Devices() const;

private:
    bool m_available = false;
    QString m_version;
};
