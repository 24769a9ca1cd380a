/*
 * Checks IBAN validation from several sides: hand-picked cases for characters, length and mod-97
 * check digits, and the example of every registry country. Other cases pass mod 97 but break a
 * country's length or letter-and-digit pattern. When it is installed, the python-stdnum library
 * also gives verdicts on generated variants. IbanHint returns an empty string for a sound or blank
 * input and a German message otherwise. IsValidIban must agree with it except on blank input, and
 * IsSepaIban further limits sound IBANs to SEPA countries.
 */
#include "core/terms/Iban.h"
#include "core/terms/IbanRegistry.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <set>

namespace {

struct IbanCase
{
    const char *Input;
    bool Valid;
    const char *Why;
};

TEST(Iban, ChecksDigitsLengthAndCharacters)
{
    // Blanks and non-breaking spaces are removed anywhere and small letters raised before
    // checking. Dashes and non-ASCII letters are refused, check digits 00 fail, 14 characters is
    // below every country's length, and 35 is above the limit of 34.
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
        // A sound IBAN must give an empty hint and a refused one a message; the message is printed
        // so a failure shows which rule fired.
        EXPECT_EQ(IbanHint(input).isEmpty(), c.Valid) << c.Why << ": " << IbanHint(input).toStdString();
        EXPECT_EQ(IsValidIban(input), c.Valid) << c.Why;
    }
}

// The example IBAN the registry gives for each of its countries.
const char16_t *const RegistrySamples[] = {
    u"AD1200012030200359100100", u"AE070331234567890123456", u"AL47212110090000000235698741",
    u"AT611904300234573201", u"AZ21NABZ00000000137010001944", u"BA391290079401028494", u"BE68539007547034",
    u"BG80BNBG96611020345678", u"BH67BMAG00001299123456", u"BI4210000100010000332045181",
    u"BR1800360305000010009795493C1", u"BY13NBRB3600900000002Z00AB00", u"CH9300762011623852957",
    u"CR05015202001026284066", u"CY17002001280000001200527600", u"CZ6508000000192000145399",
    u"DE89370400440532013000", u"DJ2100010000000154000100186", u"DK5000400440116243",
    u"DO28BAGR00000001212453611324", u"EE382200221020145685", u"EG380019000500000000263180002",
    u"ES9121000418450200051332", u"FI2112345600000785", u"FO6264600001631634", u"FR1420041010050500013M02606",
    u"GB29NWBK60161331926819", u"GE29NB0000000101904917", u"GI75NWBK000000007099453", u"GL8964710001000206",
    u"GR1601101250000000012300695", u"GT82TRAJ01020000001210029690", u"HR1210010051863000160",
    u"HU42117730161111101800000000", u"IE29AIBK93115212345678", u"IL620108000000099999999",
    u"IQ98NBIQ850123456789012", u"IS140159260076545510730339", u"IT60X0542811101000000123456",
    u"JO94CBJO0010000000000131000302", u"KW81CBKU0000000000001234560101", u"KZ86125KZT5004100100",
    u"LB62099900000001001901229114", u"LC55HEMM000100010012001200023015", u"LI21088100002324013AA",
    u"LT121000011101001000", u"LU280019400644750000", u"LV80BANK0000435195001", u"LY83002048000020100120361",
    u"MC5811222000010123456789030", u"MD24AG000225100013104168", u"ME25505000012345678951", u"MK07250120000058984",
    u"MR1300020001010000123456753", u"MT84MALT011000012345MTLCAST001S", u"MU17BOMM0101101030300200000MUR",
    u"NL91ABNA0417164300", u"NO9386011117947", u"PK36SCBL0000001123456702", u"PL61109010140000071219812874",
    u"PS92PALS000000000400123456702", u"PT50000201231234567890154", u"QA58DOHB00001234567890ABCDEFG",
    u"RO49AAAA1B31007593840000", u"RS35260005601001611379", u"RU0304452522540817810538091310419",
    u"SA0380000000608010167519", u"SC18SSCB11010000000000001497USD", u"SD2129010501234001",
    u"SE4550000000058398257466", u"SI56263300012039086", u"SK3112000000198742637541", u"SM86U0322509800000000270100",
    u"ST68000100010051845310112", u"SV62CENR00000000000000700025", u"TL380080012345678910157",
    u"TN5910006035183598478831", u"TR330006100519786457841326", u"UA213223130000026007233566001",
    u"VA59001123000012345678", u"VG96VPVG0000012345678901", u"XK051212012345678906",
};

