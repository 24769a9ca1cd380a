/*
 * Implements a QTreeWidget used as a flat, read-only list. The constructor installs a
 * TTesselListHeader and a TRowPainterDelegate; the delegate holds the row height that ItemHeight
 * and SetItemHeight read and write. SetColumnSort runs SortBy, which takes every top-level item
 * out, orders the items by one of three keys chosen by m_sortStyle and puts them back, keeping the
 * selection and the current item. drawRow paints each row through m_drawItem or Qt, then adds grid
 * lines along the row's bottom and each visible column's right edge.
 */
#include "ui/controls/TesselListView.h"

#include "ui/controls/RowPainterDelegate.h"
#include "ui/controls/TesselListHeader.h"
#include "ui/controls/DevicePixels.h"

#include <QCollator>
#include <QDate>
#include <QLocale>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

const QColor GridColor(0xF0, 0xF0, 0xF0);

// Parses a base-10 whole number after trimming; an empty or non-numeric text, or one outside the
// qlonglong range, gives nullopt.
std::optional<qlonglong> WholeNumber(const QString &text)
{
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

// "dd.mm.yyyy" with an optional "hh:mm" or "hh:mm:ss" after it, as seconds
// from the day count's origin 30.12.1899; anything else counts as 0.
qint64 DateTimeKey(const QString &text, const QRegularExpression &pattern)
{
    const QRegularExpressionMatch m = pattern.match(text.trimmed());
    if (!m.hasMatch())
        return 0;
    // Captures 1 to 3 are day, month and year, while QDate takes year, month and day.
    const QDate date(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (!date.isValid())
        return 0;
    // Without a time part these captures are empty and toInt gives 0, so a bare date counts as
    // midnight.
    const int hours = m.captured(4).toInt();
    const int minutes = m.captured(5).toInt();
    const int seconds = m.captured(6).toInt();
    if (hours > 23 || minutes > 59 || seconds > 59)
        return 0;
    // For example, "31.12.1899 12:00" is 1 day from the origin: 86400 + 43200 = 129600.
    return QDate(1899, 12, 30).daysTo(date) * 86400 + hours * 3600 + minutes * 60 + seconds;
}

} // namespace

TTesselListView::TTesselListView(QWidget *parent)
    : QTreeWidget(parent)
    , m_header(new TTesselListHeader(this))
    , m_delegate(new TRowPainterDelegate(MinItemHeight, this))
{
    setHeader(m_header);
    setItemDelegate(m_delegate);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    // Uniform heights match the delegate, which gives every row the same height.
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::NoFrame);

    // A white base with black text, whatever the platform palette is.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setFont(QFont(QStringLiteral("Tahoma"), 8));
}

// Header and delegate are children of the view, so Qt deletes them with it.
TTesselListView::~TTesselListView() = default;

int TTesselListView::ItemHeight() const
{
    return m_delegate->RowHeight();
}

void TTesselListView::SetItemHeight(int height)
{
    // Heights below MinItemHeight are raised to it, so 10 becomes 16.
    m_delegate->SetRowHeight(std::max(height, MinItemHeight));
}

bool TTesselListView::HeaderFrame() const
{
    return m_header->Frame();
}

void TTesselListView::SetHeaderFrame(bool on)
{
    m_header->SetFrame(on);
}

void TTesselListView::SetGridLines(bool on)
{
    m_gridLines = on;
    viewport()->update();
}

void TTesselListView::SetDrawItem(TDrawItem drawItem)
{
    m_drawItem = std::move(drawItem);
    viewport()->update();
}

void TTesselListView::SetColumnSort(int column)
{
    m_columnSort = column;
    // The column is stored even when out of range; then nothing is sorted.
    if (column >= 0 && column < columnCount())
        SortBy(column);
}

void TTesselListView::SortBy(int column)
{
    // The current item and the selection are saved because taking the items out of the tree drops
    // both.
    QTreeWidgetItem *current = currentItem();
    const QList<QTreeWidgetItem *> selected = selectedItems();
    // The view's own signals are blocked, so removing and re-adding the rows reports no selection
    // or current-item changes.
    const QSignalBlocker blocker(this);

    QList<QTreeWidgetItem *> items = invisibleRootItem()->takeChildren();
    QStringList texts;
    texts.reserve(items.size());
    for (const QTreeWidgetItem *item : items)
        texts << item->text(column);

    // The rows are sorted through an index array; stable_sort keeps rows with equal keys in their
    // former order.
    std::vector<int> order(items.size());
    for (int i = 0; i < int(order.size()); ++i)
        order[i] = i;

    switch (m_sortStyle) {
    case TSortStyle::sAlphaNum: {
        // Texts are compared with German collation, case sensitive.
        QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
        collator.setCaseSensitivity(Qt::CaseSensitive);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return collator.compare(texts[a], texts[b]) < 0; });
        break;
    }
    case TSortStyle::sNumeric: {
        // A text that is no whole number sorts before every number, as an
        // empty cell does.
        std::vector<std::optional<qlonglong>> keys;
        for (const QString &t : texts)
            keys.push_back(WholeNumber(t));
        // std::optional orders nullopt before any value, which puts the non-numbers first.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
        break;
    }
    case TSortStyle::sDateTime: {
        const QRegularExpression pattern(
            QStringLiteral(R"(^(\d{1,2})\.(\d{1,2})\.(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
        std::vector<qint64> keys;
        for (const QString &t : texts)
            keys.push_back(DateTimeKey(t, pattern));
        // Texts that do not match get key 0, the same as 30.12.1899 00:00, so they sort before
        // every later date.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
        break;
    }
    }

    QList<QTreeWidgetItem *> sorted;
    sorted.reserve(items.size());
    for (int i : order)
        sorted << items[i];
    // The items go back in the new order, with the same pointers as before.
    addTopLevelItems(sorted);

    // Selection and current item are restored on those pointers; NoUpdate sets the current item
    // without changing the selection just restored.
    for (QTreeWidgetItem *item : selected)
        item->setSelected(true);
    if (current != nullptr)
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
}

void TTesselListView::drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The row rect spans the header's full length from its scrolled offset, so it may start left
    // of the viewport.
    const QRect row(-header()->offset(), option.rect.top(), header()->length(), option.rect.height());
    if (m_drawItem) {
        painter->save();
        // The selected flag comes from the selection model for this row's index.
        m_drawItem(*painter, itemFromIndex(index), row, selectionModel()->isSelected(index));
        painter->restore();
    } else {
        QTreeWidget::drawRow(painter, option, index);
    }

    if (!m_gridLines)
        return;
    TDevicePixels device(*painter);
    // Grid lines are drawn after the row, so they lie over both custom and default drawing.
    device.HLine(row.left(), row.right(), row.bottom(), GridColor, TPixelSide::Last);
    for (int v = 0; v < header()->count(); ++v) {
        const int logical = header()->logicalIndex(v);
        if (header()->isSectionHidden(logical))
            continue;
        // Each visible column's vertical line sits on its last pixel, in viewport coordinates.
        const int right = header()->sectionViewportPosition(logical) + header()->sectionSize(logical) - 1;
        device.VLine(right, row.top(), row.bottom(), GridColor, TPixelSide::Last);
    }
}
