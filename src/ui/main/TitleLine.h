#pragma once

#include "ui/controls/VistaGradPanel.h"

class TAccFileModel;

// The title strip above the lists: the name of the current invoice file, or
// "Rechnungsdatei" while there is none. Follows the model's file name.
class TTitleLine : public TVistaGradPanel
{
    Q_OBJECT

public:
    explicit TTitleLine(const TAccFileModel &model, QWidget *parent = nullptr);

private:
    void ShowTitle();

    const TAccFileModel &m_model;
};
