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

// An invoice as the matching needs it, worked out once for all bookings.
struct TOpenTerm
{
    int Term;
    qint64 Cents;
    QDate Due;
};

struct TOpenInvoice
{
    int Slot;
    QString Iban;     // compact; empty when the invoice has none
    QString Holder;   // comparable form of BankHolder
    std::vector<TOpenTerm> Terms;
};

std::vector<TOpenInvoice> OpenInvoices(const TAccTable &table)
{
    std::vector<TOpenInvoice> invoices;
    for (int slot = 0; slot < MaxAccSlots; ++slot) {
        const TAccRecord &record = table[static_cast<std::size_t>(slot)];
        if (!record.IsUsed())
            continue;
        TOpenInvoice invoice{slot, CompactIban(record.BankIBAN.Text()), ComparableName(record.BankHolder.Text()), {}};
        for (int term = 0; term < MaxTerms; ++term) {
            if (!record.IsTermUsed(term) || record.IsTermDone(term))
                continue;
            const auto at = static_cast<std::size_t>(term);
            const std::optional<qint64> cents = TermCents(record.TermAmount[at].Text());
            const QDate due = ParseDateText(record.TermPayable[at].Text());
            if (cents && due.isValid())
                invoice.Terms.push_back({term, *cents, due});
        }
        if (!invoice.Terms.empty() && (!invoice.Iban.isEmpty() || !invoice.Holder.isEmpty()))
            invoices.push_back(std::move(invoice));
    }
    return invoices;
}

// The open terms a debit booking could pay, with the way each fits.
void AddCandidates(const std::vector<TOpenInvoice> &invoices, const TBooking &booking, qsizetype index,
                   TTermCandidates &out)
{
    const QString iban = CompactIban(booking.Iban);
    const QString name = ComparableName(booking.Name);
    for (const TOpenInvoice &invoice : invoices) {
        // An invoice with an IBAN is paid to that IBAN; only one without is
        // known by the payee's name.
        const bool byIban = !invoice.Iban.isEmpty();
        if (byIban ? iban != invoice.Iban : name != invoice.Holder)
            continue;
        for (const TOpenTerm &term : invoice.Terms) {
            if (term.Cents != -booking.Cents)
                continue;
            const qint64 days = qAbs(term.Due.daysTo(booking.Date));
            if (days <= MatchDayWindow)
                Keep(out, {index, invoice.Slot, term.Term, byIban, static_cast<int>(days), term.Due});
        }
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
    const std::vector<TOpenInvoice> invoices = OpenInvoices(table);
    TTermCandidates perTerm(TermPlaces);
    for (qsizetype b = 0; b < bookings.size(); ++b) {
        const TBooking &booking = bookings[b];
        if (booking.IsDebit() && booking.Date.isValid())
            AddCandidates(invoices, booking, b, perTerm);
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
