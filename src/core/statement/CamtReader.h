#pragma once

#include "core/statement/Statement.h"

#include <QByteArrayView>

class QIODevice;

// Reads an ISO 20022 bank statement (camt.053, versions 02 to 08) or
// account report (camt.052, same versions). Every booked entry becomes a
// booking dated by its booking day; an entry that collects several
// transactions (a batch booking) becomes one booking per transaction, each
// with its own amount and party. Entries the bank has not booked yet are
// left out. The other party of a debit is the creditor, of a credit the
// debtor.
TStatement ReadCamt(QByteArrayView bytes);
TStatement ReadCamt(QIODevice *device);
