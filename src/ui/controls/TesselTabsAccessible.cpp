/*
 * Presents a tab strip as a page-tab list whose children are looked up in the strip's tab list on
 * every call, so a rebuild is seen at once. Child indices are positions in that list. indexOfChild
 * searches it linearly, and focusChild gives the active tab only while the strip has the focus.
 */
#include "ui/controls/TesselTabsAccessible.h"

#include "ui/controls/TesselTab.h"
#include "ui/controls/TesselTabsControl.h"

TTesselTabsAccessible::TTesselTabsAccessible(TTesselTabsControl *strip)
    : QAccessibleWidget(strip, QAccessible::PageTabList)
{
}

int TTesselTabsAccessible::childCount() const
{
    return Strip()->TabCount();
}

QAccessibleInterface *TTesselTabsAccessible::child(int index) const
{
    TTesselTab *tab = Strip()->Tab(index);
    // Tab returns null outside 0 … TabCount() − 1, so such indices give no interface.
    return tab ? QAccessible::queryAccessibleInterface(tab) : nullptr;
}

int TTesselTabsAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    const TTesselTabsControl *strip = Strip();
    for (int i = 0; i < strip->TabCount(); ++i) {
        if (child->object() == strip->Tab(i))
            return i;
    }
    return -1;
}

QAccessibleInterface *TTesselTabsAccessible::focusChild() const
{
    const TTesselTabsControl *strip = Strip();
    if (!strip->hasFocus())
        return nullptr;
    // With no active tab, TabIndex is −1 and the result is null.
    return child(strip->TabIndex());
}

TTesselTabsControl *TTesselTabsAccessible::Strip() const
{
    return static_cast<TTesselTabsControl *>(widget());
}
