/*
 * Checks BIC validation. Blanks are dropped and small letters raised, then eight or eleven
 * characters are accepted. The first six must be letters, and the place and branch parts may hold
 * letters or digits.
 */
#include "core/terms/Bic.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(Bic, BankCountryPlaceAndOptionalBranch)
{
    const struct
    {
        const char *Input;
        bool Valid;
        const char *Why;
    } cases[] = {
        {"COBADEFF", true, "eight characters, no branch"},
        {"COBADEFFXXX", true, "eleven characters, main office"},
        {"BYLADEM1001", true, "digits in place and branch"},
        {"GENODED1PAX", true, "digit in the place"},
        {"ABNANL2A", true, "Dutch, digit first in the place"},
        {"cobadeff", true, "small letters count as capitals"},
        {"COBA DE FF XXX", true, "blanks ignored"},
        {"COBA1EFF", false, "country part is not two letters"},
        {"COBAD1FF", false, "digit in the country"},
        {"C0BADEFF", false, "digit in the bank code"},
        {"COBADEF", false, "seven characters"},
        {"COBADEFFX", false, "nine characters"},
        {"COBADEFFXX", false, "ten characters"},
        {"COBADEFFXXXX", false, "twelve characters"},
        {"COBADEFF-XX", false, "a dash"},
        {"COBADEFF\xc3\x84XX", false, "an umlaut"},
        {"", false, "empty"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidBic(QString::fromUtf8(c.Input)), c.Valid) << c.Why;
}

} // namespace
