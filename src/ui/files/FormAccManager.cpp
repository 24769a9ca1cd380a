/*
 * Dialog listing the invoice files found in the data directory, with commands to create, rename,
 * delete and open them. The list is filled once from ListAccFiles and then edited in place after
 * each successful file operation rather than reread. Rename and delete lock the file first and
 * hold the lock for the whole command. The current file may be renamed, with m_accFileName
 * following it, but not deleted. Open stores the chosen path and accepts, so callers read
 * ChosenFile() and AccFileName() after exec().
 */
#include "ui/files/FormAccManager.h"

#include "ui/common/DialogParts.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/VistaGradLabel.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/controls/VekDsgListBox.h"
#include "core/storage/AccFileStore.h"
#include "ui/files/AccFileQuestions.h"
#include "ui/files/FormAccEdit.h"
#include "ui/common/CommandGuard.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/common/MessageDialogs.h"
#include "core/storage/AccFile.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Returns the names in list order; they serve as the set of existing names in the duplicate check
// and as the base list that NewClick re-sorts.
QStringList ListNames(const QListWidget &list)
{
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names << list.item(i)->text();
    return names;
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without a close button, so the
// dialog is left through Öffnen or Abbrechen.
TFormAccManager::TFormAccManager(const TInput &input, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_input(input),
      m_accFileName(input.AccFileName),
      m_list(new TVekDsgListBox(this))
{
    PrepareDialog(*this, QStringLiteral("FormAccManager"), QStringLiteral("Rechnungsverwaltung"), QSize(298, 332));

    auto *header = MakeDialogHeader(this, QStringLiteral("In diesem Dialog erstellen und öffnen Sie Ihre Rechnungsdateien."),
                                    QStringLiteral(":/icons/headers/acc-manager.svg"));

    m_list->setObjectName(QStringLiteral("AccFilesList"));
    SetUpDialogList(*m_list);
    auto *label = MakeSectionLabel(this, QStringLiteral("Rechnungsdateien"), m_list);
    label->setObjectName(QStringLiteral("VLabelList"));

    auto *btnHelp = MakeImageButton(this, QStringLiteral("btnHelp"), QStringLiteral(":/icons/buttons/help.svg"),
                                    QStringLiteral("Hilfe"));
    auto *btnNew = MakeImageButton(this, QStringLiteral("btnNew"), QStringLiteral(":/icons/buttons/new.svg"),
                                   QStringLiteral("Neu"));
    m_btnEdit = MakeImageButton(this, QStringLiteral("btnEdit"), QStringLiteral(":/icons/buttons/edit.svg"),
                                QStringLiteral("Ändern"));
    m_btnDelete = MakeImageButton(this, QStringLiteral("btnDelete"), QStringLiteral(":/icons/buttons/delete.svg"),
                                  QStringLiteral("Löschen"));
    m_btnOpen = MakeTextButton(this, QStringLiteral("btnOpen"), QStringLiteral("Öffnen"));
    m_btnOpen->SetDefault(true);
    auto *btnCancel = MakeTextButton(this, QStringLiteral("btnCancel"), QStringLiteral("Abbrechen"));
    btnCancel->SetCancel(true);
    m_btnOpen->setFixedWidth(80);
    btnCancel->setFixedWidth(80);

    connect(btnHelp, &QPushButton::clicked, this, &TFormAccManager::HelpClick);
    connect(btnNew, &QPushButton::clicked, this, &TFormAccManager::NewClick);
    connect(m_btnEdit, &QPushButton::clicked, this, &TFormAccManager::EditClick);
    connect(m_btnDelete, &QPushButton::clicked, this, &TFormAccManager::DeleteClick);
    connect(m_btnOpen, &QPushButton::clicked, this, &TFormAccManager::OpenClick);
    connect(btnCancel, &QPushButton::clicked, this, &TFormAccManager::reject);
    connect(m_list, &TVekDsgListBox::DblClick, this, &TFormAccManager::OpenClick);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &TFormAccManager::UpdateButtons);
    // A WidgetShortcut fires only while the list itself has focus.
    auto *deleteKey = new QShortcut(QKeySequence::Delete, m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &TFormAccManager::DeleteClick);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    for (QWidget *b : {static_cast<QWidget *>(btnHelp), static_cast<QWidget *>(btnNew),
                       static_cast<QWidget *>(m_btnEdit), static_cast<QWidget *>(m_btnDelete)})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(m_btnOpen);
    buttons->addWidget(btnCancel);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->setSpacing(0);
    body->addWidget(label);
    body->addWidget(m_list, 1);
    body->addSpacing(8);
    body->addLayout(buttons);

    StackHeaderAndBody(*this, header, body);

    FillList();

    auto *timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &TFormAccManager::UpdateButtons);
    timer->start(300);
    UpdateButtons();
    m_list->setFocus();
}

