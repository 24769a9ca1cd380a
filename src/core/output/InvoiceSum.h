#pragma once

#include "core/storage/AccFile.h"

#include <QStringView>

#include <array>

// What the totals and the diagram add up.

// The value of a stored amount text such as "12.50 €": the last two
// characters (the blank and the currency sign) are dropped and a decimal
// number is read from the start of the rest, with a full stop as decimal
// mark: leading blanks, an optional sign, digits, an optional fraction, an
// optional exponent. Reading stops at the first character that does not
// fit and the value read so far counts ("12.5x €" is 12.5); a text that
// holds no number, and one whose number lies outside what a double holds,
// count 0.
double TermAmountValue(QStringView amountText);

// The sum of all sixteen terms of an invoice, done or open, whatever their
// due date; 0 for an unused slot.
double InvoiceSum(const TAccRecord &record);

using TInvoiceSums = std::array<double, MaxAccSlots>;
TInvoiceSums InvoiceSums(const TAccTable &table);
