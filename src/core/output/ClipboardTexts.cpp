/*
 * Builds the plain clipboard texts from an invoice record's fields, from a note string and from
 * the next-terms document. Lines ends each labelled value with CR LF, and WithCrLf turns every
 * kind of line break inside a text into CR LF. The bank and contact texts come from fixed label
 * lists. The note is only converted. The next-terms text converts each paragraph and ends it with
 * CR LF.
 */
#include "core/output/ClipboardTexts.h"

#include <QTextBlock>
#include <QTextDocument>

#include <initializer_list>

namespace {

const QString LineEnd = QStringLiteral("\r\n");

// Every entry gets its own CR LF, empty ones too, so the two payment-reference lines keep their
// places even when blank: {"a", "", "b"} gives "a\r\n\r\nb\r\n".
QString Lines(std::initializer_list<QString> lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + LineEnd;
    return text;
}

// A paragraph of a rich-text box can hold soft line breaks and a
// paragraph separator; on the clipboard each is a line end.
QString WithCrLf(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A CR directly followed by LF is consumed as one break, so "a\r\nb" stays "a\r\nb" rather
        // than gaining a blank line; a lone CR also becomes CR LF.
        if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += LineEnd;
        } else if (c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            out += LineEnd;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString BankClipText(const TAccRecord &record)
{
    return Lines({
        QStringLiteral("Empfänger: ") + record.BankHolder.Text(),
        QStringLiteral("Konto-Nr.: ") + record.BankNumber.Text(),
        QStringLiteral("Bankleitzahl: ") + record.BankCode.Text(),
        QStringLiteral("IBAN: ") + record.BankIBAN.Text(),
        QStringLiteral("BIC: ") + record.BankBIC.Text(),
        QStringLiteral("Kreditinstitut: ") + record.BankName.Text(),
        QStringLiteral("Kunden-Referenznummer - Verwendungszweck: "),
        record.BankUse1.Text(),
        record.BankUse2.Text(),
    });
}

QString ContactClipText(const TAccRecord &record)
{
    return Lines({
        QStringLiteral("Name/Firma: ") + record.ContactName.Text(),
        QStringLiteral("Ansprechpartner: ") + record.ContactPerson.Text(),
        QStringLiteral("Straße: ") + record.ContactStreet.Text(),
        QStringLiteral("Plz/Ort: ") + record.ContactCity.Text(),
        QStringLiteral("Tel.: ") + record.ContactPhone.Text(),
        QStringLiteral("Fax: ") + record.ContactFax.Text(),
        QStringLiteral("E-Mail: ") + record.ContactEMail.Text(),
        QStringLiteral("Internet: ") + record.ContactInternet.Text(),
    });
}

QString NoteClipText(QStringView noteText)
{
    return WithCrLf(noteText);
}

QString NextTermsClipText(const QTextDocument &nextTerms)
{
    // An empty document still has one empty block, which the loop would turn into a lone CR LF.
    if (nextTerms.isEmpty())
        return QString();
    QString text;
    // Each block is one paragraph; its text leaves out the paragraph end but may hold soft line
    // breaks, which WithCrLf converts.
    for (QTextBlock block = nextTerms.begin(); block.isValid(); block = block.next())
        text += WithCrLf(block.text()) + LineEnd;
    return text;
}
