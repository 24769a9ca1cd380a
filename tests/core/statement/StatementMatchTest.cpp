/*
 * Checks how bank bookings are matched against the open payment terms of the StatementInvoices
 * table. MatchStatement returns proposals, each naming a booking, an invoice slot, a term index,
 * and whether the IBAN or only the payee name fitted. Read with their Why texts, the cases pin
 * down the rules: the amount in cents must be exact, a debit must fall within ten days of the due
 * date, reversals and undated bookings are left out, and names count only for invoices without an
 * IBAN. Each term and each booking appears in at most one proposal, and the list is ordered by
 * invoice and term. TermCents, SamePayee and PaidRemark are tested alongside.
 */
#include "support/StatementFixtures.h"

#include "core/statement/PayeeName.h"
#include "core/statement/StatementMatch.h"
#include "core/statement/StatementReader.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QDate Day(int year, int month, int day)
{
    return QDate(year, month, day);
}

// A proposal as the cases write it: which booking ticks off which term.
struct Expected
{
    // Booking indexes the case's own booking list, so ExpectProposals checks that the proposal
    // carries that whole booking. Slot and Term name the invoice and its term, and ByIban tells
    // whether the IBAN, rather than the name alone, made the fit.
    int Booking;
    int Slot;
    int Term;
    bool ByIban;
};

void ExpectProposals(const QList<TMatchProposal> &got, const QList<TBooking> &bookings,
                     const std::vector<Expected> &expected, const char *why)
{
    // The ASSERT on the size stops the test before indexing past either list. Proposals are then
    // compared by position, so their order is part of every expectation.
    ASSERT_EQ(got.size(), static_cast<qsizetype>(expected.size())) << why;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TMatchProposal &p = got[static_cast<qsizetype>(i)];
        EXPECT_EQ(p.Booking, bookings[expected[i].Booking]) << why << " proposal " << i;
        EXPECT_EQ(p.Slot, expected[i].Slot) << why << " proposal " << i;
        EXPECT_EQ(p.Term, expected[i].Term) << why << " proposal " << i;
        EXPECT_EQ(p.ByIban, expected[i].ByIban) << why << " proposal " << i;
    }
}

// The first case expects a fit even though this IBAN is lowercase and grouped with blanks, so
// IBANs must be compared without regard to blanks and case.
const QString StadtwerkeIban = QStringLiteral("de89 3704 0044 0532 0130 00");
const QString HanseIban = QStringLiteral("DE02120300000000202051");

TBooking ToStadtwerke(QDate day, qint64 cents)
{
    return MakeBooking(day, cents, QStringLiteral("Stadtwerke Nordheide GmbH"), StadtwerkeIban);
}

TBooking ToHanse(QDate day, qint64 cents)
{
    return MakeBooking(day, cents, QStringLiteral("Hanse Versicherung AG"), HanseIban);
}

// Every Wohnbau booking carries the same IBAN, yet "another name" gets no proposal. For that
// invoice only the payee name decides, and its proposals come with ByIban false.
TBooking ToWohnbau(QDate day, qint64 cents, const char *name)
{
    return MakeBooking(day, cents, QString::fromUtf8(name), QStringLiteral("DE12500105170648489890"));
}

struct MatchCase
{
    const char *Why;
    QList<TBooking> Bookings;
    std::vector<Expected> Proposals;
};

