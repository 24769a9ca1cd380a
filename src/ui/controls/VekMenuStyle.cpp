/*
 * Proxies a Fusion style and paints menu bars, drop-down menus, tool bars and tool buttons in the
 * colours of its Colors scheme; ShowItemHint, BoldCaption, ShowTopLine and ShowBottomLine change
 * what gets drawn. Item text carries up to three tab-separated parts (caption, short cut, hint).
 * SplitItemText splits them both when sizes are measured and when items are drawn, so MenuItemSize
 * and DrawMenuItem must agree on the same layout. Exact one-pixel lines and frames go through
 * TDevicePixels, and shaded areas through FillVerticalGradient. Every element, metric and hint not
 * handled here falls through to the Fusion base.
 */
#include "ui/controls/VekMenuStyle.h"

#include "core/drawing/Painting.h"
#include "ui/controls/ControlPicture.h"
#include "ui/controls/DevicePixels.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace {

// Where the image column of a drop-down item ends and its text begins.
constexpr int GutterWidth = 26;
// Captions and hints start 37 pixels into the item, 11 pixels to the right of the gutter line at
// 26.
constexpr int TextLeft = 37;
// Room for the tick column that the menu adds to every measured item.
constexpr int CheckColumn = 14;
// Width added for the submenu arrow; on submenu items the short cut also ends this many pixels
// earlier.
constexpr int SubMenuArrow = 12;

// A hint made only of whitespace counts as no hint, both when measuring and when drawing.
bool HasHint(const TVekMenuStyle::TItemText &text)
{
    return !text.Hint.trimmed().isEmpty();
}

// Takes the font by value and returns a changed copy, so the item's own font is never altered.
QFont Bold(QFont font)
{
    font.setBold(true);
    return font;
}

QFont Regular(QFont font)
{
    font.setBold(false);
    return font;
}

// The box runs from CheckedColor 20 steps lighter at the top to 20 steps darker at the bottom. Its
// two polylines differ by one pixel in their first two points and meet at the top-right end, which
// thickens the tick.
void DrawTick(QPainter &painter, const QRect &box, const TMenuColors &colors)
{
    FillVerticalGradient(painter, box, AdjustLuma(colors.CheckedColor, 20), AdjustLuma(colors.CheckedColor, -20));
    TDevicePixels(painter).Frame(box, colors.CheckedFrame, 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The tick is a shape of two strokes side by side: its pen grows with
    // the ratio, so that the strokes stay joined.
    painter.setPen(QPen(colors.CheckedArrow, 1));
    const QPoint o = box.topLeft();
    const QPoint first[] = {o + QPoint(5, 9), o + QPoint(7, 11), o + QPoint(11, 4)};
    const QPoint second[] = {o + QPoint(5, 8), o + QPoint(7, 12), o + QPoint(11, 4)};
    painter.drawPolyline(first, 3);
    painter.drawPolyline(second, 3);
    painter.restore();
}

// A filled triangle pointing right, 4 pixels wide and 8 high. It is centred vertically, and its
// tip sits at cx + 2, which is 6 pixels in from the item's right edge.
void DrawSubMenuArrow(QPainter &painter, const QRect &item, const QColor &color)
{
    const int cx = item.right() - 8;
    const int cy = item.top() + item.height() / 2;
    const QPoint arrow[] = {{cx - 2, cy - 4}, {cx + 2, cy}, {cx - 2, cy + 4}};
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPolygon(arrow, 3);
    painter.restore();
}

} // namespace

QColor AdjustLuma(const QColor &color, int steps)
{
    // Windows counts luminance from 0 to 240, Qt from 0 to 255.
    const QColor hsl = color.toHsl();
    // Integer division truncates toward zero: 20 steps add 5100 / 240 = 21 and -20 steps subtract
    // 21. A lightness of 240 plus 21 clamps to 255.
    const int lightness = std::clamp(hsl.lightness() + steps * 255 / 240, 0, 255);
    // Hue and saturation are kept; only the lightness moves, and the result goes back to RGB.
    return QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), lightness).toRgb();
}

// The base is a freshly created Fusion style handed to TDeferredPictureStyle. The colours start at
// the blue preset, the same default as TVekMenuDesigner.
TVekMenuStyle::TVekMenuStyle()
    : TDeferredPictureStyle(QStyleFactory::create(QStringLiteral("Fusion"))), Colors(MenuPreset(TMenuDesign::mdBLUE))
{
}

