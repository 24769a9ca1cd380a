#include "ui/main/FormVekRech.h"
#include "core/system/SingleInstance.h"
#include "ui/main/Startup.h"
#include "support/ModalAnswerer.h"
#include "core/storage/AccFile.h"
#include "core/storage/Backup.h"
#include "core/storage/PinBoardFile.h"
#include "support/ChildProcess.h"
#include "support/RenameKiller.h"
#include "ui/controls/DeferredPictureStyle.h"
#include "ui/controls/VistaGradPanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <optional>

namespace {

QString ConfigFolder()
{
    return QDir::homePath() + QStringLiteral("/.config/Zandivo/");
}

QString DocumentsData()
{
    return QDir::homePath() + QStringLiteral("/Documents/Zandivo/");
}

void WriteIni(const QByteArray &content)
{
    QDir().mkpath(ConfigFolder());
    QFile f(ConfigFolder() + QStringLiteral("VekRech.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// Messages other than the no-printer warning, which depends on the machine.
QStringList WithoutPrinterWarning(const QStringList &texts)
{
    QStringList out;
    for (const QString &t : texts) {
        if (!t.startsWith(QStringLiteral("Es wurde kein Drucker gefunden!")))
            out << t;
    }
    return out;
}

class Startup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(ConfigFolder()).removeRecursively();
        QDir(DocumentsData()).removeRecursively();
    }
};

TEST_F(Startup, SecondStartIsRefusedAndTheFirstRunsOn)
{
    const TSingleInstance first(TSingleInstance::DefaultLockFolder());
    ASSERT_TRUE(first.IsFirst());

    TModalAnswerer answerer;
    EXPECT_EQ(RunZandivo(*qApp), 0);
    ASSERT_EQ(answerer.Seen().size(), 1);
    EXPECT_EQ(answerer.Seen()[0].Text, QStringLiteral("Zandivo wurde bereits gestartet!"));
    // The refused start wrote nothing and left the lock to the first.
    EXPECT_FALSE(QFile::exists(ConfigFolder() + QStringLiteral("VekRech.ini")));
    const TSingleInstance third(TSingleInstance::DefaultLockFolder());
    EXPECT_FALSE(third.IsFirst());
}

TEST_F(Startup, FreshUserGetsTheDefaultsAndAFullSettingsFile)
{
    TModalAnswerer answerer;
    {
        TFormVekRech window;
        ASSERT_TRUE(window.FormCreate());
        const TAppState &state = window.State();
        EXPECT_EQ(state.Paths().DataDirectory, DocumentsData());
        EXPECT_TRUE(QDir(DocumentsData()).exists());
        EXPECT_TRUE(QDir(ConfigFolder()).exists());
        EXPECT_EQ(window.pos(), QPoint(12, 20));
        EXPECT_EQ(window.size(), QSize(1000, 700));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Zandivo"));
        EXPECT_EQ(state.Settings().Region, 0);
        EXPECT_EQ(state.AppFormatSettings().FormatMoney(1234.5), QStringLiteral("1.234,50 €"));
        EXPECT_FALSE(state.Acc().Modified());
        EXPECT_FALSE(state.OwnAccounts().Record(0).IsUsed());
        window.FormDestroy();
    }
    // The help file lies beside the program: no complaint about it.
    EXPECT_EQ(WithoutPrinterWarning(answerer.Texts()), QStringList());

    const QSettings ini(ConfigFolder() + QStringLiteral("VekRech.ini"), QSettings::IniFormat);
    for (const char *key : {"WINDOW/Maximized", "WINDOW/Left", "WINDOW/Top", "WINDOW/Width", "WINDOW/Height",
                            "DATAPATH/Default", "DATAPATH/Other", "SPLITTER/Acc", "CURRENCY/String", "LAND/Region",
                            "HOLIDAYS/Show", "DIAGRAM/Height", "DIAGRAM/Colors", "PRINTER/Index"})
        EXPECT_TRUE(ini.contains(QString::fromLatin1(key))) << key;
    EXPECT_FALSE(ini.childGroups().contains(QStringLiteral("BACKUP")));
    EXPECT_EQ(ini.value("WINDOW/Width").toInt(), 1000);
}

TEST_F(Startup, SettingsPlaceTheWindowAndTheCurrency)
{
    WriteIni("[WINDOW]\nLeft=-50\nTop=30\nWidth=900\nHeight=650\n[CURRENCY]\nString=EUR\n[LAND]\nRegion=25\n");
    TModalAnswerer answerer;
    TFormVekRech window;
    ASSERT_TRUE(window.FormCreate());
    EXPECT_EQ(window.pos(), QPoint(0, 30));
    EXPECT_EQ(window.size(), QSize(900, 650));
    EXPECT_EQ(window.State().Settings().Region, 0);
    EXPECT_EQ(window.State().AppFormatSettings().FormatMoney(-2.5), QStringLiteral("-2,50 EUR"));
}

TEST_F(Startup, ClosingMaximizedKeepsTheNormalGeometryInTheFile)
{
    WriteIni("[WINDOW]\nLeft=33\nTop=44\nWidth=1111\nHeight=777\nMaximized=1\n");
    TModalAnswerer answerer;
    {
        TFormVekRech window;
        ASSERT_TRUE(window.FormCreate());
        window.ShowAsSaved();
        EXPECT_TRUE(window.isMaximized());
        window.FormDestroy();
    }
    const QSettings ini(ConfigFolder() + QStringLiteral("VekRech.ini"), QSettings::IniFormat);
    EXPECT_EQ(ini.value("WINDOW/Maximized").toInt(), 1);
    EXPECT_EQ(ini.value("WINDOW/Left").toInt(), 33);
    EXPECT_EQ(ini.value("WINDOW/Width").toInt(), 1111);
    EXPECT_EQ(ini.value("WINDOW/Height").toInt(), 777);
}

TEST_F(Startup, DataDirectoryThatCannotBeCreatedEndsTheStart)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("datei")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    WriteIni("[DATAPATH]\nDefault=0\nOther=" + QFile::encodeName(blocker.fileName()) + "/Zandivo\n");

    TModalAnswerer answerer;
    TFormVekRech window;
    EXPECT_FALSE(window.FormCreate());
    const QStringList texts = WithoutPrinterWarning(answerer.Texts());
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0], QStringLiteral("Verzeichnis für Daten konnte nicht angelegt werden!"));
    EXPECT_EQ(answerer.Seen().last().Title, QStringLiteral("Fehlermeldung"));
}

