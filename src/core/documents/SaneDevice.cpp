/*
 * Builds the labels the user sees for SANE devices, and sorts out the device types that do not
 * scan paper.
 */
#include "core/documents/SaneDevice.h"

QString TSaneDevice::ProductName() const
{
    const QString vendor = Vendor.trimmed();
    const QString model = Model.trimmed();
    // Falls back to the model, then to the SANE device name when vendor and model are both blank.
    if (vendor.isEmpty())
        return model.isEmpty() ? Name : model;
    if (model.isEmpty())
        return vendor;
    return vendor + u' ' + model;
}

QStringList ProductNames(const std::vector<TSaneDevice> &devices)
{
    QStringList names;
    for (const TSaneDevice &device : devices)
        names << device.ProductName();
    QStringList shown;
    // Only a name that occurs more than once gets a suffix: two "Vendor X" entries become "Vendor
    // X (test:0)" and "Vendor X (test:1)".
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const QString &name = names[qsizetype(i)];
        shown << (names.count(name) > 1 ? name + QStringLiteral(" (") + devices[i].Name + u')' : name);
    }
    return shown;
}

bool IsScannerType(const QString &type)
{
    // Case-insensitive substring test: "still camera" is rejected, while "flatbed scanner" or an
    // empty type is accepted.
    return !type.contains(QLatin1String("camera"), Qt::CaseInsensitive)
           && !type.contains(QLatin1String("video"), Qt::CaseInsensitive)
           && !type.contains(QLatin1String("webcam"), Qt::CaseInsensitive);
}