// Missing parts come back empty through QStringList::value, and text after a third tab is dropped.
// For example, "Open\tCtrl+O" gives the caption "Open", the short cut "Ctrl+O" and an empty hint.
TVekMenuStyle::TItemText TVekMenuStyle::SplitItemText(const QString &text)
{
    const QStringList parts = text.split(u'\t');
    return {parts.value(0), parts.value(1), parts.value(2)};
}

// Always writes both tabs, so a caption alone becomes "Caption\t\t", which splits back into the
// same three parts.
QString TVekMenuStyle::JoinItemText(const TItemText &parts)
{
    return parts.Caption + u'\t' + parts.ShortCut + u'\t' + parts.Hint;
}

void TVekMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    // Bars are filled with MenuBackColor and drop-down panels with ItemBackColor; the menu frame
    // is a LineColor line whose one-pixel width matches PM_MenuPanelWidth.
    switch (element) {
    case PE_PanelMenuBar:
        painter->fillRect(option->rect, Colors.MenuBackColor);
        return;
    case PE_PanelMenu:
        painter->fillRect(option->rect, Colors.ItemBackColor);
        return;
    case PE_FrameMenu:
        TDevicePixels(*painter).Frame(option->rect, Colors.LineColor);
        return;
    case PE_PanelToolBar: {
        const QRect r = option->rect;
        painter->fillRect(r, Colors.ToolBarBackColor);
        TDevicePixels device(*painter);
        // Up to, not including, the last pixel column.
        if (ShowTopLine)
            device.HLine(r.left(), r.right() - 1, r.top(), Colors.ToolBarFrame, TPixelSide::First);
        if (ShowBottomLine)
            device.HLine(r.left(), r.right() - 1, r.bottom(), Colors.ToolBarFrame, TPixelSide::Last);
        return;
    }
    case PE_IndicatorToolBarSeparator: {
        const QRect r = option->rect;
        painter->fillRect(r, Colors.ToolBarBackColor);
        // Dark and white side by side, touching at any ratio.
        TDevicePixels device(*painter);
        // With the 7-pixel separator extent from pixelMetric, the pair sits at columns 3 and 4,
        // close to the middle, and stops 3 pixels short of each end.
        device.VLine(r.left() + 3, r.top() + 3, r.bottom() - 3, Colors.ToolBarFrame, TPixelSide::Last);
        device.VLine(r.left() + 4, r.top() + 3, r.bottom() - 3, Qt::white, TPixelSide::First);
        return;
    }
    // Tool-bar handles are not drawn at all.
    case PE_IndicatorToolBarHandle:
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void TVekMenuStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    switch (element) {
    case CE_MenuItem:
        // When the option is not a QStyleOptionMenuItem, the case breaks out to the Fusion drawing
        // instead of returning.
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            DrawMenuItem(*item, *painter);
            return;
        }
        break;
    case CE_MenuBarItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            DrawMenuBarItem(*item, *painter);
            return;
        }
        break;
    case CE_MenuBarEmptyArea:
        painter->fillRect(option->rect, Colors.MenuBackColor);
        return;
    case CE_MenuEmptyArea:
        painter->fillRect(option->rect, Colors.ItemBackColor);
        return;
    case CE_ToolBar:
        // Goes through PE_PanelToolBar, so both routes draw the same background and the same top
        // and bottom lines.
        drawPrimitive(PE_PanelToolBar, option, painter, widget);
        return;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void TVekMenuStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                       QPainter *painter, const QWidget *widget) const
{
    // Only tool buttons are custom-drawn; any other complex control, or a tool button with a
    // mismatched option, goes to Fusion.
    if (control == CC_ToolButton) {
        if (const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option)) {
            DrawToolButton(*button, *painter);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QSize TVekMenuStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                      const QWidget *widget) const
{
    // The widget is passed on so that MenuItemSize can take away the short-cut width measured in
    // the widget's font.
    if (type == CT_MenuItem) {
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option))
            return MenuItemSize(*item, widget);
    }
    if (type == CT_MenuBarItem) {
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            // Room for the caption between its 6-pixel left and 4-pixel
            // right inset, plus as much again around it.
            QString caption = SplitItemText(item->text).Caption;
            caption.remove(u'&');
            const QFontMetrics metrics(Regular(item->font));
            // The '&' is removed because, drawn with TextShowMnemonic, it becomes an underline and
            // takes no width. Example: "&File" is measured as "File"; if that is 24 pixels wide,
            // the item is 40 pixels wide and at least the font height plus 6 high.
            return {metrics.horizontalAdvance(caption) + 16, std::max(size.height(), metrics.height() + 6)};
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int TVekMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    // Seven pixels give room for the two separator lines drawn at offsets 3 and 4.
    case PM_ToolBarSeparatorExtent:
        return 7;
    case PM_ToolBarItemMargin:
        // Keeps the bar's top and bottom lines clear of the buttons.
        return 1;
    case PM_ToolBarFrameWidth:
    case PM_ToolBarItemSpacing:
    case PM_MenuHMargin:
    case PM_MenuVMargin:
    case PM_MenuBarPanelWidth:
    case PM_MenuBarVMargin:
    case PM_MenuBarHMargin:
        // Zero margins let items reach the panel edges, where the gutter, the frame and the bar
        // lines are drawn.
        return 0;
    case PM_MenuPanelWidth:
        return 1;
    // Matches the 16 by 16 image and tick boxes that DrawMenuItem places at left + 4, top + 2.
    case PM_SmallIconSize:
        return 16;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int TVekMenuStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                             QStyleHintReturn *returnData) const
{
    // Menus get no mask and no flash on the chosen item. Alt moves into the bar, and mnemonic
    // underlines are always shown.
    if (hint == SH_Menu_Mask || hint == SH_Menu_FlashTriggeredItem)
        return 0;
    if (hint == SH_MenuBar_AltKeyNavigation || hint == SH_UnderlineShortcut)
        return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QSize TVekMenuStyle::MenuItemSize(const QStyleOptionMenuItem &item, const QWidget *widget) const
{
    // A separator is 4 pixels high; DrawMenuItem puts its line at bottom − 3, which is the item's
    // top row.
    if (item.menuItemType == QStyleOptionMenuItem::Separator)
        return {10, 4};

    const TItemText text = SplitItemText(item.text);
    // The caption is measured in bold even when it is drawn regular, so it fits whatever
    // BoldCaption is set to.
    const QFontMetrics bold(Bold(item.font));
    QString caption = text.Caption;
    caption.remove(u'&');
    int w = bold.horizontalAdvance(caption);
    const int h = bold.height();
    if (!text.ShortCut.isEmpty())
        w += bold.horizontalAdvance(text.ShortCut) + 8;
    int hintWidth = 0;
    int hintHeight = 0;
    if (ShowItemHint && HasHint(text)) {
        const QFontMetrics regular(Regular(item.font));
        hintWidth = regular.horizontalAdvance(text.Hint);
        hintHeight = regular.height();
    }
    // Example: a 60-pixel caption and a 40-pixel short cut give w = 108. Without a hint that is
    // 108 + 34 + 14 = 156, and a submenu adds 12 for 168. The short cut's width in the widget's
    // font is then subtracted.
    int width = std::max(w, hintWidth) + 34 + CheckColumn;
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu)
        width += SubMenuArrow;
    // The menu adds the widest short-cut text on top of every item.
    if (!text.ShortCut.isEmpty() && widget != nullptr)
        width -= QFontMetrics(widget->font()).horizontalAdvance(text.ShortCut);
    // Height is one bold line, plus one regular line when a hint shows, plus 8; for example 16 +
    // 15 + 8 = 39.
    return {width, h + hintHeight + 8};
}

