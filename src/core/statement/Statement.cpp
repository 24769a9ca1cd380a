#include "core/statement/Statement.h"

#include <QIODevice>

QString TStatement::ForeignCurrency() const
{
    for (const TBooking &booking : Bookings)
        if (booking.Currency != QLatin1String("EUR"))
            return booking.Currency;
    return QString();
}

TStatement ReadStatementDevice(QIODevice *device, TStatementReader reader)
{
    if (device == nullptr || !device->isReadable())
        return StatementError(QStringLiteral("die Datei lässt sich nicht lesen"));
    // In pieces, so that memory grows with what the file holds and a file
    // that is too big is noticed without reading all of it.
    constexpr qint64 Piece = 64 * 1024;
    QByteArray bytes;
    for (;;) {
        const QByteArray piece = device->read(Piece);
        if (piece.isEmpty())
            break;
        bytes += piece;
        if (bytes.size() > MaxStatementBytes)
            return StatementError(QStringLiteral("die Datei ist größer als 32 MB"));
    }
    return reader(bytes);
}

TStatement StatementError(const QString &reason)
{
    TStatement statement;
    statement.Error = reason;
    return statement;
}
