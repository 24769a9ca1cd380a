/*
 * Edits a copy of the reminder settings with a check box for switching on and a spin box for the
 * days ahead. The day row is enabled only while the box is ticked. accept() copies both widget
 * states into m_settings before closing, and Settings() hands that copy back.
 */
#include "ui/reminder/FormReminder.h"

#include "ui/common/DialogParts.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/VistaGradPanel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TFormReminder::TFormReminder(const TReminderSettings &settings, const QString &helpFile, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_settings(settings), m_helpFile(helpFile),
      m_checkEnabled(new QCheckBox(QStringLiteral("An fällige Zahlungen erinnern"), this)),
      m_labelDays(new QLabel(QStringLiteral("&Tage im Voraus:"), this)), m_spinDays(new QSpinBox(this))
{
    PrepareDialog(*this, QStringLiteral("FormReminder"), QStringLiteral("Erinnerungen"), QSize(460, 290));

    auto *header = MakeDialogHeader(this,
                                    QStringLiteral("Zandivo kann Sie auch dann an fällige Zahlungen erinnern, "
                                                   "wenn das Programm nicht geöffnet ist."),
                                    QStringLiteral(":/icons/headers/reminder.svg"));

    m_checkEnabled->setObjectName(QStringLiteral("CheckBox_Enabled"));
    m_checkEnabled->setChecked(settings.Enabled);
    // setChecked ran before this connect, so the initial state comes from the explicit
    // UpdateControls() at the end of the constructor.
    connect(m_checkEnabled, &QCheckBox::toggled, this, &TFormReminder::UpdateControls);

    m_spinDays->setObjectName(QStringLiteral("SpinEdit_Days"));
    // The range is set before the value, because QSpinBox clamps setValue to its current range;
    // the other way round, a stored count above the default maximum of 99 would be cut.
    m_spinDays->setRange(0, MaxReminderDaysAhead);
    m_spinDays->setValue(settings.DaysAhead);
    m_spinDays->setFixedWidth(60);
    // The buddy makes the label's &T mnemonic move focus to the spin box.
    m_labelDays->setBuddy(m_spinDays);
    auto *daysHint = new QLabel(QStringLiteral("(0 = nur am Fälligkeitstag)"), this);
    daysHint->setObjectName(QStringLiteral("LabelDaysHint"));

    auto *note = new QLabel(QStringLiteral("Die Erinnerung läuft ohne Fenster bei jeder Anmeldung und täglich um "
                                           "9 und um 15 Uhr, verpasste Zeiten werden nachgeholt. Für jede "
                                           "Rechnungsdatei mit fälligen oder überfälligen offenen Terminen erscheint "
                                           "eine Benachrichtigung des Desktops, für jeden Termin höchstens einmal "
                                           "am Tag. Die Rechnungsdateien werden dabei nur gelesen."),
                            this);
    note->setObjectName(QStringLiteral("LabelNote"));
    note->setWordWrap(true);

    const TDialogButtons buttons =
        MakeDialogButtons(*this, QStringLiteral("OK"), [this] { ShowHelp(this, m_helpFile, HelpTopic::Reminder); });

    auto *daysRow = new QHBoxLayout;
    daysRow->setContentsMargins(20, 0, 0, 0);
    daysRow->setSpacing(6);
    daysRow->addWidget(m_labelDays);
    daysRow->addWidget(m_spinDays);
    daysRow->addWidget(daysHint);
    daysRow->addStretch();

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 10);
    body->setSpacing(6);
    body->addWidget(m_checkEnabled);
    body->addLayout(daysRow);
    body->addSpacing(6);
    body->addWidget(note);
    body->addStretch();
    body->addLayout(buttons.Row);
    StackHeaderAndBody(*this, header, body);

    // Sets the enabled state of the day row to match the stored Enabled flag.
    UpdateControls();
}

void TFormReminder::UpdateControls()
{
    const bool on = m_checkEnabled->isChecked();
    m_labelDays->setEnabled(on);
    m_spinDays->setEnabled(on);
}

// The day count is stored even while reminders are off, so it is offered again next time.
void TFormReminder::accept()
{
    m_settings.Enabled = m_checkEnabled->isChecked();
    m_settings.DaysAhead = m_spinDays->value();
    QDialog::accept();
}
