/*
 * Backup and restore dialog: two tabs switch a stack of two pages, and OK runs the command of the
 * tab shown. The backup path, name and last-backup text come from the settings file when the
 * dialog is built. The restore field is proposed from the last backup's directory when that
 * directory exists. A backup writes the settings, with the new date, before copying; a successful
 * restore sets m_restored and closes the dialog. Status codes from BackUpData and RestoreData are
 * turned into messages here, and a failure keeps the dialog open.
 */
#include "ui/files/FormBackup.h"

#include "core/model/Settings.h"
#include "core/storage/Backup.h"
#include "core/system/Clock.h"
#include "ui/common/CommandGuard.h"
#include "ui/common/DialogParts.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/common/MessageDialogs.h"
#include "ui/common/WaitCursor.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/TesselTabsControl.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/files/FolderChooser.h"

#include <QIcon>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Appended to the failures that can stem from the target medium or from access rights.
const QString Causes = QStringLiteral("\n\nMögliche Ursachen:\n- Kein Datenträger vorhanden\n"
                                      "- Datenträger ist schreibgeschützt\n- Es fehlen die nötigen Zugriffsrechte");
const QString IdenticalText = QStringLiteral("Backup- und Datenverzeichnis dürfen nicht identisch sein!");
const QString NestedText = QStringLiteral("Das Backupverzeichnis darf nicht im Datenverzeichnis liegen "
                                          "und das Datenverzeichnis nicht enthalten!");

// Returns empty text for Ok and for any value outside the listed cases; it is called only for a
// status other than Ok.
QString BackupFailureText(TBackupStatus status)
{
    switch (status) {
    case TBackupStatus::Ok:
        break;
    case TBackupStatus::Identical:
        return IdenticalText;
    case TBackupStatus::Nested:
        return NestedText;
    case TBackupStatus::RemoveFailed:
        return QStringLiteral("Fehler beim Entfernen alter Sicherungsdaten!") + Causes;
    case TBackupStatus::CreateFailed:
        return QStringLiteral("Verzeichnis für die Datensicherung konnte nicht angelegt werden!") + Causes;
    case TBackupStatus::DataDirectoryMissing:
        return QStringLiteral("Datenverzeichnis wurde nicht gefunden!");
    case TBackupStatus::CopyFailed:
        return QStringLiteral("Fehler beim Kopieren der Sicherungsdaten!") + Causes;
    }
    return {};
}

// Follows the same scheme as BackupFailureText; Identical and Nested share their texts with it.
QString RestoreFailureText(TRestoreStatus status)
{
    switch (status) {
    case TRestoreStatus::Ok:
        break;
    case TRestoreStatus::SourceMissing:
        return QStringLiteral("Backupverzeichnis wurde nicht gefunden!");
    case TRestoreStatus::Identical:
        return IdenticalText;
    case TRestoreStatus::Nested:
        return NestedText;
    case TRestoreStatus::RemoveFailed:
        return QStringLiteral("Fehler beim Entfernen vorhandener Daten!") + Causes;
    case TRestoreStatus::CopyFailed:
        return QStringLiteral("Fehler beim Wiederherstellen der Sicherungsdaten!") + Causes;
    case TRestoreStatus::SourceUnfinished:
        return QStringLiteral("Die Sicherung ist unvollständig: Eine Datensicherung in diesem Verzeichnis wurde "
                              "unterbrochen und kann dort nicht abgeschlossen werden.\n\nDie Daten wurden nicht "
                              "verändert. Bitte wählen Sie eine andere Sicherung oder heben Sie den Schreibschutz "
                              "des Datenträgers auf.");
    }
    return {};
}

// A read-only path field whose tool tip always shows its whole text.
QLineEdit *MakePathEdit(QWidget *parent, const QString &objectName)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    // textChanged also fires on setText, so paths filled by LoadSettings or the folder chooser get
    // their tool tip too.
    QObject::connect(edit, &QLineEdit::textChanged, edit, &QLineEdit::setToolTip);
    return edit;
}