TEST(Iban, EveryRegisteredCountrysSampleIsSoundAndEveryCountryHasOne)
{
    std::set<QString> sampled;
    for (const char16_t *sample : RegistrySamples) {
        const QString iban = QString::fromUtf16(sample);
        EXPECT_TRUE(IbanHint(iban).isEmpty()) << iban.toStdString() << ": " << IbanHint(iban).toStdString();
        // The country is looked up by the first two characters, and the registry's length for it
        // must equal the sample's length exactly.
        const TIbanCountry *country = FindIbanCountry(iban.left(2));
        ASSERT_NE(country, nullptr) << iban.toStdString();
        EXPECT_EQ(IbanLength(*country), iban.size()) << iban.toStdString();
        sampled.insert(iban.left(2));
    }
    // The reverse direction: a registry country without a sample would go unchecked above.
    // Comparing pointers shows the lookup returns the table's own entry, which a table out of
    // order would make a search by halves miss.
    for (const TIbanCountry &country : IbanCountries()) {
        EXPECT_TRUE(sampled.count(country.Code.toString())) << "no sample for " << country.Code.toString().toStdString();
        // Found by its own code: the table is searched by halves.
        EXPECT_EQ(FindIbanCountry(country.Code), &country) << country.Code.toString().toStdString();
    }
}

struct TRuleCase
{
    const char16_t *Input;
    const char16_t *Hint;
    const char *Why;
};

// Each with check digits that pass mod 97, so only the country's rule can
// refuse it.
const TRuleCase CountryRuleCases[] = {
    {u"NL27VOTG5541837", u"IBAN aus NL: 18 Stellen, hier 15.", "Dutch IBAN three short"},
    {u"NL91ABNA04171643001", u"IBAN aus NL: 18 Stellen, hier 19.", "Dutch IBAN one long"},
    {u"MT84MALT011000012345MTLCAST001", u"IBAN aus MT: 31 Stellen, hier 30.", "Maltese IBAN one short"},
    {u"BR1800360305000010009795493C", u"IBAN aus BR: 29 Stellen, hier 28.", "Brazilian IBAN one short"},
    {u"NO93860111179470", u"IBAN aus NO: 15 Stellen, hier 16.", "Norwegian IBAN one long"},
    {u"DE0537040044053201300A", u"An Stelle 22 der IBAN gehört eine Ziffer.", "letter in a digits-only country"},
    {u"NL251BNA0417164300", u"An Stelle 5 der IBAN gehört ein Buchstabe.", "digit in a Dutch bank code"},
    {u"NL15ABNA041716430X", u"An Stelle 18 der IBAN gehört eine Ziffer.", "letter in a Dutch account number"},
    {u"GB18NWBK6016133192681X", u"An Stelle 22 der IBAN gehört eine Ziffer.", "letter in a British account"},
    {u"FR5720041010050500013M026A6", u"An Stelle 26 der IBAN gehört eine Ziffer.", "letter in the French key"},
    {u"IT2500542811101000000123456", u"An Stelle 5 der IBAN gehört ein Buchstabe.", "Italian check letter a digit"},
    {u"MU81BOMM0101101030300200000000", u"An Stelle 28 der IBAN gehört ein Buchstabe.",
     "Mauritian currency code of digits"},
    {u"BR240036030500001000979549301", u"An Stelle 28 der IBAN gehört ein Buchstabe.",
     "Brazilian account type a digit"},
    {u"US64SVBKUS6S3300958879", u"Für den Ländercode US gibt es keine IBAN.", "a country without IBANs"},
    {u"XX82WEST12345698765432", u"Für den Ländercode XX gibt es keine IBAN.", "no country at all"},
};

// The hint names the expected and the found length, a 1-based position where a digit or letter
// belongs, or an unknown country code. For example NL27VOTG5541837 has 15 characters where the
// Netherlands needs 18.
TEST(Iban, EachCountrysLengthAndStructureOfLettersAndDigitsCount)
{
    for (const TRuleCase &c : CountryRuleCases) {
        const QString input = QString::fromUtf16(c.Input);
        EXPECT_EQ(IbanHint(input), QString::fromUtf16(c.Hint)) << c.Why;
        EXPECT_FALSE(IsValidIban(input)) << c.Why;
    }
}

