#pragma once

#include "core/model/ReminderSettings.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QSpinBox;

// "Erinnerungen": whether zandivo-erinnerung reminds of due payments while
// Zandivo is closed, and how many days ahead. The choice is handed back
// through Settings() once exec() returned Accepted.
class TFormReminder : public QDialog
{
    Q_OBJECT

public:
    TFormReminder(const TReminderSettings &settings, const QString &helpFile, QWidget *parent = nullptr);

    TReminderSettings Settings() const { return m_settings; }

    void accept() override;

private:
    void UpdateControls();

    TReminderSettings m_settings;
    QString m_helpFile;
    QCheckBox *m_checkEnabled;
    QLabel *m_labelDays;
    QSpinBox *m_spinDays;
};
