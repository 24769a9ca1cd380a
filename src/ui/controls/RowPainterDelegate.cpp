/*
 * A delegate that gives every item one row height. When a paint function is set, it hands each
 * item's drawing to that function inside a saved painter state; otherwise QStyledItemDelegate
 * draws the item.
 */
#include "ui/controls/RowPainterDelegate.h"

#include <QPainter>

TRowPainterDelegate::TRowPainterDelegate(int rowHeight, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_rowHeight(rowHeight)
{
}

void TRowPainterDelegate::SetRowHeight(int height)
{
    if (height == m_rowHeight)
        return;
    m_rowHeight = height;
    // Views lay their rows out again on this signal.
    emit sizeHintChanged(QModelIndex());
}

void TRowPainterDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!m_paint) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Saving and restoring keeps pen, font or clip changes made by the function from reaching the
    // next item.
    painter->save();
    m_paint(*painter, option, index);
    painter->restore();
}

QSize TRowPainterDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Only the height is overridden; the width stays the one the base class derives from the item.
    size.setHeight(m_rowHeight);
    return size;
}
