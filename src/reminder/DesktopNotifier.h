#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// Talks to the desktop's notification service
// (org.freedesktop.Notifications on the session bus): sends the
// notifications and hears which of them the user answered with "Öffnen".
class TDesktopNotifier : public QObject
{
    Q_OBJECT

public:
    explicit TDesktopNotifier(const QDBusConnection &bus, QObject *parent = nullptr);

    // Asks the service what it can do; false with the reason when there is
    // no session bus or nobody serves notifications on it.
    bool Connect(QString &error);

    // The service's id of the new notification, or nothing with the reason.
    std::optional<uint> Notify(const QString &summary, const QStringList &lines, QString &error);

    // Whether the service shows action buttons at all.
    bool HasActions() const { return m_actions; }

    // Returns once every notification sent was closed or answered, or when
    // the time is up; true when the user chose "Öffnen" in any of them.
    bool WaitForOpen(int timeoutMs);

signals:
    // Every notification sent was closed or answered.
    void Settled();

private slots:
    void OnActionInvoked(uint id, const QString &actionKey);
    void OnClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    bool m_actions = false;
    bool m_markup = false;
    bool m_openChosen = false;
    QSet<uint> m_pending;

    void Answered(uint id);
};
