/*
 * Wraps a function that makes a QIcon in a QIconEngine, so the real icon is made only when it is
 * first painted, measured or asked for pixels. Each of these queries goes through Loaded, which
 * makes the icon on its first call, keeps it, and forwards every query to it. isNull answers
 * without making the icon, and clone carries the made icon along, so a copy taken after loading
 * does not make it again.
 */
#include "ui/controls/DeferredIconEngine.h"

#include <QFile>
#include <QPainter>

TDeferredIconEngine::TDeferredIconEngine(const QString &fileName)
    : m_fileName(fileName), m_make([fileName] { return QIcon(fileName); })
{
}

TDeferredIconEngine::TDeferredIconEngine(std::function<QIcon()> make)
    : m_make(std::move(make))
{
}

QIcon TDeferredIconEngine::Icon(const QString &fileName)
{
    return QIcon(new TDeferredIconEngine(fileName));
}

QIcon TDeferredIconEngine::Made(std::function<QIcon()> make)
{
    return QIcon(new TDeferredIconEngine(std::move(make)));
}

const QIcon &TDeferredIconEngine::Loaded()
{
    // Tested through m_loaded and not m_icon.isNull(), so a maker that gives a null icon is called
    // only once.
    if (!m_loaded) {
        m_icon = m_make();
        m_loaded = true;
    }
    return m_icon;
}

void TDeferredIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    Loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize TDeferredIconEngine::actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    return Loaded().actualSize(size, mode, state);
}

QPixmap TDeferredIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    // An engine answers in device pixels: exactly these, whatever the
    // screen's ratio.
    return Loaded().pixmap(size, 1.0, mode, state);
}

QList<QSize> TDeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return Loaded().availableSizes(mode, state);
}

QString TDeferredIconEngine::key() const
{
    return QStringLiteral("TDeferredIconEngine");
}

QIconEngine *TDeferredIconEngine::clone() const
{
    // A copy taken before loading keeps the maker and makes its own icon when it is first used.
    auto *copy = new TDeferredIconEngine(m_make);
    copy->m_fileName = m_fileName;
    copy->m_icon = m_icon;
    copy->m_loaded = m_loaded;
    return copy;
}

bool TDeferredIconEngine::isNull()
{
    if (m_loaded)
        return m_icon.isNull();
    // A made icon has an empty file name and so counts as present; a file counts as present if it
    // exists.
    return !m_fileName.isEmpty() && !QFile::exists(m_fileName);
}
