/*
 * Reads a CAMT.052 or CAMT.053 XML statement into bookings in one streaming pass. Run pulls tokens
 * from QXmlStreamReader and keeps the path of open element names. It hands each element's trimmed
 * text to EndElement, which routes it by position into the current TEntry or into that entry's
 * last TTransaction. When an entry's element closes, FinishEntry checks it and appends one booking
 * per transaction, or one for the entry as a whole. The first unreadable booked entry stops the
 * pass, and the result becomes an error that names the entry's position.
 */
#include "core/statement/CamtReader.h"

#include "core/statement/StatementText.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace {

// The parts of one transaction inside an entry.
struct TTransaction
{
    std::optional<qint64> Cents;   // unsigned, as the file gives it
    QString Currency;
    QString Indicator;             // "CRDT" or "DBIT"; empty: the entry's
    QString CreditorName;
    QString CreditorAccount;
    QString DebtorName;
    QString DebtorAccount;
    QStringList Purpose;
};

// One Ntry as collected so far; StartElement resets it at each new entry, so nothing carries over
// from the previous one. An empty Status counts as booked.
struct TEntry
{
    std::optional<qint64> Cents;
    QString AmountText;
    QString Currency;
    QString Indicator;
    QString Status;
    QString BookingDay;
    bool Reversal = false;
    QString Info;
    QList<TTransaction> Transactions;
};

bool IsIndicator(const QString &text)
{
    return text == QLatin1String("DBIT") || text == QLatin1String("CRDT");
}

// Accepts only the namespace of camt.052 or camt.053 in message versions 02 to 08; any other
// message or version fails the root check in Run.
bool IsCamtNamespace(QStringView uri)
{
    static const QRegularExpression known(
        QStringLiteral("^urn:iso:std:iso:20022:tech:xsd:camt\\.05[23]\\.001\\.0[2-8]$"));
    return known.match(uri).hasMatch();
}

// Whether the path ends with the given element names.
bool EndsWith(const QStringList &path, std::initializer_list<const char *> tail)
{
    // Compares the last names of the path in order; a path shorter than the tail never matches.
    // E.g. Document/BkToCstmrStmt/Stmt/Ntry ends with {Stmt, Ntry} but not with {Rpt, Ntry}.
    if (path.size() < static_cast<qsizetype>(tail.size()))
        return false;
    qsizetype i = path.size() - static_cast<qsizetype>(tail.size());
    for (const char *name : tail)
        if (path[i++] != QLatin1String(name))
            return false;
    return true;
}

// Pieces are trimmed and joined by single blanks, and blank ones drop out: {" ab ", "", "cd"}
// gives "ab cd", and no pieces give an empty text.
QString Joined(const QStringList &pieces)
{
    QStringList kept;
    for (const QString &piece : pieces)
        if (!piece.trimmed().isEmpty())
            kept += piece.trimmed();
    return kept.join(QLatin1Char(' '));
}

class TCamtParser
{
public:
    // fromRawData does not copy, so the bytes must outlive the parser; ReadCamt keeps it alive
    // only while the caller's view is valid.
    explicit TCamtParser(QByteArrayView bytes)
        : m_xml(QByteArray::fromRawData(bytes.data(), bytes.size()))
    {
    }

    TStatement Run();

private:
    void StartElement();
    void EndElement(const QString &text);
    void EntryField(const QString &text);
    void TransactionField(const QString &text);
    // Adds the entry's bookings; the reason when it cannot be read.
    QString FinishEntry();
    TBooking BookingOf(const TTransaction *transaction, std::optional<qint64> cents) const;

    QXmlStreamReader m_xml;
    QStringList m_path;
    // The characters since the last start or end tag: a leaf element's whole content, but for a
    // parent only what follows its last child.
    QString m_text;
    // The Ccy attribute of the latest Amt, taken at its start and used at its end.
    QString m_amountCurrency;
    // From the statement's Acct/Ccy, which comes before the entries; the fallback when neither the
    // transaction nor the entry names a currency.
    QString m_accountCurrency;
    // The path's length at the entry and at its transaction; 0 outside.
    qsizetype m_entryDepth = 0;
    qsizetype m_transactionDepth = 0;
    TEntry m_entry;
    // Counts every closed entry, unbooked ones too, so the number in an error is the entry's
    // position in the file.
    int m_entries = 0;
    // The first entry failure; once it is set, the loop in Run stops.
    QString m_error;
    TStatement m_statement;
};

