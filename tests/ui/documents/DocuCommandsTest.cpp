/*
 * Exercises TDocuCommands, which acts on the invoice chosen by a TPresetSelection. It loads that
 * invoice's page from the document container into a TTesselPreView and imports, views, saves,
 * copies or removes it. The fixture builds an invoice file with two invoices in a temporary
 * directory, stores one page for the first, and injects open and save dialogs that log their
 * arguments and return a prepared choice. TModalAnswerer collects and answers the message boxes
 * and dialogs raised during a command. Tests compare the container's bytes, the directory's files,
 * the clipboard and the preview state.
 */
#include "ui/documents/DocuCommands.h"

#include "core/documents/DocuContainer.h"
#include "core/model/AppState.h"
#include "ui/controls/TesselPreView.h"

#include "support/PresetSelection.h"
#include "support/ModalAnswerer.h"
#include "support/QtPrinters.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString Damaged = QStringLiteral("Die Dokumentdatei ist beschädigt.");
const QString RemoveQuestion = QStringLiteral("Soll das Dokument entfernt werden?");
const QString Copied = QStringLiteral("Das Dokument wurde in die Zwischenablage kopiert.");

// A missing or unreadable file reads as "<missing>", so before-and-after comparisons also hold
// when the file does not exist.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

// A page with a dark cross: a stored and reloaded page is recognisable.
QImage Page()
{
    // The black bands cover rows 590–629 and columns 420–459, so a point such as (440, 100) is
    // dark in any faithful copy of the page.
    QImage page(DocuSize, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    p.fillRect(0, 590, 880, 40, Qt::black);
    p.fillRect(420, 0, 40, 1220, Qt::black);
    return page;
}

struct TDialogCall
{
    QString Title;
    QString Filters;
    int FilterIndex;
    QString Proposed;
};

// An invoice file "Haushalt" with Miete (number 001) in slot 0 and Strom
// (number 002) in slot 1; Miete has a document. The dialogs are stand-ins.
class DocuCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // Documents live in "Haushalt.rcd" beside the invoice file; Miete's page is stored under
        // its number 001 before any command runs.
        State.Acc().SetFileName(Path(QStringLiteral("Haushalt.rcc")));
        State.Acc().AddInvoice(QStringLiteral("Miete"), QStringLiteral("Wohnung"));
        State.Acc().AddInvoice(QStringLiteral("Strom"), QString());
        StoreDocu(DocuFile(), u"001", Page());
        Preview.resize(303, 420);

        // The outer lambda binds one call log and one answer by reference, so the answer is read
        // only when the dialog runs and a test can set OpenAnswer or SaveAnswer after SetUp. Each
        // call also checks that the dialog's parent is Parent.
        const auto fake = [this](std::vector<TDialogCall> &calls, TPictureFileChoice &answer) {
            return [&calls, &answer, this](QWidget *parent, const QString &title, const QString &filters, int index,
                                           const QString &proposed) {
                EXPECT_EQ(parent, &Parent);
                calls.push_back({title, filters, index, proposed});
                return answer;
            };
        };
        Commands.SetOpenDialog(fake(OpenCalls, OpenAnswer));
        Commands.SetSaveDialog(fake(SaveCalls, SaveAnswer));
    }

    QString Path(const QString &name) const { return Dir.filePath(name); }
    QString DocuFile() const { return Path(QStringLiteral("Haushalt.rcd")); }

    QTemporaryDir Dir;
    TAppState State;
    QWidget Parent;
    TTesselPreView Preview;
    // Slot 0, Miete, is selected at the start.
    TPresetSelection Selection{0};
    // Commands takes State, Parent, Selection and Preview, so it must be declared after them to be
    // constructed last.
    TDocuCommands Commands{State, &Parent, Selection, Preview};

    std::vector<TDialogCall> OpenCalls;
    std::vector<TDialogCall> SaveCalls;
    // Tests that never set these leave default choices; CancelledDialogsDoNothing shows that such
    // a choice stores and writes nothing.
    TPictureFileChoice OpenAnswer;
    TPictureFileChoice SaveAnswer;
};

TEST_F(DocuCommands, ShowsTheSelectedInvoicesDocumentOrTheEmptyState)
{
    Commands.ShowSelected();
    EXPECT_TRUE(Preview.PreViewOK());
    // The preview bitmap takes the preview widget's 303×420 size, not the page size.
    EXPECT_EQ(Preview.PreViewBitmap().size(), QSize(303, 420));

    Selection.SetInvoice(1);   // Strom has no document
    Commands.ShowSelected();
    EXPECT_FALSE(Preview.PreViewOK());

    Selection.SetInvoice(0);
    Commands.ShowSelected();
    // Selecting −1 after a shown document clears the preview instead of keeping the former page.
    Selection.SetInvoice(-1);
    Commands.ShowSelected();
    EXPECT_FALSE(Preview.PreViewOK()) << "no invoice selected";
}

