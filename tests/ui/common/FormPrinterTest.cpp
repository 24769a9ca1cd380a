// The printer dialog and the picker that asks with it for the print
// window, the document viewer and the transfer slip.
#include "ui/common/FormPrinter.h"
#include "ui/common/PrinterPicker.h"
#include "ui/controls/TesselButton.h"

#include "support/ModalAnswerer.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QPrinter>

#include <gtest/gtest.h>

namespace {

const QString NoPrinterStart = QStringLiteral("Es wurde kein Drucker gefunden!");

TTesselButton *Button(QWidget &w, const char *name)
{
    auto *button = w.findChild<TTesselButton *>(QString::fromLatin1(name));
    EXPECT_NE(button, nullptr) << name;
    return button;
}

struct TIndexCase
{
    int Stored;
    int Count;
    int Selected;
    const char *Why;
};

class PrinterIndex : public ::testing::TestWithParam<TIndexCase>
{
};

TEST_P(PrinterIndex, StoredIndexOrFirst)
{
    const TIndexCase &c = GetParam();
    EXPECT_EQ(TFormPrinter::InitialIndex(c.Stored, c.Count), c.Selected) << c.Why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterIndex,
    ::testing::Values(TIndexCase{1, 3, 1, "stored index of an installed printer"},
                      TIndexCase{3, 3, 0, "one past the last printer"}, TIndexCase{-1, 3, 0, "no stored printer"},
                      TIndexCase{255, 300, 255, "the largest stored index"},
                      TIndexCase{256, 300, 0, "more than a byte holds"}, TIndexCase{0, 0, -1, "no printer at all"}));

TEST(FormPrinter, ListsPrintersAndHandsBackTheChoice)
{
    TModalAnswerer answerer;
    const QStringList names{QStringLiteral("Buero"), QStringLiteral("PDF")};
    TFormPrinter dialog(names, 1, nullptr);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Drucken"));
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("ComboPrinter"));
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("Buero"));
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_TRUE(Button(dialog, "btnSettings")->isEnabled());
    EXPECT_TRUE(answerer.Seen().isEmpty());

    combo->setCurrentIndex(0);
    Button(dialog, "btnPrint")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.PrinterIndex(), 0);
    EXPECT_EQ(dialog.PrinterName(), QStringLiteral("Buero"));
}

TEST(FormPrinter, WithoutPrintersTellsSoAndStillPrints)
{
    TModalAnswerer answerer;
    TFormPrinter dialog(QStringList(), 2, nullptr);
    ASSERT_EQ(answerer.Seen().size(), 1);
    EXPECT_TRUE(answerer.Seen()[0].Text.startsWith(NoPrinterStart)) << answerer.Seen()[0].Text.toStdString();
    EXPECT_FALSE(Button(dialog, "btnSettings")->isEnabled());
    Button(dialog, "btnPrint")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.PrinterIndex(), -1);
    EXPECT_TRUE(dialog.PrinterName().isEmpty());
    EXPECT_NE(dialog.Printer(), nullptr);   // the system's default printer object
}

TEST(FormPrinter, CancelKeepsTheStoredIndex)
{
    TModalAnswerer answerer;
    TFormPrinter dialog({QStringLiteral("A"), QStringLiteral("B")}, 1, nullptr);
    dialog.findChild<QComboBox *>(QStringLiteral("ComboPrinter"))->setCurrentIndex(0);
    Button(dialog, "btnCancel")->click();
    EXPECT_EQ(dialog.PrinterIndex(), 1);
}

// A test's replacement answers instead of the dialog, and what it returns
// is not taken for a choice of the user's.
TEST(PrinterPicker, ReplacementAnswersWithoutChoosing)
{
    TPrinterPicker picker(3);
    int asked = 0;
    picker.SetChoice([&](QWidget *) {
        ++asked;
        return std::make_shared<QPrinter>();
    });
    EXPECT_NE(picker.Ask(nullptr), nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(picker.Chosen());
    EXPECT_EQ(picker.Index(), 3);
}

// Cancelling the dialog leaves the stored index and no choice.
TEST(PrinterPicker, CancelledDialogKeepsTheStoredIndex)
{
    TModalAnswerer answerer;
    answerer.SetDialogHandler([](QDialog *dialog) { dialog->reject(); });
    TPrinterPicker picker(2);
    EXPECT_EQ(picker.Ask(nullptr), nullptr);
    EXPECT_FALSE(picker.Chosen());
    EXPECT_EQ(picker.Index(), 2);
}

} // namespace