TEST_F(Startup, UnreachableShareAsksAndCancelEndsTheStart)
{
    WriteIni("[DATAPATH]\nDefault=0\nOther=//zandivo-test.invalid/share/Zandivo\n");
    const QString expected = QStringLiteral(
        "Verbindung zum Netzwerkordner konnte nicht hergestellt werden!\n\n\"//zandivo-test.invalid/share/Zandivo/\"\n\n"
        "Bitte prüfen Sie, ob das Netzwerk betriebsbereit ist und stellen Sie die Verbindung her.");

    for (const auto answer : {QMessageBox::Cancel, QMessageBox::Ok}) {
        TModalAnswerer answerer([&](const TSeenMessage &m) {
            return m.Text.startsWith(QStringLiteral("Verbindung")) ? answer : QMessageBox::NoButton;
        });
        TFormVekRech window;
        EXPECT_FALSE(window.FormCreate());
        QStringList texts = WithoutPrinterWarning(answerer.Texts());
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.takeFirst(), expected);
        EXPECT_EQ(answerer.Seen().last().Buttons.contains(QStringLiteral("Abbrechen")), answer == QMessageBox::Cancel);
        // OK goes on and then fails on the folder it cannot reach.
        if (answer == QMessageBox::Ok) {
            EXPECT_EQ(texts, QStringList{QStringLiteral("Verzeichnis für Daten konnte nicht angelegt werden!")});
        } else {
            EXPECT_TRUE(texts.isEmpty());
        }
    }
}

TEST_F(Startup, ProgramDataFolderThatCannotBeCreatedEndsTheStart)
{
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("config")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker.fileName()));

    TModalAnswerer answerer;
    bool started = true;
    {
        TFormVekRech window;
        started = window.FormCreate();
    }
    qputenv("XDG_CONFIG_HOME", saved);
    EXPECT_FALSE(started);
    EXPECT_EQ(WithoutPrinterWarning(answerer.Texts()),
              QStringList{QStringLiteral("Verzeichnis für Programmdaten konnte nicht angelegt werden!")});
}

