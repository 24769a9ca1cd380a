#pragma once

#include "core/storage/AccFile.h"
#include "core/terms/AccOperations.h"

#include <QString>

#include <vector>

// Invoice tables built the way the invoice and term dialogs fill them.

inline TAccTable EmptyTable()
{
    TAccTable table;
    ClearAccTable(table);
    return table;
}

struct TTermFixture
{
    QString Payable;
    QString Amount;   // as typed; " €" is added
    QString Remark;
    QString Descript = QStringLiteral("nicht exportiert");
};

inline int AddInvoice(TAccTable &table, const QString &name, const QString &legend,
                      const std::vector<TTermFixture> &terms)
{
    const int slot = AddAccRecord(table, name, legend);
    TAccRecord &record = table[static_cast<std::size_t>(slot)];
    int t = 0;
    for (const TTermFixture &term : terms) {
        // Every second term settled: the done flag must not change the exports.
        const bool done = t % 2 == 1;
        SetTerm(record, t++, {term.Payable, term.Amount, term.Descript, term.Remark, done});
    }
    record.BankHolder.SetText(QStringLiteral("nicht exportiert"));
    record.ContactName.SetText(QStringLiteral("nicht exportiert"));
    return slot;
}
