// The bank, contact and note fields: stored texts longer than what can be
// typed are shown whole and survive editing.
#include "core/model/AccFileModel.h"
#include "core/terms/AccOperations.h"
#include "ui/controls/TesselTabsControl.h"
#include "ui/terms/AccDataPanels.h"

#include "support/OpenTable.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Every field filled to the width the file gives it.
TAccRecord FullRecord()
{
    TAccRecord r = EmptyAccRecord();
    r.AccId.SetText(QStringLiteral("001"));
    r.AccName.SetText(QStringLiteral("Miete"));
    // Each field gets its own repeated character, so text that lands in the wrong field or loses
    // characters shows up in the comparisons; Capacity is cast because QString takes a qsizetype.
    const auto fill = [](auto &field, QChar c) { field.SetText(QString(static_cast<qsizetype>(field.Capacity), c)); };
    fill(r.BankHolder, u'h');
    fill(r.BankName, u'n');
    fill(r.BankCode, u'c');
    fill(r.BankNumber, u'k');
    fill(r.BankIBAN, u'i');
    fill(r.BankBIC, u'b');
    fill(r.BankUse1, u'1');
    fill(r.BankUse2, u'2');
    fill(r.ContactName, u'N');
    fill(r.ContactPerson, u'P');
    fill(r.ContactStreet, u'S');
    fill(r.ContactCity, u'C');
    fill(r.ContactPhone, u'T');
    fill(r.ContactFax, u'F');
    fill(r.ContactEMail, u'E');
    fill(r.ContactInternet, u'I');
    fill(r.AccNote, u'x');
    return r;
}

QString Shown(QWidget *control)
{
    // Reads the text of whichever control the field uses; anything that is neither a line edit nor
    // a combo box is taken to be a plain text edit.
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    return qobject_cast<QPlainTextEdit *>(control)->toPlainText();
}

struct TFieldCase
{
    const char *Control;
    TAccField Field;
};

// Maps each control's object name to the record field it edits; the tests loop over all seventeen
// entries.
const TFieldCase Fields[] = {
    {"Edit_Holder", TAccField::BankHolder}, {"ComboBox_Name", TAccField::BankName},
    {"Edit_Code", TAccField::BankCode},     {"Edit_Number", TAccField::BankNumber},
    {"Edit_IBAN", TAccField::BankIBAN},     {"Edit_BIC", TAccField::BankBIC},
    {"Edit_Use1", TAccField::BankUse1},     {"Edit_Use2", TAccField::BankUse2},
    {"Edit6", TAccField::ContactName},      {"Edit7", TAccField::ContactPerson},
    {"Edit8", TAccField::ContactStreet},    {"Edit9", TAccField::ContactCity},
    {"Edit10", TAccField::ContactPhone},    {"Edit11", TAccField::ContactFax},
    {"Edit12", TAccField::ContactEMail},    {"Edit13", TAccField::ContactInternet},
    {"MemoNotiz", TAccField::AccNote},
};

class AccDataPanelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TAccTable table;
        ClearAccTable(table);
        // Only row 0 holds data, and ShowInvoice(0) loads it into the controls.
        table[0] = FullRecord();
        OpenTable(Model, table, Dir.filePath(QStringLiteral("Haushalt.rcc")));
        Panels.ShowInvoice(0);
    }

    QWidget *Control(const char *name) { return Panels.findChild<QWidget *>(QString::fromLatin1(name)); }

    QTemporaryDir Dir;
    TAccFileModel Model;
    // Declared after Model, so Model is built first and can be passed here; destruction runs in
    // reverse order, so Panels goes before Model.
    TAccDataPanels Panels{Model};
};

TEST_F(AccDataPanelsTest, StoredTextsFilledToTheirWidthShowWhole)
{
    for (const TFieldCase &c : Fields) {
        QWidget *control = Control(c.Control);
        ASSERT_NE(control, nullptr) << c.Control;
        EXPECT_EQ(Shown(control), FieldText(FullRecord(), c.Field)) << c.Control;
    }
    // Showing the stored texts must not mark the file as modified.
    EXPECT_FALSE(Model.Modified());
}

