#pragma once

#include "core/model/AppState.h"
#include "core/output/PrintContent.h"

#include <QImage>
#include <QMainWindow>

#include <memory>

class QSplitter;
class QStackedWidget;
class TAccDataPanels;
class TAccListPane;
class TCalendarPane;
class TDocumentsPane;
class TExportCommands;
class TStatementCommands;
class TMainCommands;
class TNextTermsPane;
class TStatusLine;
class TTermListPane;
class TTesselPinBoard;
class TTesselTabsControl;
class TVekMainMenu;
class TVekMenuDesigner;
class TVekPopupMenu;
class TVekToolBar;
class TVistaGradPanel;

// The main window: its layout of panes, the command table and the commands
// that change the invoice file through the model. It owns the program's
// state for the whole run; the panes follow the model by themselves.
class TFormVekRech : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFormVekRech(QWidget *parent = nullptr);
    ~TFormVekRech() override;

    TAppState &State() { return m_state; }
    const TAppState &State() const { return m_state; }

    // The start-up steps (see StartupSteps.h) and the window's settings.
    // False when the program has to end.
    bool FormCreate();
    // The end steps: write what changed, then every setting. Runs once.
    void FormDestroy();

    // Shows the window in the state the settings ask for.
    void ShowAsSaved();

    // The invoice-selection step: the table is written first if it changed,
    // then the invoice's terms and fields are shown.
    void SelectInvoice(int slot);
    // The selected invoice's slot, or -1.
    int SelectedInvoice() const;
    int SelectedTerm() const;

    // The invoice-file manager and opening the chosen file.
    void mDatei_AccManagerClick();

    void mRechnung_AddClick();
    void mRechnung_EditClick();
    void mRechnung_DeleteClick();
    void mRechnung_MoveClick(int step);

    void mTermin_AddClick();
    void mTermin_EditClick();
    void mTermin_DeleteClick();
    void mTermin_MoveClick(int step);

    // The print window in its mode over the current invoice file.
    void OpenPrintWindow(TPrintMode mode);
    // The transfer slip of the selected invoice and term.
    void mAusgabe_TransferClick();
    // The scan window for the selected invoice's document.
    void ScanDocument();
    // The own accounts, and the takeover of another invoice's bank
    // connection (contact = false) or contact into the selected invoice.
    void mVerwalten_OwnBankClick();
    // Backup and restore, and the choice of the data directory; each may
    // end the program.
    void mDatei_BackupClick();
    void mDatei_DataPathClick();
    void TakeOverData(bool contact);

    // Enables every command from the current selection; the state timer
    // runs it three times a second.
    void Timer1Timer();

    TCalendarPane &Calendar() const { return *m_calendar; }
    TMainCommands &Commands() const { return *m_commands; }
    TExportCommands &Exports() const { return *m_exports; }
    TStatementCommands &Statements() const { return *m_statements; }

signals:
    // Once, right after the window was first shown: the moment to choose
    // the invoice file, whether or not the window got the focus.
    void FirstShow();
    // The user closed the window: the run ends.
    void Closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // The manager as a dialog; tests answer it without a modal loop.
    struct TManagerResult
    {
        bool Opened = false;
        QString ChosenFile;
        QString AccFileName;
    };
    virtual TManagerResult RunAccManager();

private:
    void BuildLayout();
    QWidget *BuildLowerArea();
    QWidget *BuildRightArea();
    void ConnectPanes();
    void ConnectCommands();
    void ApplySettings();
    void CollectSettings();
    bool OpenChosenFile(const QString &path);
    void ShowTitle();
    void EndProgram();

    TAppState m_state;
    bool m_firstShow = false;
    bool m_settingsRead = false;
    bool m_destroyed = false;

    TVekMenuDesigner *m_designer;
    TMainCommands *m_commands;
    TVekMainMenu *m_mainMenu = nullptr;
    TVekToolBar *m_toolBar = nullptr;
    TVistaGradPanel *m_title = nullptr;
    QSplitter *m_splitter = nullptr;
    TAccListPane *m_accList = nullptr;
    TTermListPane *m_termList = nullptr;
    TAccDataPanels *m_dataPanels = nullptr;
    TNextTermsPane *m_nextTerms = nullptr;
    TTesselTabsControl *m_tabsCalDocu = nullptr;
    QStackedWidget *m_rightPages = nullptr;
    TCalendarPane *m_calendar = nullptr;
    TTesselPinBoard *m_pinBoard = nullptr;
    TDocumentsPane *m_documents = nullptr;
    TStatusLine *m_status = nullptr;
    TVekPopupMenu *m_menuListAcc = nullptr;
    TVekPopupMenu *m_menuListTerms = nullptr;
    TVekPopupMenu *m_menuCalendar = nullptr;
    TVekPopupMenu *m_menuImport = nullptr;
    std::unique_ptr<TExportCommands> m_exports;
    std::unique_ptr<TStatementCommands> m_statements;
};
