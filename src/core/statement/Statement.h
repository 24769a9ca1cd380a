#pragma once

#include "core/statement/Booking.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

class QIODevice;

// What a statement reader gives: the bookings in file order, or why the
// file could not be read.
struct TStatement
{
    QList<TBooking> Bookings;
    QString Error;   // a short German reason; empty when the file was read

    bool IsRead() const { return Error.isEmpty(); }
    // The first currency of a booking that is not the euro; empty when
    // every booking is in euro.
    QString ForeignCurrency() const;
};

// A statement bigger than this is no statement a household downloads; the
// readers never take more into memory.
inline constexpr qint64 MaxStatementBytes = 32 * 1024 * 1024;

using TStatementReader = TStatement (*)(QByteArrayView bytes);

// Runs the reader over everything the device holds from its current
// position; an unreadable device or one holding more than
// MaxStatementBytes gives an error instead.
TStatement ReadStatementDevice(QIODevice *device, TStatementReader reader);

// A statement that could not be read.
TStatement StatementError(const QString &reason);
