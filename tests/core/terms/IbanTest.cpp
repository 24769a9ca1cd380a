#include "core/terms/Iban.h"

#include <gtest/gtest.h>

namespace {

struct IbanCase
{
    const char *Input;
    bool Valid;
    const char *Why;
};

TEST(Iban, ChecksDigitsLengthAndCharacters)
{
    const IbanCase cases[] = {
        {"DE89 3704 0044 0532 0130 00", true, "German, grouped by four"},
        {"DE89370400440532013000", true, "German, without blanks"},
        {"GB82 WEST 1234 5698 7654 32", true, "British, letters inside"},
        {"FR14 2004 1010 0505 0001 3M02 606", true, "French, 27 characters"},
        {"NL91 ABNA 0417 1643 00", true, "Dutch"},
        {"AT61 1904 3002 3457 3201", true, "Austrian, 20 characters"},
        {"CH93 0076 2011 6238 5295 7", true, "Swiss, not in the EU"},
        {"NO93 8601 1117 947", true, "Norwegian, the shortest length"},
        {"MT84 MALT 0110 0001 2345 MTLC AST0 01S", true, "Maltese, 31 characters ending in a letter"},
        {"IT60 X054 2811 1010 0000 0123 456", true, "Italian, letter after the check digits"},
        {"de89 3704 0044 0532 0130 00", true, "small letters count as capitals"},
        {"gb82 west 1234 5698 7654 32", true, "small letters inside the account part"},
        {"  DE89370400440532013000  ", true, "blanks around"},
        {"D E 8 9 3704004405320130 00", true, "blanks anywhere"},
        {"DE89\u00a03704\u00a00044\u00a00532\u00a00130\u00a000", true, "protected blanks from a pasted text"},

        {"DE89 3704 0044 0532 0131 00", false, "one digit of the account changed"},
        {"DE88 3704 0044 0532 0130 00", false, "one check digit changed"},
        {"GB82 WEST 1234 5698 7654 33", false, "last digit of a British IBAN changed"},
        {"DE89 3704 0044 0532 0130 0", false, "German IBAN one character short"},
        {"DE89 3704 0044 0532 0130 000", false, "German IBAN one character long"},
        {"DE00 3704 0044 0532 0130 00", false, "check digits 00 are never issued"},
        {"DE8937040044053201300\u00c4", false, "an umlaut is no letter of an IBAN"},
        {"DE89-3704-0044-0532-0130-00", false, "dashes are not blanks"},
        {"3704 0044 0532 0130 00", false, "no country code"},
        {"NO93 8601 1117 94", false, "shorter than any country's IBAN"},
        {"LC55 HEMM 0001 0001 0012 0012 0002 3015 0000 0", false, "longer than 34 characters"},
    };
    for (const IbanCase &c : cases) {
        const QString input = QString::fromUtf8(c.Input);
        EXPECT_EQ(IbanHint(input).isEmpty(), c.Valid) << c.Why << ": " << IbanHint(input).toStdString();
        EXPECT_EQ(IsValidIban(input), c.Valid) << c.Why;
    }
}

TEST(Iban, EmptyFieldGetsNoHintButIsNoIban)
{
    for (const char *blank : {"", "   "}) {
        EXPECT_TRUE(IbanHint(QString::fromLatin1(blank)).isEmpty()) << '"' << blank << '"';
        EXPECT_FALSE(IsValidIban(QString::fromLatin1(blank))) << '"' << blank << '"';
    }
}

TEST(Iban, HintNamesWhatToFix)
{
    EXPECT_EQ(IbanHint(u"DE89 3704 0044 0532 0130 0"), QStringLiteral("Deutsche IBAN: 22 Stellen, hier 21."));
    EXPECT_EQ(IbanHint(u"DE89 3704 0044 0532 0131 00"),
              QStringLiteral("Die Prüfziffern der IBAN stimmen nicht."));
    EXPECT_EQ(IbanHint(u"DE89-3704"), QStringLiteral("Unzulässige Zeichen in der IBAN."));
    EXPECT_EQ(IbanHint(u"3704 0044 0532 0130 00"),
              QStringLiteral("Die IBAN beginnt mit Ländercode und Prüfziffern."));
}

TEST(Iban, CompactFormDropsBlanksAndRaisesLetters)
{
    EXPECT_EQ(CompactIban(u" gb82 West 1234\t5698 7654 32 "), QStringLiteral("GB82WEST12345698765432"));
}

} // namespace
