/*
 * Checks the help window against a small help file written for each test: sections taken from
 * anchored headings, a search that filters the section list and marks matches in the browser, back
 * and forward history, the F1 key that InstallHelpKey puts on a dialog, and ShowHelp. The fixture
 * writes the file into a temporary directory, opens the window on topic 1000 and, in TearDown,
 * deletes any other help windows ShowHelp left behind. ShowHelp is expected to reuse one window
 * per owner, and to hand a window opened from a modal dialog over to the dialog's owner. The last
 * tests read the program's real help file through ProgramPaths.
 */
#include "ui/common/HelpKey.h"
#include "ui/common/HelpSections.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "core/system/AppPaths.h"

#include "support/ModalAnswerer.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A help file of three topics, one with a part, and words spread so that
// each search below has one right answer.
const char *FixtureHtml = R"(<html><body>
<h1><a name="1000"></a>Inhalt</h1><p>Start. Weiter zu <a href="#1002">Zwei</a>.</p>
<h2><a name="1001"></a>Erstes Thema</h2><p>Apfel und Birne. Überweisung.</p>
<h3><a name="teil"></a>Ein Teil</h3><p>Apfel mit Kirsche.</p>
<h2><a name="1002"></a>Zweites Thema</h2><p>Birne und Pflaume.</p>
<h2>Ohne Anker</h2><p>Quitte.</p>
</body></html>)";

class HelpWindow : public ::testing::Test
{
protected:
    // The window is built only after the file is written and closed, because THelpWindow is handed
    // the path and reads it from there; a failed ASSERT here ends the test before any window
    // exists.
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        File = Dir.filePath(QStringLiteral("VekRech.html"));
        QFile out(File);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(FixtureHtml);
        out.close();
        Window = std::make_unique<THelpWindow>(File);
        // The topic number is the anchor name, so 1000 lands on the "Inhalt" heading, and every
        // test starts on the contents with a fresh history.
        Window->ShowTopic(1000);
    }

    void TearDown() override
    {
        // Help windows opened through ShowHelp outlive their caller.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // The fixture's own window is skipped because its unique_ptr deletes it when the
            // fixture is destroyed; deleting it here as well would free it twice.
            if (qobject_cast<THelpWindow *>(w) != nullptr && w != Window.get())
                delete w;
        }
    }

    // Collects the anchor each list item keeps under Qt::UserRole, in list order, so one
    // comparison checks both which sections are listed and their order.
    QStringList ListedAnchors() const
    {
        QStringList anchors;
        for (int i = 0; i < Window->SectionList()->count(); ++i)
            anchors << Window->SectionList()->item(i)->data(Qt::UserRole).toString();
        return anchors;
    }

    QPushButton *Button(const char *name) const
    {
        return Window->findChild<QPushButton *>(QString::fromLatin1(name));
    }

    QTemporaryDir Dir;
    QString File;
    std::unique_ptr<THelpWindow> Window;
};

TEST_F(HelpWindow, SectionsAreTheAnchoredHeadingsWithTheirOwnText)
{
    const std::vector<THelpSection> &sections = Window->Sections();
    // Four sections, not five: "Ohne Anker" has no anchor, so it opens no section of its own. The
    // levels follow h1, h2, h3 and h2.
    ASSERT_EQ(sections.size(), 4u);
    const QStringList anchors{QStringLiteral("1000"), QStringLiteral("1001"), QStringLiteral("teil"),
                              QStringLiteral("1002")};
    const int levels[] = {1, 2, 3, 2};
    for (std::size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(sections[i].Anchor, anchors[static_cast<int>(i)]);
        EXPECT_EQ(sections[i].Level, levels[i]) << i;
    }
    EXPECT_EQ(sections[1].Title, QStringLiteral("Erstes Thema"));
    // A part's text stays with the part; a heading without an anchor stays
    // with the section above it.
    EXPECT_FALSE(sections[1].Text.contains(QStringLiteral("Kirsche")));
    // Section 3 is "1002"; the text after the anchorless heading is still counted as part of it.
    EXPECT_TRUE(sections[3].Text.contains(QStringLiteral("Quitte")));
    EXPECT_EQ(ListedAnchors(), anchors);
}

TEST_F(HelpWindow, SearchListsOnlySectionsHoldingEveryWord)
{
    struct Case
    {
        const char *Text;
        QStringList Listed;
    };
    // The search text is split on any run of spaces and matched without regard to case, and a
    // section is listed only if its own text holds every word. "apfel" lists both "1001" and
    // "teil" because each holds the word in its own text; empty text lists every section.
    const Case cases[] = {
        {"apfel", {QStringLiteral("1001"), QStringLiteral("teil")}},
        {"Apfel   BIRNE", {QStringLiteral("1001")}},
        {"überweisung", {QStringLiteral("1001")}},   // case of umlauts ignored too
        {"Kiwi", {}},
        {"", {QStringLiteral("1000"), QStringLiteral("1001"), QStringLiteral("teil"), QStringLiteral("1002")}},
    };
    for (const Case &c : cases) {
        Window->SearchField()->setText(QString::fromUtf8(c.Text));
        EXPECT_EQ(ListedAnchors(), c.Listed) << c.Text;
    }
}