TEST_F(AccDataPanelsTest, AKeystrokeChangesItsOwnFieldAlone)
{
    for (const TFieldCase &c : Fields) {
        SCOPED_TRACE(c.Control);
        // Reopens the full record before each field, which clears the previous case's keystrokes
        // and the Modified flag.
        SetUp();
        QWidget *control = Control(c.Control);
        QWidget *editor = control;
        // An editable combo box takes its keys in its line edit.
        if (auto *combo = qobject_cast<QComboBox *>(control))
            editor = combo->lineEdit();
        // Shows the tab that holds the field. The note is on tab 2, fields from ContactName onward
        // in the enum are on tab 1, and bank fields are on tab 0. AccNote is tested first, so it
        // never reaches the second comparison.
        Panels.Tabs()->SetTabIndex(c.Field == TAccField::AccNote ? 2 : (int(c.Field) >= int(TAccField::ContactName) ? 1 : 0));
        // Moves the cursor to the end, so Backspace removes the last character.
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            edit->end(false);
        else
            qobject_cast<QPlainTextEdit *>(editor)->moveCursor(QTextCursor::End);
        QTest::keyClick(editor, Qt::Key_Backspace);
        // A long text may shrink; typing never makes it grow past the limit.
        QTest::keyClick(editor, Qt::Key_A);

        const QString full = FieldText(FullRecord(), c.Field);
        // Every other field must still hold its full text.
        for (const TFieldCase &other : Fields) {
            const QString stored = FieldText(Model.Record(0), other.Field);
            if (other.Field != c.Field) {
                EXPECT_EQ(stored, FieldText(FullRecord(), other.Field)) << "changed too: " << other.Control;
            }
        }
        const QString stored = FieldText(Model.Record(0), c.Field);
        // The stored text keeps all but its last character and is no longer than before, whether
        // or not the typed A fits.
        EXPECT_EQ(stored.left(full.size() - 1), full.left(full.size() - 1));
        EXPECT_LE(stored.size(), full.size());
        EXPECT_TRUE(Model.Modified());
    }
}

TEST_F(AccDataPanelsTest, TypingStopsAtTheLimitAndPastingIsCut)
{
    // Replaces SetUp's full record with a fresh file that holds one empty Strom invoice.
    TAccTable table;
    ClearAccTable(table);
    AddAccRecord(table, QStringLiteral("Strom"), QString());
    OpenTable(Model, table, Dir.filePath(QStringLiteral("Strom.rcc")));
    Panels.ShowInvoice(0);
    auto *holder = qobject_cast<QLineEdit *>(Control("Edit_Holder"));
    // Of 45 keystrokes only the first 40 are taken, and the model receives the same 40.
    QTest::keyClicks(holder, QString(45, u'z'));
    EXPECT_EQ(holder->text(), QString(40, u'z'));
    EXPECT_EQ(Model.Record(0).BankHolder.Text(), QString(40, u'z'));

    auto *bic = qobject_cast<QLineEdit *>(Control("Edit_BIC"));
    bic->setFocus();
    // insert acts like a paste: of 20 characters only the first 15 reach the model.
    bic->insert(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(Model.Record(0).BankBIC.Text(), QStringLiteral("ABCDEFGHIJKLMNO"));
}

TEST_F(AccDataPanelsTest, AChangeMadeElsewhereShowsInItsField)
{
    // The field is set through the model, not the control, and the control must still update.
    Model.SetField(0, TAccField::ContactPhone, QStringLiteral("0800 123"));
    EXPECT_EQ(Shown(Control("Edit10")), QStringLiteral("0800 123"));
    // With no invoice shown, the field is empty and disabled.
    Panels.ShowInvoice(-1);
    EXPECT_EQ(Shown(Control("Edit10")), QString());
    EXPECT_FALSE(Control("Edit10")->isEnabled());
}

} // namespace
