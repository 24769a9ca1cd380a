#pragma once

#include <QString>
#include <QStringView>

class QListWidgetItem;

// A list row drawn in two lines keeps its stored text, split at the first
// "#" ("Miete#Wohnung Gartenstraße 12"); a screen reader gets it as one
// phrase instead ("Miete, Wohnung Gartenstraße 12"), without the "#".

// The row's text as spoken: the "#" becomes ", ", or goes with an empty
// second line.
QString SpokenTwoLineRow(QStringView stored);

// Sets the item's text and its accessible text together.
void SetTwoLineRowText(QListWidgetItem &item, const QString &stored);
