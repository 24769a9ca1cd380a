#pragma once

#include "core/documents/SaneScanner.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;

// The scanner's own settings before a page is scanned: resolution, colour
// mode and, where the device has one, the scan area in millimetres. Shows
// what the device offers, preset with its current values; accepted with
// "Scannen".
class TFormScanSettings : public QDialog
{
    Q_OBJECT

public:
    TFormScanSettings(const TScanOffer &offer, const QString &deviceName, QWidget *parent = nullptr);

    // After exec() returned Accepted: what to scan with.
    TScanSettings Settings() const;

    void accept() override;

    // The words shown for the device's mode names.
    static QString ModeCaption(const QString &mode);

private:
    void UseWholeArea();

    TScanOffer m_offer;
    QComboBox *m_comboResolution;
    QComboBox *m_comboMode;
    QDoubleSpinBox *m_edges[4] = {};
};
