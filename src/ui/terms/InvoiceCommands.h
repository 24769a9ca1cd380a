#pragma once

#include <QObject>

class QWidget;
class TAccSelection;
class TAppState;

// The invoice and payment-term commands of the main window: add, edit,
// delete and move, each on the selected invoice or term. They change the
// file only through the model; the list panes follow its signals and keep
// the selection. A failure is thrown to the caller (RunCommand reports it).
class TInvoiceCommands : public QObject
{
    Q_OBJECT

public:
    TInvoiceCommands(TAppState &state, const TAccSelection &selection, QWidget *parent);

    // What each command needs to run now.
    bool CanAddInvoice() const;
    bool CanAddTerm() const;
    bool CanMoveInvoice(int step) const;
    bool CanMoveTerm(int step) const;
    // Terms of the selected invoice; 0 without a selection.
    int TermCount() const;

public slots:
    void mRechnung_AddClick();
    void mRechnung_EditClick();
    void mRechnung_DeleteClick();
    void mRechnung_MoveClick(int step);

    void mTermin_AddClick();
    void mTermin_EditClick();
    void mTermin_DeleteClick();
    void mTermin_MoveClick(int step);

private:
    TAppState &m_state;
    const TAccSelection &m_selection;
    QWidget *m_parent;
};