TEST_F(Startup, DamagedOwnAccountFileIsToldAndTheStartGoesOn)
{
    QDir().mkpath(ConfigFolder());
    {
        TOwnAccounts accounts;
        accounts.fill(TOwnBankRecord{});
        accounts[0].OwnName.SetText(QStringLiteral("Girokonto"));
        accounts[0].OwnIBAN.SetText(QStringLiteral("DE02120300000000202051"));
        SaveOwnAccounts(ConfigFolder() + QStringLiteral("bankdata.own"), accounts);
        QFile::resize(ConfigFolder() + QStringLiteral("bankdata.own"), 1000);
    }
    TModalAnswerer answerer;
    TFormVekRech window;
    ASSERT_TRUE(window.FormCreate());
    const QStringList texts = WithoutPrinterWarning(answerer.Texts());
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].contains(QStringLiteral("Versuch hinter dem Dateiende zu lesen."))) << texts[0].toStdString();
    EXPECT_EQ(window.State().OwnAccounts().Record(0).OwnIBAN.Text(), QStringLiteral("DE02120300000000202051"));
}

TEST_F(Startup, ChangedInvoicesAreWrittenAtTheEnd)
{
    TModalAnswerer answerer;
    const QString file = DocumentsData() + QStringLiteral("Haus.rcc");
    {
        TFormVekRech window;
        ASSERT_TRUE(window.FormCreate());
        TAccFileModel &model = window.State().Acc();
        CreateAccFile(file);
        model.Open(file);
        model.AddInvoice(QStringLiteral("Strom"), QString());
    }
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(ReadAccFile(file)[0].AccName.Text(), QStringLiteral("Strom"));
}

// A restore killed half-way is dealt with before the start reads a data
// file, and the status line says what was done.
TEST_F(Startup, AnInterruptedRestoreIsDealtWithBeforeAnythingIsRead)
{
    struct TCase
    {
        int Cut;   // the restore dies before this rename
        const char *Invoices;
        const char *Notice;
    };
    const TCase cases[] = {
        // The first rename makes the journal: nothing was switched yet.
        {1, "alt", "Eine abgebrochene Wiederherstellung wurde verworfen, die Daten sind unverändert."},
        // Two files moved aside, none moved in: the data directory holds no
        // invoice file at all until the start finishes the restore.
        {4, "gesichert", "Eine unterbrochene Wiederherstellung der Daten wurde abgeschlossen."},
    };
    const QString backup = QDir::homePath() + QStringLiteral("/Sicherung/");
    for (const TCase &c : cases) {
        QDir(DocumentsData()).removeRecursively();
        QDir(backup).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(DocumentsData()) && QDir().mkpath(backup));
        TAccTable table;
        ClearAccTable(table);
        table[0].AccId.SetText(QStringLiteral("001"));
        table[0].AccName.SetText(QStringLiteral("gesichert"));
        WriteAccFile(backup + QStringLiteral("Haus.rcc"), table);
        SavePinBoardFile(backup + QStringLiteral("Haus.rcp"), {QStringLiteral("1#10#10#gesichert")});
        table[0].AccName.SetText(QStringLiteral("alt"));
        WriteAccFile(DocumentsData() + QStringLiteral("Haus.rcc"), table);
        SavePinBoardFile(DocumentsData() + QStringLiteral("Haus.rcp"), {QStringLiteral("1#10#10#alt")});

        const QString child = RunInChild([&] {
            if (!KillAtRename(c.Cut))
                return ChildSkipped;
            RestoreData(backup, DocumentsData());
            return QStringLiteral("<restore got through>");
        });
        if (child == ChildSkipped)
            GTEST_SKIP() << "no seccomp filter here";
        ASSERT_EQ(child, QStringLiteral("<child died>")) << c.Cut;

        TModalAnswerer answerer;
        TFormVekRech window;
        ASSERT_TRUE(window.FormCreate());
        const auto *info = window.findChild<TVistaGradPanel *>(QStringLiteral("VStatusInfo"));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Caption(), QString::fromUtf8(c.Notice)) << c.Cut;
        EXPECT_EQ(ReadAccFile(DocumentsData() + QStringLiteral("Haus.rcc"))[0].AccName.Text(),
                  QString::fromUtf8(c.Invoices))
            << c.Cut;
        EXPECT_EQ(QDir(DocumentsData()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList({QStringLiteral("Haus.rcc"), QStringLiteral("Haus.rcp")}))
            << c.Cut;
    }
}

