#pragma once

#include "core/model/AccSelection.h"
#include "core/model/AppState.h"

#include <QMainWindow>

#include <memory>

class QSplitter;
class QTimer;
class TAccDataPanels;
class TAccListPane;
class TBankCommands;
class TCalendarPane;
class TExportCommands;
class TStatementCommands;
class TFileCommands;
class THelpCommands;
class TInvoiceCommands;
class TMainCommands;
class TNextTermsPane;
class TPrinterListQuery;
class TSidePages;
class TStatusLine;
class TTermListPane;
class TVekMenuDesigner;

// The main window: its layout of panes, the command table that ties each
// action to a slot of a feature's command class, and the enabling of the
// commands. It owns the program's state and the selection for the whole
// run; the panes follow the model and the selection by themselves.
class TFormVekRech : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFormVekRech(QWidget *parent = nullptr);
    ~TFormVekRech() override;

    TAppState &State() { return m_state; }
    const TAppState &State() const { return m_state; }
    const TAccSelection &Selection() const { return m_selection; }

    // The start-up steps (see StartupSteps.h) and the window's settings,
    // with the printers from printers when given. False when the program has
    // to end.
    bool FormCreate(TPrinterListQuery *printers = nullptr);
    // The end steps: write what changed, then every setting. Runs once.
    void FormDestroy();
    // Shows the window in the state the settings ask for.
    void ShowAsSaved();

    // The command classes, for tools and tests that replace their dialogs.
    TMainCommands &Commands() const { return *m_commands; }
    TCalendarPane &Calendar() const { return *m_calendar; }
    TExportCommands &Exports() const { return *m_exports; }
    TStatementCommands &Statements() const { return *m_statements; }
    TFileCommands &Files() const { return *m_files; }

signals:
    // The user closed the window: the run ends.
    void Closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildLayout();
    void ConnectPanes();
    void ConnectCommands();
    // Enables every command from the selection, the model and the state;
    // runs whenever one of them changes.
    void UpdateCommandStates();
    // A window left open overnight shows the new day and what became due.
    void CheckDayChange();

    TAppState m_state;
    TAccSelection m_selection;
    bool m_firstShow = false;
    bool m_settingsRead = false;
    bool m_destroyed = false;

    TVekMenuDesigner *m_designer;
    TMainCommands *m_commands;
    TFileCommands *m_files;
    TInvoiceCommands *m_invoices;
    TBankCommands *m_bank;
    THelpCommands *m_help;
    QSplitter *m_splitter = nullptr;
    TAccListPane *m_accList = nullptr;
    TTermListPane *m_termList = nullptr;
    TAccDataPanels *m_dataPanels = nullptr;
    TNextTermsPane *m_nextTerms = nullptr;
    TSidePages *m_side = nullptr;
    TCalendarPane *m_calendar = nullptr;
    TStatusLine *m_status = nullptr;
    std::unique_ptr<TExportCommands> m_exports;
    std::unique_ptr<TStatementCommands> m_statements;
};
