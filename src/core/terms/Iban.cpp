/*
 * Checks an IBAN typed by the user and names its first problem in German. IbanHint compacts the
 * text, then checks it in this order: allowed characters, the country and check-digit prefix, the
 * country's registered length, the BBAN's pattern of letters and digits, and finally the check
 * digits. The first failure returns its hint, and an empty hint means the IBAN is sound.
 * IsSepaIban adds the registry's SEPA flag to a sound IBAN.
 */
#include "core/terms/Iban.h"

#include "core/terms/IbanRegistry.h"

namespace {

constexpr qsizetype GermanIbanLength = 22;

bool IsAsciiUpper(QChar c) { return c >= u'A' && c <= u'Z'; }
bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The remainder of the IBAN's number (country and check digits moved to the
// end, each letter written as 10…35) divided by 97, computed digit by digit
// so that no number grows beyond a few digits.
int Mod97(const QString &iban)
{
    const QString moved = iban.mid(4) + iban.left(4);
    int rest = 0;
    for (const QChar c : moved) {
        if (IsAsciiDigit(c)) {
            rest = (rest * 10 + (c.unicode() - u'0')) % 97;
        } else {
            const int value = c.unicode() - u'A' + 10;
            // A letter stands for two digits, so the rest shifts by 100: with a rest of 5, 'D'
            // (13) gives 513 % 97 = 28.
            rest = (rest * 100 + value) % 97;
        }
    }
    return rest;
}

QString LengthHint(const QString &country, int length, qsizetype typed)
{
    if (country == u"DE" && length == GermanIbanLength)
        return QStringLiteral("Deutsche IBAN: 22 Stellen, hier %1.").arg(typed);
    return QStringLiteral("IBAN aus %1: %2 Stellen, hier %3.").arg(country).arg(length).arg(typed);
}

} // namespace

QString CompactIban(QStringView text)
{
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text) {
        if (!c.isSpace())
            compact += c.toUpper();
    }
    return compact;
}

QString IbanHint(QStringView text)
{
    const QString iban = CompactIban(text);
    if (iban.isEmpty())
        return QString();
    for (const QChar c : iban) {
        if (!IsAsciiUpper(c) && !IsAsciiDigit(c))
            return QStringLiteral("Unzulässige Zeichen in der IBAN.");
    }
    // At least four characters are needed before iban[0] to iban[3] may be read; shorter input
    // gets the prefix hint.
    if (iban.size() < 4 || !IsAsciiUpper(iban[0]) || !IsAsciiUpper(iban[1]) || !IsAsciiDigit(iban[2])
        || !IsAsciiDigit(iban[3]))
        return QStringLiteral("Die IBAN beginnt mit Ländercode und Prüfziffern.");
    const QString country = iban.left(2);
    const TIbanCountry *registered = FindIbanCountry(country);
    if (!registered)
        return QStringLiteral("Für den Ländercode %1 gibt es keine IBAN.").arg(country);
    const int length = IbanLength(*registered);
    if (iban.size() != length)
        return LengthHint(country, length, iban.size());
    char16_t expected = 0;
    // This runs only after the length check, because BbanMismatch requires the structure's length.
    const int mismatch = BbanMismatch(*registered, QStringView(iban).mid(4), &expected);
    // mismatch is 0-based within the BBAN; adding 5 skips the four leading characters and gives
    // the 1-based place in the whole IBAN.
    if (mismatch >= 0)
        return QStringLiteral("An Stelle %1 der IBAN gehört %2.")
            .arg(mismatch + 5)
            .arg(expected == u'n' ? QStringLiteral("eine Ziffer") : QStringLiteral("ein Buchstabe"));
    // Check digits 00, 01 and 99 are never issued, though some pass the sum.
    const int checkDigits = iban.mid(2, 2).toInt();
    if (checkDigits < 2 || checkDigits > 98 || Mod97(iban) != 1)
        return QStringLiteral("Die Prüfziffern der IBAN stimmen nicht.");
    return QString();
}

bool IsSepaIban(QStringView text)
{
    if (!IsValidIban(text))
        return false;
    const TIbanCountry *country = FindIbanCountry(CompactIban(text).left(2));
    return country && country->Sepa;
}