TEST_F(Startup, FoldersOfEarlierRestoresAreShownAndKept)
{
    // What an interrupted restore of an earlier version left: the only
    // copy of the invoice file it had moved aside.
    const QString earlier = DocumentsData() + QStringLiteral(".restore-Qw3rTy/");
    ASSERT_TRUE(QDir().mkpath(earlier + QStringLiteral("old")));
    TAccTable table;
    ClearAccTable(table);
    table[0].AccId.SetText(QStringLiteral("001"));
    table[0].AccName.SetText(QStringLiteral("einzig"));
    WriteAccFile(earlier + QStringLiteral("old/Haus.rcc"), table);

    TModalAnswerer answerer;
    {
        TFormVekRech window;
        ASSERT_TRUE(window.FormCreate());
        const auto *info = window.findChild<TVistaGradPanel *>(QStringLiteral("VStatusInfo"));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Caption(), QStringLiteral("Eine frühere Wiederherstellung hat Dateien in \"%1\" "
                                                  "hinterlassen; bitte prüfen Sie den Ordner \"old\" darin.")
                                       .arg(earlier));
        window.FormDestroy();
    }
    EXPECT_TRUE(WithoutPrinterWarning(answerer.Texts()).isEmpty());
    EXPECT_EQ(ReadAccFile(earlier + QStringLiteral("old/Haus.rcc"))[0].AccName.Text(), QStringLiteral("einzig"));

    // A second one is counted; a start without any says nothing of them.
    ASSERT_TRUE(QDir().mkpath(DocumentsData() + QStringLiteral(".restore-Zz9Yx8/old")));
    {
        TFormVekRech window;
        ASSERT_TRUE(window.FormCreate());
        const auto *info = window.findChild<TVistaGradPanel *>(QStringLiteral("VStatusInfo"));
        EXPECT_TRUE(info->Caption().endsWith(QStringLiteral(" Weitere solche Ordner: 1."))) << info->Caption().toStdString();
        window.FormDestroy();
    }
    QDir(earlier).removeRecursively();
    QDir(DocumentsData() + QStringLiteral(".restore-Zz9Yx8")).removeRecursively();
    {
        TFormVekRech window;
        ASSERT_TRUE(window.FormCreate());
        const auto *info = window.findChild<TVistaGradPanel *>(QStringLiteral("VStatusInfo"));
        EXPECT_FALSE(info->Caption().contains(QStringLiteral("Wiederherstellung")));
        window.FormDestroy();
    }
}

// Swallows every activation, as a bare X server or a desktop that holds
// back the focus of a new window does.
class TNoActivation : public QObject
{
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        return event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowActivate;
    }
};

TEST_F(Startup, TheManagerOpensAfterTheFirstShowEvenWithoutActivation)
{
    TModalAnswerer answerer;
    TFormVekRech window;
    ASSERT_TRUE(window.FormCreate());
    TNoActivation noActivation;
    window.installEventFilter(&noActivation);
    QSignalSpy closed(&window, &TFormVekRech::Closed);
    window.show();
    // Leaving the manager without a file ends the program.
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() > 0; }, 5000));
    EXPECT_FALSE(window.isActiveWindow());
    EXPECT_EQ(answerer.Dialogs(), QStringList{QStringLiteral("Rechnungsverwaltung")});

    // A second show (after being minimised, say) does not open it again.
    window.hide();
    window.show();
    QTest::qWait(50);
    EXPECT_EQ(answerer.Dialogs(), QStringList{QStringLiteral("Rechnungsverwaltung")});
}

// Records whether the file manager had the program's icon when it was
// shown.
class TManagerIcon : public QObject
{
public:
    std::optional<bool> Present;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *dialog = qobject_cast<QDialog *>(watched);
        if (event->type() == QEvent::Show && dialog && dialog->windowTitle() == QStringLiteral("Rechnungsverwaltung"))
            Present = dialog->windowIcon().availableSizes().contains(QSize(48, 48));
        return false;
    }
};

