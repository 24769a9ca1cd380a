/*
 * Lays out the totals page in two passes over the table. The first measures the widest used
 * invoice name to place the money column; the second writes one line per invoice and adds up the
 * grand total.
 */
#include "core/output/Totals.h"

#include "core/output/InvoiceSum.h"
#include "core/output/PageLine.h"
#include "core/output/PageText.h"
#include "core/output/PrintPages.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int Left = 200;
constexpr int LineStep = 50;

} // namespace

void DrawTotals(TPrintPages &pages, const TAccTable &table, const QString &title, const TFormatSettings &format)
{
    // With no page open and none to add (ten pages exist or the pages are finished), nothing is
    // drawn.
    if (!pages.HasCurrentPage() && !pages.NewPrintPage())
        return;
    QPainter &painter = pages.Painter();
    const QFont regular = PageFont(42);
    const QFont bold = PageFont(42, true);
    // Flat caps keep the 2-wide rules from jutting past x = 200 and b.
    QPen pen(QColor(0x80, 0x80, 0x80), 2);
    pen.setCapStyle(Qt::FlatCap);
    QPen text(pen);
    text.setColor(Qt::black);

    painter.setPen(text);
    painter.setFont(PageFont(60, true));
    WritePageTextCentred(painter, pages.PageSize().width(), 200, title);
    painter.setFont(regular);

    // E.g. a widest name of 700 puts b at 1150; when every name is narrower than 200, b is 650.
    int widest = 200;
    for (const TAccRecord &record : table) {
        if (record.IsUsed())
            widest = std::max(widest, PageTextWidth(regular, record.AccName.Text()));
    }
    const int b = 450 + widest;

    int y = 400;
    double total = 0;
    for (const TAccRecord &record : table) {
        if (!record.IsUsed())
            continue;
        const double sum = InvoiceSum(record);
        WritePageLine(painter, y, {{Left, false, record.AccName.Text()}, {b, true, format.FormatMoney(sum)}}, b);
        y += LineStep;
        total += sum;
    }

    // With two invoices the lines stand at 400 and 450, so the first rule lies at y = 500,
    // "Gesamt:" at 505, the second rule at 555 and the monthly line at 570.
    painter.setPen(pen);
    painter.drawLine(Left, y, b, y);
    painter.setPen(text);
    painter.setFont(bold);
    WritePageText(painter, Left, y + 5, QStringLiteral("Gesamt:"));
    painter.setFont(regular);
    // "Gesamt:" is bold and the sum regular: the sum keeps clear of it.
    const int totalLeft = Left + PageTextWidth(bold, QStringLiteral("Gesamt:"));
    WritePageLine(painter, y + 5, {{totalLeft, false, QString()}, {b, true, format.FormatMoney(total)}}, b);
    painter.setPen(pen);
    painter.drawLine(Left, y + 55, b, y + 55);
    painter.setPen(text);
    // total / 12 spreads the grand total over the months, e.g. 1200 becomes 100.
    WritePageText(painter, Left, y + 70,
                  QStringLiteral("(Monatliche Ausgaben: ") + format.FormatMoney(total / 12) + u')');
}
