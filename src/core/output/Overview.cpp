/*
 * Lays out the overview print: the title centred on the current page, then, for each used and
 * selected invoice, its name, an optional short description, a ruled block of column heads and one
 * line per used term. TOverviewWriter wraps the shared TPrintPages so that every page turn goes
 * through PageCheck, which moves y back to the top of a fresh page. Because the painter belongs to
 * whichever page is last, it is fetched again after a check. Column texts go through
 * WritePageLine, which condenses them rather than cutting them.
 */
#include "core/output/Overview.h"

#include "core/output/PageLine.h"
#include "core/output/PageText.h"
#include "core/output/PrintPages.h"
#include "core/terms/ShownAmount.h"

#include <QPainter>

namespace {

constexpr int Left = 200;
constexpr int RuleRight = 2300;
constexpr int AmountRight = 550;
constexpr int DescriptX = 600;
constexpr int RemarkX = 1400;
constexpr int TitleY = 200;
constexpr int FirstLineY = 400;
// A line whose top is at most 3000 stays on the page; at 3001 or more the page turns.
constexpr int PageBottom = 3000;
constexpr int TopOfNextPage = 200;
constexpr int LineStep = 46;
const QColor HeaderBlue(0x00, 0x00, 0x80);
const QColor RuleGrey(0x80, 0x80, 0x80);

QPen RulePen()
{
    QPen pen(RuleGrey, 2);
    // Flat caps end the 2-wide rule exactly at its two x, rather than one unit beyond each end.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Draws on the pages top to bottom and turns to a new page when the line
// passes the page's foot.
class TOverviewWriter
{
public:
    explicit TOverviewWriter(TPrintPages &pages)
        : m_pages(pages)
    {
    }

    QPainter &Painter() { return m_pages.Painter(); }

    // False when the tenth page is full: nothing more may be drawn.
    bool PageCheck(int &y)
    {
        if (y <= PageBottom)
            return true;
        if (!m_pages.NewPrintPage())
            return false;
        // A fresh page's painter starts with the font and black pen that NewPrintPage left, not
        // this page's. This is why the term loop sets font and colour again before every line.
        Painter().setPen(RulePen());
        y = TopOfNextPage;
        return true;
    }

    void Rule(int y) { Painter().drawLine(Left, y, RuleRight, y); }

    // The pen that writes text and the one that draws the rules are the same.
    void SetTextColour(const QColor &colour)
    {
        QPen pen = RulePen();
        pen.setColor(colour);
        Painter().setPen(pen);
    }

private:
    TPrintPages &m_pages;
};

// One line of the four columns; a text too wide for its column is condensed.
void WriteTermLine(QPainter &painter, int y, const QString &payable, const QString &amount, const QString &descript,
                   const QString &remark)
{
    // With Left at 200 and the amount ending at 550, the due date and the amount share 550 − 200 −
    // 12 = 338 units: two 200-wide texts scale by 338 / 400 to 169 each. The description runs from
    // 600 to 1388 and the remark from 1400 to RuleRight.
    WritePageLine(painter, y,
                  {{Left, false, payable}, {AmountRight, true, amount}, {DescriptX, false, descript},
                   {RemarkX, false, remark}},
                  RuleRight);
}

} // namespace

TPrintSelection AllInvoicesSelected()
{
    TPrintSelection selection;
    selection.fill(true);
    return selection;
}

QString PrintedAmount(const QString &amountText)
{
    return ShownAmount(amountText);
}

void DrawOverview(TPrintPages &pages, const TAccTable &table, const QString &title,
                  const TPrintSelection &selection)
{
    // Drawing carries on from the last existing page; a page is made only when there is none, and
    // if even that fails nothing is drawn.
    if (!pages.HasCurrentPage() && !pages.NewPrintPage())
        return;
    const QFont regular = PageFont(42);
    const QFont bold = PageFont(42, true);
    TOverviewWriter writer(pages);

    QPainter &first = writer.Painter();
    first.setFont(PageFont(60, true));
    first.setPen(Qt::black);
    WritePageTextCentred(first, pages.PageSize().width(), TitleY, title);

    int y = FirstLineY;
    for (std::size_t slot = 0; slot < table.size(); ++slot) {
        const TAccRecord &record = table[slot];
        if (!record.IsUsed() || !selection[slot])
            continue;

        QPainter &painter = writer.Painter();
        painter.setFont(bold);
        writer.SetTextColour(HeaderBlue);
        WritePageText(painter, Left, y, record.AccName.Text());
        painter.setFont(regular);
        if (!record.AccLegend.IsEmpty()) {
            y += LineStep;
            WritePageText(painter, Left, y, record.AccLegend.Text());
        }
        // For an invoice at y = 400 without a description: the rule is at 456, the heads at 460,
        // the second rule at 506 and the first term at 510.
        y += 56;
        writer.SetTextColour(RuleGrey);
        writer.Rule(y);
        y += 4;
        writer.SetTextColour(Qt::black);
        painter.setFont(bold);
        WriteTermLine(painter, y, QStringLiteral("Termin"), QStringLiteral("Betrag"), QStringLiteral("Bemerkung"),
                      QStringLiteral("Erledigungsvermerk"));
        painter.setFont(regular);
        y += LineStep;
        writer.SetTextColour(RuleGrey);
        writer.Rule(y);
        y += 4;
        // The header block is checked only once it is complete, so it is never split but may run
        // below PageBottom.
        if (!writer.PageCheck(y))
            return;

        for (int t = 0; t < MaxTerms; ++t) {
            const auto term = static_cast<std::size_t>(t);
            if (record.IsTermUsed(t)) {
                QPainter &p = writer.Painter();
                p.setFont(regular);
                writer.SetTextColour(Qt::black);
                WriteTermLine(p, y, record.TermPayable[term].Text(), PrintedAmount(record.TermAmount[term].Text()),
                              record.TermDescript[term].Text(), record.TermRemark[term].Text());
                y += LineStep;
            }
            // Checked after each of the MaxTerms places; an unused place leaves y unchanged, so
            // its check turns no page.
            if (!writer.PageCheck(y))
                return;
        }
        y += 10;
    }
}
