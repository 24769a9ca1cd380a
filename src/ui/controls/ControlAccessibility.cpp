/*
 * Gives Qt's accessibility layer interfaces for the painted tab strip, its tabs and the group box,
 * picked by class name in a factory that is installed once per run. It also lets an editable combo
 * box's text field take its label's text as its accessible name, without changing the name of the
 * combo box itself.
 */
#include "ui/controls/ControlAccessibility.h"

#include "ui/controls/TesselTab.h"
#include "ui/controls/TesselTabAccessible.h"
#include "ui/controls/TesselTabsAccessible.h"
#include "ui/controls/TesselTabsControl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {

QAccessibleInterface *ControlInterface(const QString &className, QObject *object)
{
    // Qt also asks factories about objects that are not widgets; these get nullptr, so Qt falls
    // back to its own interfaces.
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // Qt asks with the class names of the object's chain of base classes in turn, so a subclass of
    // these controls ends up here under its base name; that name match is what the static_cast
    // relies on.
    if (className == QLatin1String("TTesselTab"))
        return new TTesselTabAccessible(static_cast<TTesselTab *>(widget));
    if (className == QLatin1String("TTesselTabsControl"))
        return new TTesselTabsAccessible(static_cast<TTesselTabsControl *>(widget));
    if (className == QLatin1String("TVistaGroupBox"))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    return nullptr;
}

} // namespace

void InstallControlAccessibility()
{
    // Qt keeps the factory list; registering twice would only ask twice.
    static const bool installed = [] {
        QAccessible::installFactory(&ControlInterface);
        return true;
    }();
    (void)installed;
}

void SetLabelBuddy(QLabel *label, QWidget *buddy)
{
    label->setBuddy(buddy);
    auto *combo = qobject_cast<QComboBox *>(buddy);
    // Only an editable combo box whose text field has no name yet is named, so a name set
    // elsewhere is kept.
    if (combo == nullptr || combo->lineEdit() == nullptr || !combo->lineEdit()->accessibleName().isEmpty())
        return;
    QString name = label->text();
    // Every ampersand is dropped and then one trailing colon, so "&Name:" becomes "Name".
    name.remove(QLatin1Char('&'));
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    combo->lineEdit()->setAccessibleName(name.trimmed());
}
