// Menu bar, drop-down items and tool buttons in every scheme and state.
#include "Gallery.h"

#include "ui/controls/MenuColors.h"
#include "ui/controls/VekMainMenu.h"
#include "ui/controls/VekMenuDesigner.h"
#include "ui/controls/VekMenuStyle.h"
#include "ui/controls/VekPopupMenu.h"
#include "ui/controls/VekToolBar.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QStyleOptionToolButton>

namespace {

// Draws the menu look of each colour scheme straight through the menu style into one image per
// scheme, then builds a real main window with a menu bar, a drop-down and a tool bar in the sand
// scheme and grabs the window and its opened drop-down. The Designs table drives the scheme loop:
// each entry's design picks the colour preset and its name becomes part of the file name. The
// style draws with whatever Colors and ShowTopLine it holds at each call, so these are set before
// the drawing that uses them.
struct TDesignName
{
    TMenuDesign Design;
    const char *Name;
};

constexpr TDesignName Designs[] = {
    {TMenuDesign::mdBLUE, "blue"},     {TMenuDesign::mdSILVER, "silver"}, {TMenuDesign::mdSAND, "sand"},
    {TMenuDesign::mdFLAT, "flat"},     {TMenuDesign::mdMODERN, "modern"}, {TMenuDesign::mdOFFICE, "office"},
    {TMenuDesign::mdWINDOWS10, "windows10"},
};

// Pictures of the program's own menus and tool bar.
QIcon SampleIcon(const char *name)
{
    // Builds the resource path from the menu icon folder, the name and .svg; for "acc-manager"
    // this gives :/icons/menu/acc-manager.svg.
    return QIcon(QStringLiteral(":/icons/menu/%1.svg").arg(QLatin1String(name)));
}

// Every item state of one scheme, drawn straight through the style.
QImage SchemeSheet(TMenuDesign design)
{
    // A local style object that is never installed on a widget: only its draw functions are
    // called, each with this sheet's painter.
    TVekMenuStyle style;
    style.Colors = MenuPreset(design);
    // The font QApplication uses for QMenu widgets, so the sheet's text matches the real
    // drop-downs.
    const QFont font = QApplication::font("QMenu");
    // At the screen's ratio, like the windows of the other pictures.
    const qreal ratio = qApp->devicePixelRatio();
    // The image is created in device pixels and then told its ratio, so every coordinate below
    // stays logical; at ratio 2 the 520 by 250 sheet is 1040 by 500 pixels.
    QImage sheet(QSize(520, 250) * ratio, QImage::Format_ARGB32);
    sheet.setDevicePixelRatio(ratio);
    // Filling with the item background makes the gaps between samples look like the inside of a
    // drop-down.
    sheet.fill(style.Colors.ItemBackColor);
    QPainter painter(&sheet);

    // Draws one drop-down item 260 wide at y; caption, shortcut and hint travel together in the
    // option's single text through JoinItemText.
    auto item = [&](int y, int height, const QString &caption, const QString &shortCut, const QString &hint,
                    QStyle::State state, bool checked, bool separator) {
        QStyleOptionMenuItem option;
        option.rect = QRect(0, y, 260, height);
        option.state = state;
        option.font = font;
        option.text = TVekMenuStyle::JoinItemText({caption, shortCut, hint});
        option.menuItemType = separator ? QStyleOptionMenuItem::Separator : QStyleOptionMenuItem::Normal;
        // A checked item is drawn as a non-exclusive check item, any other as not checkable.
        option.checkType = checked ? QStyleOptionMenuItem::NonExclusive : QStyleOptionMenuItem::NotCheckable;
        option.checked = checked;
        option.icon = SampleIcon("acc-manager");
        style.drawControl(QStyle::CE_MenuItem, &option, &painter);
    };
    // State_Enabled alone is the normal look; State_None below gives the disabled item and
    // State_Selected adds the highlight.
    const QStyle::State on = QStyle::State_Enabled;
    // Rows stack without gaps, each y being the previous y plus its height: 0, 36, 72, 108, then
    // the 4-pixel separator at 130 and the checked item at 134.
    item(0, 36, "&Verwalten...", "Strg+M", "Rechnungsdateien verwalten", on, false, false);
    item(36, 36, "&Hinzufügen...", "Strg+H", "Neue Rechnung anlegen", on | QStyle::State_Selected, false, false);
    item(72, 36, "&Löschen", "Entf", "Rechnung löschen", QStyle::State_None, false, false);
    item(108, 22, "&Beenden", QString(), QString(), on, false, false);
    item(130, 4, QString(), QString(), QString(), on, false, true);
    item(134, 36, "&Feiertage anzeigen", QString(), "Namen der Feiertage im Kalender", on, true, false);

    // Draws one menu bar item 80 by 20 on the row at y 180, below the drop-down items.
    auto barItem = [&](int x, const QString &caption, QStyle::State state) {
        QStyleOptionMenuItem option;
        option.rect = QRect(x, 180, 80, 20);
        option.state = state;
        option.font = font;
        option.text = caption;
        option.menuItemType = QStyleOptionMenuItem::Normal;
        style.drawControl(QStyle::CE_MenuBarItem, &option, &painter);
    };
    // The strip behind both bar items is filled with the menu background first, so the items are
    // drawn over the bar colour and not the item colour.
    painter.fillRect(QRect(0, 180, 260, 20), style.Colors.MenuBackColor);
    barItem(0, "&Datei", on);
    barItem(80, "&Rechnung", on | QStyle::State_Selected);

    // Draws an icon-only tool button 32 by 30 with a 16 by 16 icon on the row at y 210.
    auto button = [&](int x, QStyle::State state) {
        QStyleOptionToolButton option;
        option.rect = QRect(x, 210, 32, 30);
        option.state = state;
        option.icon = SampleIcon("invoice-delete");
        option.iconSize = QSize(16, 16);
        option.toolButtonStyle = Qt::ToolButtonIconOnly;
        style.drawComplexControl(QStyle::CC_ToolButton, &option, &painter);
    };
    QStyleOptionToolBar bar;
    bar.rect = QRect(280, 205, 220, 40);
    // ShowTopLine is set before the panel is drawn so the sheet's tool bar has the same top line
    // the real tool bar gets through SetShowTopLine.
    style.ShowTopLine = true;
    style.drawPrimitive(QStyle::PE_PanelToolBar, &bar, &painter);
    button(284, on);
    // Left to right: normal, hovered, hovered and pressed, then disabled; x steps by 34, a
    // 32-pixel button plus 2 pixels.
    button(318, on | QStyle::State_MouseOver);
    button(352, on | QStyle::State_MouseOver | QStyle::State_Sunken);
    button(386, QStyle::State_None);
    QStyleOption separator;
    // The separator spans x 420 to 427, so the last button starts right after it.
    separator.rect = QRect(420, 210, 7, 30);
    style.drawPrimitive(QStyle::PE_IndicatorToolBarSeparator, &separator, &painter);
    button(427, on);
    return sheet;
}

} // namespace