QWidget *MakePage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    // With autoFillBackground the page paints its own window colour, set apart from the dialog's
    // palette.
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, QColor(0xEB, 0xE9, 0xE2));
    page->setPalette(pal);
    return page;
}

QLabel *MakeText(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QString WithoutTrailingSlash(QString path)
{
    // Strips every trailing slash but keeps a lone "/"; for example, "a/b//" becomes "a/b".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

TFormBackup::TFormBackup(const TInput &input, const TClock &clock, QWidget *parent)
    : QDialog(parent), m_input(input), m_clock(clock), m_tabs(new TTesselTabsControl(this)),
      m_pages(new QStackedWidget(this)), m_timer(new QTimer(this))
{
    PrepareDialog(*this, QStringLiteral("FormBackup"), QStringLiteral("Zandivo - Datensicherung"), QSize(464, 348));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xF4));
    setPalette(pal);

    auto *header = MakeDialogHeader(this,
                                    QStringLiteral("Um einem Datenverlust vorzubeugen, wird eine regelmäßige "
                                                   "Datensicherung auf externe Datenträger wie z.B. einem "
                                                   "USB-Drive empfohlen."),
                                    QStringLiteral(":/icons/headers/backup.svg"));
    QFont headerFont = header->Font();
    headerFont.setBold(true);
    header->SetFont(headerFont);

    m_tabs->setObjectName(QStringLiteral("VTabsBackup"));
    m_tabs->SetTabItems({QStringLiteral("Daten sichern "), QStringLiteral("Daten wieder herstellen")});
    m_tabs->SetIcons({QIcon(QStringLiteral(":/icons/tabs/backup.svg")), QIcon(QStringLiteral(":/icons/tabs/restore.svg"))});
    m_tabs->setFixedHeight(24);
    m_pages->addWidget(MakeBackupPage());
    m_pages->addWidget(MakeRestorePage());
    // A negative TabIndex leaves the current page in place; the buttons are refreshed in either
    // case.
    connect(m_tabs, &TTesselTabsControl::Change, this, [this] {
        if (m_tabs->TabIndex() >= 0)
            m_pages->setCurrentIndex(m_tabs->TabIndex());
        UpdateButtons();
    });

    const TDialogButtons buttons = MakeDialogButtons(
        *this, QStringLiteral("OK"), [this] { ShowHelp(this, m_input.HelpFile, HelpTopic::Backup); });
    m_btnOK = buttons.OK;

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->setSpacing(0);
    body->addWidget(m_tabs);
    body->addWidget(m_pages, 1);
    body->addSpacing(8);
    body->addLayout(buttons.Row);
    StackHeaderAndBody(*this, header, body);

    // The fields are filled before the first UpdateButtons, so OK starts in the right state.
    LoadSettings();
    m_tabs->SetTabIndex(0);

    // The timer catches every way a field can change; the text signals
    // answer at once.
    m_timer->setInterval(300);
    // The timer is only configured here; showEvent starts it and hideEvent stops it, so it polls
    // only while the dialog is visible.
    connect(m_timer, &QTimer::timeout, this, &TFormBackup::UpdateButtons);
    for (QLineEdit *edit : {m_editBackupPath, m_editBackupName, m_editRestorePath})
        connect(edit, &QLineEdit::textChanged, this, &TFormBackup::UpdateButtons);
    UpdateButtons();
}

QHBoxLayout *TFormBackup::MakePathRow(QWidget *page, QLineEdit *edit, const QString &buttonName, bool mayCreate)
{
    auto *change = MakeTextButton(page, buttonName, QStringLiteral("Verzeichnis wählen..."));
    change->setFixedWidth(130);
    // The chooser opens at the field's current text. A cancel returns empty text and leaves the
    // field as it was.
    connect(change, &QPushButton::clicked, this, [this, edit, mayCreate] {
        const QString chosen = ChooseFolder(edit->text(), mayCreate);
        if (!chosen.isEmpty())
            edit->setText(chosen);
    });
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(edit, 1);
    row->addWidget(change);
    return row;
}

