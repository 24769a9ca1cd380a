#pragma once

#include "core/statement/Booking.h"
#include "core/storage/AccFile.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// A booking of the statement that would tick off an open payment term.
struct TMatchProposal
{
    TBooking Booking;
    int Slot = -1;    // the invoice
    int Term = -1;    // its term
    // Found by the payee's IBAN; proposals found by the payee's name alone
    // are offered unticked.
    bool ByIban = false;

    bool operator==(const TMatchProposal &) const = default;
};

// How far a booking day may lie from the due date, either way.
inline constexpr int MatchDayWindow = 10;

// The amount of a stored term amount ("12.50 €") in cents; nothing when the
// text holds no such amount.
std::optional<qint64> TermCents(QStringView amountText);

// The proposals for the bookings, in the order of the invoices and their
// terms. Only debits take part, and only open terms of the table. A booking
// fits a term when its amount equals the term's to the cent, its day lies
// within MatchDayWindow days of the due date, and either the payee's IBAN
// equals the invoice's BankIBAN (blanks and case ignored) or, for an
// invoice without IBAN, the payee's name is its BankHolder (see SamePayee).
// Each booking ticks off at most one term and each term is ticked off at
// most once: IBAN fits go first, then the nearer days, then the earlier
// due date and the earlier booking.
QList<TMatchProposal> MatchStatement(const TAccTable &table, const QList<TBooking> &bookings);

// The completion note of a term paid by the booking: "Überwiesen am
// dd.mm.yyyy" with its booking day.
QString PaidRemark(const TBooking &booking);
