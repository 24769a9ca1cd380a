/*
 * Turns a spreadsheet-style bank turnover export into a statement of bookings. ReadCsvStatement
 * decodes the bytes and lets FindHeader scan the first lines for one naming a date or amount
 * column. That line fixes the separator and the field index of each column kind. MissingColumns
 * turns any lacking required column into an error text. The body is then read record by record
 * with TCsvLines from just after the header. Each record becomes one booking unless both its date
 * and amount cells are empty, and the first unreadable date or amount ends the read with an error
 * naming its line.
 */
#include "core/statement/CsvStatementReader.h"

#include "core/statement/StatementText.h"

#include <QStringList>

#include <array>
#include <optional>

namespace {

// Lines searched for the header before giving up.
constexpr int MaxHeaderLine = 40;

// Each kind indexes both the name lists in IsHeaderOf and THeader::Columns, so the order here must
// match those lists; ColumnKinds counts the kinds and sizes both arrays.
enum TColumn
{
    DateColumn,
    AmountColumn,
    IbanColumn,
    NameColumn,
    PayerColumn,
    PurposeColumn,
    CurrencyColumn,
    SignColumn,
    ColumnKinds,
};

// Header names as the banks write them, compared without regard to case.
bool IsHeaderOf(TColumn kind, const QString &header)
{
    // Built once; entry n lists the names for the kind with value n, so a new kind needs its list
    // at the same position.
    static const std::array<QStringList, ColumnKinds> names = {
        QStringList{QStringLiteral("Buchungstag"), QStringLiteral("Buchungsdatum"), QStringLiteral("Buchung")},
        QStringList{QStringLiteral("Betrag"), QStringLiteral("Betrag (EUR)"), QStringLiteral("Betrag (€)"),
                    QStringLiteral("Umsatz in EUR")},
        QStringList{QStringLiteral("IBAN"), QStringLiteral("Kontonummer/IBAN"), QStringLiteral("Kontonummer"),
                    QStringLiteral("IBAN Zahlungsbeteiligter"), QStringLiteral("IBAN des Zahlungsbeteiligten"),
                    QStringLiteral("Gegenkonto")},
        QStringList{QStringLiteral("Beguenstigter/Zahlungspflichtiger"),
                    QStringLiteral("Begünstigter/Zahlungspflichtiger"), QStringLiteral("Zahlungsempfänger*in"),
                    QStringLiteral("Zahlungsempfänger"), QStringLiteral("Name"),
                    QStringLiteral("Name Zahlungsbeteiligter"), QStringLiteral("Name des Zahlungsbeteiligten"),
                    QStringLiteral("Auftraggeber/Empfänger"), QStringLiteral("Empfänger")},
        // Where the payer has a column of its own, beside the payee's.
        QStringList{QStringLiteral("Zahlungspflichtige*r"), QStringLiteral("Zahlungspflichtiger"),
                    QStringLiteral("Auftraggeber")},
        QStringList{QStringLiteral("Verwendungszweck")},
        QStringList{QStringLiteral("Währung"), QStringLiteral("Waehrung")},
        QStringList{QStringLiteral("Soll/Haben")},
    };
    // Only padding is ignored: a header matches only when the whole trimmed name equals a listed
    // one, so "Betrag (USD)" is not an amount column.
    return names[kind].contains(header.trimmed(), Qt::CaseInsensitive);
}

// The fields of the lines, quotes removed. A quoted field may hold the
// separator, doubled quotes and line breaks.
class TCsvLines
{
public:
    // Reads text from the offset start, which begins line startLine.
    TCsvLines(QStringView text, QChar separator, qsizetype start = 0, int startLine = 1)
        : m_text(text), m_separator(separator), m_pos(start), m_line(startLine)
    {
    }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // The line number where the next record starts, from 1.
    int LineNumber() const { return m_line; }

