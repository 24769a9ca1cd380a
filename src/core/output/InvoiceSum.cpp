/*
 * Reads term amount texts as numbers and adds them up per invoice. TermAmountValue drops the
 * two-character currency suffix, NumberPrefix copies the longest decimal prefix into an ASCII
 * string, and std::from_chars parses that string. InvoiceSum adds all terms of a used record, and
 * InvoiceSums fills one entry per slot.
 */
#include "core/output/InvoiceSum.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The longest start of text that reads as a decimal number, without a
// leading plus sign (from_chars takes none); empty when no digit comes.
std::string NumberPrefix(QStringView text)
{
    qsizetype i = 0;
    // Only spaces and tabs are skipped before the number.
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    std::string number;
    // A plus sign is dropped, so "+5" reads as "5"; a minus sign is kept.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            number.push_back('-');
        ++i;
    }
    int digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        number.push_back(static_cast<char>(text[i++].unicode()));
        ++digits;
    }
    if (i < text.size() && text[i] == u'.') {
        number.push_back('.');
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            number.push_back(static_cast<char>(text[i++].unicode()));
            ++digits;
        }
    }
    // A lone sign or point gives no digits and so an empty result; ".5" counts, since digits after
    // the point are counted too.
    if (digits == 0)
        return {};
    // An exponent counts only with at least one digit; "1e" reads as 1.
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == u'+' || text[j] == u'-'))
            exponent.push_back(static_cast<char>(text[j++].unicode()));
        bool any = false;
        while (j < text.size() && IsDigit(text[j])) {
            exponent.push_back(static_cast<char>(text[j++].unicode()));
            any = true;
        }
        if (any)
            number += exponent;
    }
    return number;
}

} // namespace

double TermAmountValue(QStringView amountText)
{
    // A text of two characters or fewer holds at most the suffix and counts 0.
    if (amountText.size() <= 2)
        return 0;
    const std::string number = NumberPrefix(amountText.chopped(2));
    if (number.empty())
        return 0;
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars ignores the locale, so the full stop is always the decimal mark; a number out of
    // a double's range reports an error and counts 0.
    if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
        return 0;
    return value;
}

double InvoiceSum(const TAccRecord &record)
{
    if (!record.IsUsed())
        return 0;
    double sum = 0;
    for (const auto &amount : record.TermAmount)
        sum += TermAmountValue(amount.Text());
    return sum;
}

TInvoiceSums InvoiceSums(const TAccTable &table)
{
    // Value-initialised, so every entry starts at 0.
    TInvoiceSums sums{};
    for (std::size_t slot = 0; slot < table.size(); ++slot)
        sums[slot] = InvoiceSum(table[slot]);
    return sums;
}