// The Python library's verdicts on every sample and on variants of it with
// one character of the account part changed to a digit or a letter and
// the check digits made anew, so that only the country's structure decides.
TEST(Iban, VerdictsAgreeWithAnIndependentLibrary)
{
    // The interpreter path is fixed. The test is skipped, not failed, when that file is not
    // executable or the stdnum import does not succeed within 30 seconds.
    const QString python = QStringLiteral("/usr/bin/python3");
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import stdnum.iban")});
    if (!QFileInfo(python).isExecutable() || !probe.waitForFinished(30000) || probe.exitCode() != 0)
        GTEST_SKIP() << "python3-stdnum is not installed (scripts/setup installs it)";

    QProcess check;
    // For each sample the script prints the sample, the sample one character short and the sample
    // with a "0" added. It also prints, for every account-part position, one variant with a 7 and
    // one with a K there with fresh check digits. Each is followed by 1 or 0 from is_valid with
    // the country check off.
    check.start(python, {QStringLiteral("-c"), QStringLiteral("import sys\n"
                                                              "from stdnum import iban\n"
                                                              "for sample in sys.stdin.read().split():\n"
                                                              "    cc, bban = sample[:2], sample[4:]\n"
                                                              "    variants = [sample, sample[:-1], sample + '0']\n"
                                                              "    for i in range(len(bban)):\n"
                                                              "        for ch in '7K':\n"
                                                              "            b = bban[:i] + ch + bban[i + 1:]\n"
                                                              "            variants.append(cc + iban.calc_check_digits(cc + '00' + b) + b)\n"
                                                              "    for v in variants:\n"
                                                              "        print(v, int(iban.is_valid(v, check_country=False)))\n")});
    QStringList samples;
    for (const char16_t *sample : RegistrySamples)
        samples << QString::fromUtf16(sample);
    // The samples go in on standard input, one per line, as Latin-1 since all are ASCII; closing
    // the write channel ends the script's read.
    check.write(samples.join(u'\n').toLatin1());
    check.closeWriteChannel();
    ASSERT_TRUE(check.waitForFinished(60000));
    const QStringList lines = QString::fromLatin1(check.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Each sample yields at least three lines, so there must be more lines than samples; when
    // there are not, the script's error output is shown.
    ASSERT_GT(lines.size(), samples.size()) << check.readAllStandardError().toStdString();
    std::set<bool> verdicts;
    for (const QString &line : lines) {
        const QStringList parts = line.split(u' ');
        ASSERT_EQ(parts.size(), 2) << line.toStdString();
        // Each line holds the IBAN and the library's 0 or 1, and IsValidIban must give the same
        // verdict.
        const bool valid = parts[1] == u"1";
        verdicts.insert(valid);
        EXPECT_EQ(IsValidIban(parts[0]), valid) << parts[0].toStdString() << ": " << IbanHint(parts[0]).toStdString();
    }
    EXPECT_EQ(verdicts.size(), 2u) << "the variants hold both sound and wrong IBANs";
}

TEST(Iban, OnlySoundIbansOfTheSepaAreaAreReachedBySepaTransfer)
{
    // A sound IBAN from a SEPA country passes, non-EU members included. A sound IBAN from
    // elsewhere, a SEPA-country IBAN with wrong check digits, and an empty string do not.
    const struct
    {
        const char16_t *Input;
        bool Sepa;
        const char *Why;
    } cases[] = {
        {u"NL91 ABNA 0417 1643 00", true, "EU country"},
        {u"CH93 0076 2011 6238 5295 7", true, "Switzerland, outside the EU"},
        {u"GB29 NWBK 6016 1331 9268 19", true, "United Kingdom"},
        {u"NO93 8601 1117 947", true, "EEA country"},
        {u"VA59 0011 2300 0012 3456 78", true, "Vatican City"},
        {u"BR18 0036 0305 0000 1000 9795 493C 1", false, "Brazil"},
        {u"TR33 0006 1005 1978 6457 8413 26", false, "Turkey"},
        {u"FO62 6460 0001 6316 34", false, "Faroe Islands, Danish but outside"},
        {u"NL91 ABNA 0417 1643 01", false, "Dutch but with wrong check digits"},
        {u"", false, "no IBAN"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsSepaIban(QString::fromUtf16(c.Input)), c.Sepa) << c.Why;
}

TEST(Iban, EmptyFieldGetsNoHintButIsNoIban)
{
    for (const char *blank : {"", "   "}) {
        // Blank input gets no message, so an empty field shows nothing while still not counting as
        // an IBAN.
        EXPECT_TRUE(IbanHint(QString::fromLatin1(blank)).isEmpty()) << '"' << blank << '"';
        EXPECT_FALSE(IsValidIban(QString::fromLatin1(blank))) << '"' << blank << '"';
    }
}

TEST(Iban, HintNamesWhatToFix)
{
    // A short German IBAN gets the length message rather than the check-digit one, worded for
    // Germany instead of with the country code.
    EXPECT_EQ(IbanHint(u"DE89 3704 0044 0532 0130 0"), QStringLiteral("Deutsche IBAN: 22 Stellen, hier 21."));
    EXPECT_EQ(IbanHint(u"DE89 3704 0044 0532 0131 00"),
              QStringLiteral("Die Prüfziffern der IBAN stimmen nicht."));
    EXPECT_EQ(IbanHint(u"DE89-3704"), QStringLiteral("Unzulässige Zeichen in der IBAN."));
    EXPECT_EQ(IbanHint(u"3704 0044 0532 0130 00"),
              QStringLiteral("Die IBAN beginnt mit Ländercode und Prüfziffern."));
}

TEST(Iban, CompactFormDropsBlanksAndRaisesLetters)
{
    // Tabs are dropped as well as blanks, and letters of mixed case are raised.
    EXPECT_EQ(CompactIban(u" gb82 West 1234\t5698 7654 32 "), QStringLiteral("GB82WEST12345698765432"));
}

} // namespace
