/*
 * The main window builds the menu, the tool bar and the panes, ties pane signals and command
 * actions to the command classes, and keeps each action's enabled state current. Panes and
 * commands share m_state and the selection object m_selection. Every command goes through
 * RunCommand and is followed by UpdateCommandStates; model and selection signals start the same
 * update. The owner constructs the window, calls FormCreate (false means the start failed) and
 * then ShowAsSaved. The first show after a successful start queues the file manager, and
 * FormDestroy runs the end steps once, only if the settings were read.
 */
#include "ui/main/FormVekRech.h"

#include "ui/banking/BankCommands.h"
#include "ui/banking/DataTakeover.h"
#include "ui/banking/StatementCommands.h"
#include "ui/calendar/CalendarPane.h"
#include "ui/common/CommandGuard.h"
#include "ui/common/SectionPane.h"
#include "ui/controls/TesselListView.h"
#include "ui/controls/TesselTabsControl.h"
#include "ui/controls/VekMainMenu.h"
#include "ui/controls/VekMenuDesigner.h"
#include "ui/controls/VekPopupMenu.h"
#include "ui/controls/VekToolBar.h"
#include "ui/files/FileCommands.h"
#include "ui/help/HelpCommands.h"
#include "ui/main/MainCommands.h"
#include "ui/main/ProgramIcon.h"
#include "ui/main/SidePages.h"
#include "ui/main/StartupSteps.h"
#include "ui/main/StatusLine.h"
#include "ui/main/TitleLine.h"
#include "ui/main/WindowSettings.h"
#include "ui/notes/TesselPinBoard.h"
#include "ui/output/ExportCommands.h"
#include "ui/output/PrintWindow.h"
#include "ui/reminder/ReminderCommands.h"
#include "ui/terms/AccDataPanels.h"
#include "ui/terms/AccListPane.h"
#include "ui/terms/InvoiceCommands.h"
#include "ui/terms/NextTermsPane.h"
#include "ui/terms/TermListPane.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Background painted behind all panes of the central widget.
const QColor WindowColor(0x9B, 0xC1, 0xAA);
// Pixels between panes, used for margins, spacings and the splitter handle.
constexpr int Gap = 4;
// Smallest width of both list panes, also handed to ApplyWindowSettings when stored sizes are
// applied.
constexpr int MinPaneWidth = 200;

} // namespace

// The command objects get the state and the shared selection; m_exports and m_statements are made
// later, in the body.
TFormVekRech::TFormVekRech(QWidget *parent)
    : QMainWindow(parent)
    , m_designer(new TVekMenuDesigner(this))
    , m_commands(new TMainCommands(this))
    , m_files(new TFileCommands(m_state, this))
    , m_invoices(new TInvoiceCommands(m_state, m_selection, this))
    , m_bank(new TBankCommands(m_state, m_selection, this))
    , m_help(new THelpCommands(m_state, this))
{
    setObjectName(QStringLiteral("FormVekRech"));
    setWindowTitle(QStringLiteral("Zandivo"));
    setWindowIcon(ProgramIcon());
    setMinimumSize(MinWindowWidth, MinWindowHeight);
    // Starting size, which ApplyWindowSettings in FormCreate can replace once the settings have
    // been read.
    resize(984, 682);
    setFont(QFont(QStringLiteral("Arial"), 9));
    m_designer->SetMenuDesign(TMenuDesign::mdSAND);
    BuildLayout();
    // The two lambdas hand the exports the note memo's plain text and the next-terms document;
    // they read the panes only when called.
    m_exports = std::make_unique<TExportCommands>(
        m_state, this, m_selection, [this] { return m_dataPanels->Memo()->toPlainText(); },
        [this]() -> const QTextDocument * { return m_nextTerms->Text()->document(); });
    m_statements = std::make_unique<TStatementCommands>(m_state.Acc(), m_state.Paths(), this);
    ConnectPanes();
    ConnectCommands();
    // Reads m_exports, m_statements and the calendar, so it may only run after BuildLayout and
    // both make_unique calls.
    UpdateCommandStates();

    // Only the day change has no signal: a new day redraws what is due.
    auto *timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer1"));
    connect(timer, &QTimer::timeout, this, &TFormVekRech::CheckDayChange);
    // Fires every 300 ms; CheckDayChange returns at once while the day stays the same.
    timer->start(300);
}

// The end steps run from here too, unless they have already run.
TFormVekRech::~TFormVekRech()
{
    FormDestroy();
}

