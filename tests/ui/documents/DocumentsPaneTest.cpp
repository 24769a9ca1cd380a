/*
 * Tests the documents pane against a temporary invoice file whose documents file holds one page
 * for the first invoice. The fixture fills the app state and writes that page, then gives the pane
 * a fixed size. Tests read the preview's geometry and bitmap, the popup menu's layout and the
 * enabled state of its actions, and which dialogs open. The pane shows whatever the selection
 * names, so tests change the selection and then call ShowSelected before checking. Enabling is
 * worked out when the menu opens, so the order is select, show, then open the menu.
 */
#include "ui/documents/DocumentsPane.h"

#include "core/documents/DocuContainer.h"
#include "core/model/AppState.h"
#include "ui/controls/TesselPreView.h"
#include "ui/controls/VekPopupMenu.h"

#include "core/documents/DocuTestPictures.h"
#include "support/PresetSelection.h"
#include "support/ModalAnswerer.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The pane on an invoice file with Miete (001, with a document) and Strom
// (002, without).
class DocumentsPane : public ::testing::Test
{
protected:
    // The file name is set before the invoices and the page are written. The tests rely on the
    // pane finding pages in Haushalt.rcd, next to Haushalt.rcc. Only invoice 001 gets a page.
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        State.Acc().SetFileName(Dir.filePath(QStringLiteral("Haushalt.rcc")));
        State.Acc().AddInvoice(QStringLiteral("Miete"), QStringLiteral("Wohnung"));
        State.Acc().AddInvoice(QStringLiteral("Strom"), QString());
        // A single-colour page is enough for tests that only ask whether a document exists. The
        // preview-content test replaces it with a patterned picture.
        QImage page(DocuSize, QImage::Format_RGB32);
        page.fill(Qt::darkCyan);
        StoreDocu(Dir.filePath(QStringLiteral("Haushalt.rcd")), u"001", page);
        // The fixed size keeps the preview geometry checked in PreviewSitsInThePanelAtItsPlace the
        // same on every run.
        Pane.resize(324, 480);
    }

    // Returns null when no action has that name, so a misspelt name fails at the call site.
    QAction *Action(const char *name) const
    {
        return Pane.PopupMenu()->findChild<QAction *>(QString::fromLatin1(name));
    }

    // Members are built in declaration order. The pane comes last because it is constructed from
    // State and Selection, which must already exist, and it is destroyed first.
    QTemporaryDir Dir;
    TAppState State;
    // Starts on invoice index 0, Miete, the invoice that has a page.
    TPresetSelection Selection{0};
    TDocumentsPane Pane{State, Selection};
};

// The rectangle (8, 8, 303, 420) is compared exactly, so any panel layout change must update these
// numbers. PreViewOK is false because ShowSelected has not run yet.
TEST_F(DocumentsPane, PreviewSitsInThePanelAtItsPlace)
{
    TTesselPreView *preview = Pane.PreViewDocu();
    EXPECT_EQ(preview->objectName(), QStringLiteral("PreViewDocu"));
    EXPECT_EQ(preview->geometry(), QRect(8, 8, 303, 420));
    EXPECT_EQ(preview->parentWidget()->objectName(), QStringLiteral("PanelDocuView"));
    EXPECT_EQ(preview->parentWidget()->accessibleName(), QStringLiteral("Dokumente"));
    EXPECT_TRUE(preview->PreViewFrame());
    EXPECT_FALSE(preview->PreViewOK());
}

// Separators are recorded as "-", so the test pins both the texts and their grouping.
TEST_F(DocumentsPane, MenuHoldsSixEntriesWithSeparatorsInOrder)
{
    QStringList layout;
    for (const QAction *a : Pane.PopupMenu()->actions())
        layout << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(layout, (QStringList{QStringLiteral("Dokument &scannen..."),
                                   QStringLiteral("Aus Bilddatei &importieren..."), QStringLiteral("-"),
                                   QStringLiteral("Dokument &betrachten"), QStringLiteral("-"),
                                   QStringLiteral("Dokument als &Datei speichern..."),
                                   QStringLiteral("In die &Zwischenablage kopieren"), QStringLiteral("-"),
                                   QStringLiteral("Dokument &entfernen")}));
    EXPECT_EQ(Pane.PopupMenu()->objectName(), QStringLiteral("PM_Docu"));
}

