#include "core/terms/Iban.h"

namespace {

// The shortest IBAN of any country has 15 characters, the longest 34.
constexpr qsizetype MinIbanLength = 15;
constexpr qsizetype MaxIbanLength = 34;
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
            rest = (rest * 100 + value) % 97;
        }
    }
    return rest;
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
    if (iban.size() < 4 || !IsAsciiUpper(iban[0]) || !IsAsciiUpper(iban[1]) || !IsAsciiDigit(iban[2])
        || !IsAsciiDigit(iban[3]))
        return QStringLiteral("Die IBAN beginnt mit Ländercode und Prüfziffern.");
    if (iban.startsWith(u"DE") && iban.size() != GermanIbanLength)
        return QStringLiteral("Deutsche IBAN: 22 Stellen, hier %1.").arg(iban.size());
    if (iban.size() < MinIbanLength)
        return QStringLiteral("Die IBAN ist zu kurz.");
    if (iban.size() > MaxIbanLength)
        return QStringLiteral("Die IBAN ist zu lang.");
    // Check digits 00, 01 and 99 are never issued, though some pass the sum.
    const int checkDigits = iban.mid(2, 2).toInt();
    if (checkDigits < 2 || checkDigits > 98 || Mod97(iban) != 1)
        return QStringLiteral("Die Prüfziffern der IBAN stimmen nicht.");
    return QString();
}
