/*
 * Paints one term row for the list's custom draw hook. The row's state, asked of the callback by
 * row index, picks a colour set and an optional picture. Each column's text is then drawn inside
 * its header section. Selected rows get a vertical gradient and white text; other rows get a flat
 * fill and black text.
 */
#include "ui/terms/TermRowPainter.h"

#include "core/drawing/Painting.h"
#include "ui/controls/TesselListView.h"

#include <QHeaderView>
#include <QPainter>
#include <QTreeWidgetItem>

namespace {

struct TRowLook
{
    QColor SelectedTop;
    QColor SelectedBottom;
    QColor Unselected;
};

TRowLook LookOf(TTermState state)
{
    switch (state) {
    case TTermState::Done:
        return {QColor(0x20, 0x84, 0x59), QColor(0x1B, 0x72, 0x4D), QColor(0xB0, 0xE3, 0xC6)};
    case TTermState::Due:
        return {QColor(0xB5, 0x28, 0x2C), QColor(0x99, 0x22, 0x25), QColor(0xF7, 0xC8, 0xC9)};
    case TTermState::Normal:
        break;
    }
    // Normal, and any state the switch does not name, falls through to the neutral set.
    return {QColor(0x72, 0x6D, 0x4E), QColor(0x65, 0x61, 0x45), QColor(0xE2, 0xDF, 0xCD)};
}

TControlPicture StateImage(const char *name)
{
    // The name fills the resource path, so "due-dark" loads :/icons/state/due-dark.svg at size 12.
    return TControlPicture::FromResource(QStringLiteral(":/icons/state/%1.svg").arg(QLatin1String(name)), 12);
}

} // namespace

TTermRowPainter::TTermRowPainter(TTesselListView &list, TStateOfRow stateOfRow)
    : m_list(list),
      m_stateOfRow(std::move(stateOfRow)),
      m_images{StateImage("done-light"), StateImage("done-dark"), StateImage("due-light"), StateImage("due-dark")}
{
}

void TTermRowPainter::Paint(QPainter &painter, QTreeWidgetItem *item, const QRect &rect, bool selected) const
{
    const int row = m_list.indexOfTopLevelItem(item);
    const TTermState state = m_stateOfRow(row);
    const TRowLook look = LookOf(state);

    // Saving and restoring keeps the pen set below from leaking into the list's other drawing.
    painter.save();
    if (selected)
        FillVerticalGradient(painter, rect, look.SelectedTop, look.SelectedBottom);
    else
        painter.fillRect(rect, look.Unselected);

    const TControlPicture *image = nullptr;
    if (state == TTermState::Done)
        image = &m_images[selected ? 0 : 1];
    else if (state == TTermState::Due)
        image = &m_images[selected ? 2 : 3];
    if (image != nullptr)
        image->Draw(painter, QPoint(rect.right() + 1 - 15, rect.top() + 1));

    painter.setPen(selected ? Qt::white : Qt::black);
    const QHeaderView *header = m_list.header();
    const int columns = m_list.columnCount();
    // The loop skips the last column, which holds only the picture.
    for (int c = 0; c + 1 < columns; ++c) {
        const int left = header->sectionViewportPosition(c);
        const int width = header->sectionSize(c);
        // The box is inset 5 pixels on the left and 10 on the right of the section. For example, a
        // 70-pixel section at x 75 gives a box from 80 to 134.
        const QRect box(QPoint(left + 5, rect.top() + 1), QPoint(left + width - 1 - 10, rect.bottom()));
        const auto align = static_cast<Qt::Alignment>(item->textAlignment(c)) & Qt::AlignHorizontal_Mask;
        // An item without a horizontal alignment is drawn left-aligned; the amount column is set
        // to right.
        painter.drawText(box, (align ? align : Qt::AlignLeft) | Qt::AlignTop | Qt::TextSingleLine, item->text(c));
    }
    painter.restore();
}