TStatement TCamtParser::Run()
{
    bool rootSeen = false;
    while (!m_xml.atEnd() && m_error.isEmpty()) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::DTD:
            // No statement carries one; its entities are not worth the risk.
            return StatementError(QStringLiteral("die XML-Datei enthält eine Dokumenttyp-Definition"));
        case QXmlStreamReader::StartElement:
            // Only the first start element is checked, so a root that is not a CAMT Document is
            // rejected before any entry is read.
            if (!rootSeen) {
                rootSeen = true;
                if (m_xml.name() != QLatin1String("Document") || !IsCamtNamespace(m_xml.namespaceUri()))
                    return StatementError(
                        QStringLiteral("die XML-Datei ist kein Kontoauszug im Format CAMT.052 oder CAMT.053"));
            }
            StartElement();
            break;
        case QXmlStreamReader::Characters:
            m_text += m_xml.text();
            break;
        // The text is taken and EndElement runs while the closing element is still last in m_path;
        // the name is removed only afterwards.
        case QXmlStreamReader::EndElement: {
            const QString text = m_text.trimmed();
            m_text.clear();
            EndElement(text);
            m_path.removeLast();
            break;
        }
        default:
            break;
        }
    }
    if (!m_error.isEmpty())
        return StatementError(m_error);
    // Malformed or truncated XML ends the loop through atEnd with hasError set, and the error is
    // reported with its line.
    if (m_xml.hasError())
        return StatementError(QStringLiteral("die XML-Struktur ist in Zeile %1 beschädigt").arg(m_xml.lineNumber()));
    // Reached for empty input or a file without any element.
    if (!rootSeen)
        return StatementError(QStringLiteral("die Datei enthält kein XML-Dokument"));
    return m_statement;
}

void TCamtParser::StartElement()
{
    m_path += m_xml.name().toString();
    m_text.clear();
    // Document/BkToCstmrStmt/Stmt/Ntry or Document/BkToCstmrAcctRpt/Rpt/Ntry.
    if (m_path.size() == 4 && m_path[3] == QLatin1String("Ntry")
        && (EndsWith(m_path, {"BkToCstmrStmt", "Stmt", "Ntry"}) || EndsWith(m_path, {"BkToCstmrAcctRpt", "Rpt", "Ntry"}))) {
        // The entry depth is always 4 here; elements below the entry are measured against it.
        m_entryDepth = m_path.size();
        m_entry = TEntry();
    } else if (m_entryDepth > 0 && m_transactionDepth == 0 && EndsWith(m_path, {"NtryDtls", "TxDtls"})) {
        // Each NtryDtls/TxDtls opens a new transaction, and later field ends go to the last one in
        // the list.
        m_transactionDepth = m_path.size();
        m_entry.Transactions.append(TTransaction());
    }
    // Taken for an Amt at any depth, the entry's amount and a transaction's alike.
    if (m_path.last() == QLatin1String("Amt"))
        m_amountCurrency = m_xml.attributes().value(QLatin1String("Ccy")).toString().trimmed();
}

