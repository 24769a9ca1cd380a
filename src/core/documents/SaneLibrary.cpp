/*
 * Loads libsane at run time and fills the table of entry points once per process.
 */
#include "core/documents/SaneLibrary.h"

#include <QLibrary>

namespace {

// Casts the untyped address to the entry point's own pointer type; returns false when the library
// lacks the symbol.
template <class TFunction> bool Resolve(QLibrary &library, const char *name, TFunction &target)
{
    target = reinterpret_cast<TFunction>(library.resolve(name));
    return target != nullptr;
}

} // namespace

const TSaneLibrary &TSaneLibrary::Get()
{
    // A function-local static: built on the first call, thread-safely, and kept until the process
    // ends.
    static const TSaneLibrary library;
    return library;
}

TSaneLibrary::TSaneLibrary()
{
    // Major version 1 is the interface sane.h describes.
    QLibrary library(QStringLiteral("sane"), 1);
    // Without the library every pointer stays null and IsLoaded reports false.
    if (!library.load())
        return;
    // The && chain stops at the first missing symbol, so earlier pointers may be set while
    // m_loaded stays false. The QLibrary object goes out of scope afterwards, but its destructor
    // does not unload the library, so the resolved pointers stay valid.
    m_loaded = Resolve(library, "sane_init", Init) && Resolve(library, "sane_exit", Exit)
               && Resolve(library, "sane_get_devices", GetDevices) && Resolve(library, "sane_open", Open)
               && Resolve(library, "sane_close", Close)
               && Resolve(library, "sane_get_option_descriptor", GetOptionDescriptor)
               && Resolve(library, "sane_control_option", ControlOption)
               && Resolve(library, "sane_get_parameters", GetParameters) && Resolve(library, "sane_start", Start)
               && Resolve(library, "sane_read", Read) && Resolve(library, "sane_cancel", Cancel);
}
