#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// A scanner as SANE lists it.
struct TSaneDevice
{
    QString Name;   // what opens it, e.g. "test:0" or "genesys:libusb:001:004"
    QString Vendor;
    QString Model;
    QString Type;   // "flatbed scanner", "still camera" …

    // Vendor and model, as the user knows the device.
    QString ProductName() const;
};

// The names the user sees for the devices, in their order: the product
// name, followed by the device name in brackets where two devices share a
// product name (two scanners of one kind must stay apart).
QStringList ProductNames(const std::vector<TSaneDevice> &devices);

// Whether a device of this type scans paper: cameras and video devices do
// not; scanners, multi-function and virtual devices do.
bool IsScannerType(const QString &type);
