// Starts the main window on a sample invoice file in a throw-away home
// folder and saves pictures of it and of its dialogs.
#include "core/model/AccSelection.h"
#include "ui/banking/FormImport.h"
#include "ui/banking/FormStatement.h"
#include "ui/banking/FormOwnBank.h"
#include "ui/banking/FormTransfer.h"
#include "ui/files/AccFileQuestions.h"
#include "ui/files/FormAccEdit.h"
#include "ui/files/FormAccManager.h"
#include "ui/terms/AccDialog.h"
#include "ui/terms/TermDialog.h"
#include "ui/help/FormInfo.h"
#include "ui/documents/DocumentsPane.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/documents/FormDocuView.h"
#include "ui/files/DataPathDialog.h"
#include "ui/files/FormBackup.h"
#include "ui/output/FormPrint.h"
#include "ui/reminder/FormReminder.h"
#include "ui/main/FormVekRech.h"
#include "ui/main/Startup.h"
#include "ui/scan/FormScan.h"
#include "ui/scan/ScanPreview.h"
#include "core/documents/DocuContainer.h"
#include "core/model/Settings.h"
#include "core/storage/AccFile.h"
#include "core/storage/AccFileLock.h"
#include "core/storage/AccFileStore.h"
#include "core/storage/Snapshots.h"
#include "ui/controls/TesselTabsControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Makes screenshots of the invoice program: it moves HOME and the XDG folders into a temporary
// directory, may set up SANE's test scanner, starts the main window, writes sample invoice files
// from Samples and lets a timer open one through the start-up file manager. Each dialog is then
// built on the same application state, shown, given an event pass and grabbed to a PNG. A second
// timer pictures the lock and change questions by saving each modal box under the next queued name
// and answering it. The environment is set before QApplication exists.
struct TSampleTerm
{
    // Due day as text in day.month.year form, read as Latin-1.
    const char *Due;
    const char16_t *Amount;
    const char16_t *Remark;
    const char16_t *Done;
    // 1 marks the term as paid; it is stored into TermDone as a byte.
    int IsDone;
};

struct TSampleInvoice
{
    const char *Id;
    const char16_t *Name;
    const char16_t *Legend;
    // The terms fill the record's term slots in order from slot 0.
    std::initializer_list<TSampleTerm> Terms;
};

// Five invoices that fill table slots 0 to 4 in order; SampleTable adds bank data only to the
// first.
const TSampleInvoice Samples[] = {
    {"001", u"Miete", u"Wohnung Gärtnerstraße 12",
     {{"01.10.2026", u"750.00 €", u"Oktober", u"Überwiesen am 30.09.2026", 1},
      {"01.11.2026", u"750.00 €", u"November", u"Überwiesen am 30.10.2026", 1},
      {"01.12.2026", u"750.00 €", u"Dezember", u"", 0},
      {"01.01.2027", u"750.00 €", u"Januar", u"", 0}}},
    {"002", u"Strom", u"Abschlag Stadtwerke",
     {{"15.11.2026", u"62.00 €", u"Abschlag", u"Abgebucht am 15.11.2026", 1},
      {"15.12.2026", u"62.00 €", u"Abschlag", u"", 0}}},
    {"003", u"Grundsteuer", u"Stadtkasse Musterstadt",
     {{"15.02.2027", u"118.40 €", u"1. Rate", u"", 0}, {"15.05.2027", u"118.40 €", u"2. Rate", u"", 0}}},
    {"004", u"Versicherung", u"Hausrat und Haftpflicht", {{"11.12.2026", u"214.90 €", u"Jahresbeitrag", u"", 0}}},
    {"005", u"Hundesteuer", u"", {{"01.03.2027", u"96.00 €", u"", u"", 0}}},
};

