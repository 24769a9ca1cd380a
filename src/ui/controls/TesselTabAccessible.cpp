/*
 * Exposes a TTesselTab to assistive tools as a page tab. Its state is computed afresh from the tab
 * and its parent strip on each query, and its single press action clicks the tab.
 */
#include "ui/controls/TesselTabAccessible.h"

#include "ui/controls/TesselTab.h"

TTesselTabAccessible::TTesselTabAccessible(TTesselTab *tab)
    : QAccessibleWidget(tab, QAccessible::PageTab)
{
}

QAccessible::State TTesselTabAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    const TTesselTab *tab = Tab();
    state.selectable = true;
    state.checkable = true;
    state.selected = tab->Active();
    state.checked = tab->Active();
    state.hotTracked = tab->Hover();
    const QWidget *strip = tab->parentWidget();
    // The tab itself never takes focus, so focusability follows the strip's focus policy.
    state.focusable = strip && strip->focusPolicy() != Qt::NoFocus;
    // Only the active tab reports focus, and only while the strip holds it.
    state.focused = tab->Active() && strip && strip->hasFocus();
    return state;
}

QStringList TTesselTabAccessible::actionNames() const
{
    return {pressAction()};
}

void TTesselTabAccessible::doAction(const QString &actionName)
{
    // click() emits clicked, which the strip routes to TabClicked.
    if (actionName == pressAction())
        Tab()->click();
}

TTesselTab *TTesselTabAccessible::Tab() const
{
    // The constructor only accepts a TTesselTab, so the cast holds.
    return static_cast<TTesselTab *>(widget());
}
