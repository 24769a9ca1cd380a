#pragma once

#include <QDate>
#include <QString>

// One booking of a bank statement, as the readers hand it on.
struct TBooking
{
    QDate Date;          // booking day
    qint64 Cents = 0;    // negative when money left the account
    QString Currency;    // ISO 4217 code, "EUR"
    QString Name;        // the other party: the payee of a debit, the payer of a credit
    QString Iban;        // the other party's IBAN or account number, as given
    QString Purpose;
    bool Reversal = false;   // the bank took back an earlier booking

    bool IsDebit() const { return Cents < 0 && !Reversal; }
    bool operator==(const TBooking &) const = default;
};
