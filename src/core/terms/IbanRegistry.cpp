#include "core/terms/IbanRegistry.h"

#include <algorithm>

namespace {

// The IBAN registry (ISO 13616) kept by SWIFT as its registration authority,
// as Debian's python3-stdnum 1.18 ships it in stdnum/iban.dat, generated from
// the registry's file swift_standards_infopaper_ibanregistry_1.txt.
// The SEPA column follows the EPC's list of countries and territories in the
// SEPA schemes' geographical scope (EPC409-09) as of 2024: the EU and EEA
// countries, Switzerland, the United Kingdom, Gibraltar, Monaco, San Marino,
// Vatican City and Andorra. Territories that use another country's IBANs
// (Guernsey, Jersey, the Isle of Man with GB; the French overseas
// departments and Saint Pierre and Miquelon with FR; Åland with FI) are
// covered by that country's row. The Faroe Islands and Greenland are not in
// the SEPA area though Danish.
// Sorted by code: it is searched by halves.
constexpr TIbanCountry Countries[] = {
    {u"AD", u"4!n4!n12!c", true},
    {u"AE", u"3!n16!n", false},
    {u"AL", u"8!n16!c", false},
    {u"AT", u"5!n11!n", true},
    {u"AZ", u"4!a20!c", false},
    {u"BA", u"3!n3!n8!n2!n", false},
    {u"BE", u"3!n7!n2!n", true},
    {u"BG", u"4!a4!n2!n8!c", true},
    {u"BH", u"4!a14!c", false},
    {u"BI", u"5!n5!n11!n2!n", false},
    {u"BR", u"8!n5!n10!n1!a1!c", false},
    {u"BY", u"4!c4!n16!c", false},
    {u"CH", u"5!n12!c", true},
    {u"CR", u"4!n14!n", false},
    {u"CY", u"3!n5!n16!c", true},
    {u"CZ", u"4!n6!n10!n", true},
    {u"DE", u"8!n10!n", true},
    {u"DJ", u"5!n5!n11!n2!n", false},
    {u"DK", u"4!n9!n1!n", true},
    {u"DO", u"4!c20!n", false},
    {u"EE", u"2!n2!n11!n1!n", true},
    {u"EG", u"4!n4!n17!n", false},
    {u"ES", u"4!n4!n1!n1!n10!n", true},
    {u"FI", u"3!n11!n", true},
    {u"FO", u"4!n9!n1!n", false},
    {u"FR", u"5!n5!n11!c2!n", true},
    {u"GB", u"4!a6!n8!n", true},
    {u"GE", u"2!a16!n", false},
    {u"GI", u"4!a15!c", true},
    {u"GL", u"4!n9!n1!n", false},
    {u"GR", u"3!n4!n16!c", true},
    {u"GT", u"4!c20!c", false},
    {u"HR", u"7!n10!n", true},
    {u"HU", u"3!n4!n1!n15!n1!n", true},
    {u"IE", u"4!a6!n8!n", true},
    {u"IL", u"3!n3!n13!n", false},
    {u"IQ", u"4!a3!n12!n", false},
    {u"IS", u"4!n2!n6!n10!n", true},
    {u"IT", u"1!a5!n5!n12!c", true},
    {u"JO", u"4!a4!n18!c", false},
    {u"KW", u"4!a22!c", false},
    {u"KZ", u"3!n13!c", false},
    {u"LB", u"4!n20!c", false},
    {u"LC", u"4!a24!c", false},
    {u"LI", u"5!n12!c", true},
    {u"LT", u"5!n11!n", true},
    {u"LU", u"3!n13!c", true},
    {u"LV", u"4!a13!c", true},
    {u"LY", u"3!n3!n15!n", false},
    {u"MC", u"5!n5!n11!c2!n", true},
    {u"MD", u"2!c18!c", false},
    {u"ME", u"3!n13!n2!n", false},
    {u"MK", u"3!n10!c2!n", false},
    {u"MR", u"5!n5!n11!n2!n", false},
    {u"MT", u"4!a5!n18!c", true},
    {u"MU", u"4!a2!n2!n12!n3!n3!a", false},
    {u"NL", u"4!a10!n", true},
    {u"NO", u"4!n6!n1!n", true},
    {u"PK", u"4!a16!c", false},
    {u"PL", u"8!n16!n", true},
    {u"PS", u"4!a21!c", false},
    {u"PT", u"4!n4!n11!n2!n", true},
    {u"QA", u"4!a21!c", false},
    {u"RO", u"4!a16!c", true},
    {u"RS", u"3!n13!n2!n", false},
    {u"RU", u"9!n5!n15!c", false},
    {u"SA", u"2!n18!c", false},
    {u"SC", u"4!a2!n2!n16!n3!a", false},
    {u"SD", u"2!n12!n", false},
    {u"SE", u"3!n16!n1!n", true},
    {u"SI", u"5!n8!n2!n", true},
    {u"SK", u"4!n6!n10!n", true},
    {u"SM", u"1!a5!n5!n12!c", true},
    {u"ST", u"4!n4!n11!n2!n", false},
    {u"SV", u"4!a20!n", false},
    {u"TL", u"3!n14!n2!n", false},
    {u"TN", u"2!n3!n13!n2!n", false},
    {u"TR", u"5!n1!n16!c", false},
    {u"UA", u"6!n19!c", false},
    {u"VA", u"3!n15!n", true},
    {u"VG", u"4!a16!n", false},
    {u"XK", u"4!n10!n2!n", false},
};

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsUpper(QChar c) { return c >= u'A' && c <= u'Z'; }

// Calls group(count, class) for each group of the BBAN structure.
template<typename Group>
void ForEachGroup(QStringView structure, Group group)
{
    int count = 0;
    for (const QChar c : structure) {
        if (IsDigit(c)) {
            count = count * 10 + (c.unicode() - u'0');
        } else if (c != u'!') {
            group(count, c.unicode());
            count = 0;
        }
    }
}

} // namespace

std::span<const TIbanCountry> IbanCountries()
{
    return Countries;
}

const TIbanCountry *FindIbanCountry(QStringView code)
{
    const auto found = std::lower_bound(std::begin(Countries), std::end(Countries), code,
                                        [](const TIbanCountry &c, QStringView key) { return c.Code < key; });
    if (found == std::end(Countries) || found->Code != code)
        return nullptr;
    return &*found;
}

int IbanLength(const TIbanCountry &country)
{
    int length = 4;
    ForEachGroup(country.Bban, [&](int count, char16_t) { length += count; });
    return length;
}

int BbanMismatch(const TIbanCountry &country, QStringView bban, char16_t *expected)
{
    int at = 0;
    int mismatch = -1;
    ForEachGroup(country.Bban, [&](int count, char16_t kind) {
        for (int i = 0; i < count && at < bban.size(); ++i, ++at) {
            const QChar c = bban[at];
            const bool fits = kind == u'n' ? IsDigit(c) : kind == u'a' ? IsUpper(c) : IsDigit(c) || IsUpper(c);
            if (!fits && mismatch < 0) {
                mismatch = at;
                if (expected)
                    *expected = kind;
            }
        }
    });
    return mismatch;
}