TEST(StatementMatch, ProposesWhatFitsAnOpenTerm)
{
    // This booking has the same day and amount as a booking that fits the Strom term; only the
    // Reversal flag keeps it out.
    TBooking reversal = ToStadtwerke(Day(2024, 1, 15), -5800);
    reversal.Reversal = true;
    TBooking noDay = ToStadtwerke(QDate(), -5800);
    // From the cases, the Strom term falls due on 15 January 2024 and the Hanse terms on 10 and 20
    // January. A Hanse booking on the 14th is 4 days from term 0 and 6 from term 1, so term 0
    // takes it; on the 15th both are 5 days away, and the earlier term wins. For Hanse bookings on
    // the 19th and the 11th, the 11th takes term 0 and is listed first, because proposals follow
    // term order, not booking order.
    const MatchCase cases[] = {
        {"a match: IBAN in other blanks and case, amount, two days late",
         {ToStadtwerke(Day(2024, 1, 17), -5800)}, {{0, Strom, 0, true}}},
        {"a cent off", {ToStadtwerke(Day(2024, 1, 17), -5799)}, {}},
        {"a cent over", {ToStadtwerke(Day(2024, 1, 17), -5801)}, {}},
        {"ten days late still fits", {ToStadtwerke(Day(2024, 1, 25), -5800)}, {{0, Strom, 0, true}}},
        {"ten days early still fits", {ToStadtwerke(Day(2024, 1, 5), -5800)}, {{0, Strom, 0, true}}},
        {"eleven days late", {ToStadtwerke(Day(2024, 1, 26), -5800)}, {}},
        {"eleven days early", {ToStadtwerke(Day(2024, 1, 4), -5800)}, {}},
        {"a credit instead of a debit", {ToStadtwerke(Day(2024, 1, 15), 5800)}, {}},
        {"a debit taken back", {reversal}, {}},
        {"a booking without day", {noDay}, {}},
        {"another IBAN", {MakeBooking(Day(2024, 1, 15), -5800, QStringLiteral("Stadtwerke Nordheide GmbH"), HanseIban)},
         {}},
        {"the payee's name is not enough where the invoice has an IBAN",
         {MakeBooking(Day(2024, 1, 15), -5800, QStringLiteral("Stadtwerke Nordheide GmbH"), QString())}, {}},
        {"a name-only proposal, left unticked", {ToWohnbau(Day(2024, 1, 31), -75000, "WOHNUNGSBAU SÜD")},
         {{0, Miete, 0, false}}},
        {"name with spelt-out umlaut and legal form", {ToWohnbau(Day(2024, 2, 1), -75000, "Wohnungsbau Sued e.G.")},
         {{0, Miete, 0, false}}},
        {"another name", {ToWohnbau(Day(2024, 1, 31), -75000, "Wohnungsbau Nord eG")}, {}},
        {"name-only, eleven days off", {ToWohnbau(Day(2024, 2, 12), -75000, "Wohnungsbau Süd eG")}, {}},
        {"one booking fitting two terms: the nearer due date (4 days against 6)",
         {ToHanse(Day(2024, 1, 14), -12050)}, {{0, Versicherung, 0, true}}},
        {"one booking fitting two terms: the nearer due date (3 days against 7)",
         {ToHanse(Day(2024, 1, 17), -12050)}, {{0, Versicherung, 1, true}}},
        {"one booking halfway between two terms: the earlier", {ToHanse(Day(2024, 1, 15), -12050)},
         {{0, Versicherung, 0, true}}},
        {"two bookings fitting one term: the nearer day wins",
         {ToStadtwerke(Day(2024, 1, 12), -5800), ToStadtwerke(Day(2024, 1, 16), -5800)}, {{1, Strom, 0, true}}},
        {"two bookings, two terms of the same amount: each its own",
         {ToHanse(Day(2024, 1, 19), -12050), ToHanse(Day(2024, 1, 11), -12050)},
         {{1, Versicherung, 0, true}, {0, Versicherung, 1, true}}},
        {"a term already done", {ToStadtwerke(Day(2023, 12, 14), -5800)}, {}},
        {"proposals in the order of invoices and terms",
         {ToWohnbau(Day(2024, 1, 31), -75000, "Wohnungsbau Süd"), ToHanse(Day(2024, 1, 10), -12050),
          ToStadtwerke(Day(2024, 2, 14), -5800)},
         {{2, Strom, 1, true}, {0, Miete, 0, false}, {1, Versicherung, 0, true}}},
    };
    const TAccTable table = StatementInvoices();
    for (const MatchCase &c : cases)
        ExpectProposals(MatchStatement(table, c.Bookings), c.Bookings, c.Proposals, c.Why);
}

TEST(StatementMatch, AnIbanFitGoesBeforeANearerNameFit)
{
    // The same payee once with and once without IBAN: the invoice with the
    // IBAN takes the booking although the other term is due on its day.
    TAccTable table = StatementInvoices();
    // Fills slot 3 with a second invoice for the same payee, without IBAN and with one 58.00 term
    // due on the booking's own day. The IBAN fit to the Strom term, five days off, still takes the
    // booking, and the booking gets no second proposal, so an IBAN fit ranks above even an exact
    // name fit.
    FillInvoice(table[3], "004", QStringLiteral("Strom alt"), QStringLiteral("Stadtwerke Nordheide"), QString(),
                {{"20.01.2024", "58.00", false}});
    const QList<TBooking> bookings = {ToStadtwerke(Day(2024, 1, 20), -5800)};
    ExpectProposals(MatchStatement(table, bookings), bookings, {{0, Strom, 0, true}}, "IBAN first");
}

