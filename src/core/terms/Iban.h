#pragma once

#include <QString>
#include <QStringView>

// Checking an IBAN as the user typed it: blanks anywhere are allowed and
// ignored, small letters count as capitals.

// The IBAN without blanks, in capitals.
QString CompactIban(QStringView text);

// A short German hint saying what is wrong with the IBAN, or an empty text
// when its country issues IBANs, it has that country's length and structure
// of letters and digits, and it passes the check digits (ISO 13616, mod 97).
// An empty field gets no hint: not every invoice is paid by transfer.
QString IbanHint(QStringView text);

inline bool IsValidIban(QStringView text)
{
    return !CompactIban(text).isEmpty() && IbanHint(text).isEmpty();
}

// A sound IBAN of a country in the SEPA area: a SEPA transfer reaches it.
bool IsSepaIban(QStringView text);
