#pragma once

#include <QIcon>
#include <QProxyStyle>

// The style under it (the desktop's, when none is given) in every respect
// but one: the arrow of a bar's extension button, which Qt asks for the
// moment a menu bar or tool bar is made, is read the first time it is
// drawn. Reading it then would load every picture plug-in before the first
// frame, for a button that shows only when the bar overflows.
class TDeferredPictureStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Takes `base` over, as QProxyStyle does.
    explicit TDeferredPictureStyle(QStyle *base = nullptr);

    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