QWidget *TFormBackup::MakeBackupPage()
{
    QWidget *page = MakePage(m_pages);
    auto *text = MakeText(page, QStringLiteral("Bitte wählen Sie hier das Verzeichnis, in das die Daten kopiert "
                                               "werden sollen. Aus dem Namen der Datensicherung wird ein "
                                               "entsprechendes Unterverzeichnis erstellt."));
    m_editBackupPath = MakePathEdit(page, QStringLiteral("EditBackupPath"));
    auto *labelPath = new QLabel(QStringLiteral("Verzeichnis für die Datensicherung:"), page);
    labelPath->setBuddy(m_editBackupPath);

    m_editBackupName = new QLineEdit(page);
    m_editBackupName->setObjectName(QStringLiteral("EditBackupName"));
    auto *labelName = new QLabel(QStringLiteral("Name der Datensicherung:"), page);
    labelName->setBuddy(m_editBackupName);
    m_labelLastBackup = new QLabel(page);
    m_labelLastBackup->setObjectName(QStringLiteral("LabelLastBackup"));

    // true: the backup target may be a folder newly made in the browser.
    QHBoxLayout *pathRow = MakePathRow(page, m_editBackupPath, QStringLiteral("btnChangeBackupPath"), true);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(3);
    layout->addWidget(text);
    layout->addSpacing(8);
    layout->addWidget(labelPath);
    layout->addLayout(pathRow);
    layout->addSpacing(6);
    layout->addWidget(labelName);
    layout->addWidget(m_editBackupName);
    layout->addStretch();
    layout->addWidget(m_labelLastBackup);
    return page;
}

QWidget *TFormBackup::MakeRestorePage()
{
    QWidget *page = MakePage(m_pages);
    auto *text = MakeText(page, QStringLiteral("Bitte wählen Sie hier das Verzeichnis, in dem sich die gesicherten "
                                               "Daten befinden. Beim Wiederherstellen werden alle vorhandenen "
                                               "Daten ersetzt."));
    m_editRestorePath = MakePathEdit(page, QStringLiteral("EditRestorePath"));
    auto *labelPath = new QLabel(QStringLiteral("Verzeichnis der gesicherten Daten:"), page);
    labelPath->setBuddy(m_editRestorePath);

    // false: the source of a restore must already exist, so its browser is read-only.
    QHBoxLayout *pathRow = MakePathRow(page, m_editRestorePath, QStringLiteral("btnChangeRestorePath"), false);

    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(3);
    layout->addWidget(text);
    layout->addSpacing(8);
    layout->addWidget(labelPath);
    layout->addLayout(pathRow);
    layout->addStretch();
    return page;
}

void TFormBackup::LoadSettings()
{
    const TBackupSettings backup = ReadBackupSettings(m_input.SettingsFile);
    m_editBackupPath->setText(backup.Path);
    m_editBackupName->setText(backup.Name);
    m_labelLastBackup->setText(QStringLiteral("Letzte Datensicherung: ") + backup.Last);

    // Cleared first, so no earlier path stays when no proposal fits.
    m_editRestorePath->clear();
    // A proposal needs a path and a name that are both non-blank, and the resulting directory must
    // exist.
    if (!backup.Path.trimmed().isEmpty() && !backup.Name.trimmed().isEmpty()) {
        // Shown without a trailing slash; Restore appends one again.
        const QString last = WithoutTrailingSlash(BackupDirectory(backup.Path, backup.Name));
        if (QFileInfo(last).isDir())
            m_editRestorePath->setText(last);
    }
}

void TFormBackup::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_timer->start();
}

void TFormBackup::hideEvent(QHideEvent *event)
{
    m_timer->stop();
    QDialog::hideEvent(event);
}

void TFormBackup::UpdateButtons()
{
    // Index 1 is the restore tab; any other index, including no tab chosen, is judged as the
    // backup tab.
    if (m_tabs->TabIndex() == 1)
        m_btnOK->setEnabled(!m_editRestorePath->text().trimmed().isEmpty());
    else
        m_btnOK->setEnabled(!m_editBackupPath->text().trimmed().isEmpty()
                            && !m_editBackupName->text().trimmed().isEmpty());
}

