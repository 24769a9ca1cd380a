#pragma once

#include "core/output/Overview.h"
#include "core/storage/AccFile.h"

#include <QDialog>

#include <array>

class QCheckBox;

// Chooses the invoices the overview prints: one check box per invoice in
// use, ticked as the current selection says.
class TFormDruckCheck : public QDialog
{
    Q_OBJECT

public:
    TFormDruckCheck(const TAccTable &table, const TPrintSelection &selection, const QString &helpFile,
                    QWidget *parent = nullptr);

    // The check states of all 31 slots once exec() returned Accepted; the
    // given selection otherwise.
    const TPrintSelection &Selection() const { return m_selection; }

    void accept() override;

private:
    TPrintSelection m_selection;
    std::array<QCheckBox *, MaxAccSlots> m_checks{};
};