TEST(StatementMatch, ReadsEveryFixtureIntoTheSameProposals)
{
    // Each fixture holds a match, a cent off, eleven days off, a credit that
    // would be nearer than the match, and a name-only fit; the CAMT fixture
    // also a batch booking whose first transfer pays the insurance.
    const struct
    {
        const char *File;
        bool Batch;
    } fixtures[] = {
        {"statement.camt053.xml", true},
        {"statement.sta", false},
        {"statement-utf8.csv", false},
        {"statement-cp1252.csv", false},
    };
    const TAccTable table = StatementInvoices();
    for (const auto &f : fixtures) {
        // ReadStatement detects each file's format from its bytes. The cent-off, eleven-days-off
        // and credit bookings must yield nothing, which leaves the Strom match first and the
        // name-only rent booking of 31 January second.
        const TStatement statement = ReadStatement(StatementFixture(f.File));
        ASSERT_TRUE(statement.IsRead()) << f.File;
        const QList<TMatchProposal> proposals = MatchStatement(table, statement.Bookings);
        // Only the batch entry read from the CAMT file adds the third proposal, the insurance
        // transfer of 120.50.
        ASSERT_EQ(proposals.size(), f.Batch ? 3 : 2) << f.File;
        EXPECT_EQ(proposals[0].Slot, Strom) << f.File;
        EXPECT_EQ(proposals[0].Term, 0) << f.File;
        EXPECT_TRUE(proposals[0].ByIban) << f.File;
        EXPECT_EQ(proposals[0].Booking.Date, Day(2024, 1, 17)) << f.File;
        EXPECT_EQ(proposals[1].Slot, Miete) << f.File;
        EXPECT_FALSE(proposals[1].ByIban) << f.File;
        EXPECT_EQ(proposals[1].Booking.Date, Day(2024, 1, 31)) << f.File;
        if (f.Batch) {
            EXPECT_EQ(proposals[2].Slot, Versicherung) << f.File;
            EXPECT_EQ(proposals[2].Term, 0) << f.File;
            EXPECT_EQ(proposals[2].Booking.Cents, -12050) << f.File;
        }
    }
}

TEST(StatementMatch, ReadsStoredTermAmounts)
{
    const struct
    {
        const char *Text;
        std::optional<qint64> Cents;
    } cases[] = {
        {"58.00 €", 5800}, {"58 €", 5800},   {"58.5 €", 5850},  {"1250.00 €", 125000},
        {"58,00 €", 5800}, {"58.00", 5800},  {"58.001 €", {}},  {" €", {}},
        {"abc €", {}},     {"-5.00 €", -500},
    };
    // TermCents accepts a dot or a comma as the decimal mark, zero to two decimals, an optional
    // euro sign and a leading minus; "58.5 €" gives 5850. More than two decimals, or no digits at
    // all, give no value.
    for (const auto &c : cases)
        EXPECT_EQ(TermCents(QString::fromUtf8(c.Text)), c.Cents) << c.Text;
}

TEST(PayeeName, ComparesWithoutCaseLegalFormsAndUmlauts)
{
    const struct
    {
        const char *A;
        const char *B;
        bool Same;
    } cases[] = {
        {"Stadtwerke Nordheide GmbH", "STADTWERKE NORDHEIDE", true},
        {"Wohnungsbau Süd eG", "Wohnungsbau Sued e.G.", true},
        {"Müller & Söhne GmbH & Co. KG", "MUELLER SOEHNE", true},
        {"Turnverein Blau-Weiß e. V.", "Turnverein Blau Weiss", true},
        {"Café Élan UG (haftungsbeschränkt)", "Cafe Elan", true},
        {"Hanse Versicherung AG", "Hanse Versicherung", true},
        {"Wohnungsbau Süd", "Wohnungsbau Nord", false},
        {"Hanse AG", "Hanse Versicherung AG", false},
        {"GmbH", "GmbH", false},
        {"", "", false},
    };
    // Legal forms, case, punctuation and "&" are ignored, umlauts and ß equal their spelt-out
    // forms, and accents are dropped. A name that is empty, or nothing but a legal form, matches
    // nothing, not even itself. A shorter name does not match a longer one that merely begins the
    // same way.
    for (const auto &c : cases)
        EXPECT_EQ(SamePayee(QString::fromUtf8(c.A), QString::fromUtf8(c.B)), c.Same) << c.A << " / " << c.B;
}

TEST(StatementMatch, RemarkNamesTheBookingDay)
{
    // The remark names the booking day as dd.MM.yyyy, with leading zeros.
    EXPECT_EQ(PaidRemark(ToHanse(Day(2024, 1, 9), -12050)), QStringLiteral("Überwiesen am 09.01.2024"));
}

} // namespace
