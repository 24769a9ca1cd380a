// The main window's wiring: panes to each other, actions to commands,
// context menus, and the state timer that enables the commands.
#include "ui/main/FormVekRech.h"

#include "ui/calendar/CalendarPane.h"
#include "ui/common/CommandGuard.h"
#include "ui/files/AccFileQuestions.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/common/MessageDialogs.h"
#include "ui/controls/TesselListView.h"
#include "ui/controls/TesselTabsControl.h"
#include "ui/controls/VekPopupMenu.h"
#include "ui/banking/DataTakeover.h"
#include "ui/documents/DocumentsPane.h"
#include "ui/help/FormInfo.h"
#include "ui/main/MainCommands.h"
#include "ui/main/StatusLine.h"
#include "ui/output/ExportCommands.h"
#include "ui/terms/AccDataPanels.h"
#include "ui/terms/AccListPane.h"
#include "ui/terms/NextTermsPane.h"
#include "ui/terms/TermListPane.h"
#include "core/system/Calculator.h"

#include <QAction>
#include <QDesktopServices>
#include <QStackedWidget>
#include <QUrl>

void TFormVekRech::ConnectPanes()
{
    // A chosen entry goes through SelectInvoice, which writes a changed table first and ignores
    // slots outside the list.
    connect(m_accList, &TAccListPane::EntryChosen, this, [this](int slot) { SelectInvoice(slot); });
    // One selection change reaches the term list and the data panels with the same slot, so both
    // show the same invoice.
    connect(m_accList, &TAccListPane::SelectionChanged, this, [this](int slot) {
        m_termList->ShowInvoice(slot);
        m_dataPanels->ShowInvoice(slot);
        // The document preview follows the selection only while it is shown.
        if (m_rightPages->currentWidget() == m_documents)
            m_documents->ShowSelected();
    });
    connect(&m_state.Acc, &TAccFileModel::Reset, m_documents, &TDocumentsPane::Reset);
    // Requests from the panes run inside RunCommand like the menu actions. An exception such as
    // EInvalidDate from mTermin_EditClick is then reported to the user and does not leave the
    // event loop.
    connect(m_documents, &TDocumentsPane::ScanRequested, this, [this] { RunCommand(this, [this] { ScanDocument(); }); });
    connect(m_accList, &TAccListPane::EditRequested, this, [this] { RunCommand(this, [this] { mRechnung_EditClick(); }); });
    connect(m_accList, &TAccListPane::DeleteRequested, this,
            [this] { RunCommand(this, [this] { mRechnung_DeleteClick(); }); });
    connect(m_termList, &TTermListPane::EditRequested, this, [this] { RunCommand(this, [this] { mTermin_EditClick(); }); });
    connect(m_termList, &TTermListPane::DeleteRequested, this,
            [this] { RunCommand(this, [this] { mTermin_DeleteClick(); }); });
    // The title follows every change of the file name, including a rename made in the manager.
    connect(&m_state.Acc, &TAccFileModel::FileNameChanged, this, [this] { ShowTitle(); });
    // Every save of the invoice file asks before it writes over one that
    // another program changed meanwhile.
    m_state.Acc.SetOverwriteQuestion([this](const QString &path) { return AskOverwriteChangedAccFile(this, path); });
    connect(m_calendar, &TCalendarPane::RegionChanged, m_status, &TStatusLine::ShowRegion);

    // The context menus decide their move entries each time they open.
    connect(m_accList, &TAccListPane::ContextMenuRequested, this, [this](const QPoint &at) {
        // Up needs an invoice above the selection, and Down needs one below it. With 5 invoices
        // and k = 4, Down is off because 4 < 4 fails; with nothing selected (k = -1) both are off.
        // These context-menu actions are enabled only here, not by the timer.
        const int k = SelectedInvoice();
        m_commands->Action(QStringLiteral("PM_Rechnung_Move_UP"))->setEnabled(k > 0);
        m_commands->Action(QStringLiteral("PM_Rechnung_Move_Down"))->setEnabled(k >= 0 && k < m_accList->Count() - 1);
        m_menuListAcc->popup(at);
    });
    connect(m_termList, &TTermListPane::ContextMenuRequested, this, [this](const QPoint &at) {
        // Same rule for terms: with 3 rows and row 0 selected, Up is off and Down is on.
        const int row = SelectedTerm();
        m_commands->Action(QStringLiteral("PM_Termine_Move_Up"))->setEnabled(row > 0);
        m_commands->Action(QStringLiteral("PM_Termine_Move_Down"))->setEnabled(row >= 0 && row < m_termList->Rows() - 1);
        m_menuListTerms->popup(at);
    });
    connect(m_calendar, &TCalendarPane::ContextMenuRequested, this, [this](const QPoint &at) {
        // The context menu pages only within the shown year.
        const int m = m_state.CalendarDate.month();
        m_commands->Action(QStringLiteral("PM_Calendar_Next"))->setEnabled(m < 12);
        m_commands->Action(QStringLiteral("PM_Calendar_Back"))->setEnabled(m > 1);
        m_commands->Action(QStringLiteral("PM_Calendar_Now"))->setEnabled(m != m_state.Clock.Today().month());
        m_menuCalendar->popup(at);
    });
    m_dataPanels->Tabs()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_dataPanels->Tabs(), &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The entry names what the shown tab would take over; the note tab has none.
        QAction *take = m_commands->Action(QStringLiteral("PM_Import_Data"));
        // The caption depends on the shown tab. An empty caption hides the entry and opens no
        // menu; otherwise the widget-relative point is mapped to screen coordinates for the popup.
        const int tab = m_dataPanels->Tabs()->TabIndex();
        const QString caption = ImportMenuCaption(tab);
        take->setText(caption);
        take->setVisible(!caption.isEmpty());
        take->setEnabled(CanTakeOver(SelectedInvoice(), m_accList->Count()));
        if (!caption.isEmpty())
            m_menuImport->popup(m_dataPanels->Tabs()->mapToGlobal(at));
    });
}

