#include "ui/main/FormVekRech.h"

#include "core/storage/AccFileStore.h"
#include "ui/calendar/CalendarPane.h"
#include "ui/common/CommandGuard.h"
#include "ui/common/SectionPane.h"
#include "ui/controls/TesselTabsControl.h"
#include "ui/controls/VekMainMenu.h"
#include "ui/controls/VekMenuDesigner.h"
#include "ui/controls/VekPopupMenu.h"
#include "ui/controls/VekToolBar.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/main/MainCommands.h"
#include "ui/main/StartupSteps.h"
#include "ui/main/StatusLine.h"
#include "ui/documents/DocumentsPane.h"
#include "ui/notes/TesselPinBoard.h"
#include "ui/output/ExportCommands.h"
#include "ui/terms/AccDataPanels.h"
#include "ui/terms/AccListPane.h"
#include "ui/terms/NextTermsPane.h"
#include "ui/terms/TermListPane.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor WindowColor(0x9B, 0xC1, 0xAA);
constexpr int Gap = 4;
constexpr int MinPaneWidth = 200;

} // namespace

TFormVekRech::TFormVekRech(QWidget *parent)
    : QMainWindow(parent), m_designer(new TVekMenuDesigner(this)), m_commands(new TMainCommands(this))
{
    setObjectName(QStringLiteral("FormVekRech"));
    setWindowTitle(QStringLiteral("Zandivo"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/zandivo.svg")));
    setMinimumSize(MinWindowWidth, MinWindowHeight);
    resize(984, 682);
    setFont(QFont(QStringLiteral("Arial"), 9));
    m_designer->SetMenuDesign(TMenuDesign::mdSAND);
    BuildLayout();
    m_exports = std::make_unique<TExportCommands>(
        m_state, this, [this] { return SelectedInvoice(); }, [this] { return m_dataPanels->Memo()->toPlainText(); },
        [this]() -> const QTextDocument * { return m_nextTerms->Text()->document(); });
    ConnectPanes();
    ConnectCommands();
    Timer1Timer();

    auto *timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer1"));
    connect(timer, &QTimer::timeout, this, &TFormVekRech::Timer1Timer);
    timer->start(300);
}

TFormVekRech::~TFormVekRech()
{
    FormDestroy();
}

// ---------------------------------------------------------------- layout

void TFormVekRech::BuildLayout()
{
    m_mainMenu = m_commands->BuildMainMenu(m_designer);
    setMenuBar(m_mainMenu);
    m_toolBar = m_commands->BuildToolBar(m_designer);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    m_menuListAcc = m_commands->BuildContextMenu(QStringLiteral("PM_ListBoxAcc"), m_designer);
    m_menuListTerms = m_commands->BuildContextMenu(QStringLiteral("PM_ListView_Termine"), m_designer);
    m_menuCalendar = m_commands->BuildContextMenu(QStringLiteral("PM_Calendar"), m_designer);
    m_menuImport = m_commands->BuildContextMenu(QStringLiteral("PM_Import"), m_designer);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("Central"));
    PaintBackground(central, WindowColor);

    m_title = new TVistaGradPanel(central);
    m_title->setObjectName(QStringLiteral("VPanelTitle"));
    m_title->SetGradStyle(TGradStyle::gsDEFAULT);
    m_title->SetStartColor(QColor(0x51, 0x71, 0x5C));
    m_title->SetEndColor(QColor(0x9B, 0xC1, 0xAA));
    m_title->SetLineColor(QColor(0x3E, 0x57, 0x46));
    m_title->SetTopLine(true);
    m_title->SetButtomLine(true);
    m_title->SetFontColor(Qt::white);
    m_title->setFixedHeight(20);
    ShowTitle();

    m_accList = new TAccListPane(m_state.Acc);
    m_accList->setMinimumWidth(MinPaneWidth);
    m_termList = new TTermListPane(m_state.Acc, m_state.Clock);
    m_termList->setMinimumWidth(MinPaneWidth);
    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setObjectName(QStringLiteral("SplitterDataList"));
    m_splitter->setHandleWidth(Gap);
    m_splitter->setOpaqueResize(true);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_accList);
    m_splitter->addWidget(m_termList);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(Gap, Gap, Gap, Gap);
    body->setSpacing(Gap);
    auto *left = new QVBoxLayout;
    left->setSpacing(Gap);
    left->addWidget(m_splitter, 1);
    left->addWidget(BuildLowerArea());
    body->addLayout(left, 1);
    body->addWidget(BuildRightArea());

    m_status = new TStatusLine(m_state);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addLayout(body, 1);
    layout->addWidget(m_status);
    setCentralWidget(central);
}

QWidget *TFormVekRech::BuildLowerArea()
{
    auto *lower = new QWidget;
    lower->setFixedHeight(240);
    m_dataPanels = new TAccDataPanels(m_state.Acc);
    m_dataPanels->setFixedWidth(350);
    m_nextTerms = new TNextTermsPane(m_state.Acc, m_state.Clock);

    auto *layout = new QHBoxLayout(lower);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Gap);
    layout->addWidget(m_dataPanels);
    layout->addWidget(m_nextTerms, 1);
    return lower;
}

