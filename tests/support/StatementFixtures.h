/*
 * Builds the invoice table and bank bookings that statement tests match against each other, and
 * loads statement files from the source tree's fixture folder. StatementInvoices fills three slots
 * through FillInvoice, and tests refer to those slots by the constants below. MakeBooking builds a
 * single booking whose currency is always EUR.
 */
#pragma once

#include "core/statement/Booking.h"
#include "core/storage/AccFile.h"

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <initializer_list>

// The invoices the statement fixtures pay:
//   slot 0 "Strom", paid by IBAN: 15.01.2024 and 15.02.2024 open, 15.12.2023 done, 58.00 € each;
//   slot 1 "Miete", no IBAN, holder "Wohnungsbau Süd eG": 01.02.2024, 750.00 €;
//   slot 2 "Versicherung", paid by IBAN: 10.01.2024 and 20.01.2024, 120.50 € each.
inline constexpr int Strom = 0;
inline constexpr int Miete = 1;
inline constexpr int Versicherung = 2;

// One invoice term: the due date and the amount, both as the texts an invoice shows, plus whether
// the term is paid.
struct TTermFixture
{
    const char *Due;
    const char *Amount;
    bool Done;
};

// The record is reset first, so any field not given here stays as EmptyAccRecord leaves it. Terms
// fill index 0 onward in the order listed; for example, Strom's paid term 15.12.2023 lands at
// index 2.
inline void FillInvoice(TAccRecord &record, const char *id, const QString &name, const QString &holder,
                        const QString &iban, std::initializer_list<TTermFixture> terms)
{
    record = EmptyAccRecord();
    record.AccId.SetText(QString::fromLatin1(id));
    record.AccName.SetText(name);
    record.BankHolder.SetText(holder);
    record.BankIBAN.SetText(iban);
    int i = 0;
    for (const TTermFixture &t : terms) {
        const auto at = static_cast<std::size_t>(i++);
        record.TermPayable[at].SetText(QString::fromLatin1(t.Due));
        // The euro suffix is added here, so "58.00" is stored as "58.00 €".
        record.TermAmount[at].SetText(QString::fromLatin1(t.Amount) + QStringLiteral(" €"));
        record.TermDone[at] = t.Done ? 1 : 0;
        // Only paid terms get a remark; open terms keep theirs as the reset left it.
        if (t.Done)
            record.TermRemark[at].SetText(QStringLiteral("Lastschrift"));
    }
}

inline TAccTable StatementInvoices()
{
    TAccTable table;
    // Slots after Versicherung are not filled and stay as ClearAccTable leaves them.
    ClearAccTable(table);
    FillInvoice(table[Strom], "001", QStringLiteral("Strom"), QStringLiteral("Stadtwerke Nordheide GmbH"),
                QStringLiteral("DE89 3704 0044 0532 0130 00"),
                {{"15.01.2024", "58.00", false}, {"15.02.2024", "58.00", false}, {"15.12.2023", "58.00", true}});
    FillInvoice(table[Miete], "002", QStringLiteral("Miete"), QStringLiteral("Wohnungsbau Süd eG"), QString(),
                {{"01.02.2024", "750.00", false}});
    FillInvoice(table[Versicherung], "003", QStringLiteral("Versicherung"), QStringLiteral("Hanse Versicherung AG"),
                QStringLiteral("DE02120300000000202051"),
                {{"10.01.2024", "120.50", false}, {"20.01.2024", "120.50", false}});
    return table;
}

// The amount is whole cents, and purpose defaults to an empty string.
inline TBooking MakeBooking(QDate date, qint64 cents, const QString &name, const QString &iban,
                            const QString &purpose = QString())
{
    TBooking booking;
    booking.Date = date;
    booking.Cents = cents;
    booking.Currency = QStringLiteral("EUR");
    booking.Name = name;
    booking.Iban = iban;
    booking.Purpose = purpose;
    return booking;
}

inline QString StatementFixturePath(const char *name)
{
    // ZANDIVO_TEST_SOURCE_DIR must be a string literal, since it is joined at compile time with
    // the folder literal that follows it.
    return QStringLiteral(ZANDIVO_TEST_SOURCE_DIR "/core/statement/fixtures/") + QString::fromLatin1(name);
}

inline QByteArray StatementFixture(const char *name)
{
    QFile file(StatementFixturePath(name));
    // A missing file fails the test through EXPECT but does not stop it; readAll on the unopened
    // file then yields empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}