void TCamtParser::EndElement(const QString &text)
{
    // Outside an entry only the account currency is read; the depth check confines it to
    // Document/…/Stmt/Acct/Ccy or the report's equivalent.
    if (m_entryDepth == 0) {
        // The account's currency, for entries whose amount names none.
        if (m_path.size() == 5 && EndsWith(m_path, {"Acct", "Ccy"}))
            m_accountCurrency = text;
        return;
    }
    // The Ntry itself closes, so the entry is finished; a reason becomes an error such as "Buchung
    // 3 hat kein lesbares Buchungsdatum".
    if (m_path.size() == m_entryDepth) {
        m_entryDepth = 0;
        ++m_entries;
        const QString reason = FinishEntry();
        if (!reason.isEmpty())
            m_error = QStringLiteral("Buchung %1 %2").arg(m_entries).arg(reason);
        return;
    }
    // Inside a transaction, every element end goes to TransactionField until TxDtls itself closes,
    // which only clears the depth.
    if (m_transactionDepth > 0) {
        if (m_path.size() == m_transactionDepth)
            m_transactionDepth = 0;
        else
            TransactionField(text);
        return;
    }
    EntryField(text);
}

void TCamtParser::EntryField(const QString &text)
{
    // Depth 1 is a direct child of Ntry, depth 2 a grandchild.
    const qsizetype depth = m_path.size() - m_entryDepth;
    const QString &name = m_path.last();
    if (depth == 1 && name == QLatin1String("Amt")) {
        m_entry.AmountText = text;
        m_entry.Cents = ParseCents(text, QLatin1Char('.'));
        m_entry.Currency = m_amountCurrency;
    } else if (depth == 1 && name == QLatin1String("CdtDbtInd")) {
        m_entry.Indicator = text;
    } else if (depth == 1 && name == QLatin1String("RvslInd")) {
        // Any other value, empty included, means no reversal.
        m_entry.Reversal = text == QLatin1String("true") || text == QLatin1String("1");
    } else if (depth == 1 && name == QLatin1String("Sts") && !text.isEmpty()) {
        m_entry.Status = text;
    } else if (depth == 2 && EndsWith(m_path, {"Sts", "Cd"})) {
        m_entry.Status = text;   // camt.053.001.08 wraps the status in a code
    } else if (depth == 2 && (EndsWith(m_path, {"BookgDt", "Dt"}) || EndsWith(m_path, {"BookgDt", "DtTm"}))) {
        // left(10) keeps the date part of a DtTm, so a date-time reads as its day.
        m_entry.BookingDay = text.left(10);
    } else if (depth == 1 && name == QLatin1String("AddtlNtryInf")) {
        m_entry.Info = text;
    }
}

void TCamtParser::TransactionField(const QString &text)
{
    TTransaction &t = m_entry.Transactions.last();
    // The path below TxDtls, matched exactly, so an element of the same name elsewhere in the
    // transaction does not count.
    const QStringList inner = m_path.mid(m_transactionDepth);
    const QString joined = inner.join(QLatin1Char('/'));
    if (joined == QLatin1String("AmtDtls/TxAmt/Amt") || joined == QLatin1String("Amt")) {
        // The booked amount; an instructed amount in another currency stays aside.
        t.Cents = ParseCents(text, QLatin1Char('.'));
        t.Currency = m_amountCurrency;
    } else if (joined == QLatin1String("CdtDbtInd")) {
        t.Indicator = text;
    } else if (joined == QLatin1String("RltdPties/Cdtr/Nm") || joined == QLatin1String("RltdPties/Cdtr/Pty/Nm")) {
        t.CreditorName = text;
    } else if (joined == QLatin1String("RltdPties/CdtrAcct/Id/IBAN")
               || (joined == QLatin1String("RltdPties/CdtrAcct/Id/Othr/Id") && t.CreditorAccount.isEmpty())) {
        // An IBAN always replaces the account; an Othr/Id is taken only while no account is set,
        // so it never overwrites an IBAN that came first.
        t.CreditorAccount = text;
    } else if (joined == QLatin1String("RltdPties/Dbtr/Nm") || joined == QLatin1String("RltdPties/Dbtr/Pty/Nm")) {
        t.DebtorName = text;
    } else if (joined == QLatin1String("RltdPties/DbtrAcct/Id/IBAN")
               || (joined == QLatin1String("RltdPties/DbtrAcct/Id/Othr/Id") && t.DebtorAccount.isEmpty())) {
        t.DebtorAccount = text;
    } else if (joined == QLatin1String("RmtInf/Ustrd")) {
        // Each Ustrd line is kept; Joined merges them into one purpose later.
        t.Purpose += text;
    }
}