void TVekMenuStyle::DrawMenuItem(const QStyleOptionMenuItem &item, QPainter &painter) const
{
    const QRect r = item.rect;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);

    // A 26-pixel gutter in GutterColor, the rest in ItemBackColor, and a LineColor line on the
    // gutter's edge at left + 26.
    painter.fillRect(QRect(r.left(), r.top(), GutterWidth, r.height()), Colors.GutterColor);
    painter.fillRect(QRect(r.left() + GutterWidth, r.top(), r.width() - GutterWidth, r.height()), Colors.ItemBackColor);
    {
        TDevicePixels device(painter);
        device.VLine(r.left() + GutterWidth, r.top(), r.bottom(), Colors.LineColor);
        // The separator line starts 36 pixels in, past the gutter, and runs to the right edge.
        if (item.menuItemType == QStyleOptionMenuItem::Separator)
            device.HLine(r.left() + 36, r.right(), r.bottom() - 3, Colors.LineColor);
    }
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        painter.restore();
        return;
    }

    const TItemText text = SplitItemText(item.text);
    const bool enabled = item.state & State_Enabled;
    const bool selected = item.state & State_Selected;
    const bool hint = ShowItemHint && HasHint(text);
    const int middle = r.top() + r.height() / 2;

    // The hover look is the top half shaded from colour 1 to 2 and the bottom half from 3 to 4,
    // clipped to a rounded rectangle of radius 3. For a 24-pixel item, middle is top + 12, which
    // gives two bands of 12 rows.
    if (selected) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(r), 3, 3);
        painter.setClipPath(clip);
        FillVerticalGradient(painter, QRect(r.left(), r.top(), r.width(), middle - r.top()), Colors.ItemHoverColor1,
                             Colors.ItemHoverColor2);
        FillVerticalGradient(painter, QRect(r.left(), middle, r.width(), r.bottom() - middle + 1),
                             Colors.ItemHoverColor3, Colors.ItemHoverColor4);
        painter.setClipping(false);
        // The frame is drawn after clipping is turned off and is one pixel shorter than the item.
        TDevicePixels(painter).Frame(QRect(r.left(), r.top(), r.width(), r.height() - 1), Colors.ItemHoverFrame, 3);
    }

    const QColor textColor = enabled ? Colors.ItemFontColor : Colors.ItemFontDisabled;
    // The caption is bold only when BoldCaption is on and the item shows a hint; items without a
    // hint are always regular.
    painter.setFont(BoldCaption && hint ? Bold(item.font) : Regular(item.font));
    painter.setPen(textColor);
    // With a hint, the caption fills the upper half down to middle and the hint the lower half.
    // Without one, the caption is centred over the full height, less 2 pixels at the top.
    const QRect textRect(QPoint(r.left() + TextLeft, r.top() + 2), QPoint(r.right() - 4, hint ? middle : r.bottom()));
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    painter.drawText(textRect, flags | Qt::AlignLeft, text.Caption);
    if (!text.ShortCut.isEmpty()) {
        // On submenu items the short cut ends 12 pixels earlier, so it stays clear of the arrow.
        const QRect shortCutRect =
            item.menuItemType == QStyleOptionMenuItem::SubMenu ? textRect.adjusted(0, 0, -SubMenuArrow, 0) : textRect;
        painter.drawText(shortCutRect, flags | Qt::AlignRight, text.ShortCut);
    }

    if (hint) {
        painter.setFont(Regular(item.font));
        painter.setPen(enabled ? Colors.ItemHintColor : Colors.ItemFontDisabled);
        const QRect hintRect(QPoint(r.left() + TextLeft, middle), QPoint(r.right() - 4, r.bottom()));
        painter.drawText(hintRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text.Hint);
    }

    // A checked, checkable item shows the tick in place of its icon, never both.
    const bool ticked = item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked;
    if (ticked) {
        DrawTick(painter, QRect(r.left() + 4, r.top() + 2, 16, 16), Colors);
    } else if (!item.icon.isNull()) {
        // The icon is drawn at 16 by 16 in the same spot as the tick, and is drawn disabled when
        // the item is disabled.
        const TControlPicture image(item.icon, QSize(16, 16), TControlPicture::TKey::AsIs);
        image.Draw(painter, QPoint(r.left() + 4, r.top() + 2), !enabled);
    }

    if (item.menuItemType == QStyleOptionMenuItem::SubMenu)
        DrawSubMenuArrow(painter, r, textColor);
    painter.restore();
}

