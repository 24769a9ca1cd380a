/*
 * Each slot carries out one help command over the parent window. Two open topics of the help file
 * named in the state's paths, and one shows the information dialog. The other two start something
 * outside the program and report a failure with one shared error message.
 */
#include "ui/help/HelpCommands.h"

#include "core/model/AppState.h"
#include "core/system/Calculator.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/common/MessageDialogs.h"
#include "ui/help/FormInfo.h"

#include <QDesktopServices>
#include <QUrl>

THelpCommands::THelpCommands(const TAppState &state, QWidget *parent)
    : QObject(parent), m_state(state), m_parent(parent)
{
}

void THelpCommands::mHilfe_ThemenClick()
{
    ShowHelp(m_parent, m_state.Paths().HelpFile, HelpTopic::Contents);
}

void THelpCommands::mHilfe_StepsClick()
{
    ShowHelp(m_parent, m_state.Paths().HelpFile, HelpTopic::AccManagerEmpty);
}

void THelpCommands::mHilfe_InfoClick()
{
    // A temporary dialog; exec blocks until it closes.
    TFormInfo(m_parent).exec();
}

void THelpCommands::mHilfe_WebClick()
{
    if (!QDesktopServices::openUrl(QUrl(QStringLiteral("https://www.zandivo.de"))))
        ReportStartFailure();
}

void THelpCommands::TB_WindowsRechnerClick()
{
    if (!StartCalculator())
        ReportStartFailure();
}

void THelpCommands::ReportStartFailure()
{
    MessageDlg(m_parent, QStringLiteral("Das externe Programm konnte nicht gestartet werden!"), TMsgSymbol::Error);
}
