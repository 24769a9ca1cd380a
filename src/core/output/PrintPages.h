#pragma once

#include "core/output/PageRecording.h"

#include <QPainter>
#include <QRectF>
#include <QSize>

#include <memory>
#include <vector>

// The pages of the print window: up to ten pages of a fixed logical size,
// each recorded as a vector drawing. The window builds them once for a mode
// and replays them scaled into the preview, a PDF or the printer's page:
// kilobytes a page, sharp at any resolution, and text stays text.

inline constexpr int MaxPrintPages = 10;
inline constexpr QSize PortraitPageSize(2400, 3350);
inline constexpr QSize LandscapePageSize(3350, 2400);

enum class TPageOrientation { Portrait, Landscape };

class QPagedPaintDevice;

class TPrintPages
{
public:
    explicit TPrintPages(TPageOrientation orientation = TPageOrientation::Portrait);
    ~TPrintPages();
    TPrintPages(TPrintPages &&) noexcept;
    TPrintPages &operator=(TPrintPages &&) noexcept;
    TPrintPages(const TPrintPages &) = delete;
    TPrintPages &operator=(const TPrintPages &) = delete;

    TPageOrientation Orientation() const { return m_orientation; }
    // 2400 × 3350, or 3350 × 2400 in landscape.
    QSize PageSize() const;
    int Count() const { return static_cast<int>(m_pages.size()); }

    // Appends a white page with the footer line ("Zandivo" and a notice in
    // height 42 at (200, 3240), or (200, 2290) in landscape) and makes it the
    // page that Painter() draws on. Appends nothing and returns false when
    // the ten pages exist or the pages are finished.
    bool NewPrintPage();

    // Whether there is a page to draw on: one made and not finished.
    bool HasCurrentPage() const { return !m_pages.empty() && !m_finished; }

    // The painter of the last page, set to black Tahoma of height 42. Only
    // while HasCurrentPage().
    QPainter &Painter();

    // Ends the recording. With two or more pages, page i of n first gets
    // "Seite i von n" in height 42, centred, at y = 50. Calling it again
    // does nothing; no page can be added afterwards.
    void Finish();
    bool IsFinished() const { return m_finished; }

    // Page 1 … Count() as recorded; complete only after Finish().
    const TPageRecording &Page(int number) const;

    // Draws page 1 … Count() onto the painter, its whole logical area
    // stretched into target (the aspect ratio is not kept) and clipped to
    // it. The painter's render hints stay the caller's: smooth hints for a
    // preview, none for an exact picture. Draws nothing for a number out of
    // range or before Finish().
    void Replay(int number, QPainter &painter, const QRectF &target) const;

    // Every page on a sheet of its own, stretched over the device's whole
    // page area (a printer's printable area, a PDF page): the way the pages
    // reach a printer. The device's orientation and page size are the
    // caller's to set. False when the device cannot be painted on or does
    // not take another sheet; the painter is ended either way.
    bool ReplayAll(QPagedPaintDevice &device) const;

    // The bytes the recorded pages hold.
    qint64 RecordedBytes() const;

private:
    struct TPage
    {
        explicit TPage(QSize size)
            : Recording(size)
        {
        }
        TPageRecording Recording;
        QPainter Painter;   // after Recording: ends before the recording goes
    };

    TPageOrientation m_orientation;
    bool m_finished = false;
    std::vector<std::unique_ptr<TPage>> m_pages;
};

// The printed line under every page: the product name, a blank and a notice.
QString PrintFooterText();

// "Seite 2 von 5"
QString PageNumberText(int page, int count);
