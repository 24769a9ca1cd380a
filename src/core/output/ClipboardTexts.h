#pragma once

#include "core/storage/AccRecord.h"

#include <QString>
#include <QStringView>

class QTextDocument;

// The plain texts the clipboard exports put on the clipboard, with CR LF
// line ends as other programs expect of pasted lines. In the bank, contact
// and next-terms texts every line, the last included, ends in CR LF.

// Payee, account number, bank code, IBAN, BIC and bank under their labels,
// then the label of the payment reference and its two lines.
QString BankClipText(const TAccRecord &record);

// Name, contact person, street, town, telephone, fax, e-mail and web
// address under their labels.
QString ContactClipText(const TAccRecord &record);

// The note as the note box shows it, its line breaks as CR LF; nothing is
// added after the last line.
QString NoteClipText(QStringView noteText);

// The text of the next-terms box without its formatting, one line per
// paragraph; empty when the box is.
QString NextTermsClipText(const QTextDocument &nextTerms);