// Stacks a title line, the body and the status line. In the body, the splitter with both lists
// sits above the data panels and the next terms, and the side pages take the right edge.
void TFormVekRech::BuildLayout()
{
    setMenuBar(m_commands->BuildMainMenu(m_designer));
    addToolBar(Qt::TopToolBarArea, m_commands->BuildToolBar(m_designer));
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("Central"));
    PaintBackground(central, WindowColor);
    // Parts made inside their parents take the window's font only once.
    m_splitter = new QSplitter(Qt::Horizontal, central);
    // Both lists are made inside the splitter and then added in order, with the invoice list on
    // the left.
    m_accList = new TAccListPane(m_state.Acc(), m_selection, m_splitter);
    m_accList->setMinimumWidth(MinPaneWidth);
    m_termList = new TTermListPane(m_state.Acc(), m_selection, m_state.Clock(), m_splitter);
    m_termList->setMinimumWidth(MinPaneWidth);
    m_splitter->setObjectName(QStringLiteral("SplitterDataList"));
    m_splitter->setHandleWidth(Gap);
    m_splitter->setOpaqueResize(true);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_accList);
    m_splitter->addWidget(m_termList);
    // When the window widens, only the term list grows; the invoice list keeps its width.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(Gap, Gap, Gap, Gap);
    body->setSpacing(Gap);
    auto *left = new QVBoxLayout;
    left->setSpacing(Gap);
    left->addWidget(m_splitter, 1);
    auto *lower = new QHBoxLayout;
    lower->setSpacing(Gap);
    m_dataPanels = new TAccDataPanels(m_state.Acc(), central);
    // The data panels keep 350 by 240 pixels; the next terms share their height and take the rest
    // of the row.
    m_dataPanels->setFixedSize(350, 240);
    m_nextTerms = new TNextTermsPane(m_state.Acc(), m_state.Clock(), central);
    m_nextTerms->setFixedHeight(240);
    lower->addWidget(m_dataPanels);
    lower->addWidget(m_nextTerms, 1);
    left->addLayout(lower);
    body->addLayout(left, 1);
    m_side = new TSidePages(m_state, m_selection, m_designer, central);
    // The calendar lives in the side pages; the pointer is kept for the commands, the enabling and
    // the day check.
    m_calendar = m_side->Calendar();
    body->addWidget(m_side);

    m_status = new TStatusLine(m_state, central);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TTitleLine(m_state.Acc(), central));
    layout->addLayout(body, 1);
    layout->addWidget(m_status);
    setCentralWidget(central);
}

void TFormVekRech::ConnectPanes()
{
    // The selection step: a click, also on the selected entry, first writes
    // a changed table.
    connect(m_accList, &TAccListPane::EntryChosen, this, [this](int slot) {
        // The table is written before Select, so any change of selection finds it already saved.
        m_files->SaveBeforeSelection();
        m_accList->Select(slot);
    });
    connect(&m_selection, &TAccSelection::InvoiceChanged, m_dataPanels, &TAccDataPanels::ShowInvoice);
    // run wraps a slot in a handler that passes it through RunCommand, as the command actions do.
    const auto run = [this](auto slot) { return [this, slot] { RunCommand(this, slot); }; };
    connect(m_accList, &TAccListPane::EditRequested, this, run([this] { m_invoices->mRechnung_EditClick(); }));
    connect(m_accList, &TAccListPane::DeleteRequested, this, run([this] { m_invoices->mRechnung_DeleteClick(); }));
    connect(m_termList, &TTermListPane::EditRequested, this, run([this] { m_invoices->mTermin_EditClick(); }));
    connect(m_termList, &TTermListPane::DeleteRequested, this, run([this] { m_invoices->mTermin_DeleteClick(); }));
    // Closing is queued, so the file command that asked for the end returns before the window
    // closes.
    connect(m_files, &TFileCommands::EndRequested, this, [this] { QTimer::singleShot(0, this, &QWidget::close); });
    connect(m_files, &TFileCommands::SnapshotFailed, m_status, &TStatusLine::ShowNotice);

    // The context menus; the data tabs' entry names what the shown tab
    // would take over, and the note tab has none.
    const auto popup = [this](const char *name) {
        // Each menu is built once when it is connected; the handler only pops it up at the given
        // point.
        TVekPopupMenu *menu = m_commands->BuildContextMenu(QString::fromLatin1(name), m_designer);
        return [menu](const QPoint &at) { menu->popup(at); };
    };
    connect(m_accList, &TAccListPane::ContextMenuRequested, this, popup("PM_ListBoxAcc"));
    connect(m_termList, &TTermListPane::ContextMenuRequested, this, popup("PM_ListView_Termine"));
    connect(m_calendar, &TCalendarPane::ContextMenuRequested, this, popup("PM_Calendar"));
    // The import menu is built once and shared by every tab; its single entry is relabelled before
    // each showing.
    TVekPopupMenu *importMenu = m_commands->BuildContextMenu(QStringLiteral("PM_Import"), m_designer);
    m_dataPanels->Tabs()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_dataPanels->Tabs(), &QWidget::customContextMenuRequested, this, [this, importMenu](const QPoint &at) {
        QAction *take = m_commands->Action(QStringLiteral("PM_Import_Data"));
        const QString caption = ImportMenuCaption(m_dataPanels->Tabs()->TabIndex());
        take->setText(caption);
        // An empty caption, as on the note tab, hides the entry, and no menu opens.
        take->setVisible(!caption.isEmpty());
        if (!caption.isEmpty())
            importMenu->popup(m_dataPanels->Tabs()->mapToGlobal(at));
    });

    // Enabling follows every change of the selection and the model.
    const auto update = [this] { UpdateCommandStates(); };
    connect(&m_selection, &TAccSelection::InvoiceChanged, this, update);
    connect(&m_selection, &TAccSelection::TermChanged, this, update);
    // Both signals have the same form, so one loop connects them.
    for (auto signal : {&TAccFileModel::Reset, &TAccFileModel::ScheduleChanged})
        connect(&m_state.Acc(), signal, this, update);
    connect(&m_state.Acc(), &TAccFileModel::FieldChanged, this, update);
    connect(&m_state.Acc(), &TAccFileModel::FileNameChanged, this, update);
    connect(&m_state, &TAppState::CalendarDateChanged, this, update);
}