    // Returns the fields of one record. A quote outside quotes opens quoting and is dropped;
    // inside, a doubled quote yields one quote and a single quote closes. Unquoted carriage
    // returns are dropped. For example, a;"b;""c""" gives the fields a and b;"c".
    QStringList Next()
    {
        QStringList fields;
        QString field;
        bool quoted = false;
        while (m_pos < m_text.size()) {
            const QChar ch = m_text[m_pos++];
            if (quoted) {
                if (ch == QLatin1Char('"')) {
                    // Looks one character ahead to tell an escaped quote from the closing one.
                    if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('"')) {
                        field += ch;
                        ++m_pos;
                    } else {
                        quoted = false;
                    }
                } else {
                    // Line breaks inside a quoted field still count, so LineNumber matches the
                    // file for later error messages.
                    if (ch == QLatin1Char('\n'))
                        ++m_line;
                    field += ch;
                }
            } else if (ch == QLatin1Char('"')) {
                quoted = true;
            } else if (ch == m_separator) {
                fields += field;
                field.clear();
            } else if (ch == QLatin1Char('\n')) {
                ++m_line;
                break;
            } else if (ch != QLatin1Char('\r')) {
                field += ch;
            }
        }
        // The last field is added after the loop, so an empty line yields one empty field and a
        // trailing separator yields a trailing empty field.
        fields += field;
        return fields;
    }

private:
    QStringView m_text;
    QChar m_separator;
    qsizetype m_pos;
    int m_line;
};

// The separator of a header line: the one of ";" and "," it holds more of
// outside quotes.
QChar SeparatorOf(QStringView line)
{
    int semicolons = 0;
    int commas = 0;
    bool quoted = false;
    for (const QChar ch : line) {
        if (ch == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && ch == QLatin1Char(';'))
            ++semicolons;
        else if (!quoted && ch == QLatin1Char(','))
            ++commas;
    }
    // A tie, including a line with neither character, chooses ";". In "Betrag, EUR";Datum the
    // quoted comma is not counted, so ";" wins.
    return commas > semicolons ? QLatin1Char(',') : QLatin1Char(';');
}

// Columns holds the field index of each kind, or -1 where the header has no such column.
struct THeader
{
    std::array<qsizetype, ColumnKinds> Columns;
    QChar Separator;
    // Where the line after the header begins, and its number.
    qsizetype BodyStart = 0;
    int BodyLine = 0;
};

// Finds the header among the first lines: the first line that names a
// booking day or an amount column.
std::optional<THeader> FindHeader(const QString &text)
{
    qsizetype start = 0;
    for (int lineNumber = 1; lineNumber <= MaxHeaderLine && start < text.size(); ++lineNumber) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        // The line may still end in a carriage return; TCsvLines drops it.
        const QStringView line = QStringView(text).sliced(start, end - start);
        start = end + 1;
        THeader header;
        header.Separator = SeparatorOf(line);
        // When the header is the last line and has no line break, BodyStart is one past the text's
        // end, and the body reader is then at its end at once.
        header.BodyStart = start;
        header.BodyLine = lineNumber + 1;
        header.Columns.fill(-1);
        TCsvLines fields(line, header.Separator);
        const QStringList names = fields.Next();
        bool any = false;
        for (qsizetype i = 0; i < names.size(); ++i) {
            for (int kind = 0; kind < ColumnKinds; ++kind) {
                // For each kind the first matching field wins, and later duplicates are ignored.
                if (header.Columns[kind] < 0 && IsHeaderOf(static_cast<TColumn>(kind), names[i])) {
                    header.Columns[kind] = i;
                    // Only a date or amount name makes a header. A preamble line such as
                    // "Kontonummer;DE…" matches the IBAN kind but is skipped.
                    any = any || kind == DateColumn || kind == AmountColumn;
                }
            }
        }
        if (any)
            return header;
    }
    return std::nullopt;
}

// The names of the needed columns the header lacks, or an empty text.
QString MissingColumns(const THeader *header)
{
    QStringList missing;
    // A null header means none was found, so every needed column is reported missing.
    const auto lacks = [header](TColumn kind) { return header == nullptr || header->Columns[kind] < 0; };
    if (lacks(DateColumn))
        missing += QStringLiteral("„Buchungstag“ oder „Buchungsdatum“");
    if (lacks(AmountColumn))
        missing += QStringLiteral("„Betrag“");
    // The other party needs only one of the IBAN, name or payer columns.
    if (lacks(IbanColumn) && lacks(NameColumn) && lacks(PayerColumn))
        missing += QStringLiteral("„IBAN“ oder der Name des Empfängers");
    if (missing.isEmpty())
        return QString();
    if (missing.size() == 1)
        return QStringLiteral("die Spalte %1 fehlt").arg(missing.first());
    const QString last = missing.takeLast();
    // With both date and amount lacking, this gives "die Spalten „Buchungstag“ oder
    // „Buchungsdatum“ und „Betrag“ fehlen".
    return QStringLiteral("die Spalten %1 und %2 fehlen").arg(missing.join(QStringLiteral(", ")), last);
}

