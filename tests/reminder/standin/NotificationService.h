#pragma once

#include <QFile>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A notification service for the tests: owns nothing but the interface,
// writes every Notify call as one JSON line into the log and answers as it
// was told: not at all, by closing the notification, or by the user's
// choice of "Öffnen".
class TNotificationService : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    enum class TAnswer
    {
        None,
        Close,
        Open,
    };

    TNotificationService(const QString &logPath, TAnswer answer, bool markup, QObject *parent = nullptr);

public slots:
    QStringList GetCapabilities();
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion);
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout);
    void CloseNotification(uint id);

signals:
    void NotificationClosed(uint id, uint reason);
    void ActionInvoked(uint id, const QString &actionKey);

private:
    QFile m_log;
    TAnswer m_answer;
    bool m_markup;
    uint m_lastId = 0;
};