void TVekMenuStyle::DrawMenuBarItem(const QStyleOptionMenuItem &item, QPainter &painter) const
{
    const QRect r = item.rect;
    // A disabled bar item never takes the hover look, even when it is selected.
    const bool selected = (item.state & State_Selected) && (item.state & State_Enabled);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (selected) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(r), 3, 3);
        // The background is filled before clipping, so the corners outside the rounded clip keep
        // the bar colour.
        painter.fillRect(r, Colors.MenuBackColor);
        painter.setClipPath(clip);
        FillVerticalGradient(painter, r, Colors.MenuHoverColor1, Colors.MenuHoverColor2);
        painter.setClipping(false);
        TDevicePixels(painter).Frame(r, Colors.MenuHoverFrame, 3);
    } else {
        painter.fillRect(r, Colors.MenuBackColor);
    }

    const TItemText text = SplitItemText(item.text);
    painter.setFont(Regular(item.font));
    painter.setPen(selected ? Colors.MenuHoverFontColor : Colors.MenuFontColor);
    // The caption sits 6 pixels from the left, 2 from the top and 4 from the right; a short cut,
    // if any, is right-aligned in the same rect.
    const QRect textRect = r.adjusted(6, 2, -4, 0);
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    painter.drawText(textRect, flags | Qt::AlignLeft, text.Caption);
    if (!text.ShortCut.isEmpty())
        painter.drawText(textRect, flags | Qt::AlignRight, text.ShortCut);
    painter.restore();
}

