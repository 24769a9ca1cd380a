/*
 * Polls every 10 ms for the active modal window and answers it, so that a test's blocking call can
 * return. A message box is recorded in m_seen and then clicked. Any other dialog is recorded by
 * title and either handed to the dialog handler or rejected.
 */
#include "support/ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

TModalAnswerer::TModalAnswerer(Policy policy)
    : m_policy(std::move(policy))
{
    connect(&m_timer, &QTimer::timeout, this, &TModalAnswerer::Poll);
    // The timer also fires inside the nested event loop of a modal exec(), so the answer arrives
    // while the test is still blocked in that call.
    m_timer.start(10);
}

QStringList TModalAnswerer::Texts() const
{
    QStringList texts;
    for (const TSeenMessage &m : m_seen)
        texts << m.Text;
    return texts;
}

void TModalAnswerer::Poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // A modal widget that is not yet visible is left for a later tick.
    if (modal == nullptr || !modal->isVisible())
        return;
    auto *box = qobject_cast<QMessageBox *>(modal);
    if (box == nullptr) {
        if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            m_dialogs << dialog->windowTitle();
            if (m_dialogHandler)
                m_dialogHandler(dialog);
            else
                dialog->reject();
        }
        return;
    }

    TSeenMessage seen{box->windowTitle(), box->text(), box->icon(), {}, QMessageBox::NoButton};
    if (QPushButton *d = box->defaultButton())
        seen.Default = box->standardButton(d);
    for (QAbstractButton *b : box->buttons())
        seen.Buttons << b->text();
    m_seen << seen;

    QMessageBox::StandardButton choice = QMessageBox::NoButton;
    if (m_policy)
        choice = m_policy(seen);
    // Fallback example: a box with only Yes and No has neither Ok nor Cancel, so No is picked. If
    // the box lacks No too, button() gives null and the box is rejected.
    if (choice == QMessageBox::NoButton) {
        const auto buttons = box->standardButtons();
        choice = buttons.testFlag(QMessageBox::Ok)       ? QMessageBox::Ok
                 : buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel
                                                         : QMessageBox::No;
    }
    if (QAbstractButton *b = box->button(choice))
        b->click();
    else
        box->reject();
}