void TFormVekRech::ConnectCommands()
{
    // Each command name with the menu, tool-bar and context-menu actions
    // that run it.
    const auto on = [this](std::initializer_list<const char *> names, auto slot) {
        for (const char *name : names) {
            connect(m_commands->Action(QString::fromLatin1(name)), &QAction::triggered, this,
                    [this, slot] { RunCommand(this, slot); });
        }
    };
    // Shared by the calculator and the web link, the two commands that start something outside the
    // program.
    const auto openFailed = [this] {
        MessageDlg(this, QStringLiteral("Das externe Programm konnte nicht gestartet werden!"), TMsgSymbol::Error);
    };
    on({"mDatei_AccManager", "TB_AccManager"}, [this] { mDatei_AccManagerClick(); });
    // Closing goes through close(), so closeEvent runs just as it does for the window's own close
    // button.
    on({"mDatei_Close", "TB_Close"}, [this] { close(); });
    on({"mRechnung_Add", "TB_Rechnung_Add"}, [this] { mRechnung_AddClick(); });
    on({"mRechnung_Edit", "TB_Rechnung_Edit"}, [this] { mRechnung_EditClick(); });
    on({"mRechnung_Delete", "TB_Rechnung_Delete"}, [this] { mRechnung_DeleteClick(); });
    // The context-menu name is spelled "UP" here, exactly as in the context-menu handler above,
    // since Action looks actions up by their exact name.
    on({"mRechnung_Move_Up", "PM_Rechnung_Move_UP"}, [this] { mRechnung_MoveClick(-1); });
    on({"mRechnung_Move_Down", "PM_Rechnung_Move_Down"}, [this] { mRechnung_MoveClick(+1); });
    on({"mTermin_Add", "TB_Termin_Add"}, [this] { mTermin_AddClick(); });
    on({"mTermin_Edit", "TB_Termin_Edit"}, [this] { mTermin_EditClick(); });
    on({"mTermin_Delete", "TB_Termin_Delete"}, [this] { mTermin_DeleteClick(); });
    on({"mTermin_Move_Up", "PM_Termine_Move_Up"}, [this] { mTermin_MoveClick(-1); });
    on({"mTermin_Move_Down", "PM_Termine_Move_Down"}, [this] { mTermin_MoveClick(+1); });
    on({"TB_WindowsRechner"}, [openFailed] {
        if (!StartCalculator())
            openFailed();
    });
    // The calendar commands go to the calendar pane, which pages, draws and prints by itself.
    on({"mCalendar_Next", "TB_Calendar_Next", "PM_Calendar_Next"}, [this] { m_calendar->Next(); });
    on({"mCalendar_Back", "TB_Calendar_Back", "PM_Calendar_Back"}, [this] { m_calendar->Back(); });
    on({"mCalendar_Now", "TB_Calendar_Now", "PM_Calendar_Now"}, [this] { m_calendar->Now(); });
    on({"mCalendar_Holidays", "PM_Calendar_Holidays"}, [this] { m_calendar->ChooseRegion(); });
    on({"mCalendar_Print", "PM_Calendar_Print"}, [this] { m_calendar->Print(); });
    on({"mAusgabe_Print", "TB_Ausgabe_Print"}, [this] { OpenPrintWindow(TPrintMode::Overview); });
    on({"mAusgabe_Calculate", "TB_Ausgabe_Calculate"}, [this] { OpenPrintWindow(TPrintMode::Totals); });
    on({"mAusgabe_Diagramm", "TB_Ausgabe_Diagramm"}, [this] { OpenPrintWindow(TPrintMode::Diagram); });
    on({"mExport_Excel"}, [this] { m_exports->mExport_ExcelClick(); });
    on({"mExport_Text"}, [this] { m_exports->mExport_TextClick(); });
    on({"mExport_Clip_Bank"}, [this] { m_exports->mExport_Clip_BankClick(); });
    on({"mExport_Clip_Kontakt"}, [this] { m_exports->mExport_Clip_KontaktClick(); });
    on({"mExport_Clip_Notiz"}, [this] { m_exports->mExport_Clip_NotizClick(); });
    on({"mExport_Clip_Termine"}, [this] { m_exports->mExport_Clip_TermineClick(); });
    on({"mImport_Bank"}, [this] { TakeOverData(false); });
    on({"mImport_Kontakt"}, [this] { TakeOverData(true); });
    // The shown tab chooses the mode: tab 1 takes over contact data, and any other tab takes over
    // bank data.
    on({"PM_Import_Data"}, [this] { TakeOverData(m_dataPanels->Tabs()->TabIndex() == 1); });
    on({"mVerwalten_OwnBank"}, [this] { mVerwalten_OwnBankClick(); });
    on({"mAusgabe_Transfer", "TB_Ausgabe_Transfer"}, [this] { mAusgabe_TransferClick(); });
    on({"mDatei_Backup"}, [this] { mDatei_BackupClick(); });
    on({"mDatei_DataPath"}, [this] { mDatei_DataPathClick(); });
    on({"mHilfe_Themen", "TB_Hilfe_Themen"}, [this] { ShowHelp(this, m_state.Paths.HelpFile, HelpTopic::Contents); });
    on({"mHilfe_Steps"}, [this] { ShowHelp(this, m_state.Paths.HelpFile, HelpTopic::AccManagerEmpty); });
    on({"mHilfe_Info", "TB_Hilfe_Info"}, [this] { TFormInfo(this).exec(); });
    on({"mHilfe_Web"}, [openFailed] {
        if (!QDesktopServices::openUrl(QUrl(QStringLiteral("https://www.zandivo.de"))))
            openFailed();
    });
}