void TVekMenuStyle::DrawToolButton(const QStyleOptionToolButton &button, QPainter &painter) const
{
    const QRect r = button.rect;
    const bool enabled = button.state & State_Enabled;
    // Checked buttons (State_On) are drawn the same as pressed ones.
    const bool pressed = button.state & (State_Sunken | State_On);
    // The hover look applies only to enabled buttons that are not pressed, so pressed wins over
    // hover.
    const bool hot = (button.state & State_MouseOver) && enabled && !pressed;

    QColor c1, c2, c3, c4, frame;
    if (pressed && enabled) {
        c1 = Colors.ItemDownColor1;
        c2 = Colors.ItemDownColor2;
        c3 = Colors.ItemDownColor3;
        c4 = Colors.ItemDownColor4;
        frame = Colors.ItemDownFrame;
    } else if (hot) {
        c1 = Colors.ItemHoverColor1;
        c2 = Colors.ItemHoverColor2;
        c3 = Colors.ItemHoverColor3;
        c4 = Colors.ItemHoverColor4;
        frame = Colors.ItemHoverFrame;
    } else {
        // Idle buttons use the bar colour everywhere, so their gradient and frame blend into the
        // bar.
        c1 = c2 = c3 = c4 = frame = Colors.ToolBarBackColor;
    }

    // The face starts one pixel below the button's top, so that it lines up
    // with the bar's top line.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(r, Colors.ToolBarBackColor);
    const QRect face(r.left(), r.top() + 1, r.width(), r.height() - 1);
    // Example: a 24-pixel button has a 23-pixel face, split into 11 rows shaded c1 to c2 and 12
    // rows shaded c3 to c4.
    const int upper = face.height() / 2;
    FillVerticalGradient(painter, QRect(face.left(), face.top(), face.width(), upper), c1, c2);
    FillVerticalGradient(painter, QRect(face.left(), face.top() + upper, face.width(), face.height() - upper), c3, c4);
    TDevicePixels(painter).Frame(face, frame, 2);

    const bool showsText = button.toolButtonStyle != Qt::ToolButtonIconOnly && !button.text.isEmpty();
    const bool showsIcon = button.toolButtonStyle != Qt::ToolButtonTextOnly && !button.icon.isNull();
    if (showsIcon) {
        const TControlPicture image(button.icon, button.iconSize);
        // The icon is centred horizontally and placed 2 pixels below the top of the face.
        const int x = face.left() + face.width() / 2 - image.width() / 2;
        image.Draw(painter, QPoint(x, face.top() + 2), !enabled);
    }
    if (showsText) {
        QFont font = button.font;
        font.setBold(false);
        // The text is drawn regular and capped at 10 points, so large fonts do not overflow the
        // button.
        if (font.pointSizeF() > 10)
            font.setPointSizeF(10);
        painter.setFont(font);
        painter.setPen(enabled ? Colors.ItemFontColor : Colors.ItemFontDisabled);
        const int band = QFontMetrics(font).height() + 2;
        // With an icon, the text fills a band at the bottom of the face one line plus 2 pixels
        // high, for example 17 rows ending at face.bottom(). Text-only buttons centre the text on
        // the whole face.
        const QRect textRect = showsIcon ? QRect(face.left(), face.bottom() - band + 1, face.width(), band) : face;
        painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, button.text);
    }
    if (button.features & QStyleOptionToolButton::HasMenu) {
        // The menu marker is a downward triangle 6 pixels wide and 2 high, its tip 4 pixels from
        // the face's right edge and 5 from its bottom.
        const QPoint tip(face.right() - 4, face.bottom() - 5);
        const QPoint arrow[] = {tip + QPoint(-3, -2), tip + QPoint(3, -2), tip};
        painter.setPen(Qt::NoPen);
        painter.setBrush(enabled ? Colors.ItemFontColor : Colors.ItemFontDisabled);
        painter.drawPolygon(arrow, 3);
    }
    painter.restore();
}
