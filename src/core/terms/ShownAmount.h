#pragma once

#include <QString>

// A term's amount as every display and printout shows it: the stored text
// ("750.00 €") with a decimal comma ("750,00 €"). The stored text keeps its
// full stop; files and the term dialog rely on it.
QString ShownAmount(const QString &stored);
