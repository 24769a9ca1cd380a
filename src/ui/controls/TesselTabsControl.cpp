/*
 * Owns a row of TTesselTab widgets built from captions, style and symbols, and tracks which one is
 * active. Each setter of captions, style or images goes through RebuildTabs. It deletes the old
 * tabs, creates up to MaxTabs new ones, resets the index to −1 and lays them out left to right
 * with PlaceTabs. SetTabIndex activates one tab and raises it. Clicks reach SetTabIndex through
 * TabClicked and keys through keyPressEvent, and focus changes repaint the active tab, which draws
 * the strip's focus.
 */
#include "ui/controls/TesselTabsControl.h"

#include "ui/controls/ControlAccessibility.h"
#include "ui/controls/DevicePixels.h"
#include "ui/controls/TesselTab.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int StripHeight = 24;
constexpr int FirstTabLeft = 8;
constexpr QRgb Background = 0x9BC1AA;
constexpr QRgb LineColor = 0x8C8560;

} // namespace

TTesselTabsControl::TTesselTabsControl(QWidget *parent)
    : QWidget(parent)
{
    InstallControlAccessibility();
    setAttribute(Qt::WA_OpaquePaintEvent);
    // TabFocus: the strip is reached by the Tab key; clicking a tab does not move the focus to it.
    setFocusPolicy(Qt::TabFocus);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(StripHeight);
    resize(200, StripHeight);
}

void TTesselTabsControl::SetTabItems(const QStringList &items)
{
    m_tabItems = items;
    RebuildTabs();
}

void TTesselTabsControl::SetTabIndex(int index)
{
    // Any index is stored, even one out of range; then no tab is active.
    m_tabIndex = index;
    for (TTesselTab *tab : m_tabs) {
        tab->SetActive(false);
        tab->lower();
    }
    if (TTesselTab *active = Tab(index)) {
        active->SetActive(true);
        active->raise();
        ShowFocusOnActiveTab();
    }
    // Emitted even when the index is unchanged or matches no tab.
    emit Change();
}

void TTesselTabsControl::SetTabStyle(TStyle style)
{
    m_tabStyle = style;
    RebuildTabs();
    update();
}

void TTesselTabsControl::SetImages(const QList<TControlPicture> &images)
{
    m_images = images;
    RebuildTabs();
}

void TTesselTabsControl::SetImages(const QList<QImage> &images)
{
    QList<TControlPicture> pictures;
    pictures.reserve(images.size());
    for (const QImage &image : images)
        pictures.append(TControlPicture(image));
    SetImages(pictures);
}

void TTesselTabsControl::SetIcons(const QList<QIcon> &icons, int size)
{
    QList<TControlPicture> pictures;
    pictures.reserve(icons.size());
    for (const QIcon &icon : icons)
        pictures.append(TControlPicture(icon, QSize(size, size)));
    SetImages(pictures);
}

TTesselTab *TTesselTabsControl::Tab(int index) const
{
    if (index < 0 || index >= TabCount())
        return nullptr;
    // The bounds check above makes the size_t cast non-negative.
    return m_tabs[static_cast<std::size_t>(index)];
}

QSize TTesselTabsControl::sizeHint() const
{
    int right = FirstTabLeft;
    for (const TTesselTab *tab : m_tabs)
        right += tab->GetTabWidth();
    // Example: tabs of 72 and 60 give 8 + 132 + 8 = 148, raised to the minimum of 200.
    return QSize(std::max(200, right + FirstTabLeft), StripHeight);
}

void TTesselTabsControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(Background));
    TDevicePixels device(painter);
    // The line lies on the rows the tabs' facing edges use (row 1 for tops at 1, row 23 for tabs
    // at 4 in this 24-pixel strip). The active tab omits that edge and covers the line.
    if (m_tabStyle == TStyle::sBottomToTop)
        device.HLine(0, width() - 1, 1, QColor(LineColor), TPixelSide::First);
    else
        device.HLine(0, width() - 1, height() - 1, QColor(LineColor), TPixelSide::Last);
}

void TTesselTabsControl::keyPressEvent(QKeyEvent *event)
{
    const int count = TabCount();
    // Ctrl and Alt combinations, and any key on an empty strip, go on to the base class.
    if (count == 0 || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    int target = m_tabIndex;
    switch (event->key()) {
    case Qt::Key_Left:
        // From no active tab, Left goes to the last tab and Right to the first. At the ends the
        // index stays put rather than wrapping.
        target = m_tabIndex < 0 ? count - 1 : std::max(0, m_tabIndex - 1);
        break;
    case Qt::Key_Right:
        target = m_tabIndex < 0 ? 0 : std::min(count - 1, m_tabIndex + 1);
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = count - 1;
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // A key that leaves the index unchanged, such as Left on the first tab, emits no Change.
    if (target != m_tabIndex)
        SetTabIndex(target);
}

void TTesselTabsControl::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    ShowFocusOnActiveTab();
}

void TTesselTabsControl::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // Repaint so that the active tab drops its dotted focus line.
    if (TTesselTab *active = Tab(m_tabIndex))
        active->update();
}

void TTesselTabsControl::changeEvent(QEvent *event)
{
    // Tabs take the strip's font; their widths follow it.
    if (event->type() == QEvent::FontChange)
        PlaceTabs();
    QWidget::changeEvent(event);
}

void TTesselTabsControl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}

void TTesselTabsControl::RebuildTabs()
{
    // A tab may be rebuilt away from inside its own click, so it goes once
    // control is back in the event loop.
    for (TTesselTab *tab : m_tabs) {
        tab->hide();
        // Disconnecting first keeps a dying tab's click from reaching TabClicked with an index
        // that no longer matches.
        tab->disconnect(this);
        tab->deleteLater();
    }
    m_tabs.clear();
    // Whatever was active is gone with its tab; the form chooses anew.
    m_tabIndex = -1;

    // Captions beyond MaxTabs stay in m_tabItems but get no tab.
    const int count = std::min(static_cast<int>(m_tabItems.size()), MaxTabs);
    for (int i = 0; i < count; ++i) {
        auto *tab = new TTesselTab(i, this);
        tab->SetStyle(m_tabStyle);
        tab->SetCaption(m_tabItems[i]);
        if (i < m_images.size())
            tab->SetSymbol(m_images[i]);
        // i is captured by value, so each tab reports its own position.
        connect(tab, &TTesselTab::clicked, this, [this, i] { TabClicked(i); });
        tab->lower();
        // Children created after the strip is shown are not shown by Qt on their own.
        tab->show();
        m_tabs.push_back(tab);
    }
    PlaceTabs();
    updateGeometry();
}

void TTesselTabsControl::PlaceTabs()
{
    // Tabs are 20 pixels high: top 1 leaves three free rows below, top 4 fills the strip to its
    // last row.
    const int top = m_tabStyle == TStyle::sBottomToTop ? 1 : 4;
    int left = FirstTabLeft;
    for (TTesselTab *tab : m_tabs) {
        tab->move(left, top);
        left += tab->GetTabWidth();
    }
}

void TTesselTabsControl::TabClicked(int index)
{
    const TTesselTab *tab = Tab(index);
    // Clicking the active tab changes nothing and emits no Change.
    if (tab && !tab->Active())
        SetTabIndex(index);
}

void TTesselTabsControl::ShowFocusOnActiveTab()
{
    TTesselTab *active = Tab(m_tabIndex);
    if (!active)
        return;
    active->update();
    // Focus is announced to tools only while the strip actually holds it.
    if (hasFocus()) {
        QAccessibleEvent event(active, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}
