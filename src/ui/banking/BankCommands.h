#pragma once

#include <QObject>

class QWidget;
class TAccSelection;
class TAppState;

// The main window's banking commands: taking another invoice's bank
// connection or contact over into the selected invoice, the own accounts,
// and the transfer slip of the selected invoice and term.
class TBankCommands : public QObject
{
    Q_OBJECT

public:
    TBankCommands(TAppState &state, const TAccSelection &selection, QWidget *parent);

    // An invoice is selected and another one can give its data.
    bool CanTakeOver() const;

public slots:
    // The takeover belonging to a tab of the data panes: the bank connection
    // on the bank tab (0), the contact on the contact tab (1).
    void TakeOverOfTab(int tab);
    void mVerwalten_OwnBankClick();
    void mAusgabe_TransferClick();

private:
    TAppState &m_state;
    const TAccSelection &m_selection;
    QWidget *m_parent;
};
