#pragma once

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

// The bytes with every line ending, also the missing one after the last
// line, written as CR LF: a file as the program writes it.
inline QByteArray WithCrLfEnds(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return bytes;
    QString latin = QString::fromLatin1(bytes);
    latin.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral("\r\n"));
    if (!latin.endsWith(u'\n'))
        latin.append(QStringLiteral("\r\n"));
    return latin.toLatin1();
}
