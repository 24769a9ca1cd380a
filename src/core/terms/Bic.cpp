/*
 * Checks the shape of a BIC after compacting it as for an IBAN: 8 or 11 characters, the first six
 * letters, the rest letters or digits.
 */
#include "core/terms/Bic.h"

#include "core/terms/Iban.h"

namespace {

constexpr qsizetype BankAndCountry = 6;
constexpr qsizetype WithoutBranch = 8;
constexpr qsizetype WithBranch = 11;

bool IsLetter(QChar c) { return c >= u'A' && c <= u'Z'; }
bool IsLetterOrDigit(QChar c) { return IsLetter(c) || (c >= u'0' && c <= u'9'); }

} // namespace

bool IsValidBic(QStringView text)
{
    // Blanks and case are treated as in an IBAN.
    const QString bic = CompactIban(text);
    if (bic.size() != WithoutBranch && bic.size() != WithBranch)
        return false;
    for (qsizetype i = 0; i < bic.size(); ++i) {
        // Positions 0 to 5 must be A to Z, and positions from 6 on A to Z or 0 to 9. For example,
        // "ABCDEFGH" passes, and "ABCD1FGH" fails at index 4.
        if (i < BankAndCountry ? !IsLetter(bic[i]) : !IsLetterOrDigit(bic[i]))
            return false;
    }
    return true;
}
