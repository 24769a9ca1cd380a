// Every dialog's help button, and F1 in it, opens the dialog's own topic.
#include "core/calendar/FormatSettings.h"
#include "core/model/AccFileModel.h"
#include "core/model/OwnAccountsModel.h"
#include "core/output/PrintContent.h"
#include "core/storage/AccFile.h"
#include "core/system/AppPaths.h"
#include "core/system/Clock.h"
#include "core/terms/AccOperations.h"
#include "ui/banking/FormImport.h"
#include "ui/banking/FormOwnBank.h"
#include "ui/banking/FormTransfer.h"
#include "ui/calendar/FormRegion.h"
#include "ui/common/FormPrinter.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/documents/FormDocuView.h"
#include "ui/files/DataPathDialog.h"
#include "ui/files/FormAccEdit.h"
#include "ui/files/FormAccManager.h"
#include "ui/files/FormBackup.h"
#include "ui/notes/FormPinsEdit.h"
#include "ui/output/FormDiaConfig.h"
#include "ui/output/FormDruckCheck.h"
#include "ui/output/FormPrint.h"
#include "ui/scan/FormScan.h"
#include "ui/scan/FormScanSettings.h"
#include "ui/scan/FormSelectSource.h"
#include "ui/terms/AccDialog.h"
#include "ui/terms/TermDialog.h"

#include "support/OpenTable.h"
#include "support/ModalAnswerer.h"
#include "support/SaneTestBackend.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>

namespace {

// What a dialog needs to be made: the help beside the program, a data
// directory and an invoice file with one invoice.
struct TWorld
{
    // The members are built in declaration order, so Dir comes before Data and Data before File,
    // which are built from it. For example, a directory "/tmp/x" gives Data "/tmp/x/" and File
    // "/tmp/x/Haushalt.rcc".
    QTemporaryDir Dir;
    // The real help file beside the program, so each dialog looks its topic up in the shipped
    // help.
    QString Help = ProgramPaths().HelpFile;
    QString Data = Dir.path() + u'/';
    // Empty until the constructor has created the subdirectory "leer". The manager case that
    // expects no invoice file uses it.
    QString EmptyData;
    QString File = Data + QStringLiteral("Haushalt.rcc");
    TAccTable Table;
    TAccFileModel Model;
    TOwnAccounts Accounts{};
    TOwnAccountsModel OwnModel;
    TClock Clock;