TEST_F(HelpWindow, SearchMarksEveryPlaceAndFindsThemInTurn)
{
    Window->SearchField()->setText(QStringLiteral("birne"));
    const QList<QTextEdit::ExtraSelection> marks = Window->Browser()->extraSelections();
    // "Birne" stands once in "Erstes Thema" and once in "Zweites Thema", so two marks are
    // expected.
    ASSERT_EQ(marks.size(), 2);
    for (const QTextEdit::ExtraSelection &mark : marks)
        EXPECT_EQ(mark.cursor.selectedText(), QStringLiteral("Birne"));

    // Typing into the search field also selects the first match in the browser, which is where
    // FindNext starts from.
    const int first = Window->Browser()->textCursor().selectionStart();
    EXPECT_EQ(Window->Browser()->textCursor().selectedText(), QStringLiteral("Birne"));
    ASSERT_TRUE(Window->FindNext());
    const int second = Window->Browser()->textCursor().selectionStart();
    EXPECT_GT(second, first);
    // After the last place the search starts at the top again.
    ASSERT_TRUE(Window->FindNext());
    EXPECT_EQ(Window->Browser()->textCursor().selectionStart(), first);
}

TEST_F(HelpWindow, WordsThatStandApartAreFoundOneByOne)
{
    // Only "teil" holds both words. The selection falls on "Kirsche", the first word typed,
    // although an "Apfel" stands earlier in the file, so each word is looked for on its own and
    // not as one phrase.
    Window->SearchField()->setText(QStringLiteral("Kirsche Apfel"));
    EXPECT_EQ(ListedAnchors(), QStringList{QStringLiteral("teil")});
    EXPECT_EQ(Window->Browser()->textCursor().selectedText(), QStringLiteral("Kirsche"));
    Window->SearchField()->setText(QStringLiteral("Kiwi"));
    // With no match, FindNext returns false and the marks of the previous search are cleared.
    EXPECT_FALSE(Window->FindNext());
    EXPECT_TRUE(Window->Browser()->extraSelections().isEmpty());
}

TEST_F(HelpWindow, BackAndForwardRetraceTheTopicsShown)
{
    // Each ShowTopic adds a step to the history; the newest step leaves Forward disabled until
    // Back is used.
    Window->ShowTopic(1001);
    Window->ShowTopic(1002);
    EXPECT_EQ(Window->CurrentAnchor(), QStringLiteral("1002"));
    EXPECT_FALSE(Button("btnForward")->isEnabled());
    ASSERT_TRUE(Button("btnBack")->isEnabled());
    Button("btnBack")->click();
    EXPECT_EQ(Window->CurrentAnchor(), QStringLiteral("1001"));
    ASSERT_TRUE(Button("btnForward")->isEnabled());
    Button("btnForward")->click();
    EXPECT_EQ(Window->CurrentAnchor(), QStringLiteral("1002"));
    // Contents returns to 1000 without any step back through the history.
    Button("btnContents")->click();
    EXPECT_EQ(Window->CurrentAnchor(), QStringLiteral("1000"));
}

TEST_F(HelpWindow, ChoosingASectionShowsIt)
{
    QListWidget *list = Window->SectionList();
    // Row 2 is "teil" in the order listed above; Return on the list shows the chosen section.
    list->setCurrentRow(2);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(Window->CurrentAnchor(), QStringLiteral("teil"));
}

TEST_F(HelpWindow, HelpAskedFromAModalDialogTakesInputAndOutlivesIt)
{
    // ShowHelp finds and takes over an open help window; here it opens one.
    Window.reset();
    // The owner is the dialog's parent and is where the help window is expected to end up after
    // the dialog closes.
    QWidget owner;
    QDialog dialog(&owner);
    THelpWindow *seen = nullptr;
    QWidget *parentWhileOpen = nullptr;
    // A zero-time single shot runs only once exec() has started its event loop, so ShowHelp is
    // called while the dialog is modal.
    QTimer::singleShot(0, &dialog, [&] {
        ShowHelp(&dialog, File, 1001);
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // Window was reset above, so any help window found here is the one ShowHelp opened.
            if (auto *help = qobject_cast<THelpWindow *>(w); help != nullptr && help != Window.get())
                seen = help;
        }
        if (seen != nullptr)
            parentWhileOpen = seen->parentWidget();
        // Accepting ends exec(), so the checks below run after the dialog has closed.
        dialog.accept();
    });
    dialog.exec();
    ASSERT_NE(seen, nullptr);
    // Only windows of the modal dialog take input while it is open.
    EXPECT_EQ(parentWhileOpen, &dialog);
    // Closing the dialog hands the help to the dialog's owner, still shown.
    ASSERT_TRUE(owner.findChildren<THelpWindow *>().contains(seen));
    EXPECT_EQ(seen->parentWidget(), &owner);
    EXPECT_TRUE(seen->isVisible());
    EXPECT_EQ(seen->CurrentAnchor(), QStringLiteral("1001"));
    // The next request, without a dialog, reuses the same window.
    ShowHelp(&owner, File, 1002);
    // The second request finds the window under the owner and reuses it instead of opening
    // another.
    EXPECT_EQ(owner.findChildren<THelpWindow *>().size(), 1);
    EXPECT_EQ(seen->CurrentAnchor(), QStringLiteral("1002"));
}