// Index 0 is shown, then the selection is dropped without ShowSelected. The preview keeps the page
// while nothing is selected: scanning and importing follow the selection, and viewing follows the
// preview.
TEST_F(DocumentsPane, EnablingIsWorkedOutWhenTheMenuOpens)
{
    Pane.show();
    Pane.ShowSelected();
    Selection.SetInvoice(-1);
    Pane.PopupMenuAt(Pane.mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(Pane.PopupMenu()->isVisible());
    EXPECT_FALSE(Action("PM_Docu_Scan")->isEnabled());
    EXPECT_FALSE(Action("PM_Docu_Open")->isEnabled());
    EXPECT_TRUE(Action("PM_Docu_View")->isEnabled()) << "the preview still shows the document";
    Pane.PopupMenu()->hide();

    // Index 1 is Strom, which has no page, so only the two actions that add a document are
    // enabled.
    Selection.SetInvoice(1);
    Pane.ShowSelected();
    Pane.PopupMenuAt(Pane.mapToGlobal(QPoint(40, 40)));
    EXPECT_TRUE(Action("PM_Docu_Scan")->isEnabled());
    EXPECT_TRUE(Action("PM_Docu_Open")->isEnabled());
    for (const char *name : {"PM_Docu_View", "PM_Docu_Save", "PM_Docu_Copy", "PM_Docu_Delete"})
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    Pane.PopupMenu()->hide();
}

// The window is made active so that the focus set on the preview takes effect. Both the Menu key
// and Shift+F10 must open the menu.
TEST_F(DocumentsPane, MenuKeyOnTheFocusedPreviewOpensTheMenu)
{
    Pane.show();
    QApplication::setActiveWindow(&Pane);
    Pane.PreViewDocu()->setFocus();
    QTest::keyClick(Pane.PreViewDocu(), Qt::Key_Menu);
    EXPECT_TRUE(Pane.PopupMenu()->isVisible());
    Pane.PopupMenu()->hide();
    QTest::keyClick(Pane.PreViewDocu(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_TRUE(Pane.PopupMenu()->isVisible());
    Pane.PopupMenu()->hide();
}

// PM_DocuPopup sets the enabled state without showing the menu. The second trigger comes after the
// selection is gone, so the spy counts one request only if the pane checks the selection again
// when the action fires.
TEST_F(DocumentsPane, ScanIsAskedForOnlyWithASelectedInvoice)
{
    QSignalSpy scan(&Pane, &TDocumentsPane::ScanRequested);
    Pane.PM_DocuPopup();
    Action("PM_Docu_Scan")->trigger();
    // The selection is gone while the menu still shows the entry enabled.
    Selection.SetInvoice(-1);
    Action("PM_Docu_Scan")->trigger();
    EXPECT_EQ(scan.count(), 1);
}

// The corner pixels sit one pixel inside the 303×420 preview. The colour tolerance of 12 allows
// for the blending that scaling causes.
TEST_F(DocumentsPane, PreviewIsTheHalfSizeDocumentFittedToThePreview)
{
    StoreDocu(Dir.filePath(QStringLiteral("Haushalt.rcd")), u"001", QuarterPicture(DocuSize));
    Pane.ShowSelected();
    const QImage preview = Pane.PreViewDocu()->PreViewBitmap();
    ASSERT_EQ(preview.size(), QSize(303, 420));
    // An A4-shaped page fills the preview: no white band at any side.
    EXPECT_TRUE(ColourNear(preview, 1, 1, QColor(220, 30, 30), 12));
    EXPECT_TRUE(ColourNear(preview, 301, 418, QColor(240, 230, 60), 12));

    // An invoice without a document gives a null bitmap, not a blank image.
    Selection.SetInvoice(1);
    Pane.ShowSelected();
    EXPECT_TRUE(Pane.PreViewDocu()->PreViewBitmap().isNull());
}

// qWaitFor lets events be processed until the answerer has seen a dialog, rather than checking
// straight after the click.
TEST_F(DocumentsPane, DoubleClickViewsAndResetEmpties)
{
    Pane.show();
    Pane.ShowSelected();
    ASSERT_TRUE(Pane.PreViewDocu()->PreViewOK());
    TModalAnswerer answerer;
    QTest::mouseDClick(Pane.PreViewDocu(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !answerer.Dialogs().isEmpty(); }));
    EXPECT_EQ(answerer.Dialogs(), QStringList{QStringLiteral("Dokument zur Rechnung")});

    // Reset empties the preview without any change to the selection.
    Pane.Reset();
    EXPECT_FALSE(Pane.PreViewDocu()->PreViewOK());
}

} // namespace
