/*
 * Two small pane helpers: one stacks a centred section label above content, the other fills a
 * widget with a solid colour.
 */
#include "ui/common/SectionPane.h"

#include "ui/common/DialogParts.h"
#include "ui/controls/VistaGradLabel.h"

#include <QColor>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

void StackSectionLabel(QWidget *pane, const QString &caption, QWidget *content)
{
    TVistaGradLabel *label = MakeSectionLabel(pane, caption, content);
    label->SetOrientation(TOrientation::oCenter);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(label);
    // Stretch 1 gives the content all spare height while the label keeps its own height.
    layout->addWidget(content, 1);
}

void PaintBackground(QWidget *widget, const QColor &color)
{
    // Without auto-fill, the palette's Window colour is not painted behind a child widget.
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
}
