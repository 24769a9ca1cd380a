#pragma once

#include "core/output/Diagram.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

// The diagram's settings: the height of the tallest bar (400, 600 or 800)
// and whether the bars are coloured.
class TFormDiaConfig : public QDialog
{
    Q_OBJECT

public:
    TFormDiaConfig(const TDiagramOptions &options, const QString &helpFile, QWidget *parent = nullptr);

    // The chosen settings once exec() returned Accepted; the given ones
    // otherwise (a height other than the three offered stays as it was).
    const TDiagramOptions &Options() const { return m_options; }

    void accept() override;

private:
    TDiagramOptions m_options;
    QRadioButton *m_radio400;
    QRadioButton *m_radio600;
    QRadioButton *m_radio800;
    QCheckBox *m_checkColors;
};