TAccTable SampleTable()
{
    TAccTable table;
    // Cleared first, so every slot and term slot not filled below holds what ClearAccTable sets.
    ClearAccTable(table);
    std::size_t slot = 0;
    for (const TSampleInvoice &s : Samples) {
        // Slots are filled one after another, so the table needs at least five records and each
        // record at least four term slots, the longest term list.
        TAccRecord &r = table[slot++];
        r.AccId.SetText(QString::fromLatin1(s.Id));
        r.AccName.SetText(QString::fromUtf16(s.Name));
        r.AccLegend.SetText(QString::fromUtf16(s.Legend));
        std::size_t t = 0;
        for (const TSampleTerm &term : s.Terms) {
            r.TermPayable[t].SetText(QString::fromLatin1(term.Due));
            r.TermAmount[t].SetText(QString::fromUtf16(term.Amount));
            r.TermDescript[t].SetText(QString::fromUtf16(term.Remark));
            r.TermRemark[t].SetText(QString::fromUtf16(term.Done));
            r.TermDone[t] = static_cast<std::uint8_t>(term.IsDone);
            ++t;
        }
    }
    // Bank data only on slot 0, the invoice the transfer slip below is built from.
    TAccRecord &rent = table[0];
    rent.BankHolder.SetText(QStringLiteral("Hausverwaltung Weiß & Partner"));
    rent.BankName.SetText(QStringLiteral("Sparkasse"));
    rent.BankIBAN.SetText(QStringLiteral("DE02120300000000202051"));
    rent.BankBIC.SetText(QStringLiteral("BYLADEM1001"));
    rent.BankUse1.SetText(QStringLiteral("Mieternummer 4711"));
    return table;
}

// A letter as a scanned page: letterhead, address, a table of amounts.
QImage SampleDocument()
{
    // DocuSize and DocuWidth set the page; the drawing reaches x 820 and y 1120.
    QImage page(DocuSize, QImage::Format_RGB32);
    page.fill(QColor(0xFB, 0xFA, 0xF6));
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(0, 0, DocuWidth, 120, QColor(0x2E, 0x5E, 0x8C));
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Arial"), 30, QFont::Bold));
    p.drawText(QRect(60, 0, 760, 120), Qt::AlignVCenter, QStringLiteral("Stadtwerke Musterstadt"));
    p.setPen(Qt::black);
    p.setFont(QFont(QStringLiteral("Arial"), 14));
    p.drawText(QRect(60, 180, 500, 120), Qt::AlignLeft,
               QStringLiteral("Familie Beispiel\nGärtnerstraße 12\n12345 Musterstadt"));
    p.setFont(QFont(QStringLiteral("Arial"), 18, QFont::Bold));
    p.drawText(QRect(60, 360, 760, 40), Qt::AlignLeft, QStringLiteral("Abschlagsplan 2026/2027"));
    p.setFont(QFont(QStringLiteral("Arial"), 14));
    // Twelve rows 44 apart from y 440, every even row shaded; the month is row + 1 padded to two
    // digits, 01 for row 0 up to 12 for row 11, and the last shade ends at 960, above the rule at
    // 1020.
    for (int row = 0; row < 12; ++row) {
        const int y = 440 + row * 44;
        if (row % 2 == 0)
            p.fillRect(60, y - 8, 760, 44, QColor(0xE8, 0xEE, 0xF4));
        p.drawText(80, y + 22, QStringLiteral("15.%1.2026").arg(row + 1, 2, 10, QLatin1Char('0')));
        p.drawText(360, y + 22, QStringLiteral("Abschlag Strom"));
        p.drawText(700, y + 22, QStringLiteral("62,00 €"));
    }
    p.setPen(QPen(QColor(0x2E, 0x5E, 0x8C), 2));
    p.drawLine(60, 1020, 820, 1020);
    p.setFont(QFont(QStringLiteral("Arial"), 11));
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.drawText(QRect(60, 1040, 760, 80), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("Die Abschläge werden zum Fälligkeitstag von Ihrem Konto abgebucht."));
    return page;
}

