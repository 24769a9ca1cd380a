#pragma once

#include <QObject>

class QWidget;
class TAppState;

// The main window's help commands: the help's contents and first steps,
// the information dialog, the program's web site, and the desktop's
// calculator beside it.
class THelpCommands : public QObject
{
    Q_OBJECT

public:
    THelpCommands(const TAppState &state, QWidget *parent);

public slots:
    void mHilfe_ThemenClick();
    void mHilfe_StepsClick();
    void mHilfe_InfoClick();
    void mHilfe_WebClick();
    void TB_WindowsRechnerClick();

private:
    void ReportStartFailure();

    const TAppState &m_state;
    QWidget *m_parent;
};
