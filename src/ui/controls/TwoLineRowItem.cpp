/*
 * Turns the stored "#"-separated text of a two-line row into one phrase for screen readers, and
 * sets both on a list item.
 */
#include "ui/controls/TwoLineRowItem.h"

#include <QListWidgetItem>

QString SpokenTwoLineRow(QStringView stored)
{
    // Only the first "#" splits. Example: "A#B#C" is spoken as "A, B#C".
    const qsizetype split = stored.indexOf(u'#');
    if (split < 0)
        return stored.toString();
    const QStringView first = stored.left(split).trimmed();
    const QStringView second = stored.mid(split + 1).trimmed();
    // Either side may be empty after trimming; the comma is then left out.
    if (second.isEmpty())
        return first.toString();
    if (first.isEmpty())
        return second.toString();
    return first.toString() + QStringLiteral(", ") + second.toString();
}

void SetTwoLineRowText(QListWidgetItem &item, const QString &stored)
{
    item.setText(stored);
    item.setData(Qt::AccessibleTextRole, SpokenTwoLineRow(stored));
}
