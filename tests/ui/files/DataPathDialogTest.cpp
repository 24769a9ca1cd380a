// The data-directory dialog: its paired check boxes, the path and its
// checks on "Übernehmen".
#include "ui/files/DataPathDialog.h"
#include "ui/files/FolderChooser.h"

#include "support/ModalAnswerer.h"
#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace {

// Replaces the folder browser with a queue of scripted answers. An empty queue returns an empty
// string, which the dialog treats like a cancelled browser and keeps the current path.
class TScriptedDataPath : public TDataPathDialog
{
public:
    using TDataPathDialog::TDataPathDialog;

    std::deque<QString> Folders;

    QString ChooseFolder(const QString &) override
    {
        if (Folders.empty())
            return {};
        const QString folder = Folders.front();
        Folders.pop_front();
        return folder;
    }
};

class DataPathTest : public ::testing::Test
{
protected:
    // The third argument is a path under the temporary root that these tests never read. The
    // dialog is shown so that visibility and enabling match a dialog on screen.
    std::unique_ptr<TScriptedDataPath> Open(bool useDefault, const QString &other)
    {
        auto dialog = std::make_unique<TScriptedDataPath>(useDefault, other, Root.path() + "/VekRech.html");
        dialog->show();
        return dialog;
    }

    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros cannot be used in a function
    // that returns a pointer. A missing child is still reported by name.
    template <typename T>
    static T *Child(const QWidget &dialog, const char *name)
    {
        T *child = dialog.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    static QCheckBox *Default(const QWidget &d) { return Child<QCheckBox>(d, "CheckBox_Default"); }
    static QCheckBox *Other(const QWidget &d) { return Child<QCheckBox>(d, "CheckBox_Other"); }
    static QLineEdit *Path(const QWidget &d) { return Child<QLineEdit>(d, "Edit_Path"); }
    static QPushButton *Browse(const QWidget &d) { return Child<QPushButton>(d, "Button_PathChange"); }

    QTemporaryDir Root;
};

// The path field is read-only but enabled, so the user can change it only through the browse
// button.
TEST_F(DataPathTest, OpensWithTheSettingsAndForgetsAVanishedFolder)
{
    auto present = Open(false, Root.path());
    EXPECT_EQ(present->windowTitle(), QStringLiteral("Datenverzeichnis"));
    EXPECT_FALSE(Default(*present)->isChecked());
    EXPECT_TRUE(Other(*present)->isChecked());
    EXPECT_EQ(Path(*present)->text(), Root.path());
    EXPECT_EQ(Path(*present)->toolTip(), Root.path());
    EXPECT_TRUE(Path(*present)->isReadOnly());
    EXPECT_TRUE(Path(*present)->isEnabled());

    // A folder that does not exist is dropped when the dialog opens: text and tooltip are empty
    // even though the setting named the folder.
    auto vanished = Open(false, Root.path() + "/weg");
    EXPECT_EQ(Path(*vanished)->text(), QString());
    EXPECT_EQ(Path(*vanished)->toolTip(), QString());
}

// The two boxes act as a pair: clicking the checked box checks its partner, so at every step here
// exactly one box is checked. The path field and the browse button follow the Other box.
TEST_F(DataPathTest, CheckBoxesArePairedAndGuardThePath)
{
    auto dialog = Open(true, QString());
    EXPECT_TRUE(Default(*dialog)->isChecked());
    EXPECT_FALSE(Path(*dialog)->isEnabled());
    EXPECT_FALSE(Browse(*dialog)->isEnabled());

    Other(*dialog)->click();
    EXPECT_FALSE(Default(*dialog)->isChecked());
    EXPECT_TRUE(Path(*dialog)->isEnabled());
    EXPECT_TRUE(Browse(*dialog)->isEnabled());

    // Unchecking the checked box checks its partner.
    Other(*dialog)->click();
    EXPECT_TRUE(Default(*dialog)->isChecked());
    EXPECT_FALSE(Browse(*dialog)->isEnabled());
    Default(*dialog)->click();
    EXPECT_TRUE(Other(*dialog)->isChecked());
    EXPECT_TRUE(Browse(*dialog)->isEnabled());
}

// "/alt" does not exist, so the field starts empty. Pressing OK then shows one error and the
// dialog stays open. The results still report the settings passed in, because nothing was taken
// over.
TEST_F(DataPathTest, OtherFolderWithoutAFolderIsRefused)
{
    TModalAnswerer answerer;
    auto dialog = Open(true, QStringLiteral("/alt"));
    Other(*dialog)->click();
    Child<QPushButton>(*dialog, "btnOK")->click();

    EXPECT_TRUE(dialog->isVisible());
    ASSERT_EQ(answerer.Seen().size(), 1);
    EXPECT_EQ(answerer.Seen()[0].Text, QStringLiteral("Bitte wählen Sie ein gültiges Verzeichnis!"));
    EXPECT_EQ(answerer.Seen()[0].Title, QStringLiteral("Fehlermeldung"));
    EXPECT_TRUE(dialog->DataPathDefault());
    EXPECT_EQ(dialog->DataPathOther(), QStringLiteral("/alt"));
}

// The first browse takes share from the queue; the second gets an empty answer. Exactly one
// message box is expected over the whole flow, but its content is not checked here.
TEST_F(DataPathTest, ChosenFolderIsTakenOver)
{
    const QString share = Root.path() + "/share";
    ASSERT_TRUE(QDir().mkpath(share));
    TModalAnswerer answerer;
    auto dialog = Open(true, QString());
    Other(*dialog)->click();
    dialog->Folders = {share};
    Browse(*dialog)->click();
    EXPECT_EQ(Path(*dialog)->text(), share);
    EXPECT_EQ(Path(*dialog)->toolTip(), share);
    // A cancelled browser keeps the path.
    Browse(*dialog)->click();
    EXPECT_EQ(Path(*dialog)->text(), share);

    Child<QPushButton>(*dialog, "btnOK")->click();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->DataPathDefault());
    EXPECT_EQ(dialog->DataPathOther(), share);
    EXPECT_EQ(answerer.Seen().size(), 1);
}

// Runs the real folder chooser once with new folders offered and once without. The handler rejects
// any other dialog, selects the target and accepts. QFileDialog's ReadOnly option stops the
// browser from creating folders, so it must be set exactly when new folders are not offered.
TEST(FolderChooser, OffersNewFoldersOnlyWhenAskedAndReturnsTheChoice)
{
    QTemporaryDir root;
    const QString target = root.path() + "/Sicherung";
    ASSERT_TRUE(QDir().mkpath(target));
    for (const bool offer : {true, false}) {
        TModalAnswerer answerer;
        QString title;
        std::optional<bool> readOnly;
        answerer.SetDialogHandler([&](QDialog *dialog) {
            auto *browser = qobject_cast<QFileDialog *>(dialog);
            if (browser == nullptr) {
                dialog->reject();
                return;
            }
            title = browser->windowTitle();
            readOnly = browser->testOption(QFileDialog::ReadOnly);
            browser->selectFile(target);
            // Accept is queued rather than called, so the handler returns before the dialog
            // closes.
            QTimer::singleShot(0, dialog, &QDialog::accept);
        });
        EXPECT_EQ(ChooseFolder(nullptr, root.path(), offer), target);
        EXPECT_EQ(title, QStringLiteral("Verzeichnis wählen..."));
        EXPECT_EQ(readOnly, std::optional<bool>(!offer));
    }
}

} // namespace