TEST_F(DocuCommands, ImportStoresThePictureFittedAndShowsIt)
{
    QImage landscape(3000, 2000, QImage::Format_RGB32);
    landscape.fill(QColor(30, 160, 60));
    ASSERT_TRUE(landscape.save(Path(QStringLiteral("Foto.png"))));
    OpenAnswer = {Path(QStringLiteral("Foto.png")), 4};
    Selection.SetInvoice(1);
    TModalAnswerer answerer;

    Commands.PM_Docu_OpenClick();

    ASSERT_EQ(OpenCalls.size(), 1u);
    EXPECT_EQ(OpenCalls[0].Title, QStringLiteral("Dokument importieren..."));
    EXPECT_EQ(OpenCalls[0].FilterIndex, 4);
    EXPECT_EQ(OpenCalls[0].Filters, TDocuCommands::OpenFilters);
    EXPECT_TRUE(answerer.Seen().isEmpty()) << answerer.Texts().join(u'|').toStdString();
    const std::optional<QImage> stored = LoadDocu(DocuFile(), u"002", TJpegScale::Full);
    ASSERT_TRUE(stored);
    // 3000×2000 fitted to a width of 880 gives 2000·880/3000 ≈ 587 rows, centred. Row 20 lies in
    // the white band above, and row 610 falls inside the green picture.
    EXPECT_EQ(stored->size(), DocuSize);
    // 880 × 587 in the middle, white bands above and below.
    EXPECT_GE(QColor(stored->pixel(440, 20)).lightness(), 250);
    EXPECT_LT(QColor(stored->pixel(440, 610)).lightness(), 200);
    EXPECT_TRUE(Preview.PreViewOK());
    EXPECT_TRUE(LoadDocu(DocuFile(), u"001", TJpegScale::Half)) << "Miete keeps its document";
}

TEST_F(DocuCommands, ImportRefusesAMissingFileAndStoresNothing)
{
    const QByteArray before = ReadAll(DocuFile());
    OpenAnswer = {Path(QStringLiteral("gibtsnicht.jpg")), 4};
    Selection.SetInvoice(1);
    TModalAnswerer answerer;

    Commands.PM_Docu_OpenClick();

    // A missing file raises one critical message naming it, and the container's bytes stay as they
    // were.
    ASSERT_EQ(answerer.Seen().size(), 1);
    EXPECT_EQ(answerer.Seen()[0].Icon, QMessageBox::Critical);
    EXPECT_TRUE(answerer.Seen()[0].Text.contains(QStringLiteral("gibtsnicht.jpg")));
    EXPECT_EQ(ReadAll(DocuFile()), before);
    EXPECT_FALSE(Preview.PreViewOK());
}