void RenderMenuGallery(TGalleryWriter &writer)
{
    // One sheet per Designs entry, saved as menu-scheme- plus the name, for example
    // menu-scheme-sand.
    for (const TDesignName &d : Designs)
        writer.SaveImage(SchemeSheet(d.Design), QStringLiteral("menu-scheme-%1").arg(QLatin1String(d.Name)));

    // The real widgets: a window with the bar, a drop-down and the tool bar.
    TVekMenuDesigner designer;
    designer.SetMenuDesign(TMenuDesign::mdSAND);
    QMainWindow window;
    auto *menu = new TVekMainMenu(&window);
    window.setMenuBar(menu);
    TVekPopupMenu *file = menu->AddMenu(QStringLiteral("&Datei"));
    QAction *manage = file->addAction(SampleIcon("acc-manager"), QStringLiteral("&Verwalten..."));
    manage->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
    manage->setStatusTip(QStringLiteral("Rechnungsdateien verwalten"));
    file->addSeparator();
    QAction *quit = file->addAction(QStringLiteral("&Beenden"));
    quit->setStatusTip(QStringLiteral("Programm beenden"));
    menu->AddMenu(QStringLiteral("&Rechnung"));
    menu->AddMenu(QStringLiteral("&Hilfe"));
    auto *bar = new TVekToolBar(&window);
    window.addToolBar(bar);
    bar->addAction(SampleIcon("acc-manager"), QStringLiteral("Neu"));
    bar->addAction(SampleIcon("invoice-edit"), QStringLiteral("Bearbeiten"));
    bar->addSeparator();
    bar->addAction(SampleIcon("invoice-delete"), QStringLiteral("Löschen"))->setEnabled(false);
    menu->SetMenuDesigner(&designer);
    bar->SetMenuDesigner(&designer);
    bar->SetShowTopLine(true);
    window.setCentralWidget(new QWidget);
    window.resize(420, 160);
    writer.Save(window, QStringLiteral("menu-window-sand"));

    // The drop-down is opened at the origin and its first action made active; processEvents lets
    // it lay out and paint before the grab, and hide closes it afterwards.
    file->popup(QPoint(0, 0));
    file->setActiveAction(manage);
    QCoreApplication::processEvents();
    writer.SaveImage(file->grab().toImage(), QStringLiteral("menu-dropdown-sand"));
    file->hide();
}
