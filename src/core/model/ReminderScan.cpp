/*
 * Walks the invoice files of a data directory, reads each one as a snapshot and turns its due or
 * overdue terms into one reminder note per file. A file whose read throws EInOutError goes into
 * Skipped with its message, and the scan goes on with the next file. A file without due terms
 * gives no note. Each display line is appended together with its key, so Lines[i] and Keys[i]
 * always name the same term.
 */
#include "core/model/ReminderScan.h"

#include "core/calendar/DateUtils.h"
#include "core/output/InvoiceSum.h"
#include "core/storage/AccFileSnapshot.h"
#include "core/storage/AccFileStore.h"
#include "core/storage/IoError.h"
#include "core/terms/DueTerms.h"

// The percent-encoded UTF-8 name holds no tab or line break, so the first tab always ends it; for
// example, a name "a<tab>b" becomes "a%09b".
QString DueTermKey(const QString &accFileName, const QString &accId, int term, QDate payable)
{
    // A file name may hold any character but '/', a line break too; the
    // log keeps one key a line.
    return QString::fromLatin1(accFileName.toUtf8().toPercentEncoding()) + u'\t' + accId + u'\t' + QString::number(term) + u'\t' + DateText(payable);
}

TReminderScan ScanForReminders(const QString &dataDirectory, QDate today, int daysAhead,
                               const TFormatSettings &format)
{
    TReminderScan scan;
    for (const QString &name : ListAccFiles(dataDirectory)) {
        TAccTable table;
        try {
            table = ReadAccFileSnapshot(AccFilePaths(dataDirectory, name).Invoices);
        } catch (const EInOutError &error) {
            scan.Skipped.push_back({name, error.Message()});
            continue;
        }
        // Slot and Term in each result are positions in this same table, and are used below as
        // indices.
        const std::vector<TDueTerm> due = FindDueTerms(table, today, daysAhead);
        if (due.empty())
            continue;
        TReminderNote note;
        note.AccFileName = name;
        note.Summary = QStringLiteral("Zandivo: ") + name;
        for (const TDueTerm &term : due) {
            // Slot picks the invoice row; Term picks the column within its TermAmount array.
            const TAccRecord &record = table[static_cast<std::size_t>(term.Slot)];
            const double amount = TermAmountValue(record.TermAmount[static_cast<std::size_t>(term.Term)].Text());
            note.Lines << record.AccName.Text() + QStringLiteral(" – ") + format.FormatMoney(amount)
                              + QStringLiteral(" – ") + DueWhenText(term.DaysLeft);
            note.Keys << DueTermKey(name, record.AccId.Text(), term.Term, term.Payable);
        }
        scan.Notes.push_back(std::move(note));
    }
    return scan;
}