void TFormVekRech::ConnectCommands()
{
    // Each command name with the menu, tool-bar and context-menu actions
    // that run it, and the slot of the command class that does it.
    const auto on = [this](std::initializer_list<const char *> names, auto slot) {
        for (const char *name : names) {
            connect(m_commands->Action(QString::fromLatin1(name)), &QAction::triggered, this, [this, slot] {
                RunCommand(this, slot);
                UpdateCommandStates();
            });
        }
    };
    on({"mDatei_AccManager", "TB_AccManager"}, [this] { m_files->mDatei_AccManagerClick(); });
    on({"mDatei_DataPath"}, [this] { m_files->mDatei_DataPathClick(); });
    on({"mDatei_Backup"}, [this] { m_files->mDatei_BackupClick(); });
    on({"mDatei_Close", "TB_Close"}, [this] { close(); });
    on({"mRechnung_Add", "TB_Rechnung_Add"}, [this] { m_invoices->mRechnung_AddClick(); });
    on({"mRechnung_Edit", "TB_Rechnung_Edit"}, [this] { m_invoices->mRechnung_EditClick(); });
    on({"mRechnung_Delete", "TB_Rechnung_Delete"}, [this] { m_invoices->mRechnung_DeleteClick(); });
    // -1 moves up and +1 moves down; the same counts decide the enabling in UpdateCommandStates.
    on({"mRechnung_Move_Up", "PM_Rechnung_Move_UP"}, [this] { m_invoices->mRechnung_MoveClick(-1); });
    on({"mRechnung_Move_Down", "PM_Rechnung_Move_Down"}, [this] { m_invoices->mRechnung_MoveClick(+1); });
    on({"mTermin_Add", "TB_Termin_Add"}, [this] { m_invoices->mTermin_AddClick(); });
    on({"mTermin_Edit", "TB_Termin_Edit"}, [this] { m_invoices->mTermin_EditClick(); });
    on({"mTermin_Delete", "TB_Termin_Delete"}, [this] { m_invoices->mTermin_DeleteClick(); });
    on({"mTermin_Move_Up", "PM_Termine_Move_Up"}, [this] { m_invoices->mTermin_MoveClick(-1); });
    on({"mTermin_Move_Down", "PM_Termine_Move_Down"}, [this] { m_invoices->mTermin_MoveClick(+1); });
    on({"mImport_Bank"}, [this] { m_bank->TakeOverOfTab(BankTab); });
    on({"mImport_Kontakt"}, [this] { m_bank->TakeOverOfTab(ContactTab); });
    on({"mImport_Kontoauszug"}, [this] { m_statements->mImport_KontoauszugClick(); });
    // Takes over whichever tab is shown when the entry fires, which is the tab whose caption the
    // menu was given.
    on({"PM_Import_Data"}, [this] { m_bank->TakeOverOfTab(m_dataPanels->Tabs()->TabIndex()); });
    on({"mAusgabe_Print", "TB_Ausgabe_Print"}, [this] { ShowPrintWindow(m_state, TPrintMode::Overview, this); });
    on({"mAusgabe_Calculate", "TB_Ausgabe_Calculate"}, [this] { ShowPrintWindow(m_state, TPrintMode::Totals, this); });
    on({"mAusgabe_Diagramm", "TB_Ausgabe_Diagramm"}, [this] { ShowPrintWindow(m_state, TPrintMode::Diagram, this); });
    on({"mAusgabe_Transfer", "TB_Ausgabe_Transfer"}, [this] { m_bank->mAusgabe_TransferClick(); });
    on({"mExport_Excel"}, [this] { m_exports->mExport_ExcelClick(); });
    on({"mExport_Text"}, [this] { m_exports->mExport_TextClick(); });
    on({"mExport_Kalender"}, [this] { m_exports->mExport_KalenderClick(); });
    on({"mExport_Clip_Bank"}, [this] { m_exports->mExport_Clip_BankClick(); });
    on({"mExport_Clip_Kontakt"}, [this] { m_exports->mExport_Clip_KontaktClick(); });
    on({"mExport_Clip_Notiz"}, [this] { m_exports->mExport_Clip_NotizClick(); });
    on({"mExport_Clip_Termine"}, [this] { m_exports->mExport_Clip_TermineClick(); });
    on({"mVerwalten_OwnBank"}, [this] { m_bank->mVerwalten_OwnBankClick(); });
    // The places are taken when the command runs: the paths are set at start-up.
    on({"mVerwalten_Erinnerung"},
       [this] { TReminderCommands(this, TReminderCommands::ProgramPlaces(m_state.Paths())).mVerwalten_ErinnerungClick(); });
    on({"mCalendar_Next", "TB_Calendar_Next", "PM_Calendar_Next"}, [this] { m_calendar->Next(); });
    on({"mCalendar_Back", "TB_Calendar_Back", "PM_Calendar_Back"}, [this] { m_calendar->Back(); });
    on({"mCalendar_Now", "TB_Calendar_Now", "PM_Calendar_Now"}, [this] { m_calendar->Now(); });
    on({"mCalendar_Holidays", "PM_Calendar_Holidays"}, [this] { m_calendar->ChooseRegion(); });
    on({"mCalendar_Print", "PM_Calendar_Print"}, [this] { m_calendar->Print(); });
    on({"TB_WindowsRechner"}, [this] { m_help->TB_WindowsRechnerClick(); });
    on({"mHilfe_Themen", "TB_Hilfe_Themen"}, [this] { m_help->mHilfe_ThemenClick(); });
    on({"mHilfe_Steps"}, [this] { m_help->mHilfe_StepsClick(); });
    on({"mHilfe_Info", "TB_Hilfe_Info"}, [this] { m_help->mHilfe_InfoClick(); });
    on({"mHilfe_Web"}, [this] { m_help->mHilfe_WebClick(); });
}

