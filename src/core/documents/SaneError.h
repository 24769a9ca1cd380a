#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A scanner that fails or refuses: the German text the user sees, and
// whether the device delivered a picture in a form the program cannot read.
class ESaneError : public std::exception
{
public:
    enum class TKind {
        Failure,
        // The device sends frames of a kind or depth the program does not take.
        UnsupportedFormat,
    };

    explicit ESaneError(QString message, TKind kind = TKind::Failure);
    // The text for a status code SANE returned.
    static ESaneError FromStatus(int status);

    TKind Kind() const { return m_kind; }
    const QString &Message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
    TKind m_kind;
};

// SANE's status codes in German words ("Papierstau im Gerät" …); an unknown
// code gives "Scannerfehler n".
QString SaneStatusText(int status);
