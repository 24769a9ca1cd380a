#pragma once

#include "core/documents/SaneOptions.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>
#include <vector>

class TSaneSession;

// What a device lets the user choose for a page, with its current choice.
struct TScanOffer
{
    std::vector<int> Resolutions;   // dpi, ascending; empty without a resolution setting
    int Resolution = 0;
    QStringList Modes;              // the device's own words: "Color", "Gray", "Lineart" …
    QString Mode;
    bool HasArea = false;           // the scan area in millimetres
    QRectF MaxArea;
    QRectF Area;
};

// The choice for the next page; what is left empty stays as the device has it.
struct TScanSettings
{
    int Resolution = 0;
    QString Mode;
    std::optional<QRectF> Area;
};

// One open scanner: opened on construction, closed on destruction. Reading
// a page may run on another thread than the one that opened the device, as
// long as only one thread uses it at a time.
class TSaneScanner
{
public:
    // Throws ESaneError when the device cannot be opened.
    TSaneScanner(const TSaneSession &session, const QString &deviceName);
    ~TSaneScanner();
    TSaneScanner(const TSaneScanner &) = delete;
    TSaneScanner &operator=(const TSaneScanner &) = delete;

    TScanOffer Offer() const;
    // Sets mode, resolution and area, in this order (a mode can change what
    // the others allow). Throws ESaneError when the device refuses.
    void Apply(const TScanSettings &settings);

    // Every option of the device, for what the settings do not cover.
    TSaneOptions &Options() { return m_options; }

    // Scans one page and returns it in QImage::Format_RGB32, or a null
    // picture when the scan was cancelled: by `cancel` turning true (seen
    // between two reads) or by the device itself. Throws ESaneError when
    // the device fails or sends what cannot be read. The device is ready
    // for the next page afterwards in every case.
    QImage ReadPage(const std::atomic<bool> &cancel);

private:
    void *m_handle = nullptr;
    TSaneOptions m_options;
};

// The resolutions offered for a range of dpi: the usual steps that lie in
// it (and fit its step width), else its lower end.
std::vector<int> ResolutionsInRange(double min, double max, double quant);

// What the direct scan asks of a device without asking the user: colour
// when the device has it, the offered resolution nearest to 300 dpi (ample
// for a document page), the device's own area.
TScanSettings QualitySettings(const TScanOffer &offer);
