#pragma once

class QColor;
class QString;
class QWidget;

// Lays a pane of the main window out: its section label on top (centred,
// lines left, right and top) and the content below. The content takes the
// caption as its accessible name.
void StackSectionLabel(QWidget *pane, const QString &caption, QWidget *content);

// Fills the widget's background with the colour.
void PaintBackground(QWidget *widget, const QColor &color);