void TFormAccManager::FillList()
{
    m_list->clear();
    m_list->addItems(ListAccFiles(m_input.DataDirectory));
    // Selecting the first row makes Öffnen usable at once; an empty directory leaves no selection
    // and disables the item buttons.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

QString TFormAccManager::SelectedName() const
{
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    // Returns empty text when nothing is selected; every command treats an empty name as nothing
    // to do.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void TFormAccManager::UpdateButtons()
{
    const bool chosen = !m_list->selectedItems().isEmpty();
    m_btnEdit->setEnabled(chosen);
    m_btnDelete->setEnabled(chosen);
    m_btnOpen->setEnabled(chosen);
}

bool TFormAccManager::AskName(const QString &caption, QString &name)
{
    // The name parameter is in/out: it carries the proposal into the dialog and is overwritten
    // only on Accepted. On cancel it is untouched and false is returned.
    TFormAccEdit dialog(caption, name, m_input.Today, m_input.HelpFile, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    name = dialog.Name();
    return true;
}

void TFormAccManager::ShowExists(const QString &name)
{
    MessageDlg(this,
               QStringLiteral("Die Rechnungsdatei \"") + name + QStringLiteral("\" existiert bereits! ")
                   + QStringLiteral("Benutzen Sie bitte einen anderen Namen."),
               TMsgSymbol::Error);
}

bool TFormAccManager::NameIsUsable(const QString &name)
{
    // The format check runs first, so an invalid name reports its problem and never the "exists"
    // message.
    if (const QString problem = AccFileNameProblem(name); !problem.isEmpty()) {
        MessageDlg(this, problem, TMsgSymbol::Error);
        return false;
    }
    // Duplicates are checked against the list as shown, not against the disk; ContainsAccFileName
    // decides how two names compare.
    if (ContainsAccFileName(ListNames(*m_list), name)) {
        ShowExists(name);
        return false;
    }
    return true;
}

void TFormAccManager::NewClick()
{
    QString name;
    // A cancelled dialog or a whitespace-only name ends the command without a message.
    if (!AskName(QStringLiteral("Neue Rechnungsdatei..."), name) || name.trimmed().isEmpty())
        return;
    if (!NameIsUsable(name))
        return;
    const bool created = RunCommand(this, [&] { CreateAccFile(AccFilePaths(m_input.DataDirectory, name).Invoices); });
    // A failed creation leaves the list untouched.
    if (!created)
        return;
    // The list is rebuilt sorted case-insensitively so the new name lands in order: with "B" and
    // "c" shown, adding "a" gives "a", "B", "c", and row 0 is selected.
    QStringList names = ListNames(*m_list);
    names << name;
    names.sort(Qt::CaseInsensitive);
    m_list->clear();
    m_list->addItems(names);
    m_list->setCurrentRow(static_cast<int>(names.indexOf(name)));
}

void TFormAccManager::EditClick()
{
    // The row is taken before any dialog, so the new name is written back into that same item.
    const int row = m_list->currentRow();
    const QString old = SelectedName();
    if (old.isEmpty())
        return;
    const TAccFilePaths from = AccFilePaths(m_input.DataDirectory, old);
    // Held until the rename is done: a file open elsewhere keeps its name.
    const std::unique_ptr<TAccFileLock> lock = LockAccFileForChange(this, from.Invoices, QStringLiteral("umbenannt"));
    // Without a lock the command ends before any name is asked for; the lock is released on every
    // return below.
    if (!lock)
        return;
    // The old name is the proposal shown in the name dialog.
    QString name = old;
    if (!AskName(QStringLiteral("Rechnungsdatei umbenennen..."), name) || name.trimmed().isEmpty())
        return;
    if (!NameIsUsable(name))
        return;

    const TAccFilePaths to = AccFilePaths(m_input.DataDirectory, name);
    if (!RenameAccFile(from, to)) {
        MessageDlg(this, QStringLiteral("Die Rechnungsdatei konnte nicht geändert werden!"), TMsgSymbol::Error);
        return;
    }
    // The list changes only after the files were renamed.
    m_list->item(row)->setText(name);
    // When the current file was renamed, m_accFileName follows it, so the caller receives the new
    // path through AccFileName().
    if (SameAccFilePath(from.Invoices, m_accFileName))
        m_accFileName = to.Invoices;
}

void TFormAccManager::DeleteClick()
{
    const QString name = SelectedName();
    if (name.isEmpty())
        return;
    const TAccFilePaths paths = AccFilePaths(m_input.DataDirectory, name);
    // The current file is refused before any lock is tried.
    if (SameAccFilePath(paths.Invoices, m_accFileName)) {
        MessageDlg(this, QStringLiteral("Die aktuelle Rechnungsdatei kann nicht entfernt werden!"),
                   TMsgSymbol::Information);
        return;
    }
    // Held until the file is gone: one open elsewhere is not deleted.
    const std::unique_ptr<TAccFileLock> lock = LockAccFileForChange(this, paths.Invoices, QStringLiteral("gelöscht"));
    if (!lock)
        return;
    const QString question = QStringLiteral("Soll die folgende Rechnungsdatei entfernt werden?\n\n\"") + name
                             + QStringLiteral("\"\n\nAlle zu dieser Rechnung gehörenden Notizen und Dokumente")
                             + QStringLiteral(" werden ebenfalls gelöscht.");
    // Two confirmations are needed; a No at either one leaves the files and the list as they are.
    if (MessageDlg(this, question, TMsgSymbol::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    if (MessageDlg(this, QStringLiteral("Sind Sie sicher, dass die Rechnungsdatei gelöscht werden soll?"),
                   TMsgSymbol::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (!DeleteAccFile(paths)) {
        MessageDlg(this, QStringLiteral("Die Rechnungsdatei konnte nicht entfernt werden!"), TMsgSymbol::Error);
        return;
    }
    // takeItem hands the item over without deleting it, so it is deleted here.
    delete m_list->takeItem(m_list->currentRow());
}

void TFormAccManager::OpenClick()
{
    const QString name = SelectedName();
    if (name.isEmpty())
        return;
    // The full path is stored before accept(), so ChosenFile() is set once exec() returns
    // Accepted.
    m_chosenFile = AccFilePaths(m_input.DataDirectory, name).Invoices;
    accept();
}

void TFormAccManager::HelpClick()
{
    // An empty list opens the help topic meant for a directory without invoice files.
    ShowHelp(this, m_input.HelpFile, m_list->count() == 0 ? HelpTopic::AccManagerEmpty : HelpTopic::AccManager);
}