// A dialog with a help button that counts its clicks.
struct TCountingDialog
{
    // Dialog is declared before Help, so it exists when Help's initializer makes it the parent;
    // the dialog later deletes Help as its child.
    QDialog Dialog;
    QPushButton *Help = new QPushButton(QStringLiteral("Hilfe"), &Dialog);
    int Clicks = 0;

    TCountingDialog()
    {
        Help->setObjectName(QStringLiteral("btnHelp"));
        QObject::connect(Help, &QPushButton::clicked, [this] { ++Clicks; });
    }

    // F1 reaches the key only in the active window. A failed ASSERT here only returns from this
    // helper, so the key is not sent and the test goes on to its checks.
    void PressF1()
    {
        Dialog.show();
        QApplication::setActiveWindow(&Dialog);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
        QTest::keyClick(&Dialog, Qt::Key_F1);
    }
};

TEST(HelpKey, F1ClicksTheWindowsOwnHelpButton)
{
    TCountingDialog outer;
    // A dialog kept as a child of the window has a help button of its own,
    // which F1 in the outer window must leave alone.
    TCountingDialog inner;
    // The Qt::Dialog flag keeps the inner dialog a window of its own while it stays a child of the
    // outer one.
    inner.Dialog.setParent(&outer.Dialog, Qt::Dialog);
    // The outer button last among the children, so that a search by name
    // alone would find the inner one first.
    outer.Help->setParent(nullptr);
    outer.Help->setParent(&outer.Dialog);
    InstallHelpKey(outer.Dialog);
    outer.PressF1();
    EXPECT_EQ(outer.Clicks, 1);
    EXPECT_EQ(inner.Clicks, 0);
}

TEST(HelpKey, InstallingTwiceKeepsOneWorkingKey)
{
    // Two shortcuts on one key in one window would both stay silent.
    TCountingDialog d;
    int other = 0;
    // The first installation uses a callback of its own; the second, without one, must replace it,
    // so only the button is clicked.
    InstallHelpKey(d.Dialog, [&other] { ++other; });
    InstallHelpKey(d.Dialog);
    d.PressF1();
    EXPECT_EQ(d.Clicks, 1);
    EXPECT_EQ(other, 0);
}

TEST(HelpKey, AHiddenOrDisabledHelpButtonIsNotPressed)
{
    TCountingDialog d;
    InstallHelpKey(d.Dialog);
    d.Help->setEnabled(false);
    d.PressF1();
    d.Help->setEnabled(true);
    d.Help->hide();
    // With the button hidden, F1 is sent straight to the dialog; neither this press nor the one on
    // the disabled button counts.
    QTest::keyClick(&d.Dialog, Qt::Key_F1);
    EXPECT_EQ(d.Clicks, 0);
}

TEST(Help, EveryTopicHasItsAnchor)
{
    QFile help(ProgramPaths().HelpFile);
    ASSERT_TRUE(help.open(QIODevice::ReadOnly)) << help.fileName().toStdString();
    const QString html = QString::fromUtf8(help.readAll());
    // Each topic number must appear as name="<number>" somewhere in the program's help file.
    for (const int topic : {HelpTopic::Contents, HelpTopic::AccManagerEmpty, HelpTopic::AccManager,
                            HelpTopic::AccDialog, HelpTopic::TermDialog, HelpTopic::PinNote, HelpTopic::Documents,
                            HelpTopic::OwnAccounts, HelpTopic::Backup, HelpTopic::Region, HelpTopic::DataPath,
                            HelpTopic::Statement})
        EXPECT_TRUE(html.contains(QStringLiteral("name=\"%1\"").arg(topic))) << topic;
}

TEST(Help, ShowsTheTopicInOneWindow)
{
    QWidget owner;
    ShowHelp(&owner, ProgramPaths().HelpFile, HelpTopic::TermDialog);
    ShowHelp(&owner, ProgramPaths().HelpFile, HelpTopic::DataPath);
    const auto windows = owner.findChildren<THelpWindow *>();
    ASSERT_EQ(windows.size(), 1);
    // Both requests went to the same owner, and the one window now shows the second topic, not the
    // first.
    EXPECT_EQ(windows[0]->Browser()->source().fragment(), QStringLiteral("1016"));
    EXPECT_TRUE(windows[0]->Browser()->toPlainText().contains(QStringLiteral("Das Datenverzeichnis")));
}

TEST(Help, MissingHelpFileIsTold)
{
    TModalAnswerer answerer;
    // A path that does not exist yields exactly one message and no help window.
    ShowHelp(nullptr, QStringLiteral("/nirgends/VekRech.html"), HelpTopic::AccDialog);
    EXPECT_EQ(answerer.Texts(), QStringList{QStringLiteral("Die Hilfedatei wurde nicht gefunden!")});
}

} // namespace
