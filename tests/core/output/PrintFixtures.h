#pragma once

#include "core/calendar/FormatSettings.h"
#include "core/storage/AccFile.h"
#include "core/terms/AccOperations.h"

#include <QString>
#include <QStringList>

// Invoice tables for the print pages, filled the way the dialogs fill them.
namespace PrintFixture {

inline TAccTable Empty()
{
    TAccTable table;
    ClearAccTable(table);
    return table;
}

// An invoice whose terms carry the amounts as typed ("12.50"); " €" is
// added. Term i is due on day i + 1 of January 2027.
inline int Invoice(TAccTable &table, const QString &name, const QStringList &amounts,
                   const QString &legend = QString())
{
    // Every slot may be filled here; the invoice dialog stops at thirty.
    const int slot = UsedAccCount(table);
    TAccRecord &record = table[static_cast<std::size_t>(slot)];
    record = EmptyAccRecord();
    record.AccId.SetText(QStringLiteral("%1").arg(slot + 1, 3, 10, QLatin1Char('0')));
    record.AccName.SetText(name);
    record.AccLegend.SetText(legend);
    for (int t = 0; t < amounts.size() && t < MaxTerms; ++t) {
        const QString payable = QStringLiteral("%1.01.2027").arg(t + 1, 2, 10, QLatin1Char('0'));
        SetTerm(record, t, {payable, amounts[t], QStringLiteral("Rate %1").arg(t + 1), QStringLiteral("bezahlt"), false});
    }
    return slot;
}

// n amounts "10.00".
inline QStringList Amounts(int n, const QString &amount = QStringLiteral("10.00"))
{
    QStringList amounts;
    for (int i = 0; i < n; ++i)
        amounts << amount;
    return amounts;
}

// A full file: 31 invoices of 16 terms, each with a short description.
inline TAccTable Full()
{
    TAccTable table = Empty();
    for (int i = 0; i < MaxAccSlots; ++i)
        Invoice(table, QStringLiteral("Rechnung %1").arg(i + 1), Amounts(MaxTerms, QStringLiteral("12.50")),
                QStringLiteral("Beschreibung %1").arg(i + 1));
    return table;
}

inline TFormatSettings Format()
{
    return InitFormatSettings();
}

} // namespace PrintFixture
