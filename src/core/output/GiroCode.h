#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

class QPainter;
class QRectF;

// The QR code that banking apps read to fill in a SEPA credit transfer
// (the EPC's "BCD" payload, version 002, UTF-8, credit transfer "SCT").

// What goes into the code, as the user typed it. Blanks inside the IBAN and
// BIC do not count; the two purpose lines are joined by a blank.
struct TGiroCodeInput
{
    QString Name;
    QString IBAN;
    QString BIC;
    QString Amount;     // "1250,00", also "1.250,00", "1250.5", "12 €"
    QString Purpose1;
    QString Purpose2;
};

// Either the payload, or a short German note naming the field to fix. A
// code is made only for a sound IBAN of the SEPA area; an empty amount or
// 0,00 gives a code without amount.
struct TGiroCode
{
    QByteArray Payload;   // UTF-8 lines separated by LF; empty when refused
    QString Note;         // empty when the code can be made

    bool IsValid() const { return Note.isEmpty(); }
};

// The limits of the payload's fields.
inline constexpr int GiroCodeMaxName = 70;
inline constexpr int GiroCodeMaxPurpose = 140;
inline constexpr qint64 GiroCodeMaxCents = 99'999'999'999;   // 999,999,999.99
inline constexpr int GiroCodeMaxBytes = 331;

// The amount in cents, read the way a German user writes it: decimal comma
// (a full stop also when it is followed by one or two digits only), full
// stops between groups of three digits, blanks and a trailing "€" or "EUR"
// ignored. Nothing when the text is no such amount.
std::optional<qint64> ParseAmountCents(const QString &text);

// The payload for the input, or the note telling why there is none.
TGiroCode MakeGiroCode(const TGiroCodeInput &input);

// The QR code of the payload (error correction M, byte mode): one pixel a
// module, black on white, with the four-module quiet zone. A null image when
// the payload is empty or does not fit a QR code.
QImage GiroCodeModules(const QByteArray &payload);

// Draws the code into the largest square centred in the target, each module
// a filled square, so that it stays sharp on any printer.
void DrawGiroCode(QPainter &painter, const QRectF &target, const QImage &modules);