void TFormVekRech::UpdateCommandStates()
{
    // k and row are negative when no invoice or no term is selected.
    const int k = m_selection.Invoice();
    const int row = m_selection.Term();
    const auto set = [this](std::initializer_list<const char *> names, bool enabled) {
        for (const char *name : names)
            m_commands->Action(QString::fromLatin1(name))->setEnabled(enabled);
    };
    set({"mRechnung_Add", "TB_Rechnung_Add"}, m_invoices->CanAddInvoice());
    set({"mRechnung_Edit", "TB_Rechnung_Edit", "mRechnung_Delete", "TB_Rechnung_Delete"}, k >= 0);
    set({"mRechnung_Move_Up", "PM_Rechnung_Move_UP"}, m_invoices->CanMoveInvoice(-1));
    set({"mRechnung_Move_Down", "PM_Rechnung_Move_Down"}, m_invoices->CanMoveInvoice(+1));
    set({"mTermin_Add", "TB_Termin_Add"}, m_invoices->CanAddTerm());
    set({"mTermin_Edit", "TB_Termin_Edit", "mTermin_Delete", "TB_Termin_Delete"}, row >= 0);
    set({"mTermin_Move_Up", "PM_Termine_Move_Up"}, m_invoices->CanMoveTerm(-1));
    set({"mTermin_Move_Down", "PM_Termine_Move_Down"}, m_invoices->CanMoveTerm(+1));
    set({"mImport_Bank", "mImport_Kontakt", "PM_Import_Data"}, m_bank->CanTakeOver());
    set({"mImport_Kontoauszug"}, m_statements->CanRun());
    set({"mAusgabe_Transfer", "TB_Ausgabe_Transfer"}, k >= 0);
    // Each clipboard export has its own flag from the export commands.
    const TExportCommands::TClipEnabling clip = m_exports->ClipEnabled();
    set({"mExport_Clip_Bank"}, clip.Bank);
    set({"mExport_Clip_Kontakt"}, clip.Kontakt);
    set({"mExport_Clip_Notiz"}, clip.Notiz);
    set({"mExport_Clip_Termine"}, clip.Termine);
    // Only the menu and tool-bar Now entries and the three context-menu entries follow the paging;
    // the other calendar actions are not touched here.
    const TCalendarPane::TPaging paging = m_calendar->Paging();
    set({"mCalendar_Now", "TB_Calendar_Now"}, paging.Now);
    set({"PM_Calendar_Next"}, paging.NextInYear);
    set({"PM_Calendar_Back"}, paging.BackInYear);
    set({"PM_Calendar_Now"}, paging.NowInYear);
}