TEST_F(DocuCommands, ImportOfAnUndecodablePictureKeepsTheFormerDocument)
{
    QFile broken(Path(QStringLiteral("kaputt.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("kein Bild");
    broken.close();
    // The document is shown first, so the failed import must leave the preview still showing it.
    Commands.ShowSelected();
    const QByteArray before = ReadAll(DocuFile());
    OpenAnswer = {broken.fileName(), 1};
    TModalAnswerer answerer;

    Commands.PM_Docu_OpenClick();

    ASSERT_EQ(answerer.Seen().size(), 1);
    EXPECT_EQ(answerer.Seen()[0].Title, QStringLiteral("Zandivo"));
    EXPECT_EQ(ReadAll(DocuFile()), before);
    EXPECT_TRUE(Preview.PreViewOK());
}

TEST_F(DocuCommands, CancelledDialogsDoNothing)
{
    Commands.ShowSelected();
    const QByteArray before = ReadAll(DocuFile());
    TModalAnswerer answerer;
    Commands.PM_Docu_OpenClick();
    Commands.PM_Docu_SaveClick();
    // With both answers left at their defaults, each dialog is asked once and nothing else
    // happens; the directory still holds only the container file.
    EXPECT_EQ(OpenCalls.size(), 1u);
    EXPECT_EQ(SaveCalls.size(), 1u);
    EXPECT_TRUE(answerer.Seen().isEmpty());
    EXPECT_EQ(ReadAll(DocuFile()), before);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Haushalt.rcd")});
}

TEST_F(DocuCommands, SaveWithTheBitmapFilterWritesA24BitPage)
{
    Commands.ShowSelected();
    SaveAnswer = {Path(QStringLiteral("Vertrag")), 2};
    TModalAnswerer answerer;

    Commands.PM_Docu_SaveClick();

    ASSERT_EQ(SaveCalls.size(), 1u);
    EXPECT_EQ(SaveCalls[0].Title, QStringLiteral("Dokument speichern..."));
    EXPECT_EQ(SaveCalls[0].Filters, TDocuCommands::SaveFilters);
    // The dialog opens on filter 1 and proposes the invoice's name. The answer picks filter 2 and
    // the name "Vertrag", which gains ".bmp".
    EXPECT_EQ(SaveCalls[0].FilterIndex, 1);
    EXPECT_EQ(SaveCalls[0].Proposed, QStringLiteral("Miete"));
    const QByteArray bmp = ReadAll(Path(QStringLiteral("Vertrag.bmp")));
    // 54 bytes is the BMP file header plus the basic info header, enough to reach the field at
    // offset 28.
    ASSERT_GE(bmp.size(), 54);
    EXPECT_EQ(bmp.left(2), QByteArray("BM"));
    // Bits per pixel at offset 28 of the file.
    EXPECT_EQ(static_cast<unsigned char>(bmp[28]) | (static_cast<unsigned char>(bmp[29]) << 8), 24);
    QImageReader reader(Path(QStringLiteral("Vertrag.bmp")));
    EXPECT_EQ(reader.size(), DocuSize);
    const QImage saved = reader.read();
    // (440, 100) lies in the page's vertical black band.
    EXPECT_LT(QColor(saved.pixel(440, 100)).lightness(), 60) << "the document's cross";
    EXPECT_TRUE(answerer.Seen().isEmpty());
}

struct TSaveNameCase
{
    // Chosen is the name returned by the dialog, Filter its filter index, Written the file
    // expected on disk and Magic that file's first bytes.
    const char *Chosen;
    int Filter;
    const char *Written;
    const char *Magic;
    const char *Why;
};

class DocuSaveNames : public DocuCommands, public ::testing::WithParamInterface<TSaveNameCase>
{
};

TEST_P(DocuSaveNames, ExtensionFollowsTheChosenFilter)
{
    const TSaveNameCase &c = GetParam();
    Commands.ShowSelected();
    SaveAnswer = {Path(QString::fromUtf8(c.Chosen)), c.Filter};
    TModalAnswerer answerer;

    Commands.PM_Docu_SaveClick();

    const QByteArray written = ReadAll(Path(QString::fromUtf8(c.Written)));
    EXPECT_TRUE(written.startsWith(QByteArray(c.Magic))) << c.Why;
    // Two files means the container plus the written file, so no copy under another name appears.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).size(), 2) << c.Why << ": one file besides the documents";
}

// Filter 1 writes JPEG, 2 a bitmap and 3 PNG. The filter's extension is appended unless the name
// already ends in it, compared without case, so "Brief.png" with filter 1 becomes "Brief.png.jpg".
INSTANTIATE_TEST_SUITE_P(
    Names, DocuSaveNames,
    ::testing::Values(
        TSaveNameCase{"Brief.png", 1, "Brief.png.jpg", "\xFF\xD8\xFF", "a PNG name saved as JPEG keeps it"},
        TSaveNameCase{"Brief.JPG", 1, "Brief.JPG", "\xFF\xD8\xFF", "the extension in another case counts"},
        TSaveNameCase{"Scan", 3, "Scan.png", "\x89PNG", "PNG filter"},
        TSaveNameCase{"Scan.bmp", 3, "Scan.bmp.png", "\x89PNG", "a bitmap name saved as PNG"},
        TSaveNameCase{"Rechnung.bmp", 2, "Rechnung.bmp", "BM", "already right"}));

struct TOverwriteCase
{
    QMessageBox::StandardButton Answer;
    bool Written;
};

class DocuOverwrite : public DocuCommands, public ::testing::WithParamInterface<TOverwriteCase>
{
};

TEST_P(DocuOverwrite, AnExistingFileIsReplacedOnlyOnYes)
{
    const TOverwriteCase &c = GetParam();
    Commands.ShowSelected();
    const QString target = Path(QStringLiteral("Brief.jpg"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();
    SaveAnswer = {Path(QStringLiteral("Brief")), 1};
    // Every message box is answered with the case's button, and only the overwrite question is
    // expected.
    TModalAnswerer answerer([&](const TSeenMessage &) { return c.Answer; });

    Commands.PM_Docu_SaveClick();

    ASSERT_EQ(answerer.Seen().size(), 1);
    EXPECT_EQ(answerer.Seen()[0].Text, QStringLiteral("Die Datei \"Brief.jpg\" existiert bereits! Überschreiben?"));
    EXPECT_EQ(answerer.Seen()[0].Icon, QMessageBox::Question);
    // Yes replaces the three bytes "alt" with a JPEG file; No leaves them untouched.
    EXPECT_EQ(ReadAll(target).startsWith("\xFF\xD8\xFF"), c.Written);
    EXPECT_EQ(ReadAll(target) == "alt", !c.Written);
}

INSTANTIATE_TEST_SUITE_P(Answers, DocuOverwrite,
                         ::testing::Values(TOverwriteCase{QMessageBox::Yes, true},
                                           TOverwriteCase{QMessageBox::No, false}));

TEST_F(DocuCommands, CopyPutsTheFullPageOnTheClipboardAndSaysSo)
{
    Commands.ShowSelected();
    // Clearing first makes the size check prove that the copy itself put the image there.
    QGuiApplication::clipboard()->clear();
    TModalAnswerer answerer;

    Commands.PM_Docu_CopyClick();

    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), DocuSize);
    ASSERT_EQ(answerer.Seen().size(), 1);
    EXPECT_EQ(answerer.Seen()[0].Text, Copied);
    EXPECT_EQ(answerer.Seen()[0].Icon, QMessageBox::Information);
}

TEST_F(DocuCommands, CopyOfADocumentRemovedMeanwhileClaimsNothing)
{
    Commands.ShowSelected();
    // The page leaves the container after being shown, so the preview still shows it when Copy
    // runs. Copy then clears the preview and shows no message.
    RemoveDocu(DocuFile(), u"001");
    TModalAnswerer answerer;

    Commands.PM_Docu_CopyClick();

    EXPECT_TRUE(answerer.Seen().isEmpty()) << answerer.Texts().join(u'|').toStdString();
    EXPECT_FALSE(Preview.PreViewOK());
}

TEST_F(DocuCommands, RemoveAsksAndRemovesOnlyOnYes)
{
    Commands.ShowSelected();
    {
        // Scoped so the No answerer is gone before the Yes answerer is created.
        TModalAnswerer no([](const TSeenMessage &) { return QMessageBox::No; });
        Commands.PM_Docu_DeleteClick();
        ASSERT_EQ(no.Seen().size(), 1);
        EXPECT_EQ(no.Seen()[0].Text, RemoveQuestion);
        EXPECT_TRUE(LoadDocu(DocuFile(), u"001", TJpegScale::Half));
        EXPECT_TRUE(Preview.PreViewOK());
    }
    TModalAnswerer yes([](const TSeenMessage &) { return QMessageBox::Yes; });
    Commands.PM_Docu_DeleteClick();
    EXPECT_FALSE(LoadDocu(DocuFile(), u"001", TJpegScale::Half));
    // Removing the only document leaves the container file empty rather than deleting it.
    EXPECT_EQ(QFileInfo(DocuFile()).size(), 0);
    EXPECT_FALSE(Preview.PreViewOK());
}

TEST_F(DocuCommands, WithoutSelectionNothingRunsEvenWhileADocumentIsShown)
{
    Commands.ShowSelected();
    ASSERT_TRUE(Preview.PreViewOK());
    // The selection is cleared without calling ShowSelected, so the preview still shows Miete's
    // page.
    Selection.SetInvoice(-1);
    const QByteArray before = ReadAll(DocuFile());
    OpenAnswer = {Path(QStringLiteral("x.png")), 4};
    SaveAnswer = {Path(QStringLiteral("x")), 1};
    TModalAnswerer answerer([](const TSeenMessage &) { return QMessageBox::Yes; });

    const TDocuCommands::TEnabling e = Commands.Enabled();
    EXPECT_FALSE(e.Scan);
    EXPECT_FALSE(e.Open);
    EXPECT_TRUE(e.View && e.Save && e.Copy && e.Delete) << "they follow the preview";

    Commands.PM_Docu_OpenClick();
    Commands.PM_Docu_ViewClick();
    Commands.PM_Docu_SaveClick();
    Commands.PM_Docu_CopyClick();
    // While no invoice is selected, none of the five commands opens a dialog, shows a message or
    // changes the container.
    Commands.PM_Docu_DeleteClick();
    EXPECT_TRUE(OpenCalls.empty());
    EXPECT_TRUE(SaveCalls.empty());
    EXPECT_TRUE(answerer.Seen().isEmpty());
    EXPECT_TRUE(answerer.Dialogs().isEmpty());
    EXPECT_EQ(ReadAll(DocuFile()), before);
}

TEST_F(DocuCommands, EnablingFollowsSelectionAndPreview)
{
    Selection.SetInvoice(1);
    Commands.ShowSelected();
    // The first two flags follow whether an invoice is selected, the last four whether the preview
    // shows a document. Strom has no document; Miete has one.
    EXPECT_EQ(Commands.Enabled(), (TDocuCommands::TEnabling{true, true, false, false, false, false}));
    Selection.SetInvoice(0);
    Commands.ShowSelected();
    EXPECT_EQ(Commands.Enabled(), (TDocuCommands::TEnabling{true, true, true, true, true, true}));
    Selection.SetInvoice(5);   // an empty slot counts as no invoice
    // Slot 5 is set without ShowSelected, so the preview keeps Miete's page and the four preview
    // flags stay on.
    EXPECT_EQ(Commands.Enabled(), (TDocuCommands::TEnabling{false, false, true, true, true, true}));
}

using TCommand = void (TDocuCommands::*)();

struct TDamageCase
{
    TCommand Command;
    const char *Name;
};

class DocuDamaged : public DocuCommands, public ::testing::WithParamInterface<TDamageCase>
{
};

TEST_P(DocuDamaged, DamagedFileIsReportedAndNotWritten)
{
    Commands.ShowSelected();
    // N = −1 in the first entry.
    QByteArray damaged = ReadAll(DocuFile());
    // Only the first four bytes change, so the later byte comparison shows whether a command wrote
    // to the file.
    damaged.replace(0, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
    QFile file(DocuFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();
    QImage picture(500, 700, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    ASSERT_TRUE(picture.save(Path(QStringLiteral("neu.png"))));
    OpenAnswer = {Path(QStringLiteral("neu.png")), 4};
    SaveAnswer = {Path(QStringLiteral("Kopie")), 1};
    // Every question is answered Yes, so a command that refuses to write does so because of the
    // damage, not because of an answer.
    TModalAnswerer answerer([](const TSeenMessage &) { return QMessageBox::Yes; });

    (Commands.*GetParam().Command)();

    // The damage message must be the last one shown, whatever messages came before it.
    ASSERT_FALSE(answerer.Seen().isEmpty());
    EXPECT_EQ(answerer.Seen().last().Title, QStringLiteral("Zandivo"));
    EXPECT_EQ(answerer.Seen().last().Text, Damaged);
    EXPECT_EQ(ReadAll(DocuFile()), damaged);
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("Kopie.jpg"))));
    EXPECT_TRUE(answerer.Dialogs().isEmpty()) << "no viewer opens";
}

// The name generator labels each instance with its short command name in test output.
INSTANTIATE_TEST_SUITE_P(Commands, DocuDamaged,
                         ::testing::Values(TDamageCase{&TDocuCommands::ShowSelected, "show"},
                                           TDamageCase{&TDocuCommands::PM_Docu_OpenClick, "import"},
                                           TDamageCase{&TDocuCommands::PM_Docu_ViewClick, "view"},
                                           TDamageCase{&TDocuCommands::PM_Docu_SaveClick, "save"},
                                           TDamageCase{&TDocuCommands::PM_Docu_CopyClick, "copy"},
                                           TDamageCase{&TDocuCommands::PM_Docu_DeleteClick, "remove"}),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST_F(DocuCommands, ViewOpensTheViewerWithTitleAndFullPage)
{
    Commands.ShowSelected();
    QString title;
    bool shown = false;
    QSize page;
    TModalAnswerer answerer;
    // The handler reads the dialog's title label and preview, then rejects the dialog so the modal
    // loop returns and the test continues.
    answerer.SetDialogHandler([&](QDialog *dialog) {
        title = dialog->findChild<QLabel *>(QStringLiteral("LabelTitle"))->text();
        const auto *view = dialog->findChild<TTesselPreView *>(QStringLiteral("DocuPreView"));
        shown = view->PreViewOK();
        page = view->size();
        dialog->reject();
    });

    Commands.PM_Docu_ViewClick();

    EXPECT_EQ(answerer.Dialogs(), QStringList{QStringLiteral("Dokument zur Rechnung")});
    // The title puts the invoice's name and description on two lines.
    EXPECT_EQ(title, QStringLiteral("Miete\nWohnung"));
    EXPECT_TRUE(shown);
    // The viewer's preview takes the full page size, not the small preview's.
    EXPECT_EQ(page, DocuSize);
}

} // namespace
