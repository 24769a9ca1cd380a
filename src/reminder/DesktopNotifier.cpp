/*
 * Sends reminders through the freedesktop notification service over D-Bus and waits for the user's
 * answer. Connect must run first: it subscribes to ActionInvoked and NotificationClosed and reads
 * the capabilities that decide the buttons and the escaping. Notify keeps each id in m_pending
 * when buttons are offered. The slots remove answered or closed ids and set m_openChosen on an
 * open action, and Settled fires once nothing is pending, which ends WaitForOpen's local loop.
 */
#include "reminder/DesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusReply>
#include <QEventLoop>
#include <QTimer>
#include <QVariantMap>

namespace {

const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
const QString OpenAction = QStringLiteral("open");
const QString DefaultAction = QStringLiteral("default");
constexpr int CallTimeoutMs = 10000;

QDBusMessage Call(const QString &method)
{
    return QDBusMessage::createMethodCall(Service, Path, Interface, method);
}

} // namespace

TDesktopNotifier::TDesktopNotifier(const QDBusConnection &bus, QObject *parent) : QObject(parent), m_bus(bus) {}

bool TDesktopNotifier::Connect(QString &error)
{
    if (!m_bus.isConnected()) {
        error = QStringLiteral("keine Verbindung zum Sitzungsbus (%1)").arg(m_bus.lastError().message());
        return false;
    }
    // Listening starts before the first notification, so that no answer
    // can come before it.
    m_bus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                  SLOT(OnActionInvoked(uint, QString)));
    m_bus.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this, SLOT(OnClosed(uint, uint)));

    // The call also starts a service that the bus only knows how to start.
    const QDBusReply<QStringList> reply = m_bus.call(Call(QStringLiteral("GetCapabilities")), QDBus::Block,
                                                     CallTimeoutMs);
    if (!reply.isValid()) {
        error = QStringLiteral("kein Benachrichtigungsdienst auf dem Sitzungsbus (%1)").arg(reply.error().message());
        return false;
    }
    m_actions = reply.value().contains(QStringLiteral("actions"));
    m_markup = reply.value().contains(QStringLiteral("body-markup"));
    return true;
}

std::optional<uint> TDesktopNotifier::Notify(const QString &summary, const QStringList &lines, QString &error)
{
    QString body = lines.join(u'\n');
    // A service that reads markup would take "&" or "<" in a name as such.
    if (m_markup)
        body = body.toHtmlEscaped();
    QStringList actions;
    // The actions list alternates key and label. The default action, a click on the notification,
    // opens just as the button does.
    if (m_actions)
        actions << DefaultAction << QStringLiteral("Öffnen") << OpenAction << QStringLiteral("Öffnen");
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("zandivo"));
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(1));

    QDBusMessage call = Call(QStringLiteral("Notify"));
    call << QStringLiteral("Zandivo") << uint(0) << QStringLiteral("zandivo") << summary << body << actions << hints
         << int(-1);
    const QDBusReply<uint> reply = m_bus.call(call, QDBus::Block, CallTimeoutMs);
    if (!reply.isValid()) {
        error = reply.error().message();
        return std::nullopt;
    }
    // Without buttons no answer is awaited, so the id is not kept and WaitForOpen returns at once.
    if (m_actions)
        m_pending.insert(reply.value());
    return reply.value();
}

bool TDesktopNotifier::WaitForOpen(int timeoutMs)
{
    // With nothing pending there is no Settled to wait for, so the result so far is returned.
    if (m_pending.isEmpty() || timeoutMs <= 0)
        return m_openChosen;
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &TDesktopNotifier::Settled, &loop, &QEventLoop::quit);
    timeout.start(timeoutMs);
    loop.exec();
    return m_openChosen;
}

void TDesktopNotifier::OnActionInvoked(uint id, const QString &actionKey)
{
    // Answers to notifications this object did not send are ignored.
    if (!m_pending.contains(id))
        return;
    if (actionKey == OpenAction || actionKey == DefaultAction)
        m_openChosen = true;
    Answered(id);
}

void TDesktopNotifier::OnClosed(uint id, uint)
{
    Answered(id);
}

void TDesktopNotifier::Answered(uint id)
{
    // remove is true only for a pending id, so a notification that is answered and then closed
    // does not emit Settled twice.
    if (m_pending.remove(id) && m_pending.isEmpty())
        emit Settled();
}
