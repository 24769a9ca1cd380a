/*
 * A proxy style that forwards every request except the two extension arrows of tool bars; these
 * come back as deferred icons that ask the base style only when first drawn.
 */
#include "ui/controls/DeferredPictureStyle.h"

#include "ui/controls/DeferredIconEngine.h"

#include <QPointer>

TDeferredPictureStyle::TDeferredPictureStyle(QStyle *base)
    : QProxyStyle(base)
{
}

QIcon TDeferredPictureStyle::standardIcon(StandardPixmap pixmap, const QStyleOption *option,
                                          const QWidget *widget) const
{
    if (pixmap != SP_ToolBarHorizontalExtensionButton && pixmap != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(pixmap, option, widget);
    // A bar's own style may go before the bar's buttons do.
    return TDeferredIconEngine::Made(
        [base = QPointer<QStyle>(baseStyle()), pixmap] { return base ? base->standardIcon(pixmap) : QIcon(); });
}
