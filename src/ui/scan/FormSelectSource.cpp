/*
 * Lays out a fixed-size chooser with a titled device list above a button bar. The list is filled
 * from the given names and preselects selectIndex when it is in range. OK is enabled only while an
 * entry is selected, checked on each selection change and by a 300 ms timer. A double click
 * accepts only with a selection, and the caller reads the choice with GetSelectIndex after exec().
 */
#include "ui/scan/FormSelectSource.h"

#include "core/system/AppPaths.h"
#include "ui/common/DialogParts.h"
#include "ui/common/HelpKey.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/common/MessageDialogs.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/VekDsgListBox.h"
#include "ui/controls/VistaGradLabel.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/scan/ScanParts.h"

#include <QTimer>

namespace {

constexpr int ClientWidth = 264;
constexpr int ClientHeight = 185;
constexpr int BarHeight = 32;
constexpr int TitleHeight = 20;

} // namespace

// Declared in the header, so unlike the constants above it is not inside the anonymous namespace.
QString NoSourceText()
{
    return QStringLiteral("Es wurde kein Scanner (SANE) gefunden! Versuchen Sie über den Direkt-Scan auf das Gerät "
                          "zuzugreifen.");
}

TFormSelectSource::TFormSelectSource(const QStringList &sourceNames, int selectIndex, QWidget *parent)
    : QDialog(parent), m_list(MakeDeviceList(this)), m_timer(new QTimer(this))
{
    PrepareDialog(*this, QStringLiteral("FormSelectSource"), QStringLiteral("Quellgerät wählen..."),
                  QSize(ClientWidth, ClientHeight));
    // No help button of its own: F1 leads to the scanning help.
    InstallHelpKey(*this, [this] { ShowHelp(this, ProgramPaths().HelpFile, HelpTopic::Documents); });

    auto *title = MakeSectionLabel(this, QStringLiteral("Quellen"), m_list);
    title->setObjectName(QStringLiteral("VLabelSources"));
    title->setGeometry(0, 0, ClientWidth, TitleHeight);
    // The list fills the space between the title and the bar: 185 - 20 - 32 = 133 pixels high.
    m_list->setGeometry(0, TitleHeight, ClientWidth, ClientHeight - TitleHeight - BarHeight);
    m_list->addItems(sourceNames);
    if (selectIndex >= 0 && selectIndex < m_list->count())
        m_list->setCurrentRow(selectIndex);

    auto *bar = MakeButtonBar(this);
    bar->setObjectName(QStringLiteral("PanelButtons"));
    bar->setGeometry(0, ClientHeight - BarHeight, ClientWidth, BarHeight);
    m_btnOK = MakeTextButton(bar, QStringLiteral("btnOK"), QStringLiteral("OK"));
    m_btnOK->SetDefault(true);
    m_btnOK->setGeometry(100, 5, 70, 22);
    auto *btnCancel = MakeTextButton(bar, QStringLiteral("btnCancel"), QStringLiteral("Abbrechen"));
    btnCancel->SetCancel(true);
    btnCancel->setGeometry(176, 5, 81, 22);
    connect(m_btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &TVekDsgListBox::DblClick, this, [this] {
        if (GetSelectIndex() >= 0)
            accept();
    });

    // The selection answers at once; the timer keeps the rule in force
    // whatever else changes the list.
    connect(m_list, &QListWidget::itemSelectionChanged, this, &TFormSelectSource::UpdateButtons);
    connect(m_timer, &QTimer::timeout, this, &TFormSelectSource::UpdateButtons);
    m_timer->start(300);
    UpdateButtons();
    m_list->setFocus();

    // The notice appears while the dialog is still being built, before exec(); it is parented to
    // the caller's parent, and the empty dialog is still created.
    if (sourceNames.isEmpty())
        MessageDlg(parent, NoSourceText(), TMsgSymbol::Information);
}

int TFormSelectSource::GetSelectIndex() const
{
    // Reads the selection rather than the current row, since a list can have a current row with
    // nothing selected; only a selected entry counts.
    const QList<QListWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}

void TFormSelectSource::UpdateButtons()
{
    m_btnOK->setEnabled(GetSelectIndex() >= 0);
}
