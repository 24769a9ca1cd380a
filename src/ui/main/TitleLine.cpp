/*
 * Shows the invoice file's name in the title strip. ShowTitle runs once in the constructor and
 * again on each FileNameChanged of the model. A name of blanks only counts as none, through
 * trimmed().
 */
#include "ui/main/TitleLine.h"

#include "core/model/AccFileModel.h"
#include "core/storage/AccFileStore.h"

TTitleLine::TTitleLine(const TAccFileModel &model, QWidget *parent) : TVistaGradPanel(parent), m_model(model)
{
    setObjectName(QStringLiteral("VPanelTitle"));
    SetGradStyle(TGradStyle::gsDEFAULT);
    SetStartColor(QColor(0x51, 0x71, 0x5C));
    SetEndColor(QColor(0x9B, 0xC1, 0xAA));
    SetLineColor(QColor(0x3E, 0x57, 0x46));
    SetTopLine(true);
    SetButtomLine(true);
    SetFontColor(Qt::white);
    setFixedHeight(20);
    ShowTitle();
    connect(&m_model, &TAccFileModel::FileNameChanged, this, &TTitleLine::ShowTitle);
}

void TTitleLine::ShowTitle()
{
    const QString file = m_model.FileName();
    SetCaption(file.trimmed().isEmpty() ? QStringLiteral("Rechnungsdatei") : AccFileNameOf(file));
}
