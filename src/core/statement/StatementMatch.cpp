#include "core/statement/StatementMatch.h"

#include "core/calendar/DateUtils.h"
#include "core/statement/PayeeName.h"
#include "core/statement/StatementText.h"
#include "core/terms/Iban.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

struct TCandidate
{
    qsizetype Booking;
    int Slot;
    int Term;
    bool ByIban;
    int Distance;   // days between booking and due date
    QDate Due;
};

constexpr int TermPlaces = MaxAccSlots * MaxTerms;
// A term takes the best of its candidates whose booking no other term took
// first; at most every other term takes one, so the best TermPlaces
// candidates of a term decide as all of them would.
constexpr std::size_t KeptPerTerm = TermPlaces;

bool Better(const TCandidate &a, const TCandidate &b)
{
    return std::make_tuple(!a.ByIban, a.Distance, a.Due, a.Booking, a.Slot, a.Term)
           < std::make_tuple(!b.ByIban, b.Distance, b.Due, b.Booking, b.Slot, b.Term);
}

using TTermCandidates = std::vector<std::vector<TCandidate>>;

void Keep(TTermCandidates &perTerm, const TCandidate &candidate)
{
    std::vector<TCandidate> &list = perTerm[static_cast<std::size_t>(candidate.Slot * MaxTerms + candidate.Term)];
    list.push_back(candidate);
    if (list.size() >= 2 * KeptPerTerm) {
        std::nth_element(list.begin(), list.begin() + KeptPerTerm, list.end(), Better);
        list.resize(KeptPerTerm);
    }
}

// The open terms of an invoice a booking could pay, with the way it fits.
void AddCandidates(const TAccRecord &record, int slot, const TBooking &booking, qsizetype index,
                   TTermCandidates &out)
{
    const QString invoiceIban = CompactIban(record.BankIBAN.Text());
    bool byIban = false;
    if (!invoiceIban.isEmpty())
        byIban = CompactIban(booking.Iban) == invoiceIban;
    else if (!SamePayee(booking.Name, record.BankHolder.Text()))
        return;
    if (!invoiceIban.isEmpty() && !byIban)
        return;
    for (int term = 0; term < MaxTerms; ++term) {
        if (!record.IsTermUsed(term) || record.IsTermDone(term))
            continue;
        const std::optional<qint64> cents = TermCents(record.TermAmount[static_cast<std::size_t>(term)].Text());
        if (!cents || *cents != -booking.Cents)
            continue;
        const QDate due = ParseDateText(record.TermPayable[static_cast<std::size_t>(term)].Text());
        if (!due.isValid())
            continue;
        const qint64 days = qAbs(due.daysTo(booking.Date));
        if (days > MatchDayWindow)
            continue;
        Keep(out, {index, slot, term, byIban, static_cast<int>(days), due});
    }
}

} // namespace

std::optional<qint64> TermCents(QStringView amountText)
{
    QStringView number = amountText.trimmed();
    if (number.endsWith(QStringLiteral("€")))
        number.chop(1);
    // Stored with a full stop; a comma typed into an older file counts too.
    const QString text = number.trimmed().toString().replace(QLatin1Char(','), QLatin1Char('.'));
    return ParseCents(text, QLatin1Char('.'));
}

QList<TMatchProposal> MatchStatement(const TAccTable &table, const QList<TBooking> &bookings)
{
    TTermCandidates perTerm(TermPlaces);
    for (qsizetype b = 0; b < bookings.size(); ++b) {
        const TBooking &booking = bookings[b];
        if (!booking.IsDebit() || !booking.Date.isValid())
            continue;
        for (int slot = 0; slot < MaxAccSlots; ++slot)
            if (table[static_cast<std::size_t>(slot)].IsUsed())
                AddCandidates(table[static_cast<std::size_t>(slot)], slot, booking, b, perTerm);
    }
    std::vector<TCandidate> candidates;
    for (const std::vector<TCandidate> &list : perTerm)
        candidates.insert(candidates.end(), list.begin(), list.end());
    std::sort(candidates.begin(), candidates.end(), Better);

    std::vector<bool> bookingTaken(static_cast<std::size_t>(bookings.size()), false);
    std::vector<bool> termTaken(TermPlaces, false);
    std::vector<TCandidate> chosen;
    for (const TCandidate &c : candidates) {
        const auto termIndex = static_cast<std::size_t>(c.Slot * MaxTerms + c.Term);
        const auto bookingIndex = static_cast<std::size_t>(c.Booking);
        if (bookingTaken[bookingIndex] || termTaken[termIndex])
            continue;
        bookingTaken[bookingIndex] = true;
        termTaken[termIndex] = true;
        chosen.push_back(c);
    }
    std::sort(chosen.begin(), chosen.end(), [](const TCandidate &a, const TCandidate &b) {
        return std::make_pair(a.Slot, a.Term) < std::make_pair(b.Slot, b.Term);
    });

    QList<TMatchProposal> proposals;
    for (const TCandidate &c : chosen)
        proposals.append({bookings[c.Booking], c.Slot, c.Term, c.ByIban});
    return proposals;
}

QString PaidRemark(const TBooking &booking)
{
    return QStringLiteral("Überwiesen am ") + DateText(booking.Date);
}
