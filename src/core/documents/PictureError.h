#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A picture that cannot be decoded or encoded, or a picture file of a kind
// the program does not read. Carries the German text the user sees.
class EPictureError : public std::exception
{
public:
    explicit EPictureError(QString message);

    const QString &Message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