void TFormVekRech::Timer1Timer()
{
    // The counts and selections are read once per tick, so all the enablings below agree with one
    // another.
    const int accCount = m_accList->Count();
    const int k = SelectedInvoice();
    const int terms = m_termList->Rows();
    const int row = SelectedTerm();
    // Actions already in the wanted state are left alone, so a tick that changes nothing touches
    // no action.
    const auto set = [this](std::initializer_list<const char *> names, bool enabled) {
        for (const char *name : names) {
            QAction *action = m_commands->Action(QString::fromLatin1(name));
            if (action->isEnabled() != enabled)
                action->setEnabled(enabled);
        }
    };
    set({"mRechnung_Add", "TB_Rechnung_Add"}, accCount < MaxAccSlots);
    set({"mRechnung_Edit", "TB_Rechnung_Edit", "mRechnung_Delete", "TB_Rechnung_Delete"}, k >= 0);
    set({"mRechnung_Move_Up"}, k > 0);
    set({"mRechnung_Move_Down"}, k >= 0 && k < accCount - 1);
    set({"mTermin_Add", "TB_Termin_Add"}, k >= 0 && terms < MaxTerms);
    set({"mTermin_Edit", "TB_Termin_Edit", "mTermin_Delete", "TB_Termin_Delete"}, row >= 0);
    set({"mTermin_Move_Up"}, row > 0);
    set({"mTermin_Move_Down"}, row >= 0 && row < terms - 1);
    set({"mImport_Bank", "mImport_Kontakt"}, CanTakeOver(k, accCount));
    set({"mAusgabe_Transfer", "TB_Ausgabe_Transfer"}, k >= 0);
    // Whether each clipboard export can run is decided by the export commands, not here.
    const TExportCommands::TClipEnabling clip = m_exports->ClipEnabled();
    set({"mExport_Clip_Bank"}, clip.Bank);
    set({"mExport_Clip_Kontakt"}, clip.Kontakt);
    set({"mExport_Clip_Notiz"}, clip.Notiz);
    set({"mExport_Clip_Termine"}, clip.Termine);
    const QDate today = m_state.Clock.Today();
    const QDate shown = m_state.CalendarDate;
    set({"mCalendar_Now", "TB_Calendar_Now"}, shown.month() != today.month() || shown.year() != today.year());

    // A window left open overnight shows the new day and what became due.
    if (m_calendar->DrawnFor().isValid() && today != m_calendar->DrawnFor()) {
        m_nextTerms->Refresh();
        m_calendar->Draw();
        m_termList->List()->viewport()->update();
    }
}
