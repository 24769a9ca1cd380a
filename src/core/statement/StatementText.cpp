/*
 * Decodes statement text and parses the amounts and dates that the statement readers share; the
 * helpers in the unnamed namespace only test and add up ASCII digits for ParseCents and
 * ParseStatementDate.
 */
#include "core/statement/StatementText.h"

#include "core/storage/Cp1252.h"

#include <QStringDecoder>

namespace {

// Twelve digits before the mark keep euros * 100 below 10^14, far inside qint64.
constexpr int MaxWholeDigits = 12;

bool IsDigit(QChar ch)
{
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

// The number of the digits text[from, from + count) when all are digits.
std::optional<int> Digits(QStringView text, qsizetype from, qsizetype count)
{
    if (from + count > text.size())
        return std::nullopt;
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (!IsDigit(text[i]))
            return std::nullopt;
        value = value * 10 + (text[i].unicode() - '0');
    }
    return value;
}

} // namespace

QString DecodeStatementText(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // Any bytes that are not valid UTF-8 set hasError, and then the whole file is read as
    // Windows-1252 instead.
    if (!utf8.hasError())
        return text;
    return FromCp1252(bytes);
}

std::optional<qint64> ParseCents(QStringView text, QChar decimalMark, QChar groupMark)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+'))) {
        negative = text.front() == QLatin1Char('-');
        text = text.sliced(1);
    }
    // Only the first decimal mark splits the text; a second one lands in the fraction and fails
    // its digit test.
    const qsizetype mark = text.indexOf(decimalMark);
    const QStringView whole = mark < 0 ? text : text.first(mark);
    const QStringView fraction = mark < 0 ? QStringView() : text.sliced(mark + 1);
    if (whole.isEmpty())
        return std::nullopt;

    // With group marks, the first group holds one to three digits and
    // every further group three.
    const bool grouped = !groupMark.isNull() && whole.contains(groupMark);
    qint64 euros = 0;
    int digits = 0;
    qsizetype groupStart = 0;
    // The loop runs one step past the end so that the last group is checked like the others. With
    // '.' as group mark, "1.234" passes with groups of 1 and 3 and gives 1234 euros, "12.34" fails
    // on its second group of two, and ".5" fails on an empty first group.
    for (qsizetype i = 0; i <= whole.size(); ++i) {
        if (i == whole.size() || (grouped && whole[i] == groupMark)) {
            const qsizetype length = i - groupStart;
            if (grouped && (length < 1 || length > 3 || (groupStart > 0 && length != 3)))
                return std::nullopt;
            groupStart = i + 1;
            continue;
        }
        if (!IsDigit(whole[i]) || ++digits > MaxWholeDigits)
            return std::nullopt;
        euros = euros * 10 + (whole[i].unicode() - '0');
    }

    qint64 cents = 0;
    for (qsizetype i = 0; i < fraction.size(); ++i) {
        if (!IsDigit(fraction[i]))
            return std::nullopt;
        const int digit = fraction[i].unicode() - '0';
        // Places after the second must be zeros: "5.500" with '.' as decimal mark gives 550 cents,
        // "5.505" gives nothing.
        if (i < 2)
            cents = cents * 10 + digit;
        else if (digit != 0)
            return std::nullopt;
    }
    // One place means tenths: "3,5" with ',' as decimal mark gives 350, and an empty fraction as
    // in "3," gives 300.
    if (fraction.size() == 1)
        cents *= 10;
    const qint64 value = euros * 100 + cents;
    return negative ? -value : value;
}

QDate ParseStatementDate(QStringView text)
{
    text = text.trimmed();
    if (text.size() == 10 && text[4] == QLatin1Char('-') && text[7] == QLatin1Char('-')) {
        const auto year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
        // QDate refuses days that do not exist, so "2024-02-30" gives an invalid date.
        return year && month && day ? QDate(*year, *month, *day) : QDate();
    }
    if ((text.size() == 10 || text.size() == 8) && text[2] == QLatin1Char('.') && text[5] == QLatin1Char('.')) {
        const auto day = Digits(text, 0, 2), month = Digits(text, 3, 2);
        const auto year = Digits(text, 6, text.size() - 6);
        if (!day || !month || !year)
            return QDate();
        // Eight characters leave a two-digit year counted from 2000: "31.12.24" is 31 December
        // 2024.
        return QDate(text.size() == 10 ? *year : 2000 + *year, *month, *day);
    }
    return QDate();
}

int CenturyYear(int twoDigits)
{
    // 79 gives 2079 and 80 gives 1980.
    return twoDigits >= 80 ? 1900 + twoDigits : 2000 + twoDigits;
}