void TFormVekRech::CheckDayChange()
{
    const QDate today = m_state.Clock().Today();
    // Nothing happens before the calendar has first been drawn, or while the clock's day equals
    // the day it was drawn for.
    if (!m_calendar->DrawnFor().isValid() || today == m_calendar->DrawnFor())
        return;
    // A new day changes what is due, so the next terms, the calendar and the term list's rows are
    // redrawn and the enabling is recomputed.
    m_nextTerms->Refresh();
    m_calendar->Draw();
    m_termList->List()->viewport()->update();
    UpdateCommandStates();
}

bool TFormVekRech::FormCreate(TPrinterListQuery *printers)
{
    // The window settings apply whenever the settings were read, even if a later start step
    // failed.
    const TStartResult result = RunStartSteps(m_state, this, printers);
    m_settingsRead = result.SettingsRead;
    if (m_settingsRead)
        ApplyWindowSettings(m_state.Settings(), *this, *m_splitter, MinPaneWidth);
    // false tells the caller the start failed, and m_firstShow is then not set here.
    if (!result.Ok)
        return false;
    // Both tab sets start on their first tab.
    m_dataPanels->Tabs()->SetTabIndex(0);
    m_side->Tabs()->SetTabIndex(0);
    m_calendar->DrawWhenPainted();
    m_side->PinBoard()->SetHelpFile(m_state.Paths().HelpFile);
    m_status->ShowRegion();
    m_status->ShowInvoiceCount();
    m_status->ShowNotice(result.Notice);
    setWindowTitle(QStringLiteral("Zandivo"));
    UpdateCommandStates();
    // Set only after a successful start; showEvent uses it up.
    m_firstShow = true;
    return true;
}

void TFormVekRech::FormDestroy()
{
    // Runs once, whether it is called directly or from the destructor.
    if (m_destroyed)
        return;
    m_destroyed = true;
    // The end steps belong to a start that got as far as the settings.
    if (!m_settingsRead)
        return;
    // A copy gets the window layout and the current currency string, then replaces the stored
    // settings before the end steps run.
    TSettings settings = m_state.Settings();
    CollectWindowSettings(settings, *this, *m_splitter);
    settings.CurrencyString = m_state.AppFormatSettings().CurrencyString;
    m_state.SetSettings(settings);
    // The end steps' notice goes to the status line.
    m_status->ShowNotice(RunEndSteps(m_state, this));
}

void TFormVekRech::ShowAsSaved()
{
    // Restores the maximized state stored in the settings.
    if (m_state.Settings().Maximized)
        showMaximized();
    else
        show();
}

void TFormVekRech::showEvent(QShowEvent *event)
{
    // Only the first show after a successful FormCreate goes further.
    QMainWindow::showEvent(event);
    if (!m_firstShow)
        return;
    m_firstShow = false;
    // Queued after the first show, not on activation: a window that no
    // window manager activates still gets its manager.
    QTimer::singleShot(0, this, [this] {
        // The manager runs through RunCommand like any other command and is followed by the
        // enabling update.
        RunCommand(this, [this] { m_files->mDatei_AccManagerClick(); });
        UpdateCommandStates();
    });
}

void TFormVekRech::closeEvent(QCloseEvent *event)
{
    // Everything is saved by the end steps; there is nothing to ask.
    event->accept();
    // The owner learns through Closed that the window has closed.
    emit Closed();
}