QString Cell(const QStringList &fields, qsizetype column)
{
    // An absent column (-1) or a record too short for the index reads as empty text, so optional
    // columns need no separate check.
    return column >= 0 && column < fields.size() ? fields[column].trimmed() : QString();
}

// "-1.234,56", "1234,56 €", "-12,50 EUR"; with a separate debit mark "S".
std::optional<qint64> CellCents(QString text)
{
    // Non-breaking spaces are removed outright, wherever they stand in the amount.
    text.remove(QChar(0x00A0));
    text = text.trimmed();
    if (text.endsWith(QStringLiteral("€")))
        text.chop(1);
    else if (text.endsWith(QLatin1String("EUR"), Qt::CaseInsensitive))
        text.chop(3);
    // The currency suffix is cut off first, so "-12,50 EUR" reaches ParseCents as "-12,50".
    return ParseCents(text.trimmed(), QLatin1Char(','), QLatin1Char('.'));
}

} // namespace

TStatement ReadCsvStatement(QByteArrayView bytes)
{
    const QString text = DecodeStatementText(bytes);
    const std::optional<THeader> header = FindHeader(text);
    const QString missing = MissingColumns(header ? &*header : nullptr);
    if (!missing.isEmpty())
        return StatementError(missing);

    TStatement statement;
    // The body reader starts right after the header and carries the file's line count on from
    // there, so error messages cite file lines.
    TCsvLines lines(text, header->Separator, header->BodyStart, header->BodyLine);
    const auto &columns = header->Columns;
    while (!lines.AtEnd()) {
        // Taken before Next, because a quoted line break inside the record advances the count.
        const int lineNumber = lines.LineNumber();
        const QStringList fields = lines.Next();
        const QString dayText = Cell(fields, columns[DateColumn]);
        const QString amountText = Cell(fields, columns[AmountColumn]);
        // Blank lines, and lines such as a closing balance that fill
        // neither column.
        if (dayText.isEmpty() && amountText.isEmpty())
            continue;
        TBooking booking;
        booking.Date = ParseStatementDate(dayText);
        if (!booking.Date.isValid())
            return StatementError(QStringLiteral("in Zeile %1 ist „%2“ kein Datum").arg(lineNumber).arg(dayText.left(40)));
        const std::optional<qint64> cents = CellCents(amountText);
        if (!cents)
            return StatementError(
                QStringLiteral("in Zeile %1 ist „%2“ kein Betrag").arg(lineNumber).arg(amountText.left(40)));
        const QString sign = Cell(fields, columns[SignColumn]);
        // The mark "S" in any case forces a negative amount whatever the cell's sign; any other
        // mark, or none, keeps the sign. For example, "12,50" with "S" gives -1250.
        booking.Cents = sign.compare(QLatin1String("S"), Qt::CaseInsensitive) == 0 ? -qAbs(*cents) : *cents;
        booking.Currency = Cell(fields, columns[CurrencyColumn]);
        if (booking.Currency.isEmpty())
            booking.Currency = QStringLiteral("EUR");
        booking.Iban = Cell(fields, columns[IbanColumn]);
        // The other party: the payee of a debit, the payer of a credit.
        const bool fromPayer = (booking.Cents > 0 && columns[PayerColumn] >= 0) || columns[NameColumn] < 0;
        booking.Name = Cell(fields, columns[fromPayer ? PayerColumn : NameColumn]);
        // Collapses the line breaks and runs of blanks a quoted purpose may hold.
        booking.Purpose = Cell(fields, columns[PurposeColumn]).simplified();
        statement.Bookings.append(booking);
    }
    return statement;
}

TStatement ReadCsvStatement(QIODevice *device)
{
    // The cast picks the byte-view overload from the overload set.
    return ReadStatementDevice(device, static_cast<TStatementReader>(&ReadCsvStatement));
}
