/*
 * Tests TermAmountValue, which reads the amount a term stores with its " €" suffix, and
 * InvoiceSums, which totals the term amounts of each invoice slot in a table built with
 * PrintFixture.
 */
#include "core/output/InvoiceSum.h"

#include "PrintFixtures.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace PrintFixture;

// Stored is the text as kept in the table, Value the expected number and Why the case's name,
// which PrintTo shows alone in test output.
struct TAmountCase
{
    const char16_t *Stored;
    double Value;
    const char *Why;
};

void PrintTo(const TAmountCase &c, std::ostream *out)
{
    *out << c.Why;
}

class TermAmountReading : public ::testing::TestWithParam<TAmountCase>
{
};

TEST_P(TermAmountReading, ReadsAsFarAsTheNumberGoes)
{
    const TAmountCase c = GetParam();
    EXPECT_DOUBLE_EQ(TermAmountValue(QString::fromUtf16(c.Stored)), c.Value) << c.Why;
}

// Two characters are cut from the end for the suffix. The rest is read from the start as a number
// with a point as decimal mark and an optional exponent, up to the first character that does not
// fit. No digits, a text that is too short or a result beyond a double give zero.
INSTANTIATE_TEST_SUITE_P(
    , TermAmountReading,
    ::testing::Values(TAmountCase{u"12.50 €", 12.5, "as the term dialog stores it"},
                      TAmountCase{u"100 €", 100, "no fraction"},
                      TAmountCase{u"  7.25 €", 7.25, "leading blanks are skipped"},
                      TAmountCase{u"-3.5 €", -3.5, "a sign"},
                      TAmountCase{u"+3.5 €", 3.5, "a plus sign"},
                      TAmountCase{u"1e3 €", 1000, "an exponent"},
                      TAmountCase{u"2.5E-1 €", 0.25, "a negative exponent"},
                      TAmountCase{u"1e €", 1, "an exponent without digits is no exponent"},
                      TAmountCase{u"12,50 €", 12, "a comma ends the number"},
                      TAmountCase{u"12.5x €", 12.5, "reading stops at the first stranger"},
                      TAmountCase{u".5 €", 0.5, "a fraction without whole part"},
                      TAmountCase{u"5. €", 5, "a full stop without fraction"},
                      TAmountCase{u"abc €", 0, "no number at all"},
                      TAmountCase{u"- €", 0, "a sign without digits"},
                      TAmountCase{u"12.50", 12, "without the suffix the last two digits go"},
                      TAmountCase{u"€", 0, "too short"},
                      TAmountCase{u"", 0, "empty"},
                      TAmountCase{u"9e999999", 0, "beyond a double: counts nothing rather than infinity"},
                      TAmountCase{u"inf €", 0, "no digits"}));

TEST(InvoiceSum, EveryTermCountsDoneOrOpenAndUnusedSlotsAreZero)
{
    TAccTable table = Empty();
    Invoice(table, QStringLiteral("Strom"), {QStringLiteral("50.00"), QStringLiteral("25.00")});
    // The first term is marked done and still counts, so the sum is 50 + 25 = 75.
    table[0].TermDone[0] = 1;
    Invoice(table, QStringLiteral("Leer"), {});
    // A slot without a name adds nothing, whatever its terms hold.
    table[5].TermAmount[0].SetText(QStringLiteral("99.00 €"));

    const TInvoiceSums sums = InvoiceSums(table);
    EXPECT_DOUBLE_EQ(sums[0], 75);
    EXPECT_DOUBLE_EQ(sums[1], 0);
    EXPECT_DOUBLE_EQ(sums[5], 0);
}

} // namespace