QString TFormBackup::ChooseFolder(const QString &start, bool offerNewFolder)
{
    // The global-scope qualifier reaches the free function that this member's name hides, with the
    // dialog passed as parent.
    return ::ChooseFolder(this, start, offerNewFolder);
}

void TFormBackup::accept()
{
    // Enter reaches here too, also while the timer has not yet disabled OK.
    UpdateButtons();
    if (!m_btnOK->isEnabled())
        return;
    // The same OK starts the command of whichever tab is shown.
    if (m_tabs->TabIndex() == 1)
        RestoreClick();
    else
        BackupClick();
}

void TFormBackup::BackupClick()
{
    // The name is checked before the confirmation, so a bad name is reported without asking first.
    if (const QString problem = BackupNameProblem(m_editBackupName->text()); !problem.isEmpty()) {
        MessageDlg(this, problem, TMsgSymbol::Error);
        return;
    }
    if (MessageDlg(this, QStringLiteral("Soll die Datensicherung jetzt durchgeführt werden?"), TMsgSymbol::Question,
                   QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;

    // The date is kept before the copying: a backup that then fails still
    // counts as the last one tried.
    TBackupSettings backup;
    backup.Path = m_editBackupPath->text();
    backup.Name = m_editBackupName->text();
    backup.Last = m_clock.Now().toString(QStringLiteral("dd.MM.yyyy HH:mm")) + QStringLiteral(" Uhr");
    // The backup goes ahead whatever RunCommand returns, and the label shows the new date either
    // way.
    RunCommand(this, [&] { WriteBackupSettings(m_input.SettingsFile, backup); });
    m_labelLastBackup->setText(QStringLiteral("Letzte Datensicherung: ") + backup.Last);

    // On failure BackUp has already shown the message, and the dialog stays open for another try.
    if (!BackUp())
        return;
    MessageDlg(this, QStringLiteral("Die Datensicherung wurde erfolgreich abgeschlossen."), TMsgSymbol::Information);
    // The base accept closes the dialog directly, bypassing this class's accept and its enabled
    // check.
    QDialog::accept();
}

bool TFormBackup::BackUp()
{
    TBackupStatus status;
    {
        // The wait cursor lives only in this block, so it is gone before any message box appears.
        const TWaitCursor wait;
        // The copy target is the directory that BackupDirectory builds from the path and name
        // fields.
        status = BackUpData(m_input.DataDirectory,
                            BackupDirectory(m_editBackupPath->text(), m_editBackupName->text()));
    }
    if (status == TBackupStatus::Ok)
        return true;
    MessageDlg(this, BackupFailureText(status), TMsgSymbol::Error);
    return false;
}

void TFormBackup::RestoreClick()
{
    if (MessageDlg(this,
                   QStringLiteral("Sollen die gesicherten Daten wieder hergestellt werden?\n"
                                  "Beim Wiederherstellen werden alle vorhandenen Daten durch die gesicherten "
                                  "Daten ersetzt!"),
                   TMsgSymbol::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    if (!Restore())
        return;
    // This is set only after a successful restore, before the dialog closes.
    m_restored = true;
    MessageDlg(this,
               QStringLiteral("Das Wiederherstellen der Daten ist abgeschlossen.\n"
                              "Zur Datenübernahme muss das Programm neu gestartet werden!"),
               TMsgSymbol::Information);
    QDialog::accept();
}

bool TFormBackup::Restore()
{
    TRestoreStatus status;
    {
        const TWaitCursor wait;
        // The field holds the folder without a trailing slash, so one is appended before the path
        // goes to RestoreData.
        status = RestoreData(m_editRestorePath->text() + u'/', m_input.DataDirectory);
    }
    if (status == TRestoreStatus::Ok)
        return true;
    MessageDlg(this, RestoreFailureText(status), TMsgSymbol::Error);
    return false;
}
