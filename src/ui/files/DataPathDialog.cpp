/*
 * Lets the user choose between the default data directory and another existing folder. Two check
 * boxes act as one either-or choice, and a read-only path field is filled only through the folder
 * browser. UpdateControls enables the path field and its button only while "other" is checked. It
 * runs after each click, at construction, and every 300 ms while the dialog is shown, because
 * showEvent starts the timer and hideEvent stops it. accept checks the folder, stores the choice
 * in m_useDefault and m_other, shows the restart notice and only then closes the dialog.
 */
#include "ui/files/DataPathDialog.h"

#include "ui/common/DialogParts.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/common/MessageDialogs.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/files/FolderChooser.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

TDataPathDialog::TDataPathDialog(bool useDefault, const QString &other, const QString &helpFile, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_useDefault(useDefault), m_other(other),
      m_helpFile(helpFile), m_checkDefault(new QCheckBox(QStringLiteral("Benutzerverzeichnis verwenden (Standard)"), this)),
      m_checkOther(new QCheckBox(QStringLiteral("Anderes Datenverzeichnis wählen"), this)),
      m_editPath(new QLineEdit(this)), m_timer(new QTimer(this))
{
    PrepareDialog(*this, QStringLiteral("DataPathDialog"), QStringLiteral("Datenverzeichnis"), QSize(561, 265));

    auto *header = MakeDialogHeader(this,
                                    QStringLiteral("Standardmäßig werden die Rechnungsdaten im aktuellen "
                                                   "Benutzerverzeichnis gespeichert. Sie können jedoch auch ein "
                                                   "anderes Verzeichnis wählen, um z.B. von mehreren Rechnern auf "
                                                   "die zentral abgelegten Daten zugreifen zu können."),
                                    QStringLiteral(":/icons/headers/data-path.svg"));
    // The explanation takes three lines; the usual band holds two.
    header->setFixedHeight(56);

    auto *warning = new QLabel(QStringLiteral("Bitte beachten Sie, dass ein gleichzeitiger Zugriff mehrerer "
                                              "Instanzen auf die Rechnungsdaten Fehler verursachen kann!"),
                               this);
    warning->setObjectName(QStringLiteral("LabelWarning"));
    warning->setWordWrap(true);

    m_checkDefault->setObjectName(QStringLiteral("CheckBox_Default"));
    m_checkOther->setObjectName(QStringLiteral("CheckBox_Other"));
    // The two boxes start as opposites, taken from useDefault.
    m_checkDefault->setChecked(useDefault);
    m_checkOther->setChecked(!useDefault);
    // The two boxes are one choice: a click on either sets the other to
    // the opposite.
    connect(m_checkDefault, &QCheckBox::clicked, this, [this](bool on) {
        m_checkOther->setChecked(!on);
        UpdateControls();
    });
    connect(m_checkOther, &QCheckBox::clicked, this, [this](bool on) {
        m_checkDefault->setChecked(!on);
        UpdateControls();
    });

    m_editPath->setObjectName(QStringLiteral("Edit_Path"));
    // The path can only change through the folder button, never by typing.
    m_editPath->setReadOnly(true);
    m_editPath->setAccessibleName(m_checkOther->text());
    // The tooltip follows the text, so a path too long for the field can still be read.
    connect(m_editPath, &QLineEdit::textChanged, m_editPath, &QLineEdit::setToolTip);
    // A folder that is gone is not offered again.
    if (QFileInfo(other).isDir())
        m_editPath->setText(other);

    m_btnPathChange = MakeImageButton(this, QStringLiteral("Button_PathChange"),
                                      QStringLiteral(":/icons/buttons/open.svg"), QStringLiteral("Verzeichnis wählen..."));
    connect(m_btnPathChange, &QPushButton::clicked, this, [this] {
        // An empty result means the browser was cancelled, and the old path stays.
        const QString chosen = ChooseFolder(m_editPath->text());
        if (!chosen.isEmpty())
            m_editPath->setText(chosen);
    });

    const TDialogButtons buttons = MakeDialogButtons(*this, QStringLiteral("Übernehmen"),
                                                     [this] { ShowHelp(this, m_helpFile, HelpTopic::DataPath); });
    buttons.OK->setFixedWidth(90);

    auto *pathRow = new QHBoxLayout;
    // The 20-pixel left margin indents the path row under the check box it belongs to.
    pathRow->setContentsMargins(20, 0, 0, 0);
    pathRow->setSpacing(4);
    pathRow->addWidget(m_editPath, 1);
    pathRow->addWidget(m_btnPathChange);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 10, 12, 10);
    body->setSpacing(4);
    body->addWidget(warning);
    body->addSpacing(10);
    body->addWidget(m_checkDefault);
    body->addSpacing(4);
    body->addWidget(m_checkOther);
    body->addLayout(pathRow);
    body->addStretch();
    body->addLayout(buttons.Row);
    StackHeaderAndBody(*this, header, body);

    // UpdateControls runs every 300 ms while the timer is active.
    m_timer->setInterval(300);
    connect(m_timer, &QTimer::timeout, this, &TDataPathDialog::UpdateControls);
    // This first call sets the enabled state before the dialog is shown.
    UpdateControls();
}

void TDataPathDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The timer runs only while the dialog is visible; hideEvent stops it.
    m_timer->start();
}

void TDataPathDialog::hideEvent(QHideEvent *event)
{
    m_timer->stop();
    QDialog::hideEvent(event);
}

void TDataPathDialog::UpdateControls()
{
    const bool other = m_checkOther->isChecked();
    m_editPath->setEnabled(other);
    m_btnPathChange->setEnabled(other);
}

QString TDataPathDialog::ChooseFolder(const QString &start)
{
    // The leading :: calls the free ChooseFolder function, not this virtual member, so there is no
    // recursion.
    return ::ChooseFolder(this, start, true);
}

void TDataPathDialog::accept()
{
    const bool useDefault = m_checkDefault->isChecked();
    // The check runs at accept time, so a folder that has vanished since it was chosen is refused.
    // The dialog then stays open.
    if (!useDefault && !QFileInfo(m_editPath->text()).isDir()) {
        MessageDlg(this, QStringLiteral("Bitte wählen Sie ein gültiges Verzeichnis!"), TMsgSymbol::Error);
        return;
    }
    m_useDefault = useDefault;
    // With the default chosen, m_other keeps the text given to the constructor.
    if (!useDefault)
        m_other = m_editPath->text();
    MessageDlg(this,
               QStringLiteral("Zur Übernahme des Datenverzeichnis wird das Programm beendet. "
                              "Bitte starten Sie das Programm anschließend neu."),
               TMsgSymbol::Information);
    // The dialog only closes after the restart notice; it does not end the program itself.
    QDialog::accept();
}
