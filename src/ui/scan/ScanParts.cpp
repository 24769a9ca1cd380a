/*
 * Builds the shared widgets of the scan dialogs. One helper sets up a top-to-bottom gradient bar
 * with a black caption font. The button bar reuses it, adds a top line and hides the caption. The
 * device list draws its own rows. None of the functions keeps state, and each returns a new widget
 * owned by the given parent.
 */
#include "ui/scan/ScanParts.h"

#include "ui/controls/StandardListRow.h"
#include "ui/controls/VekDsgListBox.h"
#include "ui/controls/VistaGradPanel.h"

#include <QPainter>

TVistaGradPanel *MakeScanBar(QWidget *parent, const QColor &start, const QColor &end, const QColor &line)
{
    auto *bar = new TVistaGradPanel(parent);
    bar->SetGradStyle(TGradStyle::gsDEFAULT);
    bar->SetGradOrientation(TGradOrientation::goTopToBottom);
    bar->SetStartColor(start);
    bar->SetEndColor(end);
    bar->SetLineColor(line);
    bar->SetFontColor(Qt::black);
    return bar;
}

TVistaGradPanel *MakeButtonBar(QWidget *parent)
{
    auto *bar = MakeScanBar(parent, QColor(0xE6, 0xE2, 0xD2), QColor(0xD6, 0xD1, 0xB6), QColor(0xA3, 0x9A, 0x78));
    bar->SetTopLine(true);
    bar->SetShowCaption(false);
    bar->setFixedHeight(32);
    return bar;
}

TVekDsgListBox *MakeDeviceList(QWidget *parent)
{
    auto *list = new TVekDsgListBox(parent);
    list->setObjectName(QStringLiteral("ListBoxSource"));
    list->SetBorderColor(QColor(0x66, 0x8E, 0x74));
    list->SetItemHeight(TVekDsgListBox::RowHeight);
    // The lambda reads the list's font and focus at each paint, so a later font or focus change
    // shows without setting a new drawer.
    list->SetDrawItem([list](QPainter &painter, const QRect &rect, int index, bool selected) {
        painter.setFont(list->font());
        DrawStandardListRow(painter, rect, {list->item(index)->text(), selected, list->hasFocus(), index == 0, false});
    });
    return list;
}