// The transaction's indicator and currency win over the entry's, and the currency falls back to
// the account's, then to EUR. A DBIT of 1250 cents becomes -1250 and names the creditor as the
// other party; a credit names the debtor. cents must hold a value: FinishEntry passes only checked
// amounts.
TBooking TCamtParser::BookingOf(const TTransaction *transaction, std::optional<qint64> cents) const
{
    TBooking booking;
    booking.Date = ParseStatementDate(m_entry.BookingDay);
    const QString indicator = transaction && !transaction->Indicator.isEmpty() ? transaction->Indicator
                                                                                 : m_entry.Indicator;
    const bool debit = indicator == QLatin1String("DBIT");
    booking.Cents = debit ? -*cents : *cents;
    QString currency = transaction && !transaction->Currency.isEmpty() ? transaction->Currency : m_entry.Currency;
    booking.Currency = currency.isEmpty() ? m_accountCurrency : currency;
    if (booking.Currency.isEmpty())
        booking.Currency = QStringLiteral("EUR");
    booking.Reversal = m_entry.Reversal;
    if (transaction) {
        booking.Name = debit ? transaction->CreditorName : transaction->DebtorName;
        booking.Iban = debit ? transaction->CreditorAccount : transaction->DebtorAccount;
        booking.Purpose = Joined(transaction->Purpose);
    }
    // Without a transaction or remittance lines, the entry's additional info becomes the purpose.
    if (booking.Purpose.isEmpty())
        booking.Purpose = m_entry.Info;
    return booking;
}

QString TCamtParser::FinishEntry()
{
    // Pending and other unbooked entries have no booking day yet.
    if (!m_entry.Status.isEmpty() && m_entry.Status != QLatin1String("BOOK"))
        return QString();
    // The checks run in this order, so the first one that fails names the reason; the amount text
    // is cut to 40 characters for the message.
    if (!m_entry.Cents || *m_entry.Cents < 0)
        return QStringLiteral("hat keinen lesbaren Betrag („%1“)").arg(m_entry.AmountText.left(40));
    if (!IsIndicator(m_entry.Indicator))
        return QStringLiteral("ist weder Gutschrift noch Lastschrift");
    if (!ParseStatementDate(m_entry.BookingDay).isValid())
        return QStringLiteral("hat kein lesbares Buchungsdatum");

    const QList<TTransaction> &transactions = m_entry.Transactions;
    // Also true for an empty list, but that case takes the last branch.
    const bool eachHasAmount = std::all_of(transactions.begin(), transactions.end(), [](const TTransaction &t) {
        return t.Cents && *t.Cents >= 0;
    });
    // An empty indicator passes, and the entry's indicator then applies in BookingOf.
    for (const TTransaction &t : transactions)
        if (!t.Indicator.isEmpty() && !IsIndicator(t.Indicator))
            return QStringLiteral("enthält einen Umsatz, der weder Gutschrift noch Lastschrift ist");
    // A single transaction gets the entry's amount, not its own; several transactions that all
    // carry amounts give one booking each, e.g. a batch of 3 gives 3 bookings.
    if (transactions.size() == 1) {
        m_statement.Bookings.append(BookingOf(&transactions.first(), m_entry.Cents));
    } else if (transactions.size() > 1 && eachHasAmount) {
        for (const TTransaction &t : transactions)
            m_statement.Bookings.append(BookingOf(&t, t.Cents));
    } else {
        // No details, or a batch whose parts carry no amounts: the entry as a whole.
        m_statement.Bookings.append(BookingOf(nullptr, m_entry.Cents));
    }
    return QString();
}

} // namespace

TStatement ReadCamt(QByteArrayView bytes)
{
    return TCamtParser(bytes).Run();
}

TStatement ReadCamt(QIODevice *device)
{
    // The cast picks the QByteArrayView overload, since the name alone is ambiguous between the
    // two.
    return ReadStatementDevice(device, static_cast<TStatementReader>(&ReadCamt));
}
