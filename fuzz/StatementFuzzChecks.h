#pragma once

#include "FuzzCheck.h"

#include "core/statement/Statement.h"
#include "core/statement/StatementMatch.h"

#include <QBuffer>

// What every statement reader promises for any bytes: an error or
// bookings, never both; each booking dated; every amount within twelve
// digits; reading the same bytes from a device gives the same; and the
// matching takes any of it without tripping.
inline void CheckStatementReader(QByteArrayView bytes, TStatement (*fromBytes)(QByteArrayView),
                                 TStatement (*fromDevice)(QIODevice *))
{
    const TStatement read = fromBytes(bytes);
    FUZZ_CHECK(read.IsRead() || read.Bookings.isEmpty());
    FUZZ_CHECK(read.Bookings.size() <= bytes.size());
    for (const TBooking &booking : read.Bookings) {
        FUZZ_CHECK(booking.Date.isValid());
        FUZZ_CHECK(qAbs(booking.Cents) < 100'000'000'000'000);
    }

    QByteArray copy(bytes.data(), bytes.size());
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const TStatement again = fromDevice(&buffer);
    FUZZ_CHECK(again.Error == read.Error);
    FUZZ_CHECK(again.Bookings == read.Bookings);

    TAccTable table;
    ClearAccTable(table);
    TAccRecord &invoice = table[0];
    invoice.AccName.SetText(QStringLiteral("Strom"));
    invoice.BankHolder.SetText(QStringLiteral("Stadtwerke GmbH"));
    invoice.BankIBAN.SetText(QStringLiteral("DE89370400440532013000"));
    invoice.TermPayable[0].SetText(QStringLiteral("15.01.2024"));
    invoice.TermAmount[0].SetText(QStringLiteral("58.00 €"));
    table[1] = invoice;
    table[1].BankIBAN.Clear();
    const QList<TMatchProposal> proposals = MatchStatement(table, read.Bookings);
    FUZZ_CHECK(proposals.size() <= 2);
    for (const TMatchProposal &p : proposals)
        FUZZ_CHECK(p.Booking.IsDebit() && p.Booking.Cents == -5800);
}
