#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QDate>
#include <QString>
#include <QStringView>

#include <optional>

// Small readings the statement readers share.

// The text of a statement file: UTF-8 when it starts with the UTF-8 byte
// order mark or is valid UTF-8 throughout, else Windows-1252 (what German
// banks hand out besides UTF-8). The byte order mark is dropped.
QString DecodeStatementText(QByteArrayView bytes);

// An amount in cents: digits with the given decimal mark and at most two
// places after it (more only when they are zeros), an optional leading
// sign, and, where groupMark is not null, that mark between groups of three
// digits. Nothing for any other text and for amounts of more than twelve
// digits before the mark.
std::optional<qint64> ParseCents(QStringView text, QChar decimalMark, QChar groupMark = QChar());

// "dd.mm.yyyy", "dd.mm.yy" (years 2000–2099) or "yyyy-mm-dd"; an invalid
// date for anything else.
QDate ParseStatementDate(QStringView text);

// The year of a two-digit year as bank formats use it: 80–99 are 1980–1999,
// the rest 2000–2079.
int CenturyYear(int twoDigits);
