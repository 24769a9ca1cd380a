/*
 * Keeps the selected invoice slot and term row, signalling only real changes.
 */
#include "core/model/AccSelection.h"

TAccSelection::TAccSelection(QObject *parent) : QObject(parent) {}

void TAccSelection::SetInvoice(int slot)
{
    // Every negative slot becomes -1, so -5 after -1 sends no signal.
    slot = slot < 0 ? -1 : slot;
    if (slot == m_invoice)
        return;
    m_invoice = slot;
    emit InvoiceChanged(slot);
}

void TAccSelection::SetTerm(int row)
{
    row = row < 0 ? -1 : row;
    if (row == m_term)
        return;
    m_term = row;
    emit TermChanged(row);
}
