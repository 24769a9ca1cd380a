#pragma once

#include "core/statement/Statement.h"

#include <QByteArrayView>

class QIODevice;

// Reads a SWIFT MT940 account statement as German banks hand it out: one
// or more statements of the fields :20:, :25:, :28C:, :60F:/:60M:, the
// statement lines :61: each with its :86: details, and :62F:/:62M:. A
// booking is dated by the entry date of its :61: line (its value date where
// there is none) and takes its currency from the opening balance. In a
// :86: with German subfields, ?20–?29 and ?60–?63 make the purpose, ?31 is
// the other party's account and ?32/?33 its name; a :86: without subfields
// is the purpose as it stands.
TStatement ReadMt940(QByteArrayView bytes);
TStatement ReadMt940(QIODevice *device);
