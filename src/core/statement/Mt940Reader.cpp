#include "core/statement/Mt940Reader.h"

#include "core/statement/StatementText.h"

#include <QRegularExpression>
#include <QStringList>

#include <map>

namespace {

// One field: its tag ("61", "60F") and its text, continuation lines joined.
struct TField
{
    QString Tag;
    QString Text;
    int Line = 0;
};

// Splits the text into fields. Lines of the SWIFT envelope ("{1:…}{2:…}{4:",
// "-}") and the "-" between statements carry no field.
QList<TField> SplitFields(const QString &text)
{
    static const QRegularExpression fieldStart(QStringLiteral("^:([0-9]{2}[A-Z]?):"));
    QList<TField> fields;
    int lineNumber = 0;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        ++lineNumber;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('{'))) {
            // The envelope may run straight into the first field: "{4::20:…" is rare, "{4:" alone common.
            const qsizetype body = line.indexOf(QLatin1String("{4:"));
            if (body < 0)
                continue;
            line = line.sliced(body + 3);
        }
        if (line.startsWith(QLatin1Char('-')) && line.trimmed().size() <= 2) {
            fields.append({QStringLiteral("-"), QString(), lineNumber});
            continue;
        }
        const QRegularExpressionMatch match = fieldStart.match(line);
        if (match.hasMatch()) {
            fields.append({match.captured(1), line.sliced(match.capturedLength()).toString(), lineNumber});
        } else if (!fields.isEmpty() && fields.last().Tag != QLatin1String("-")) {
            // The :86: lines are cut at 65 characters wherever that falls.
            if (fields.last().Tag != QLatin1String("86"))
                fields.last().Text += QLatin1Char('\n');
            fields.last().Text += line;
        }
    }
    return fields;
}

// The German subfields of a :86: field: "166?00SEPA-UEBERWEISUNG?20…". The
// character after the three-digit transaction code separates them.
std::map<int, QString> Subfields(const QString &text)
{
    std::map<int, QString> parts;
    if (text.size() < 4 || !text[0].isDigit() || !text[1].isDigit() || !text[2].isDigit())
        return parts;
    const QChar separator = text[3];
    if (separator.isLetterOrNumber() || separator.isSpace())
        return parts;
    const QList<QStringView> pieces = QStringView(text).sliced(4).split(separator);
    for (QStringView piece : pieces) {
        if (piece.size() < 2 || !piece[0].isDigit() || !piece[1].isDigit())
            continue;
        const int key = piece.first(2).toInt();
        parts[key] += piece.sliced(2).toString();
    }
    return parts;
}

// The purpose lines ?20–?29 and ?60–?63 joined: a line filled to its 27
// characters was cut wherever that fell and runs on without a blank.
QString JoinedPurpose(const std::map<int, QString> &parts)
{
    constexpr qsizetype LineWidth = 27;
    QString joined;
    bool runsOn = false;
    for (const auto &[key, value] : parts) {
        if (!((key >= 20 && key <= 29) || (key >= 60 && key <= 63)) || value.trimmed().isEmpty())
            continue;
        if (!joined.isEmpty() && !runsOn)
            joined += QLatin1Char(' ');
        joined += value;
        runsOn = value.size() >= LineWidth;
    }
    return joined.simplified();
}

// A SEPA purpose carries keywords ("EREF+", "SVWZ+" …); the words after
// "SVWZ+" are what the payer wrote.
QString SepaPurpose(const QString &purpose)
{
    static const QRegularExpression keyword(
        QStringLiteral("(EREF|KREF|MREF|CRED|DEBT|SVWZ|ABWA|ABWE|COAM|OAMT|IBAN|BIC)\\+"));
    const qsizetype svwz = purpose.indexOf(QLatin1String("SVWZ+"));
    if (svwz < 0)
        return purpose;
    const qsizetype start = svwz + 5;
    const QRegularExpressionMatch next = keyword.match(purpose, start);
    const qsizetype end = next.hasMatch() ? next.capturedStart() : purpose.size();
    return purpose.mid(start, end - start).trimmed();
}

