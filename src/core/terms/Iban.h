#pragma once

#include <QString>
#include <QStringView>

// Checking an IBAN as the user typed it: blanks anywhere are allowed and
// ignored, small letters count as capitals.

// The IBAN without blanks, in capitals.
QString CompactIban(QStringView text);

// A short German hint saying what is wrong with the IBAN, or an empty text
// when it passes the check digits (ISO 13616, mod 97) and, for a German
// IBAN, has 22 characters. An empty field gets no hint: not every invoice is
// paid by transfer.
QString IbanHint(QStringView text);

inline bool IsValidIban(QStringView text)
{
    return !CompactIban(text).isEmpty() && IbanHint(text).isEmpty();
}
