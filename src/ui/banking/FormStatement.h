#pragma once

#include "core/statement/StatementMatch.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QTreeWidgetItem;
class TAccFileModel;
class TTesselButton;
class TTesselListView;

// Lists the proposals of a statement: each booking (day, amount, payee,
// purpose) beside the term it would tick off (invoice, due date, amount),
// with a tick box per row. Proposals found by IBAN start ticked, those
// found by the payee's name alone unticked. Accepted by "Übernehmen".
class TFormStatement : public QDialog
{
    Q_OBJECT

public:
    TFormStatement(const QList<TMatchProposal> &proposals, const TAccFileModel &model, const QString &helpFile,
                   QWidget *parent = nullptr);

    // The proposals whose row is ticked, in list order.
    QList<TMatchProposal> TickedProposals() const;

private:
    void UpdateCount();

    QList<TMatchProposal> m_proposals;
    TTesselListView *m_list;
    QLabel *m_count;
    TTesselButton *m_btnOK = nullptr;
};
