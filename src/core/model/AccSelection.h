#pragma once

#include <QObject>

// The selected invoice (its slot) and the selected term (its row in the
// term list) of the main window; -1 for none. The two list panes write it,
// following the user and the model's changes; panes and command classes
// read it and listen to its signals.
class TAccSelection : public QObject
{
    Q_OBJECT

public:
    explicit TAccSelection(QObject *parent = nullptr);

    int Invoice() const { return m_invoice; }
    int Term() const { return m_term; }

    // Each signal is sent only when its value really changed.
    void SetInvoice(int slot);
    void SetTerm(int row);

signals:
    void InvoiceChanged(int slot);
    void TermChanged(int row);

private:
    int m_invoice = -1;
    int m_term = -1;
};
