#include "ui/common/HelpKey.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

namespace {

const QString HelpKeyName = QStringLiteral("HelpKey");

// The window's own help button; a dialog still alive as a child of this
// window has its own key and button.
QAbstractButton *OwnHelpButton(QWidget &window)
{
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>(QStringLiteral("btnHelp"))) {
        if (button->window() == &window)
            return button;
    }
    return nullptr;
}

void Bind(QWidget &window, std::function<void()> action)
{
    // Two shortcuts for one key in one window would cancel each other out,
    // so a second call takes over the first one's shortcut.
    auto *key = window.findChild<QShortcut *>(HelpKeyName, Qt::FindDirectChildrenOnly);
    if (key == nullptr) {
        key = new QShortcut(QKeySequence(Qt::Key_F1), &window);
        key->setObjectName(HelpKeyName);
        key->setContext(Qt::WindowShortcut);
    }
    QObject::disconnect(key, &QShortcut::activated, nullptr, nullptr);
    QObject::connect(key, &QShortcut::activated, &window, std::move(action));
}

} // namespace

void InstallHelpKey(QWidget &window)
{
    QWidget *target = &window;
    Bind(window, [target] {
        QAbstractButton *button = OwnHelpButton(*target);
        if (button != nullptr && button->isVisible() && button->isEnabled())
            button->click();
    });
}

void InstallHelpKey(QWidget &window, std::function<void()> showHelp)
{
    Bind(window, std::move(showHelp));
}
