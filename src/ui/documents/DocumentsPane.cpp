/*
 * Builds the "Dokumente" page: a sunken frame holding the preview, a popup menu of six actions in
 * three groups, and the TDocuCommands object that does the work. Five actions call the matching
 * command. Scan is only re-emitted as ScanRequested for the owner to handle. The actions' enabling
 * is recomputed through PM_DocuPopup at construction, each time the menu is about to show, and
 * again right before the preview pops it up.
 */
#include "ui/documents/DocumentsPane.h"

#include "ui/common/SectionPane.h"
#include "ui/controls/TesselPreView.h"
#include "ui/controls/VekPopupMenu.h"
#include "ui/documents/DocuCommands.h"

#include <QAction>
#include <QFrame>

TDocumentsPane::TDocumentsPane(TAppState &state, const TAccSelection &selection, QWidget *parent)
    : QWidget(parent), m_preview(new TTesselPreView), m_menu(new TVekPopupMenu(this))
{
    setObjectName(QStringLiteral("PanelDocuments"));

    auto *docuView = new QFrame;
    docuView->setObjectName(QStringLiteral("PanelDocuView"));
    docuView->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    docuView->setLineWidth(1);
    PaintBackground(docuView, QColor(0xF1, 0xEF, 0xE7));
    StackSectionLabel(this, QStringLiteral("Dokumente"), docuView);

    // The preview is created without a parent in the initialiser list; from here on docuView owns
    // it.
    m_preview->setParent(docuView);
    m_preview->setObjectName(QStringLiteral("PreViewDocu"));
    // A fixed position and size inside the panel; no layout moves it.
    m_preview->setGeometry(8, 8, 303, 420);
    m_preview->setFont(QFont(QStringLiteral("Arial"), 9));
    m_preview->SetPreViewFrame(true);
    m_preview->setAccessibleName(QStringLiteral("Dokumentvorschau"));

    // The pane itself becomes the parent of the commands' dialogs and messages.
    m_commands = std::make_unique<TDocuCommands>(state, this, selection, *m_preview);

    m_menu->setObjectName(QStringLiteral("PM_Docu"));
    m_scan = AddAction("PM_Docu_Scan", QStringLiteral("Dokument &scannen..."));
    m_open = AddAction("PM_Docu_Open", QStringLiteral("Aus Bilddatei &importieren..."));
    m_menu->addSeparator();
    m_view = AddAction("PM_Docu_View", QStringLiteral("Dokument &betrachten"));
    m_menu->addSeparator();
    m_save = AddAction("PM_Docu_Save", QStringLiteral("Dokument als &Datei speichern..."));
    m_copy = AddAction("PM_Docu_Copy", QStringLiteral("In die &Zwischenablage kopieren"));
    m_menu->addSeparator();
    m_delete = AddAction("PM_Docu_Delete", QStringLiteral("Dokument &entfernen"));

    TDocuCommands *commands = m_commands.get();
    connect(m_scan, &QAction::triggered, this, [this] {
        // The selection is checked again when triggered, so ScanRequested is emitted only for an
        // invoice that has a documents file.
        if (!m_commands->SelectedKey().isEmpty())
            emit ScanRequested();
    });
    connect(m_open, &QAction::triggered, this, [commands] { commands->PM_Docu_OpenClick(); });
    connect(m_view, &QAction::triggered, this, [commands] { commands->PM_Docu_ViewClick(); });
    connect(m_save, &QAction::triggered, this, [commands] { commands->PM_Docu_SaveClick(); });
    connect(m_copy, &QAction::triggered, this, [commands] { commands->PM_Docu_CopyClick(); });
    connect(m_delete, &QAction::triggered, this, [commands] { commands->PM_Docu_DeleteClick(); });
    // The enabling is refreshed each time the menu is about to show, however it was opened.
    connect(m_menu, &QMenu::aboutToShow, this, &TDocumentsPane::PM_DocuPopup);
    // The preview's menu request pops up PM_Docu at the requested global position.
    connect(m_preview, &TTesselPreView::MenuRequested, this, &TDocumentsPane::PopupMenuAt);
    // The viewer opens after the click's own handling has ended.
    connect(m_preview, &TTesselPreView::Activated, this, [commands] { commands->PM_Docu_ViewClick(); },
            Qt::QueuedConnection);
    // Sets the enabling once before the menu has ever been shown.
    PM_DocuPopup();
}

// Defined here, where TDocuCommands is complete, as std::unique_ptr requires. m_commands is
// destroyed before the QWidget base deletes the preview it refers to.
TDocumentsPane::~TDocumentsPane() = default;

QAction *TDocumentsPane::AddAction(const char *name, const QString &caption)
{
    // The menu owns the action.
    auto *action = new QAction(caption, m_menu);
    // The object name lets the action be found by name, like the menu PM_Docu itself.
    action->setObjectName(QString::fromLatin1(name));
    m_menu->addAction(action);
    return action;
}

void TDocumentsPane::SetMenuDesigner(TVekMenuDesigner *designer)
{
    m_menu->SetMenuDesigner(designer);
}

void TDocumentsPane::ShowSelected()
{
    m_commands->ShowSelected();
}

void TDocumentsPane::Reset()
{
    m_commands->Reset();
}

void TDocumentsPane::PM_DocuPopup()
{
    const TDocuCommands::TEnabling e = m_commands->Enabled();
    m_scan->setEnabled(e.Scan);
    m_open->setEnabled(e.Open);
    m_view->setEnabled(e.View);
    m_save->setEnabled(e.Save);
    m_copy->setEnabled(e.Copy);
    m_delete->setEnabled(e.Delete);
}

void TDocumentsPane::PopupMenuAt(const QPoint &globalPos)
{
    // Refreshed before the popup as well; popup returns at once without waiting for a choice.
    PM_DocuPopup();
    m_menu->popup(globalPos);
}
