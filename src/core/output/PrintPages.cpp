/*
 * Holds the pages of one print job, each a TPageRecording with a painter kept open on it.
 * NewPrintPage opens a page with a white ground and the footer, and drawing code then paints
 * through Painter() on the last page. Finish adds page numbers and ends every painter. Replay and
 * ReplayAll work only after that, scaling each recording onto a target.
 */
#include "core/output/PrintPages.h"

#include "core/output/PageText.h"

#include <QPagedPaintDevice>

namespace {

constexpr int FooterX = 200;
constexpr int FooterYPortrait = 3240;
constexpr int FooterYLandscape = 2290;
constexpr int PageNumberY = 50;
constexpr int TextHeight = 42;

} // namespace

QString PrintFooterText()
{
    return QStringLiteral("Zandivo - Rechnungen und Zahlungstermine im Blick");
}

QString PageNumberText(int page, int count)
{
    return QStringLiteral("Seite %1 von %2").arg(page).arg(count);
}

TPrintPages::TPrintPages(TPageOrientation orientation)
    : m_orientation(orientation)
{
}

TPrintPages::~TPrintPages() = default;
TPrintPages::TPrintPages(TPrintPages &&) noexcept = default;
TPrintPages &TPrintPages::operator=(TPrintPages &&) noexcept = default;

QSize TPrintPages::PageSize() const
{
    return m_orientation == TPageOrientation::Landscape ? LandscapePageSize : PortraitPageSize;
}

bool TPrintPages::NewPrintPage()
{
    // Refuses once finished or at MaxPrintPages, so drawing code has to stop when this returns
    // false.
    if (m_finished || Count() >= MaxPrintPages)
        return false;
    const QSize size = PageSize();
    auto page = std::make_unique<TPage>(size);
    QPainter &painter = page->Painter;
    // If the painter cannot begin, the new page is dropped with its unique_ptr and the count stays
    // the same.
    if (!painter.begin(&page->Recording.Device()))
        return false;
    // The white ground is part of the recording, so a replay shows a white sheet on any
    // background.
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setFont(PageFont(TextHeight));
    painter.setPen(Qt::black);
    const int footerY = m_orientation == TPageOrientation::Landscape ? FooterYLandscape : FooterYPortrait;
    WritePageText(painter, FooterX, footerY, PrintFooterText());
    m_pages.push_back(std::move(page));
    return true;
}

QPainter &TPrintPages::Painter()
{
    Q_ASSERT(!m_pages.empty() && !m_finished);
    return m_pages.back()->Painter;
}

void TPrintPages::Finish()
{
    if (m_finished)
        return;
    m_finished = true;
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        QPainter &painter = m_pages[static_cast<std::size_t>(i)]->Painter;
        // A single page gets no number; with three pages, page 2 gets PageNumberText(2, 3).
        if (count >= 2) {
            painter.setFont(PageFont(TextHeight));
            painter.setPen(Qt::black);
            WritePageTextCentred(painter, PageSize().width(), PageNumberY, PageNumberText(i + 1, count));
        }
        // Ending the painter closes the recording; Painter() is not to be called after this.
        painter.end();
    }
}

const TPageRecording &TPrintPages::Page(int number) const
{
    Q_ASSERT(number >= 1 && number <= Count());
    return m_pages[static_cast<std::size_t>(number - 1)]->Recording;
}

void TPrintPages::Replay(int number, QPainter &painter, const QRectF &target) const
{
    if (!m_finished || number < 1 || number > Count() || target.isEmpty())
        return;
    const QSize size = PageSize();
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.topLeft());
    // Maps page units onto the target: a target half the page's width and height scales both axes
    // by 0.5, and a target of another aspect ratio stretches the page.
    painter.scale(target.width() / size.width(), target.height() / size.height());
    Page(number).Replay(painter);
    painter.restore();
}

bool TPrintPages::ReplayAll(QPagedPaintDevice &device) const
{
    if (!m_finished)
        return false;
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF sheet(QPointF(0, 0), QSizeF(device.width(), device.height()));
    for (int number = 1; number <= Count(); ++number) {
        // The first page uses the sheet that begin opened; each later page needs newPage.
        if (number > 1 && !device.newPage())
            return false;   // the painter's destructor ends the job
        Replay(number, painter, sheet);
    }
    return painter.end();
}

qint64 TPrintPages::RecordedBytes() const
{
    qint64 bytes = 0;
    for (const auto &page : m_pages)
        bytes += page->Recording.Bytes();
    return bytes;
}
