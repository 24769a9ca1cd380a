/*
 * Exercises the own-accounts dialog through its list, buttons and field edits, and checks what
 * reaches the model and the accounts file. The fixture writes a seed file from Accounts, loads the
 * shared Model from it and then deletes the file, so any file present afterwards was written by
 * the dialog itself. Reopen builds a second dialog on the same Model to show what a later opening
 * would see. Widgets are found by object name, and the scripted subclass takes its name-box
 * answers from Answers while recording each box's title and proposed text.
 */
#include "ui/banking/FormOwnBank.h"

#include "core/model/OwnAccountsModel.h"

#include "support/ModalAnswerer.h"
#include "support/QtPrinters.h"
#include "support/ScriptedNames.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The dialog with the name box answered from a script.
using TScriptedOwnBank = TScriptedNames<TFormOwnBank>;

class OwnBankDialog : public ::testing::Test
{
protected:
    QTemporaryDir Dir;
    // What the file holds when the dialog opens; the model reads it from there.
    TOwnAccounts Accounts{};
    TOwnAccountsModel Model;

    // Every test except the one with a redirected path writes and reads back this single file in
    // the temporary directory.
    QString File() const { return Dir.filePath(QStringLiteral("bankdata.own")); }

    void Fill(std::initializer_list<const char *> names)
    {
        // Slots fill from 0 in the order given, and the rest keep the default records from
        // Accounts{}, so Fill({"Giro", "Spar"}) leaves slots 2 to 10 unused.
        int slot = 0;
        for (const char *name : names) {
            TOwnBankRecord &r = Accounts[static_cast<std::size_t>(slot++)];
            r.OwnName.SetText(QString::fromUtf8(name));
            r.OwnIBAN.SetText(QStringLiteral("IBAN of ") + QString::fromUtf8(name));
        }
    }

    // The model read from the seed at the given file, which is then taken
    // away again, so that each test sees what the dialog itself writes.
    std::unique_ptr<TScriptedOwnBank> Open(const QString &file = QString())
    {
        const QString path = file.isEmpty() ? File() : file;
        const QString folder = QFileInfo(path).path();
        // This is true only when this call created the folder, so only a folder made here is
        // removed after loading; the failed-write test relies on that to leave its folder missing.
        const bool madeFolder = !QFileInfo::exists(folder) && QDir().mkpath(folder);
        SaveOwnAccounts(path, Accounts);
        Model.Load(path);
        // Removing the seed means a later QFile::exists check tells whether the dialog wrote the
        // file, not whether the fixture did.
        QFile::remove(path);
        if (madeFolder)
            QDir().rmdir(folder);
        return Reopen();
    }

    // Another dialog on the accounts as they stand now, as the next
    // "Eigene Konten" of the same run shows them.
    std::unique_ptr<TScriptedOwnBank> Reopen()
    {
        return std::make_unique<TScriptedOwnBank>(Model, QStringLiteral("/nirgends/VekRech.html"));
    }

    static QListWidget *List(QDialog &d) { return d.findChild<QListWidget *>(QStringLiteral("Listbox1")); }

    static QStringList Names(QDialog &d)
    {
        QStringList names;
        for (int i = 0; i < List(d)->count(); ++i)
            names << List(d)->item(i)->text();
        return names;
    }

    static int Selected(QDialog &d)
    {
        const auto items = List(d)->selectedItems();
        // -1 stands for no selection, and only the first selected item is looked at.
        return items.isEmpty() ? -1 : List(d)->row(items.first());
    }

    static void Select(QDialog &d, int row) { List(d)->setCurrentRow(row); }

    static QPushButton *Button(QDialog &d, const char *name)
    {
        auto *b = d.findChild<QPushButton *>(QString::fromLatin1(name));
        // EXPECT is used because ASSERT needs a void function; the failure message names the
        // missing button.
        EXPECT_NE(b, nullptr) << name;
        return b;
    }

