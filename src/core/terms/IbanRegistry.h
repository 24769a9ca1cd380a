#pragma once

#include <QStringView>

#include <span>

// The countries that issue IBANs, each with the structure of the account
// part (BBAN) that follows the country code and the two check digits.
struct TIbanCountry
{
    QStringView Code;   // two capitals, ISO 3166
    // The registry's notation: groups of a count, "!" (fixed length) and a
    // class: n digits, a capital letters, c letters or digits.
    // "4!a10!n" is four letters, then ten digits.
    QStringView Bban;
    // A payee with an IBAN of this country can be paid by SEPA transfer.
    bool Sepa;
};

// Every registered country, sorted by code.
std::span<const TIbanCountry> IbanCountries();

// The country with the code, or nullptr when no IBAN has it.
const TIbanCountry *FindIbanCountry(QStringView code);

// The IBAN's length for the country: country code, check digits and BBAN.
int IbanLength(const TIbanCountry &country);

// The first position (0-based, within the BBAN) whose character does not
// have the class the structure requires, with that class ('n' or 'a') in
// *expected; -1 when the BBAN fits. The BBAN must have the structure's
// length and be written in capitals and digits.
int BbanMismatch(const TIbanCountry &country, QStringView bban, char16_t *expected);