// What a :86: field says about its booking.
void ReadDetails(const QString &text, TBooking &booking)
{
    const std::map<int, QString> parts = Subfields(text);
    if (parts.empty()) {
        booking.Purpose = text.simplified();
        return;
    }
    QString name;
    for (const auto &[key, value] : parts) {
        if (key == 31)
            booking.Iban = value.trimmed();
        else if (key == 32 || key == 33)
            name += value;
    }
    booking.Purpose = SepaPurpose(JoinedPurpose(parts));
    booking.Name = name.trimmed();
}

// The booking of a :61: line, or the reason it cannot be read.
QString ReadStatementLine(const QString &text, const QString &currency, TBooking &booking)
{
    // Value date, optional entry date, mark, optional funds code, amount.
    static const QRegularExpression line(
        QStringLiteral("^([0-9]{2})([0-9]{2})([0-9]{2})(?:([0-9]{2})([0-9]{2}))?(C|D|RC|RD)[A-Z]?([0-9]{1,15},[0-9]*)"));
    const QRegularExpressionMatch match = line.match(text);
    if (!match.hasMatch())
        return QStringLiteral("ist keine lesbare Umsatzzeile");
    const QDate valueDate(CenturyYear(match.captured(1).toInt()), match.captured(2).toInt(), match.captured(3).toInt());
    if (!valueDate.isValid())
        return QStringLiteral("hat kein lesbares Valutadatum");
    QDate date = valueDate;
    if (match.hasCaptured(4)) {
        // The entry date has no year: the one of the value date, or its
        // neighbour where the two lie on both sides of a new year.
        const int month = match.captured(4).toInt();
        int year = valueDate.year();
        if (month == 12 && valueDate.month() == 1)
            --year;
        else if (month == 1 && valueDate.month() == 12)
            ++year;
        date = QDate(year, month, match.captured(5).toInt());
        if (!date.isValid())
            return QStringLiteral("hat kein lesbares Buchungsdatum");
    }
    const std::optional<qint64> cents = ParseCents(match.captured(7), QLatin1Char(','));
    if (!cents)
        return QStringLiteral("hat keinen lesbaren Betrag");
    const QString mark = match.captured(6);
    booking = TBooking();
    booking.Date = date;
    // "RC" takes back a credit, so money leaves; "RD" takes back a debit.
    const bool leaves = mark == QLatin1String("D") || mark == QLatin1String("RC");
    booking.Cents = leaves ? -*cents : *cents;
    booking.Reversal = mark.startsWith(QLatin1Char('R'));
    booking.Currency = currency;
    return QString();
}

} // namespace

TStatement ReadMt940(QByteArrayView bytes)
{
    const QList<TField> fields = SplitFields(DecodeStatementText(bytes));
    TStatement statement;
    QString currency;
    bool anyField = false;
    // The booking a :86: belongs to: the one of the :61: just before it.
    qsizetype open = -1;
    for (const TField &field : fields) {
        const QString &tag = field.Tag;
        if (tag == QLatin1String("-")) {
            currency.clear();
            open = -1;
            continue;
        }
        anyField = true;
        if (tag == QLatin1String("60F") || tag == QLatin1String("60M")) {
            static const QRegularExpression balance(QStringLiteral("^[CD][0-9]{6}([A-Z]{3})"));
            const QRegularExpressionMatch match = balance.match(field.Text);
            if (!match.hasMatch())
                return StatementError(QStringLiteral("der Anfangssaldo in Zeile %1 ist nicht lesbar").arg(field.Line));
            currency = match.captured(1);
            open = -1;
        } else if (tag == QLatin1String("61")) {
            if (currency.isEmpty())
                return StatementError(
                    QStringLiteral("vor der Umsatzzeile in Zeile %1 fehlt der Anfangssaldo (:60F:)").arg(field.Line));
            TBooking booking;
            const QString reason = ReadStatementLine(field.Text, currency, booking);
            if (!reason.isEmpty())
                return StatementError(QStringLiteral("Zeile %1 %2").arg(field.Line).arg(reason));
            statement.Bookings.append(booking);
            open = statement.Bookings.size() - 1;
        } else if (tag == QLatin1String("86")) {
            if (open >= 0)
                ReadDetails(field.Text, statement.Bookings[open]);
            open = -1;
        } else {
            open = -1;
        }
    }
    if (!anyField)
        return StatementError(QStringLiteral("die Datei enthält keine MT940-Felder"));
    return statement;
}

TStatement ReadMt940(QIODevice *device)
{
    return ReadStatementDevice(device, static_cast<TStatementReader>(&ReadMt940));
}
