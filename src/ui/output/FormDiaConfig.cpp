/*
 * Edits the diagram's bar height and colour choice in a modal dialog that works on its own copy of
 * the options. The constructor turns the stored values into the radio buttons and the check box.
 * accept writes them back only when OK is pressed, so a cancelled dialog leaves the copy exactly
 * as it was given.
 */
#include "ui/output/FormDiaConfig.h"

#include "ui/common/DialogParts.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/controls/VistaGradPanel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

TFormDiaConfig::TFormDiaConfig(const TDiagramOptions &options, const QString &helpFile, QWidget *parent)
    : QDialog(parent), m_options(options)
{
    PrepareDialog(*this, QStringLiteral("FormDiaConfig"), QStringLiteral("Diagramm - Einstellungen"),
                  QSize(273, 193));

    auto *header = MakeDialogHeader(this,
                                    QStringLiteral("Hier können Sie die Darstellung der Balken im Diagramm anpassen."),
                                    QStringLiteral(":/icons/menu/diagram.svg"));

    auto *group = new QGroupBox(QStringLiteral(" Balkenhöhe "), this);
    group->setObjectName(QStringLiteral("RadioGroupHeight"));
    m_radio400 = new QRadioButton(QStringLiteral("400"), group);
    m_radio600 = new QRadioButton(QStringLiteral("600"), group);
    m_radio800 = new QRadioButton(QStringLiteral("800"), group);
    m_radio400->setObjectName(QStringLiteral("Radio400"));
    m_radio600->setObjectName(QStringLiteral("Radio600"));
    m_radio800->setObjectName(QStringLiteral("Radio800"));
    auto *radios = new QHBoxLayout(group);
    radios->addWidget(m_radio400);
    radios->addWidget(m_radio600);
    radios->addWidget(m_radio800);
    // Any other stored height preselects the middle one.
    if (options.Height == 400)
        m_radio400->setChecked(true);
    else if (options.Height == 800)
        m_radio800->setChecked(true);
    else
        m_radio600->setChecked(true);

    m_checkColors = new QCheckBox(QStringLiteral("Farbige Balken"), this);
    m_checkColors->setObjectName(QStringLiteral("CheckColors"));
    m_checkColors->setChecked(options.Colors);

    const TDialogButtons buttons = MakeDialogButtons(
        *this, QStringLiteral("OK"), [this, helpFile] { ShowHelp(this, helpFile, HelpTopic::DiagramSettings); });

    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 8);
    body->setSpacing(6);
    body->addWidget(group);
    body->addWidget(m_checkColors);
    body->addStretch();
    body->addLayout(buttons.Row);
    StackHeaderAndBody(*this, header, body);
}

void TFormDiaConfig::accept()
{
    // The radio buttons share one group box, so one of them is always checked: 400 or 800 when
    // theirs is, 600 otherwise.
    m_options.Height = m_radio400->isChecked() ? 400 : m_radio800->isChecked() ? 800 : 600;
    m_options.Colors = m_checkColors->isChecked();
    // The options are written before the base class closes the dialog, so a caller reading them
    // after the accepted result sees the new values.
    QDialog::accept();
}