QWidget *TFormVekRech::BuildRightArea()
{
    auto *right = new QWidget;
    right->setFixedWidth(324);
    m_calendar = new TCalendarPane(m_state);

    m_pinBoard = new TTesselPinBoard(m_state.Pins);
    m_pinBoard->setObjectName(QStringLiteral("PanelPins"));
    m_pinBoard->SetMenuDesigner(m_designer);
    auto *pinsPane = new QWidget;
    StackSectionLabel(pinsPane, QStringLiteral("Notizen"), m_pinBoard);
    m_documents = new TDocumentsPane(m_state, [this] { return SelectedInvoice(); });
    m_documents->SetMenuDesigner(m_designer);

    m_rightPages = new QStackedWidget;
    m_rightPages->addWidget(m_calendar);
    m_rightPages->addWidget(pinsPane);
    m_rightPages->addWidget(m_documents);

    m_tabsCalDocu = new TTesselTabsControl;
    m_tabsCalDocu->setObjectName(QStringLiteral("TesselTabsCalDocu"));
    m_tabsCalDocu->SetTabStyle(TStyle::sBottomToTop);
    m_tabsCalDocu->SetTabItems({QStringLiteral("Kalender"), QStringLiteral("Notizen"), QStringLiteral("Dokumente")});
    m_tabsCalDocu->SetIcons({QIcon(QStringLiteral(":/icons/tabs/calendar.svg")),
                             QIcon(QStringLiteral(":/icons/tabs/notes.svg")),
                             QIcon(QStringLiteral(":/icons/tabs/documents.svg"))});
    connect(m_tabsCalDocu, &TTesselTabsControl::Change, this, [this] {
        if (m_tabsCalDocu->TabIndex() >= 0)
            m_rightPages->setCurrentIndex(m_tabsCalDocu->TabIndex());
        if (m_rightPages->currentWidget() == m_documents)
            m_documents->ShowSelected();
    });
    m_tabsCalDocu->SetTabIndex(0);

    auto *layout = new QVBoxLayout(right);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_rightPages, 1);
    layout->addWidget(m_tabsCalDocu);
    return right;
}

void TFormVekRech::ShowTitle()
{
    const QString file = m_state.Acc.FileName();
    m_title->SetCaption(file.trimmed().isEmpty() ? QStringLiteral("Rechnungsdatei") : AccFileNameOf(file));
}

// ---------------------------------------------------------------- start and end

bool TFormVekRech::FormCreate()
{
    const TStartResult result = RunStartSteps(m_state, this);
    m_settingsRead = result.SettingsRead;
    if (m_settingsRead)
        ApplySettings();
    if (!result.Ok)
        return false;
    m_dataPanels->Tabs()->SetTabIndex(0);
    m_tabsCalDocu->SetTabIndex(0);
    m_calendar->Draw();
    m_pinBoard->SetHelpFile(m_state.Paths.HelpFile);
    m_status->ShowRegion();
    m_status->ShowInvoiceCount();
    if (!result.Notice.isEmpty())
        m_status->ShowNotice(result.Notice);
    setWindowTitle(QStringLiteral("Zandivo"));
    m_firstShow = true;
    return true;
}

void TFormVekRech::ApplySettings()
{
    const TSettings &s = m_state.Settings;
    move(s.Left, s.Top);
    resize(s.Width, s.Height);
    m_splitter->setSizes({s.SplitterAcc, std::max(MinPaneWidth, m_splitter->width() - s.SplitterAcc)});
}

void TFormVekRech::CollectSettings()
{
    TSettings &s = m_state.Settings;
    s.Maximized = isMaximized();
    if (!s.Maximized) {
        s.Left = std::max(0, pos().x());
        s.Top = std::max(0, pos().y());
        s.Width = width();
        s.Height = height();
    }
    const QList<int> sizes = m_splitter->sizes();
    if (!sizes.isEmpty() && sizes.first() > 0)
        s.SplitterAcc = sizes.first();
    s.CurrencyString = m_state.AppFormatSettings.CurrencyString;
}

void TFormVekRech::FormDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    // The end steps belong to a start that got as far as the settings.
    if (!m_settingsRead)
        return;
    CollectSettings();
    RunEndSteps(m_state, this);
}

void TFormVekRech::ShowAsSaved()
{
    if (m_state.Settings.Maximized)
        showMaximized();
    else
        show();
}

void TFormVekRech::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_firstShow)
        return;
    m_firstShow = false;
    // Queued after the first show, not on activation: a window that no
    // window manager activates still gets its manager.
    QTimer::singleShot(0, this, [this] {
        emit FirstShow();
        RunCommand(this, [this] { mDatei_AccManagerClick(); });
    });
}

void TFormVekRech::closeEvent(QCloseEvent *event)
{
    // Everything is saved by the end steps; there is nothing to ask.
    event->accept();
    emit Closed();
}

void TFormVekRech::EndProgram()
{
    QTimer::singleShot(0, this, &QWidget::close);
}
