#pragma once

#include <QString>
#include <QStringView>

// A company or person's name in the form two names are compared in: small
// letters, umlauts and ß spelt out ("ü" as "ue"), accents dropped,
// punctuation as blanks, legal forms ("GmbH", "AG", "eG", "e.V.", "KG",
// "mbH", "& Co." …) left out, single blanks. "Stadtwerke Nord GmbH" and
// "STADTWERKE NORD" become the same text; an empty text when nothing but a
// legal form is left.
QString ComparableName(QStringView name);

// Whether two names name the same party by their comparable forms; two
// names with nothing comparable left never do.
bool SamePayee(QStringView a, QStringView b);
