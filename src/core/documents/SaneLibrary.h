#pragma once

#include <sane/sane.h>

// SANE's entry points, taken from the system's libsane the first time
// something asks for them. Linked directly, the library and what it pulls in
// (USB, udev, XML) would be loaded at every start of the program although
// most starts never scan.
class TSaneLibrary
{
public:
    // The library of this process, loaded on the first call and kept until
    // the process ends (backends register exit handlers of their own).
    static const TSaneLibrary &Get();

    // False when libsane is not installed or lacks an entry point: the
    // program then has no scanner. Every pointer is set when true.
    bool IsLoaded() const { return m_loaded; }

    decltype(&sane_init) Init = nullptr;
    decltype(&sane_exit) Exit = nullptr;
    decltype(&sane_get_devices) GetDevices = nullptr;
    decltype(&sane_open) Open = nullptr;
    decltype(&sane_close) Close = nullptr;
    decltype(&sane_get_option_descriptor) GetOptionDescriptor = nullptr;
    decltype(&sane_control_option) ControlOption = nullptr;
    decltype(&sane_get_parameters) GetParameters = nullptr;
    decltype(&sane_start) Start = nullptr;
    decltype(&sane_read) Read = nullptr;
    decltype(&sane_cancel) Cancel = nullptr;

private:
    TSaneLibrary();

    bool m_loaded = false;
};
