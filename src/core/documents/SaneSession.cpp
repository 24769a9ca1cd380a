/*
 * Starts SANE for as long as the object lives and lists its devices. The constructor calls Init
 * only when the library is loaded, and m_available records whether it succeeded. That flag gates
 * both the destructor's Exit, so Exit pairs only with a successful Init, and the device listing.
 */
#include "core/documents/SaneSession.h"

#include "core/documents/SaneLibrary.h"

namespace {

QString DeviceText(const char *text)
{
    // A null vendor, model or type becomes an empty string.
    return text != nullptr ? QString::fromUtf8(text) : QString();
}

} // namespace

TSaneSession::TSaneSession()
{
    const TSaneLibrary &sane = TSaneLibrary::Get();
    SANE_Int version = 0;
    m_available = sane.IsLoaded() && sane.Init(&version, nullptr) == SANE_STATUS_GOOD;
    if (m_available) {
        m_version = QStringLiteral("%1.%2.%3")
                        .arg(SANE_VERSION_MAJOR(version))
                        .arg(SANE_VERSION_MINOR(version))
                        .arg(SANE_VERSION_BUILD(version));
    }
}

TSaneSession::~TSaneSession()
{
    if (m_available)
        TSaneLibrary::Get().Exit();
}

std::vector<TSaneDevice> TSaneSession::Devices() const
{
    std::vector<TSaneDevice> devices;
    if (!m_available)
        return devices;
    const SANE_Device **list = nullptr;
    // Network scanners count as well: a shared office scanner is a scanner.
    if (TSaneLibrary::Get().GetDevices(&list, SANE_FALSE) != SANE_STATUS_GOOD || list == nullptr)
        return devices;
    // The list ends at a null entry. Entries with a null or empty name are skipped, so every
    // listed device has a name to open.
    for (const SANE_Device **device = list; *device != nullptr; ++device) {
        if ((*device)->name == nullptr || (*device)->name[0] == '\0')
            continue;
        devices.push_back({DeviceText((*device)->name), DeviceText((*device)->vendor),
                           DeviceText((*device)->model), DeviceText((*device)->type)});
    }
    return devices;
}
