#pragma once

#include "core/statement/Statement.h"

#include <QByteArrayView>

class QIODevice;

// Reads the account turnover as German banks hand it out for spreadsheets:
// fields separated by ";" or ",", in double quotes where needed, amounts
// with a decimal comma, dates "dd.mm.yyyy", "dd.mm.yy" or "yyyy-mm-dd", in
// Windows-1252 or UTF-8 (with or without byte order mark). Lines before the
// header (account, period) are skipped. The columns are found by their
// header names: the booking day ("Buchungstag", "Buchungsdatum"), the
// amount ("Betrag"), the other party's account ("IBAN", "Kontonummer/IBAN")
// and name ("Beguenstigter/Zahlungspflichtiger", "Zahlungsempfänger*in",
// "Name" and their kin; where the payer has a column of its own,
// "Zahlungspflichtige*r", a credit takes its name from there), the purpose ("Verwendungszweck"), and where given
// the currency ("Währung") and a debit/credit column ("Soll/Haben").
TStatement ReadCsvStatement(QByteArrayView bytes);
TStatement ReadCsvStatement(QIODevice *device);