    // The edit of a field; the two combo boxes give their line edit.
    static QLineEdit *Edit(QDialog &d, const char *name)
    {
        // A combo box with that name wins; otherwise a line edit with that name is returned, or
        // null when neither exists.
        if (auto *combo = d.findChild<QComboBox *>(QString::fromLatin1(name)))
            return combo->lineEdit();
        return d.findChild<QLineEdit *>(QString::fromLatin1(name));
    }

    // The file's eleven slots as they read back.
    TOwnAccounts OnDisk() const
    {
        TOwnAccounts disk{};
        LoadOwnAccounts(File(), disk);
        return disk;
    }

    // The name length byte of each slot, straight from the file.
    QList<int> NameLengthsOnDisk() const
    {
        QFile f(File());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray data = f.readAll();
        EXPECT_EQ(data.size(), OwnAccountsFileSize);
        QList<int> lengths;
        // Reads the first byte of each 448-byte stride and stops at OwnAccountSlots or before a
        // stride that would run past the data, so a short file yields fewer entries instead of
        // reading out of range.
        for (int slot = 0; slot < OwnAccountSlots && (slot + 1) * 448 <= data.size(); ++slot)
            lengths << static_cast<unsigned char>(data[slot * 448]);
        return lengths;
    }
};

TEST_F(OwnBankDialog, TenAccountsDisableAddingAndLeaveSlotTenEmpty)
{
    // Nine filled slots leave room for one more account, so the tenth add must still be allowed
    // and must then switch adding off.
    Fill({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    auto dialog = Open();
    EXPECT_TRUE(Button(*dialog, "btnAdd")->isEnabled());
    dialog->Answers = {QStringLiteral("Zehn")};
    Button(*dialog, "btnAdd")->click();
    EXPECT_EQ(Names(*dialog).size(), 10);
    EXPECT_EQ(Selected(*dialog), 9);
    EXPECT_FALSE(Button(*dialog, "btnAdd")->isEnabled());
    // The new account is selected after adding, so typing into the IBAN edit goes into slot 9.
    QTest::keyClicks(Edit(*dialog, "Edit7"), "DE89");
    // Rejecting still writes the pending edit, as the closing test shows for every way of closing.
    dialog->reject();

    // The nine one-letter names each have length 1, "Zehn" has length 4, and slot 10 stays empty
    // with 0.
    EXPECT_EQ(NameLengthsOnDisk(), (QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 4, 0}));
    const TOwnAccounts disk = OnDisk();
    EXPECT_EQ(disk[9].OwnName.Text(), QStringLiteral("Zehn"));
    EXPECT_EQ(disk[9].OwnIBAN.Text(), QStringLiteral("DE89"));
    EXPECT_FALSE(disk[10].IsUsed());
    EXPECT_TRUE(disk[10].OwnIBAN.IsEmpty());
}

TEST_F(OwnBankDialog, DeletingTheSecondOfThreeMovesTheThirdUpOnDisk)
{
    Fill({"Giro", "Spar", "Depot"});
    {
        // The inner scope destroys the dialog before the file is read back.
        auto dialog = Open();
        Select(*dialog, 1);
        TModalAnswerer answerer([](const TSeenMessage &) { return QMessageBox::Yes; });
        Button(*dialog, "btnDel")->click();
        // ASSERT is used because everything below presumes the confirmation was shown and answered
        // Yes.
        ASSERT_EQ(answerer.Texts(), QStringList{QStringLiteral("Soll das Konto gelöscht werden?")});
        EXPECT_EQ(Names(*dialog), (QStringList{"Giro", "Depot"}));
        EXPECT_EQ(Selected(*dialog), -1);
        EXPECT_TRUE(Edit(*dialog, "Edit7")->text().isEmpty());
        EXPECT_FALSE(Button(*dialog, "btnDel")->isEnabled());
        // The deletion stays in the model until the dialog closes.
        EXPECT_FALSE(QFile::exists(File())) << "written before closing";
        dialog->accept();
    }
    const TOwnAccounts disk = OnDisk();
    // The third record has moved into slot 1 with its IBAN, and slots 2 to 10 must be wholly empty
    // rather than keep a copy of "Depot".
    EXPECT_EQ(disk[0].OwnName.Text(), QStringLiteral("Giro"));
    EXPECT_EQ(disk[1].OwnName.Text(), QStringLiteral("Depot"));
    EXPECT_EQ(disk[1].OwnIBAN.Text(), QStringLiteral("IBAN of Depot"));
    for (std::size_t slot = 2; slot < disk.size(); ++slot) {
        EXPECT_FALSE(disk[slot].IsUsed()) << slot;
        EXPECT_TRUE(disk[slot].OwnIBAN.IsEmpty()) << slot;
    }

    // This dialog is built on the same Model, so it shows the state the first dialog left behind.
    auto reopened = Reopen();
    EXPECT_EQ(Names(*reopened), (QStringList{"Giro", "Depot"}));
}

TEST_F(OwnBankDialog, DeleteAnsweredNoKeepsEverything)
{
    Fill({"Giro", "Spar"});
    auto dialog = Open();
    Select(*dialog, 0);
    TModalAnswerer answerer([](const TSeenMessage &) { return QMessageBox::No; });
    Button(*dialog, "btnDel")->click();
    EXPECT_EQ(Names(*dialog), (QStringList{"Giro", "Spar"}));
    // A declined delete leaves the dialog unchanged, so closing has nothing to write.
    EXPECT_FALSE(dialog->Changed());
    dialog->reject();
    EXPECT_FALSE(QFile::exists(File()));
}

TEST_F(OwnBankDialog, TypingThenSelectingAnotherAccountWritesAtOnce)
{
    Fill({"Giro", "Spar"});
    auto dialog = Open();
    Select(*dialog, 0);
    EXPECT_FALSE(QFile::exists(File())) << "selecting alone writes nothing";
    // Edit5 is the holder field, as the field-mapping test shows.
    QTest::keyClicks(Edit(*dialog, "Edit5"), "Max Muster");
    EXPECT_FALSE(QFile::exists(File())) << "typing alone writes nothing";
    // Leaving the edited account writes its pending change to the file at once and clears Changed.
    Select(*dialog, 1);
    ASSERT_TRUE(QFile::exists(File()));
    EXPECT_EQ(OnDisk()[0].OwnHolder.Text(), QStringLiteral("Max Muster"));
    EXPECT_EQ(Edit(*dialog, "Edit5")->text(), QString()) << "the fields show the second account";
    EXPECT_EQ(Edit(*dialog, "Edit7")->text(), QStringLiteral("IBAN of Spar"));
    EXPECT_FALSE(dialog->Changed());

    // Back and forth without typing: the file stays as it is.
    ASSERT_TRUE(QFile::remove(File()));
    // With the file removed above, moving back without typing must not recreate it, either on
    // selecting or on rejecting.
    Select(*dialog, 0);
    dialog->reject();
    EXPECT_FALSE(QFile::exists(File()));
}

TEST_F(OwnBankDialog, TypingThenClosingWritesOnClose)
{
    Fill({"Giro"});
    // Every way of closing: "Schließen", Esc and the close box.
    const std::function<void(QDialog &)> closers[] = {
        [](QDialog &d) { d.findChild<QPushButton *>(QStringLiteral("btnOK"))->click(); },
        [](QDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](QDialog &d) { d.close(); },
    };
    int round = 0;
    for (const auto &close : closers) {
        // Each round starts without a file and with a fresh dialog from the unchanged seed, so one
        // round's write cannot satisfy the next.
        QFile::remove(File());
        auto dialog = Open();
        // The dialog is shown so that Escape and the close box act on a real window and isVisible
        // has meaning.
        dialog->show();
        Select(*dialog, 0);
        // Edit1 stores OwnKind; Fill sets no kind, so the stored kind ends in the typed x.
        QTest::keyClicks(Edit(*dialog, "Edit1"), "x");
        EXPECT_FALSE(QFile::exists(File())) << round;
        close(*dialog);
        EXPECT_FALSE(dialog->isVisible()) << round;
        ASSERT_TRUE(QFile::exists(File())) << round;
        EXPECT_TRUE(OnDisk()[0].OwnKind.Text().endsWith(u'x')) << round;
        ++round;
    }
}

TEST_F(OwnBankDialog, OpeningAndClosingWritesNothing)
{
    Fill({"Giro", "Spar"});
    auto dialog = Open();
    dialog->accept();
    EXPECT_FALSE(QFile::exists(File()));
}

TEST_F(OwnBankDialog, NamesAreUniqueWithoutRegardToCase)
{
    Fill({"Giro", "Spar"});
    auto dialog = Open();
    Select(*dialog, 0);
    // Answers every message box this test raises and records each box's text and icon.
    TModalAnswerer answerer;
    const QString exists = QStringLiteral("Dieser Name existiert bereits!\nBenutzen Sie bitte einen anderen Namen.");

    // Each answer is refused: "Giro" is the account's own name, "GIRO" differs only in case, and
    // "spar" matches the other account; every refusal reopens the name box with the old name
    // proposed.
    dialog->Answers = {QStringLiteral("Giro"), QStringLiteral("GIRO"), QStringLiteral("spar")};
    for (int i = 0; i < 3; ++i)
        Button(*dialog, "btnEdit")->click();
    EXPECT_EQ(dialog->Titles, QStringList(3, QStringLiteral("Konto bearbeiten...")));
    EXPECT_EQ(dialog->Proposals, QStringList(3, QStringLiteral("Giro")));
    EXPECT_EQ(answerer.Texts(), QStringList(3, exists));
    ASSERT_FALSE(answerer.Seen().isEmpty());
    EXPECT_EQ(answerer.Seen().first().Icon, QMessageBox::Information);

    // Adding is checked the same way: it raises a fourth message and leaves both the list and
    // Changed untouched.
    dialog->Answers = {QStringLiteral("sPaR")};
    Button(*dialog, "btnAdd")->click();
    EXPECT_EQ(answerer.Texts().size(), 4);
    EXPECT_EQ(Names(*dialog), (QStringList{"Giro", "Spar"}));
    EXPECT_FALSE(dialog->Changed());

    dialog->Answers = {QStringLiteral("Haushalt")};
    Button(*dialog, "btnEdit")->click();
    EXPECT_EQ(Names(*dialog), (QStringList{"Haushalt", "Spar"}));
    // A rename reaches the model at once, before any file is written.
    EXPECT_EQ(Model.Record(0).OwnName.Text(), QStringLiteral("Haushalt"));
    EXPECT_TRUE(dialog->Changed());
}

TEST_F(OwnBankDialog, CancelledOrEmptyNameDoesNothingButBlanksCount)
{
    auto dialog = Open();
    // std::nullopt plays a cancelled box and an empty QString an empty answer; neither adds an
    // account.
    dialog->Answers = {std::nullopt, QString()};
    Button(*dialog, "btnAdd")->click();
    Button(*dialog, "btnAdd")->click();
    EXPECT_EQ(dialog->Titles, QStringList(2, QStringLiteral("Konto hinzufügen...")));
    EXPECT_EQ(dialog->Proposals, QStringList(2, QString()));
    EXPECT_TRUE(Names(*dialog).isEmpty());
    EXPECT_FALSE(dialog->Changed());

    // A single space does not count as empty, so it becomes a name.
    dialog->Answers = {QStringLiteral(" ")};
    Button(*dialog, "btnAdd")->click();
    EXPECT_EQ(Names(*dialog), QStringList{QStringLiteral(" ")});
    EXPECT_TRUE(dialog->Changed());
}

TEST_F(OwnBankDialog, NewAccountIsSelectedWithEmptyFieldsAndNameCutToTheFile)
{
    Fill({"Giro"});
    auto dialog = Open();
    Select(*dialog, 0);
    // 58 K characters plus three umlauts make 61 characters.
    const QString longName = QString(58, u'K') + QStringLiteral("ÄÖÜ");
    dialog->Answers = {longName};
    Button(*dialog, "btnAdd")->click();
    // The first 60 characters are kept, which is 58 K followed by "ÄÖ", so the "Ü" is dropped.
    const QString stored = longName.left(60);
    EXPECT_EQ(Names(*dialog), (QStringList{QStringLiteral("Giro"), stored}));
    EXPECT_EQ(Selected(*dialog), 1);
    // The new account is selected with empty fields, so the field panel opens for it.
    EXPECT_TRUE(Edit(*dialog, "Edit7")->text().isEmpty());
    EXPECT_TRUE(dialog->findChild<QWidget *>(QStringLiteral("PanelBank"))->isEnabled());
    EXPECT_EQ(Model.Record(1).OwnName.Text(), stored);

    // The cut name is what later names are compared with.
    TModalAnswerer answerer;
    // This name is also cut to the same 60 characters, so it clashes with the stored name; the
    // single message comes from the answerer installed just above.
    dialog->Answers = {longName.left(60) + QStringLiteral("anders")};
    Button(*dialog, "btnAdd")->click();
    EXPECT_EQ(Names(*dialog).size(), 2);
    EXPECT_EQ(answerer.Texts().size(), 1);
}

TEST_F(OwnBankDialog, FieldsStoreIntoTheSelectedSlotCutToTheFileWidth)
{
    Fill({"Giro"});
    // The holder is set to 100 characters directly in the seed, more than typing allows.
    Accounts[0].OwnHolder.SetText(QString(100, u'H'));
    auto dialog = Open();
    // The field panel stays disabled until an account is selected.
    EXPECT_FALSE(dialog->findChild<QWidget *>(QStringLiteral("PanelBank"))->isEnabled());
    Select(*dialog, 0);
    EXPECT_TRUE(dialog->findChild<QWidget *>(QStringLiteral("PanelBank"))->isEnabled());
    // A holder longer than what can be typed is shown whole and kept.
    EXPECT_EQ(Edit(*dialog, "Edit5")->text(), QString(100, u'H'));
    QTest::keyClick(Edit(*dialog, "Edit5"), Qt::Key_End);
    QTest::keyClick(Edit(*dialog, "Edit5"), Qt::Key_Backspace);
    // Each keystroke is stored into the selected record at once, and the rest of the long holder
    // is kept.
    EXPECT_EQ(Model.Record(0).OwnHolder.Text(), QString(99, u'H'));

    const struct
    {
        const char *Edit;
        const char *Typed;
        std::function<QString(const TOwnBankRecord &)> Stored;
    } cases[] = {
        {"Edit1", "Girokonto", [](const TOwnBankRecord &r) { return r.OwnKind.Text(); }},
        {"Edit2", "Sparkasse", [](const TOwnBankRecord &r) { return r.OwnBank.Text(); }},
        {"Edit3", "37040044", [](const TOwnBankRecord &r) { return r.OwnCode.Text(); }},
        {"Edit4", "532013000", [](const TOwnBankRecord &r) { return r.OwnNumber.Text(); }},
        {"Edit6", "COBADEFFXXX", [](const TOwnBankRecord &r) { return r.OwnBIC.Text(); }},
        {"Edit7", "DE89370400440532013000", [](const TOwnBankRecord &r) { return r.OwnIBAN.Text(); }},
    };
    for (const auto &c : cases) {
        QLineEdit *edit = Edit(*dialog, c.Edit);
        ASSERT_NE(edit, nullptr) << c.Edit;
        // The edit is cleared first so the stored text is exactly what was typed; Record(0) is
        // read right after typing, so storing must happen on each edit rather than on leaving the
        // field.
        edit->clear();
        QTest::keyClicks(edit, c.Typed);
        EXPECT_EQ(c.Stored(Model.Record(0)), QString::fromLatin1(c.Typed)) << c.Edit;
    }
}

TEST_F(OwnBankDialog, IbanFieldShowsAQuietHint)
{
    Fill({"Giro"});
    auto dialog = Open();
    Select(*dialog, 0);
    auto *hint = dialog->findChild<QLabel *>(QStringLiteral("Edit7_Hint"));
    ASSERT_NE(hint, nullptr);
    // The seeded IBAN text fails the check, so the hint appears as soon as the account is
    // selected.
    EXPECT_FALSE(hint->text().isEmpty()) << "the stored 'IBAN of Giro' is no IBAN";
    Edit(*dialog, "Edit7")->clear();
    TModalAnswerer answerer;
    // With a final digit of 1 the check fails and the hint stays.
    QTest::keyClicks(Edit(*dialog, "Edit7"), "DE89 3704 0044 0532 0130 01");
    EXPECT_FALSE(hint->text().isEmpty());
    QTest::keyClick(Edit(*dialog, "Edit7"), Qt::Key_Backspace);
    // Ending in 0 instead gives the IBAN that the other tests use as valid, so the hint clears.
    QTest::keyClick(Edit(*dialog, "Edit7"), Qt::Key_0);
    EXPECT_TRUE(hint->text().isEmpty());
    // The short wait lets any delayed message box appear before the answerer is checked.
    QTest::qWait(50);
    EXPECT_TRUE(answerer.Seen().isEmpty()) << "a hint, never a message box";
}

TEST_F(OwnBankDialog, FailedWriteIsReportedAndTriedAgain)
{
    Fill({"Giro", "Spar"});
    // Open creates this folder only to seed it and then removes it, so the dialog's writes here
    // fail.
    const QString blocked = Dir.filePath(QStringLiteral("kein Ordner/bankdata.own"));
    auto dialog = Open(blocked);
    Select(*dialog, 0);
    QTest::keyClicks(Edit(*dialog, "Edit3"), "123");
    TModalAnswerer answerer;
    // Leaving the edited account triggers a write, which fails and is reported in one message box.
    Select(*dialog, 1);
    ASSERT_EQ(answerer.Seen().size(), 1);
    EXPECT_EQ(answerer.Seen().first().Title, QStringLiteral("Zandivo"));
    // The fields moved on with the selection; the edit stays in the table.
    EXPECT_EQ(Edit(*dialog, "Edit7")->text(), QStringLiteral("IBAN of Spar"));
    EXPECT_EQ(Model.Record(0).OwnCode.Text(), QStringLiteral("123"));
    EXPECT_TRUE(Model.Record(1).OwnCode.IsEmpty());
    // The failed write keeps Changed set, so closing tries to write again.
    EXPECT_TRUE(dialog->Changed());

    // With the folder now in place, the write made by accept succeeds.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("kein Ordner")));
    dialog->accept();
    TOwnAccounts disk{};
    LoadOwnAccounts(blocked, disk);
    EXPECT_EQ(disk[0].OwnCode.Text(), QStringLiteral("123"));
}

TEST_F(OwnBankDialog, NameBoxIsAPlainInputBox)
{
    // The real name box, not the scripted one.
    TOwnAccountsModel accounts;
    // File() is never written in this test, so the model loads no accounts and the new one lands
    // in record 0.
    accounts.Load(File());
    TFormOwnBank dialog(accounts, QStringLiteral("/nirgends/VekRech.html"));
    TModalAnswerer answerer;
    QString title;
    QString prompt;
    // The handler receives the modal dialog, records its title and label, and answers it as a user
    // would.
    answerer.SetDialogHandler([&](QDialog *d) {
        auto *box = qobject_cast<QInputDialog *>(d);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        prompt = box->labelText();
        box->setTextValue(QStringLiteral("Haushaltskonto"));
        box->accept();
    });
    dialog.findChild<QPushButton *>(QStringLiteral("btnAdd"))->click();
    EXPECT_EQ(title, QStringLiteral("Konto hinzufügen..."));
    EXPECT_EQ(prompt, QStringLiteral("Name:"));
    EXPECT_EQ(accounts.Record(0).OwnName.Text(), QStringLiteral("Haushaltskonto"));
}

} // namespace