    TWorld()
    {
        // The table is cleared first, so AddAccRecord puts the invoice at index 0, which the term
        // text below and the transfer slip case use.
        ClearAccTable(Table);
        AddAccRecord(Table, QStringLiteral("Miete"), QStringLiteral("Wohnung"));
        Table[0].TermPayable[0].SetText(QStringLiteral("01.02.2026"));
        Table[0].TermAmount[0].SetText(QStringLiteral("650.00 €"));
        // The model is opened only after the table has its term, so it sees the filled record
        // under File.
        OpenTable(Model, Table, File);
        QDir(Data).mkpath(QStringLiteral("leer"));
        EmptyData = Data + QStringLiteral("leer/");
    }
};

// One row per dialog. Name gives the test its name, Make builds the dialog from a fresh TWorld,
// and Topic is the number the help window's anchor must show as decimal text.
struct TDialogCase
{
    const char *Name;
    std::function<std::unique_ptr<QDialog>(TWorld &)> Make;
    int Topic;
    bool HasButton = true;   // the printer dialog is reached by F1 only
};

// GoogleTest calls this to print a parameter in messages, so a failing case shows its Name.
void PrintTo(const TDialogCase &c, std::ostream *out)
{
    *out << c.Name;
}

// Turns a unique_ptr of the concrete form into one of QDialog, so every lambda returns the type
// the std::function in TDialogCase needs. T must derive from QDialog.
template <typename T, typename... Args>
std::unique_ptr<QDialog> Make(Args &&...args)
{
    return std::make_unique<T>(std::forward<Args>(args)...);
}

// Each entry becomes its own test. The printer, scan source and scan settings entries are made
// without the help path and have HasButton false, so only F1 is checked for them. Several dialogs
// share a topic, such as both the file name editor and the manager with AccManager.
const TDialogCase DialogCases[] = {
    {"invoice", [](TWorld &w) { return Make<TAccDialog>(QStringLiteral("Rechnung"), QString(), QString(), w.Help); },
     HelpTopic::AccDialog},
    {"term",
     [](TWorld &w) {
         return Make<TTermDialog>(QStringLiteral("Termin"),
                                  TTermValues{QStringLiteral("01.02.2026"), QStringLiteral("1.00"), {}, {}, false},
                                  QDate(2026, 1, 1), w.Help);
     },
     HelpTopic::TermDialog},
    {"manager, no file yet",
     [](TWorld &w) {
         // With the empty data directory and no file, the manager must open the AccManagerEmpty
         // topic, not AccManager as in the next case.
         return Make<TFormAccManager>(TFormAccManager::TInput{w.EmptyData, QString(), w.Help, QDate(2026, 1, 1)});
     },
     HelpTopic::AccManagerEmpty},
    {"manager",
     [](TWorld &w) { return Make<TFormAccManager>(TFormAccManager::TInput{w.Data, w.File, w.Help, QDate(2026, 1, 1)}); },
     HelpTopic::AccManager},
    {"invoice file name",
     [](TWorld &w) { return Make<TFormAccEdit>(QStringLiteral("Neu"), QString(), QDate(2026, 1, 1), w.Help); },
     HelpTopic::AccManager},
    {"note", [](TWorld &w) { return Make<TFormPinsEdit>(TFormPinsEdit::NewMode, QString(), w.Help); },
     HelpTopic::PinNote},
    {"region", [](TWorld &w) { return Make<TFormRegion>(0, true, w.Help); }, HelpTopic::Region},
    {"print window",
     [](TWorld &w) {
         TPrintContent content;
         content.Title = QStringLiteral("Haushalt");
         return Make<TFormPrint>(w.Table, content, InitFormatSettings(), 0, w.Help);
     },
     HelpTopic::PrintWindow},
    {"invoice choice", [](TWorld &w) { return Make<TFormDruckCheck>(w.Table, AllInvoicesSelected(), w.Help); },
     HelpTopic::PrintChoice},
    {"diagram settings", [](TWorld &w) { return Make<TFormDiaConfig>(TDiagramOptions{600, true}, w.Help); },
     HelpTopic::DiagramSettings},
    {"printer", [](TWorld &) { return Make<TFormPrinter>(QStringList{QStringLiteral("PDF")}, 0); },
     HelpTopic::Printer, false},
    {"scan source",
     [](TWorld &) { return Make<TFormSelectSource>(QStringList{QStringLiteral("Testscanner")}, 0); },
     HelpTopic::Documents, false},
    {"scan settings",
     [](TWorld &) {
         TScanOffer offer;
         // The chosen resolution and mode are among the ones offered.
         offer.Resolutions = {150, 300};
         offer.Resolution = 300;
         offer.Modes = {QStringLiteral("Color"), QStringLiteral("Gray")};
         offer.Mode = QStringLiteral("Color");
         return Make<TFormScanSettings>(offer, QStringLiteral("Testscanner"));
     },
     HelpTopic::Documents, false},
    {"document viewer",
     [](TWorld &w) {
         // The document path lies in the temporary data directory, named after the invoice file.
         return Make<TFormDocuView>(w.Data + QStringLiteral("Haushalt.rcd"), QStringLiteral("001"),
                                    QStringLiteral("Miete"), 0, w.Help);
     },
     HelpTopic::Documents},
    {"scan",
     [](TWorld &w) {
         // The test devices are switched on before the form is built, so its scanner list comes
         // from the test backend.
         SaneTestBackend::UseTestDevices();
         return Make<TFormScan>(TFormScan::TInput{w.Data + QStringLiteral("Haushalt.rcd"), QStringLiteral("001"), w.Help});
     },
     HelpTopic::Documents},
    {"takeover", [](TWorld &w) { return Make<TFormImport>(TImportMode::Bank, w.Model, w.Help); },
     HelpTopic::AccDialog},
    {"own accounts",
     [](TWorld &w) {
         // Loads the own accounts from a path in the temporary directory before the form is built
         // over the model.
         w.OwnModel.Load(w.Data + QStringLiteral("bankdata.own"));
         return Make<TFormOwnBank>(w.OwnModel, w.Help);
     },
     HelpTopic::OwnAccounts},
    {"transfer slip",
     [](TWorld &w) { return Make<TFormTransfer>(w.Table[0], QStringLiteral("650.00 €"), w.Accounts, 0, w.Help); },
     HelpTopic::TransferSlip},
    {"data directory", [](TWorld &w) { return Make<TDataPathDialog>(true, QString(), w.Help); }, HelpTopic::DataPath},
    {"backup",
     [](TWorld &w) {
         return Make<TFormBackup>(TFormBackup::TInput{w.Data, w.Data + QStringLiteral("VekRech.ini"), w.Help,
                                                      w.Data + QStringLiteral("Sicherungen/")},
                                  w.Clock);
     },
     HelpTopic::Backup},
};

// GoogleTest builds a new fixture for each case. Answerer is built before World, so it is already
// in place while the dialog is made.
class DialogHelp : public ::testing::TestWithParam<TDialogCase>
{
protected:
    // Help windows left open would be found by OpenHelp in the next case, so they are deleted
    // after each test.
    void TearDown() override { CloseHelp(); }