// Saves the widget's grab as name.png in folder and prints the file's path to standard output.
void Save(QWidget &widget, const QDir &folder, const QString &name)
{
    widget.grab().save(folder.filePath(name + QStringLiteral(".png")));
    QTextStream(stdout) << folder.filePath(name + QStringLiteral(".png")) << '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    // Offscreen unless a platform is already chosen, so the tool runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The temporary home is set before QApplication and before any settings are read, so the
    // program's files land there and are removed with the directory.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    // SANE reads its configuration once per process, and the information
    // dialog asks SANE for its version: the test scanner is set up first.
    QTemporaryDir saneDir;
    // The copy fails when the system has no test.conf; then no SANE folder is set up and the scan
    // picture is left out.
    const bool saneTest =
        QFile::copy(QStringLiteral("/etc/sane.d/test.conf"), saneDir.filePath(QStringLiteral("test.conf")));
    if (saneTest) {
        QFile dll(saneDir.filePath(QStringLiteral("dll.conf")));
        // dll.conf names the backends SANE loads, here only test.
        if (dll.open(QIODevice::WriteOnly))
            dll.write("test\n");
        // SANE_CONFIG_DIR points SANE at the folder with both files.
        qputenv("SANE_CONFIG_DIR", saneDir.path().toLocal8Bit());
    }

    QApplication app(argc, argv);
    InitZandivoResources();
    InstallFontSubstitutions();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots"));
    QDir().mkpath(out.path());

    // Start-up messages (no printer on a build machine) are confirmed; in
    // the manager that opens at the start, the sample file is opened.
    QTimer answer;
    // Every 20 ms the timer looks at the active modal widget: a message box is accepted, and in
    // the file manager the sample file is chosen by its list text and opened with the Open button.
    QObject::connect(&answer, &QTimer::timeout, [] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            box->accept();
        } else if (auto *manager = qobject_cast<TFormAccManager *>(modal)) {
            auto *list = manager->findChild<QListWidget *>(QStringLiteral("AccFilesList"));
            const auto found = list->findItems(QStringLiteral("Haushalt 2026"), Qt::MatchExactly);
            // If the name is missing, the current item stays as it is and Open is still clicked.
            if (!found.isEmpty())
                list->setCurrentItem(found.first());
            manager->findChild<QPushButton *>(QStringLiteral("btnOpen"))->click();
        }
    });
    answer.start(20);

    TFormVekRech window;
    // A failed FormCreate ends the program with exit code 1 before any picture is taken.
    if (!window.FormCreate())
        return 1;
    TAppState &state = window.State();
    // The pinned clock gives every dialog built from state the same today.
    state.PinClock(QDateTime(QDate(2026, 12, 11), QTime(9, 41)));
    const QString file = state.Paths().DataDirectory + QStringLiteral("Haushalt 2026.rcc");
    // Two files get the sample table and one is created empty; all three are written before the
    // window is shown.
    WriteAccFile(file, SampleTable());
    WriteAccFile(state.Paths().DataDirectory + QStringLiteral("Haushalt 2027.rcc"), SampleTable());
    CreateAccFile(state.Paths().DataDirectory + QStringLiteral("Ferienwohnung.rcc"));
    window.resize(984, 682);
    window.show();
    window.activateWindow();
    // Runs events in 50 ms slices until a file is open, which happens once the answer timer has
    // clicked Open in the manager.
    while (state.Acc().FileName().isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Stopped here, so later message boxes are left to the box timer further down and not accepted
    // unseen.
    answer.stop();
    // The first invoice is selected so the main window shows its terms.
    window.findChild<QListWidget *>(QStringLiteral("ListBoxAcc"))->setCurrentRow(0);
    QCoreApplication::processEvents();
    Save(window, out, QStringLiteral("main-window"));

    // The main window with the invoice and the term dialog over it.
    {
        TAccDialog accDialog(QStringLiteral("Rechnung bearbeiten..."), QStringLiteral("Miete"),
                             QStringLiteral("Wohnung Gärtnerstraße 12"), state.Paths().HelpFile, &window);
        TTermDialog termDialog(QStringLiteral("Zahlungstermin bearbeiten..."),
                               {QStringLiteral("01.12.2026"), QStringLiteral("750.00"), QStringLiteral("Dezember"),
                                QStringLiteral("Überwiesen am 30.11.2026"), true},
                               state.Clock().Today(), state.Paths().HelpFile, &window);
        accDialog.show();
        termDialog.show();
        QCoreApplication::processEvents();
        Save(accDialog, out, QStringLiteral("acc-dialog"));
        Save(termDialog, out, QStringLiteral("term-dialog"));
        // The composite starts from the main window's grab and paints each dialog's own grab over
        // it inside a one-pixel frame: a 300 by 200 dialog at 120,160 gets a 302 by 202 frame at
        // 119,159.
        QImage composite = window.grab().toImage();
        QPainter painter(&composite);
        const auto framed = [&](QWidget &dialog, QPoint at) {
            painter.fillRect(QRect(at - QPoint(1, 1), dialog.size() + QSize(2, 2)), QColor(0x3E, 0x57, 0x46));
            painter.drawImage(at, dialog.grab().toImage());
        };
        framed(accDialog, QPoint(120, 160));
        framed(termDialog, QPoint(470, 300));
        // The painter is ended before the image is saved.
        painter.end();
        composite.save(out.filePath(QStringLiteral("main-window-dialogs.png")));
    }

    // The manager is opened directly on the data directory with the sample file as current file.
    TFormAccManager manager({state.Paths().DataDirectory, file, state.Paths().HelpFile, state.Clock().Today()}, &window);
    manager.show();
    QCoreApplication::processEvents();
    Save(manager, out, QStringLiteral("acc-manager"));

    TFormInfo info(&window);
    info.show();
    QCoreApplication::processEvents();
    Save(info, out, QStringLiteral("info"));

    TFormAccEdit edit(QStringLiteral("Neue Rechnungsdatei..."), QString(), state.Clock().Today(), state.Paths().HelpFile,
                      &window);
    edit.show();
    QCoreApplication::processEvents();
    Save(edit, out, QStringLiteral("acc-edit"));

    // The documents page with a stored document, and the viewer.
    {
        const QString docuPath = CompanionPaths(file).Documents;
        // The key is record 1's AccId, the same invoice that SetInvoice(1) selects for the pane
        // and the one the scan window stores under.
        const QString key = state.Acc().Record(1).AccId.Text();
        // The sample page is stored under that key before the pane and viewer read the documents
        // folder.
        StoreDocu(docuPath, key, SampleDocument());
        TAccSelection second;
        second.SetInvoice(1);
        TDocumentsPane pane(state, second);
        pane.resize(324, 460);
        pane.show();
        // ShowSelected runs after show, once the pane exists on screen.
        pane.ShowSelected();
        QCoreApplication::processEvents();
        Save(pane, out, QStringLiteral("documents-pane"));

        TFormDocuView view(docuPath, key, QStringLiteral("Strom\nAbschlag Stadtwerke"), 0, state.Paths().HelpFile,
                           &window);
        view.LoadDocument();
        view.show();
        QCoreApplication::processEvents();
        Save(view, out, QStringLiteral("docu-viewer"));
    }
    // The own accounts with the first one chosen, and the takeover of a bank connection.
    {
        TOwnAccountsModel &own = state.OwnAccounts();
        const auto account = [&](const char16_t *name, const char16_t *kind, const char16_t *bank,
                                 const char16_t *iban, const char16_t *bic) {
            // Add returns the new account's slot; its record is copied out, filled and written
            // back through SetDetails.
            const int slot = own.Add(QString::fromUtf16(name));
            TOwnBankRecord r = own.Record(slot);
            r.OwnKind.SetText(QString::fromUtf16(kind));
            r.OwnBank.SetText(QString::fromUtf16(bank));
            r.OwnHolder.SetText(QStringLiteral("Familie Beispiel"));
            r.OwnIBAN.SetText(QString::fromUtf16(iban));
            r.OwnBIC.SetText(QString::fromUtf16(bic));
            own.SetDetails(slot, r);
        };
        account(u"Gemeinschaftskonto", u"Girokonto", u"Sparkasse", u"DE89 3704 0044 0532 0130 00", u"COBADEFFXXX");
        account(u"Haushaltskonto", u"Girokonto", u"Volksbank", u"DE02 1203 0000 0000 2020 51", u"BYLADEM1001");
        account(u"Tagesgeld", u"Sparkonto", u"Postbank", u"", u"");
        // Saved before the dialog is built from the same model.
        own.SaveIfModified();
        TFormOwnBank ownBank(own, state.Paths().HelpFile, &window);
        ownBank.findChild<QListWidget *>(QStringLiteral("Listbox1"))->setCurrentRow(0);
        ownBank.show();
        QCoreApplication::processEvents();
        Save(ownBank, out, QStringLiteral("own-accounts"));

        // The takeover dialog in bank mode, with its first entry selected before it is shown.
        TFormImport takeover(TImportMode::Bank, state.Acc(), state.Paths().HelpFile, &window);
        takeover.findChild<QListWidget *>(QStringLiteral("ListBoxImport"))->setCurrentRow(0);
        takeover.show();
        QCoreApplication::processEvents();
        Save(takeover, out, QStringLiteral("import-bank"));

        // The rent found by its IBAN, the electricity by the payee's name.
        const auto booking = [](QDate day, qint64 cents, const QString &name, const QString &purpose) {
            TBooking b;
            b.Date = day;
            b.Cents = cents;
            b.Currency = QStringLiteral("EUR");
            b.Name = name;
            b.Purpose = purpose;
            return b;
        };
        // Amounts are in cents: -75000 and -6200 stand against the 750.00 and 62.00 terms of the
        // first two invoices, and the first booking's name is spelled without the invoice holder's
        // special characters.
        const QList<TMatchProposal> proposals = {
            {booking(QDate(2026, 11, 30), -75000, QStringLiteral("Hausverwaltung Weiss und Partner"),
                     QStringLiteral("Miete Dezember, Mieternummer 4711")),
             0, 2, true},
            {booking(QDate(2026, 12, 15), -6200, QStringLiteral("STADTWERKE MUSTERSTADT"),
                     QStringLiteral("Abschlag Strom Dezember")),
             1, 1, false},
        };
        TFormStatement statement(proposals, state.Acc(), state.Paths().HelpFile, &window);
        statement.show();
        QCoreApplication::processEvents();
        Save(statement, out, QStringLiteral("statement"));
    }
    // The transfer slip of the rent, the payer taken from an own account.
    {
        // Value-initialised, so every payer other than slot 0 stays empty.
        TOwnAccounts payers{};
        payers[0].OwnName.SetText(QStringLiteral("Haushaltskonto"));
        payers[0].OwnBank.SetText(QStringLiteral("Volksbank Musterstadt"));
        payers[0].OwnBIC.SetText(QStringLiteral("GENODEF1MST"));
        payers[0].OwnHolder.SetText(QStringLiteral("Familie Beispiel, Musterstadt"));
        payers[0].OwnIBAN.SetText(QStringLiteral("DE89 3704 0044 0532 0130 00"));
        TFormTransfer transfer(state.Acc().Table()[0], QStringLiteral("750.00 €"), payers, state.Settings().PrinterIndex,
                               state.Paths().HelpFile, &window);
        // Fills the payer fields from payers[0] before the slip is shown.
        transfer.TakeOwnAccount(0);
        transfer.show();
        QCoreApplication::processEvents();
        Save(transfer, out, QStringLiteral("transfer"));
    }
    // The print window in its three modes over the sample file.
    {
        const struct
        {
            TPrintMode Mode;
            const char *Name;
        } modes[] = {{TPrintMode::Overview, "print-overview"},
                     {TPrintMode::Totals, "print-totals"},
                     {TPrintMode::Diagram, "print-diagram"}};
        // Each mode gets its own print window, destroyed at the end of its pass.
        for (const auto &mode : modes) {
            TPrintContent content;
            content.Mode = mode.Mode;
            // The title is the open file's name as AccFileNameOf gives it.
            content.Title = AccFileNameOf(state.Acc().FileName());
            TFormPrint print(state.Acc().Table(), content, state.AppFormatSettings(), state.Settings().PrinterIndex,
                             state.Paths().HelpFile, &window);
            print.show();
            QCoreApplication::processEvents();
            Save(print, out, QString::fromLatin1(mode.Name));
        }
    }
    // Backup with a stick as its last target, and the data directory.
    {
        // The backup settings are written before TFormBackup is built, so it shows the stick as
        // the last target.
        WriteBackupSettings(state.Paths().SettingsFile,
                            {QStringLiteral("/media/usb-stick"), QStringLiteral("Zandivo"),
                             QStringLiteral("04.12.2026 18:15 Uhr")});
        TFormBackup backup({state.Paths().DataDirectory, state.Paths().SettingsFile, state.Paths().HelpFile,
                            state.Paths().SnapshotFolder}, state.Clock(),
                           &window);
        backup.show();
        QCoreApplication::processEvents();
        Save(backup, out, QStringLiteral("backup"));
    }
    // The automatic snapshots of two files: the sample file's in three
    // states (an earlier one with fewer invoices), the holiday flat's once.
    {
        // A temporary folder holds an earlier state of the sample file with only three invoices.
        QTemporaryDir earlier;
        const TAccTable all = SampleTable();
        TAccTable fewer;
        ClearAccTable(fewer);
        // copy_n takes the first three records, so the earlier file has invoices 001 to 003 and
        // the rest cleared.
        std::copy_n(all.begin(), 3, fewer.begin());
        WriteAccFile(earlier.filePath(QStringLiteral("Haushalt 2026.rcc")), fewer);
        const QString &root = state.Paths().SnapshotFolder;
        const TAccFilePaths sample = AccFilePaths(state.Paths().DataDirectory, QStringLiteral("Haushalt 2026"));
        // The first snapshot comes from the earlier copy, the next two from the current sample
        // file and the last from the holiday flat file.
        WriteSnapshot(root, AccFilePaths(earlier.path() + u'/', QStringLiteral("Haushalt 2026")),
                      QDateTime(QDate(2026, 11, 2), QTime(20, 14, 51)));
        WriteSnapshot(root, sample, QDateTime(QDate(2026, 12, 4), QTime(18, 2, 37)));
        WriteSnapshot(root, sample, QDateTime(QDate(2026, 12, 10), QTime(19, 45, 8)));
        WriteSnapshot(root, AccFilePaths(state.Paths().DataDirectory, QStringLiteral("Ferienwohnung")),
                      QDateTime(QDate(2026, 9, 27), QTime(11, 30, 0)));
        TFormBackup backup({state.Paths().DataDirectory, state.Paths().SettingsFile, state.Paths().HelpFile,
                            state.Paths().SnapshotFolder}, state.Clock(), &window);
        backup.show();
        // Tab 2 and list row 1 are chosen after show, on the built and shown form.
        backup.findChild<TTesselTabsControl *>(QStringLiteral("VTabsBackup"))->SetTabIndex(2);
        backup.findChild<QListWidget *>(QStringLiteral("ListSnapshotFiles"))->setCurrentRow(1);
        QCoreApplication::processEvents();
        Save(backup, out, QStringLiteral("backup-snapshots"));
    }
    {
        TDataPathDialog dataPath(false, state.Paths().DataDirectory, state.Paths().HelpFile, &window);
        dataPath.show();
        QCoreApplication::processEvents();
        Save(dataPath, out, QStringLiteral("data-path"));
        TFormReminder reminder({true, 3}, state.Paths().HelpFile, &window);
        reminder.show();
        QCoreApplication::processEvents();
        Save(reminder, out, QStringLiteral("reminder"));
    }
    // The questions about an invoice file that another program has open
    // or changed, each answered "Nein" (or "OK") once it is pictured.
    {
        const QString path = state.Paths().DataDirectory + QStringLiteral("Haushalt 2027.rcc");
        // The lock file's name comes from TAccFileLock for this invoice file, in the data
        // directory.
        const QString lockPath = state.Paths().DataDirectory + TAccFileLock::LockFileName(QStringLiteral("Haushalt 2027.rcc"));
        // Each call truncates and rewrites the lock file with host, pid and user lines.
        const auto putLock = [&](const QString &host, qint64 pid) {
            QFile lock(lockPath);
            if (lock.open(QIODevice::WriteOnly | QIODevice::Truncate))
                lock.write(QStringLiteral("host=%1\npid=%2\nuser=erika\n").arg(host).arg(pid).toUtf8());
        };
        QStringList names;
        QTimer boxes;
        // Acts only while names holds an entry: the box is saved under the next name, then No is
        // clicked if the box has it, else the box is accepted.
        QObject::connect(&boxes, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || names.isEmpty())
                return;
            Save(*box, out, names.takeFirst());
            QAbstractButton *no = box->button(QMessageBox::No);
            if (no)
                no->click();
            else
                box->accept();
        });
        boxes.start(20);
        putLock(QStringLiteral("buero-pc"), 2817);
        // Two names queued: the first question and the one asked after its No.
        names = {QStringLiteral("acc-file-open-elsewhere"), QStringLiteral("acc-file-release-lock")};
        LockAccFileForOpening(&window, path);
        names = {QStringLiteral("acc-file-in-use")};
        LockAccFileForChange(&window, path, QStringLiteral("gelöscht"));
        // A process of this computer that is gone.
        const pid_t ended = ::fork();
        if (ended == 0)
            ::_exit(0);
        ::waitpid(ended, nullptr, 0);
        putLock(QSysInfo::machineHostName(), ended);
        names = {QStringLiteral("acc-file-stale-lock")};
        LockAccFileForOpening(&window, path);
        // The lock is removed so the last question is only about the changed file.
        QFile::remove(lockPath);
        names = {QStringLiteral("acc-file-changed")};
        AskOverwriteChangedAccFile(&window, path);
    }
    // The help window at the first steps.
    {
        THelpWindow help(state.Paths().HelpFile);
        help.resize(820, 620);
        // The help window opens on the topic for an empty file manager.
        help.ShowTopic(HelpTopic::AccManagerEmpty);
        help.show();
        QCoreApplication::processEvents();
        Save(help, out, QStringLiteral("help"));
    }
    // The scan window on SANE's test scanner, with a page in its preview.
    if (saneTest) {
        TFormScan scan({CompanionPaths(file).Documents, state.Acc().Record(1).AccId.Text(), state.Paths().HelpFile},
                       &window);
        // A page is put straight into the preview instead of scanning.
        scan.Preview()->SetScan(SampleDocument());
        scan.show();
        QCoreApplication::processEvents();
        Save(scan, out, QStringLiteral("scan"));
    }
    return 0;
}