// The manager opened at the start carries the program's icon from its
// first frame, as every dialog of the main window does.
TEST_F(Startup, TheManagerShowsWithTheProgramsIcon)
{
    TModalAnswerer answerer;
    TFormVekRech window;
    ASSERT_TRUE(window.FormCreate());
    TManagerIcon managerIcon;
    qApp->installEventFilter(&managerIcon);
    QSignalSpy closed(&window, &TFormVekRech::Closed);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() > 0; }, 5000));
    qApp->removeEventFilter(&managerIcon);
    EXPECT_EQ(managerIcon.Present, std::optional<bool>(true));
}

// Whether a shared library is in this process's memory; nothing is loaded
// by asking.
bool IsLoaded(const char *soname)
{
    void *handle = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr)
        dlclose(handle);
    return handle != nullptr;
}

// The whole start through RunZandivo on a machine without printers (a print
// server that is not there); the manager is left without a file, which ends
// the run. Records how many messages had come when the manager opened.
struct TStartWithoutPrinters
{
    QList<TSeenMessage> Messages;
    QStringList Dialogs;
    qsizetype MessagesBeforeManager = -1;
    int ExitCode = -1;
};

TStartWithoutPrinters StartWithoutPrinters()
{
    const QByteArray previousServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(QDir::homePath() + QStringLiteral("/no-print-server.sock")));
    TStartWithoutPrinters run;
    {
        TModalAnswerer answerer;
        answerer.SetDialogHandler([&](QDialog *dialog) {
            if (run.MessagesBeforeManager < 0 && dialog->windowTitle() == QStringLiteral("Rechnungsverwaltung"))
                run.MessagesBeforeManager = answerer.Seen().size();
            dialog->reject();
        });
        run.ExitCode = RunZandivo(*qApp);
        run.Messages = answerer.Seen();
        run.Dialogs = answerer.Dialogs();
    }
    if (previousServer.isNull())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", previousServer);
    // The run speaks German; the other tests expect the test locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return run;
}

TEST_F(Startup, WithoutPrintersTheNoticeComesBeforeTheManager)
{
    const TStartWithoutPrinters run = StartWithoutPrinters();
    EXPECT_EQ(run.ExitCode, 0);
    ASSERT_EQ(run.Messages.size(), 1);
    EXPECT_EQ(run.Messages[0].Title, QStringLiteral("Information"));
    EXPECT_TRUE(run.Messages[0].Text.startsWith(QStringLiteral("Es wurde kein Drucker gefunden!")));
    EXPECT_EQ(run.Dialogs, QStringList{QStringLiteral("Rechnungsverwaltung")});
    EXPECT_EQ(run.MessagesBeforeManager, 1);
}

// The scanner library brings USB, udev and XML libraries along, the
// printing library a TLS stack, Kerberos and service discovery; a start
// that neither scans nor prints does without them. The printers are named
// by a helper process instead.
TEST_F(Startup, TheScannerAndPrintingLibrariesWaitUntilTheyAreUsed)
{
    const char *libraries[] = {"libsane.so.1", "libcups.so.2"};
    for (const char *library : libraries)
        ASSERT_FALSE(IsLoaded(library)) << library;
    const TStartWithoutPrinters run = StartWithoutPrinters();
    EXPECT_EQ(run.Dialogs, QStringList{QStringLiteral("Rechnungsverwaltung")});
    EXPECT_EQ(run.MessagesBeforeManager, 1);
    for (const char *library : libraries)
        EXPECT_FALSE(IsLoaded(library)) << library;
}

// A picture whose format Qt has to find out loads every picture plug-in,
// and Qt reads the arrow of a bar's extension button as the bar is made.
// With the program's style, and its icon read as PNG outright, the main
// window is built without loading one.
TEST_F(Startup, BuildingTheMainWindowLoadsNoPicturePlugIn)
{
    const QByteArray plugin =
        QFile::encodeName(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats/libqgif.so"));
    ASSERT_TRUE(QFile::exists(QFile::decodeName(plugin)));
    ASSERT_FALSE(IsLoaded(plugin.constData()));
    const QString previousStyle = QApplication::style()->name();
    QApplication::setStyle(new TDeferredPictureStyle);
    {
        const TFormVekRech window;
        EXPECT_FALSE(IsLoaded(plugin.constData()));
    }
    QApplication::setStyle(previousStyle);
}

} // namespace