    static THelpWindow *OpenHelp()
    {
        // The last visible THelpWindow among all widgets is returned, or nullptr if none is
        // visible.
        THelpWindow *found = nullptr;
        for (QWidget *w : QApplication::allWidgets()) {
            if (auto *help = qobject_cast<THelpWindow *>(w); help != nullptr && help->isVisible())
                found = help;
        }
        return found;
    }

    static void CloseHelp()
    {
        // Each delete removes one window from allWidgets, so the loop ends when no visible help
        // window is left.
        while (THelpWindow *help = OpenHelp())
            delete help;
    }

    static QAbstractButton *OwnHelpButton(QDialog &dialog)
    {
        // findChildren searches all levels. A btnHelp whose top-level window is another window,
        // such as an embedded dialog, is not the dialog's own button and is skipped.
        for (QAbstractButton *b : dialog.findChildren<QAbstractButton *>(QStringLiteral("btnHelp"))) {
            if (b->window() == &dialog)
                return b;
        }
        return nullptr;
    }

    TModalAnswerer Answerer;   // no message may wait for an answer
    TWorld World;
};

TEST_P(DialogHelp, ButtonAndF1OpenTheDialogsTopic)
{
    const TDialogCase &c = GetParam();
    ASSERT_TRUE(World.Dir.isValid());
    std::unique_ptr<QDialog> dialog = c.Make(World);
    // The dialog must be active before it is clicked or sent keys, so that its focus widget
    // receives the F1.
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // For example, topic 1000 becomes "1000", the form CurrentAnchor() reports.
    const QString topic = QString::number(c.Topic);

    QAbstractButton *button = OwnHelpButton(*dialog);
    if (c.HasButton) {
        ASSERT_NE(button, nullptr);
        button->click();
        THelpWindow *help = OpenHelp();
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->CurrentAnchor(), topic);
        // Opening the help can take activation away, so the dialog is activated again before the
        // F1 check.
        CloseHelp();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    } else {
        // Dialogs without a button must not have a help button of their own either.
        EXPECT_EQ(button, nullptr);
    }

    // F1 goes where a user's key would go: the focused widget, or the dialog itself when nothing
    // has focus.
    QWidget *target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : dialog.get();
    QTest::keyClick(target, Qt::Key_F1);
    THelpWindow *help = OpenHelp();
    ASSERT_NE(help, nullptr) << "F1 opened no help";
    EXPECT_EQ(help->CurrentAnchor(), topic);
    // No message box may appear during the test; if one does, its texts are printed, joined by
    // "|".
    EXPECT_TRUE(Answerer.Seen().isEmpty()) << Answerer.Texts().join(u'|').toStdString();
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_'.
// For example, "manager, no file yet" becomes "manager__no_file_yet". The cast to unsigned char
// keeps isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogHelp, ::testing::ValuesIn(DialogCases),
                         [](const ::testing::TestParamInfo<TDialogCase> &info) {
                             std::string name;
                             for (const char *p = info.param.Name; *p != '\0'; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

} // namespace
