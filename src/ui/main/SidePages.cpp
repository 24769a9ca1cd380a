/*
 * Builds the fixed-width right-hand column: a QStackedWidget holds the calendar, the pin board
 * inside a labelled pane, and the documents pane, and a tab strip below it chooses which page
 * shows. Changing the tab switches the page and asks the documents pane to follow the selected
 * invoice. The invoice selection signal, the model reset and the pane's scan request are connected
 * here too, and a scan request opens a TFormScan dialog.
 */
#include "ui/main/SidePages.h"

#include "core/model/AccSelection.h"
#include "core/model/AppState.h"
#include "ui/calendar/CalendarPane.h"
#include "ui/common/CommandGuard.h"
#include "ui/common/SectionPane.h"
#include "ui/controls/DeferredIconEngine.h"
#include "ui/controls/TesselTabsControl.h"
#include "ui/documents/DocuCommands.h"
#include "ui/documents/DocumentsPane.h"
#include "ui/notes/TesselPinBoard.h"
#include "ui/scan/FormScan.h"

#include <QIcon>
#include <QStackedWidget>
#include <QVBoxLayout>

TSidePages::TSidePages(TAppState &state, const TAccSelection &selection, TVekMenuDesigner *designer,
                       QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_calendar(new TCalendarPane(state))
    , m_pinBoard(new TTesselPinBoard(state.Pins()))
    , m_documents(new TDocumentsPane(state, selection))
    , m_pages(new QStackedWidget)
    , m_tabs(new TTesselTabsControl)
{
    // The column does not grow or shrink with the window; 324 pixels is all of its width.
    setFixedWidth(324);
    m_pinBoard->setObjectName(QStringLiteral("PanelPins"));
    m_pinBoard->SetMenuDesigner(designer);
    auto *pinsPane = new QWidget;
    StackSectionLabel(pinsPane, QStringLiteral("Notizen"), m_pinBoard);
    m_documents->SetMenuDesigner(designer);

    // The pages are added in the same order as the tab items, because the handler below uses the
    // tab index directly as the page index.
    m_pages->addWidget(m_calendar);
    m_pages->addWidget(pinsPane);
    m_pages->addWidget(m_documents);
    m_tabs->setObjectName(QStringLiteral("TesselTabsCalDocu"));
    m_tabs->SetTabStyle(TStyle::sBottomToTop);
    m_tabs->SetTabItems({QStringLiteral("Kalender"), QStringLiteral("Notizen"), QStringLiteral("Dokumente")});
    m_tabs->SetIcons({TDeferredIconEngine::Icon(QStringLiteral(":/icons/tabs/calendar.svg")),
                      TDeferredIconEngine::Icon(QStringLiteral(":/icons/tabs/notes.svg")),
                      TDeferredIconEngine::Icon(QStringLiteral(":/icons/tabs/documents.svg"))});
    connect(m_tabs, &TTesselTabsControl::Change, this, [this] {
        // A negative index means no tab is chosen, and the current page is then left as it was.
        if (m_tabs->TabIndex() >= 0)
            m_pages->setCurrentIndex(m_tabs->TabIndex());
        // This is called on every tab change, so opening the documents tab shows the invoice that
        // is already selected.
        FollowSelection();
    });
    // Tab 0 is the calendar; the index is set after the Change connection exists.
    m_tabs->SetTabIndex(0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pages, 1);
    layout->addWidget(m_tabs);

    connect(&selection, &TAccSelection::InvoiceChanged, this, &TSidePages::FollowSelection);
    connect(&state.Acc(), &TAccFileModel::Reset, m_documents, &TDocumentsPane::Reset);
    // The scan runs inside RunCommand with this widget as the parent.
    connect(m_documents, &TDocumentsPane::ScanRequested, this,
            [this] { RunCommand(this, [this] { ScanDocument(); }); });
}

void TSidePages::FollowSelection()
{
    // The document preview follows the selection only while it is shown.
    if (m_pages->currentWidget() == m_documents)
        m_documents->ShowSelected();
}

// Scans a page for the selected document key into the document folder and refreshes the preview
// once the dialog is accepted.
void TSidePages::ScanDocument()
{
    const TDocuCommands &docs = m_documents->Commands();
    const QString key = docs.SelectedKey();
    // With no selected key or no document folder there is nothing to scan into, so no dialog
    // opens.
    if (key.isEmpty() || docs.DocuPath().isEmpty())
        return;
    TFormScan scan({docs.DocuPath(), key, m_state.Paths().HelpFile}, this);
    if (scan.exec() == QDialog::Accepted)
        m_documents->ShowSelected();
}
