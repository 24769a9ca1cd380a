#pragma once

#include "core/statement/StatementMatch.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;
class TAccFileModel;
struct TAppPaths;

// Ticking off paid terms from a bank statement: asks for the statement
// file, reads it, and lets the user confirm the proposals in
// TFormStatement; the ticked terms are changed through the model as if
// typed into the term dialog. The statement file is only read. Each
// failure is told in a message box of its own; nothing is thrown out.
class TStatementCommands
{
public:
    // Returns the chosen path, or an empty text when the user cancelled.
    using TOpenDialog = std::function<QString(QWidget *parent, const QString &title, const QString &filter)>;

    // The paths are read when the dialog opens: the start steps fill them in
    // after the commands are made.
    TStatementCommands(TAccFileModel &model, const TAppPaths &paths, QWidget *parent);

    // Replaceable so that no desktop is needed to drive the command.
    void SetOpenDialog(TOpenDialog dialog) { m_openDialog = std::move(dialog); }
    // Default: Qt's open dialog, in the download folder where there is one.
    static QString AskStatementPath(QWidget *parent, const QString &title, const QString &filter);

    // The command can run: an invoice file is open.
    bool CanRun() const;
    void mImport_KontoauszugClick();

    // Sets each proposal's term done with the note "Überwiesen am <booking
    // day>" through the model's term operation.
    static void TickOff(TAccFileModel &model, const QList<TMatchProposal> &proposals);

private:
    void Run();

    TAccFileModel &m_model;
    const TAppPaths &m_paths;
    QWidget *m_parent;
    TOpenDialog m_openDialog;
};
