#pragma once

#include <QStringView>

// A bank's identifier code (ISO 9362) as the user typed it: blanks anywhere
// are ignored and small letters count as capitals. Sound are four letters
// for the bank, two letters for the country, two letters or digits for the
// place, and optionally three letters or digits for the branch.
bool IsValidBic(QStringView text);
