/*
 * Runs the bank-statement import. It asks for a file and reads it, stopping with a message when
 * the file cannot be read, holds foreign currency or matches nothing. Otherwise it shows the
 * proposals in TFormStatement and marks the ticked terms as paid in the model. The file chooser is
 * kept in m_openDialog, so another chooser with the same signature can take its place.
 */
#include "ui/banking/StatementCommands.h"

#include "core/model/AccFileModel.h"
#include "core/system/AppPaths.h"
#include "core/statement/StatementReader.h"
#include "core/terms/AccOperations.h"
#include "ui/banking/FormStatement.h"
#include "ui/common/CommandGuard.h"
#include "ui/common/MessageDialogs.h"
#include "ui/common/WaitCursor.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

TStatementCommands::TStatementCommands(TAccFileModel &model, const TAppPaths &paths, QWidget *parent)
    : m_model(model), m_paths(paths), m_parent(parent),
      m_openDialog(&TStatementCommands::AskStatementPath)
{
}

QString TStatementCommands::AskStatementPath(QWidget *parent, const QString &title, const QString &filter)
{
    // Statements come from online banking, which saves them with the downloads.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Falls back to the documents folder when there is no downloads folder.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

bool TStatementCommands::CanRun() const
{
    // The import needs a file open in the model; without one Run does nothing.
    return !m_model.FileName().isEmpty();
}

void TStatementCommands::mImport_KontoauszugClick()
{
    RunCommand(m_parent, [this] { Run(); });
}

void TStatementCommands::Run()
{
    if (!CanRun())
        return;
    const QString path = m_openDialog(m_parent, QStringLiteral("Kontoauszug öffnen"),
                                      QStringLiteral("Kontoauszüge (*.xml *.sta *.mt940 *.txt *.csv)"));
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();

    TStatement statement;
    {
        const TWaitCursor wait;
        QFile file(path);
        // A file that will not open becomes a statement error, so both failures reach the same
        // message below.
        statement = file.open(QIODevice::ReadOnly) ? ReadStatement(&file)
                                                   : StatementError(QStringLiteral("sie lässt sich nicht öffnen"));
    }
    if (!statement.IsRead()) {
        MessageDlg(m_parent,
                   QStringLiteral("Die Datei „%1“ ist kein lesbarer Kontoauszug: %2.").arg(name, statement.Error),
                   TMsgSymbol::Error);
        return;
    }
    const QString currency = statement.ForeignCurrency();
    // A non-empty currency rejects the whole statement, not just its foreign bookings.
    if (!currency.isEmpty()) {
        MessageDlg(m_parent,
                   QStringLiteral("Der Kontoauszug „%1“ enthält Buchungen in %2. Abgeglichen werden nur "
                                  "Kontoauszüge in Euro.")
                       .arg(name, currency),
                   TMsgSymbol::Warning);
        return;
    }
    const QList<TMatchProposal> proposals = MatchStatement(m_model.Table(), statement.Bookings);
    if (proposals.isEmpty()) {
        // Tells an empty statement apart from one whose bookings match no open term.
        const QString text = statement.Bookings.isEmpty()
                                 ? QStringLiteral("Der Kontoauszug „%1“ enthält keine Buchungen.")
                                 : QStringLiteral("Im Kontoauszug „%1“ passt keine Buchung zu einem offenen "
                                                  "Zahlungstermin.");
        MessageDlg(m_parent, text.arg(name), TMsgSymbol::Information);
        return;
    }
    TFormStatement dialog(proposals, m_model, m_paths.HelpFile, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The model changes only when the dialog is accepted, and then only for the ticked rows.
    TickOff(m_model, dialog.TickedProposals());
}

void TStatementCommands::TickOff(TAccFileModel &model, const QList<TMatchProposal> &proposals)
{
    for (const TMatchProposal &p : proposals) {
        // Each term keeps its other values. It is marked done, gets a remark built from its
        // booking, and is written back through EditTerm.
        TTermValues values = TermValuesOf(model.Record(p.Slot), p.Term);
        values.Done = true;
        values.Remark = PaidRemark(p.Booking);
        model.EditTerm(p.Slot, p.Term, values);
    }
}
