/*
 * Acts as a fake desktop notification server for the reminder tests. Each Notify call is appended
 * to a log file as one compact JSON line and gets the next id from a counter that starts at 1.
 * Depending on the answer mode fixed at construction, an action signal and/or a close signal
 * follows on a later event-loop turn. GetCapabilities and GetServerInformation answer the client's
 * handshake, and body markup is advertised only on request. The log stays open for the object's
 * lifetime.
 */
#include "NotificationService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

TNotificationService::TNotificationService(const QString &logPath, TAnswer answer, bool markup, QObject *parent)
    : QObject(parent), m_log(logPath), m_answer(answer), m_markup(markup)
{
    // Opened once in append mode, so the lines of all Notify calls accumulate in one file.
    m_log.open(QIODevice::Append | QIODevice::Text);
}

QStringList TNotificationService::GetCapabilities()
{
    QStringList caps{QStringLiteral("actions"), QStringLiteral("body")};
    if (m_markup)
        caps << QStringLiteral("body-markup");
    return caps;
}

// QtDBus turns the reference parameters into extra output arguments, so the reply carries the name
// first, then vendor, version and spec version.
QString TNotificationService::GetServerInformation(QString &vendor, QString &version, QString &specVersion)
{
    vendor = QStringLiteral("Tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("stand-in");
}

uint TNotificationService::Notify(const QString &appName, uint replacesId, const QString &appIcon,
                                  const QString &summary, const QString &body, const QStringList &actions,
                                  const QVariantMap &hints, int expireTimeout)
{
    QJsonObject hintObject;
    // Hint values are logged in their string form; a value QVariant cannot turn into a string is
    // logged as an empty string.
    for (auto it = hints.cbegin(); it != hints.cend(); ++it)
        hintObject.insert(it.key(), it.value().toString());
    const QJsonObject call{{QStringLiteral("app_name"), appName},
                           {QStringLiteral("replaces_id"), static_cast<int>(replacesId)},
                           {QStringLiteral("app_icon"), appIcon},
                           {QStringLiteral("summary"), summary},
                           {QStringLiteral("body"), body},
                           {QStringLiteral("actions"), QJsonArray::fromStringList(actions)},
                           {QStringLiteral("hints"), hintObject},
                           {QStringLiteral("expire_timeout"), expireTimeout}};
    // The log is flushed after each line, so a test reading it while the program still runs sees
    // this call.
    m_log.write(QJsonDocument(call).toJson(QJsonDocument::Compact) + '\n');
    m_log.flush();

    // Ids start at 1 and only grow; replacesId does not affect the id returned.
    const uint id = ++m_lastId;
    // The answer comes after the reply, as from a person.
    QTimer::singleShot(0, this, [this, id] {
        // With Open the action comes before the close, as a click would give them; Close sends
        // only the close, and None sends nothing.
        if (m_answer == TAnswer::Open)
            emit ActionInvoked(id, QStringLiteral("open"));
        // Reason 2 is the specification's "dismissed by the user".
        if (m_answer != TAnswer::None)
            emit NotificationClosed(id, 2);
    });
    return id;
}

void TNotificationService::CloseNotification(uint id)
{
    // Reason 3 is the specification's "closed by a call to CloseNotification"; the id is not
    // checked against the ids handed out.
    emit NotificationClosed(id, 3);
}
