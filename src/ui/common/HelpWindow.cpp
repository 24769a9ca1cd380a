/*
 * A help viewer window: a tool bar with back, forward, contents and a search field sits above a
 * splitter that holds the section list and a text browser showing the help file. When a page load
 * changes the file and not just the anchor, the section data is rebuilt with HelpSections and the
 * list is refilled, narrowed by the search text. A search marks every word hit, moves to the next
 * one and reports how many listed sections hold all the words. ShowHelp reuses a help window found
 * by object name or creates one. Rehome places it under the active modal dialog or the outermost
 * window, and moves it back to the dialog's owner when that dialog hides.
 */
#include "ui/common/HelpWindow.h"

#include "ui/common/DialogParts.h"
#include "ui/common/HelpKey.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/MessageDialogs.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/VistaGradLabel.h"
#include "ui/controls/VistaGradPanel.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// ShowHelp finds an existing help window among all widgets by this object name, which the
// constructor sets.
const QString HelpWindowName = QStringLiteral("HelpWindow");
// Each list item keeps its section's anchor under this role, and SectionChosen reads it back.
constexpr int AnchorRole = Qt::UserRole;

// Dropping the fragment makes "file#1002" and "file#1003" compare equal, so moving between anchors
// of one file does not count as a new file in SourceChanged.
QUrl WithoutFragment(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveFragment);
}

} // namespace

// Qt::Window keeps the widget a top-level window even when it has a parent, and Rehome keeps that
// flag by passing windowFlags() on.
THelpWindow::THelpWindow(const QString &helpFile, QWidget *parent)
    : QWidget(parent, Qt::Window), m_helpFile(helpFile), m_browser(new QTextBrowser(this)),
      m_sections(new QListWidget(this)), m_search(new QLineEdit(this)), m_hits(new QLabel(this))
{
    setObjectName(HelpWindowName);
    // Closing deletes the window, so a later ShowHelp builds a new one rather than showing a
    // closed one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Zandivo - Hilfe"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(900, 620);

    auto *bar = new TVistaGradPanel(this);
    bar->setObjectName(QStringLiteral("PanelToolBar"));
    bar->SetShowCaption(false);
    bar->setFixedHeight(32);
    m_btnBack = MakeImageButton(bar, QStringLiteral("btnBack"), QStringLiteral(":/icons/toolbar/calendar-back.svg"),
                                QStringLiteral("Zurück"));
    m_btnForward = MakeImageButton(bar, QStringLiteral("btnForward"),
                                   QStringLiteral(":/icons/toolbar/calendar-next.svg"), QStringLiteral("Vor"));
    TTesselButton *contents = MakeImageButton(bar, QStringLiteral("btnContents"),
                                              QStringLiteral(":/icons/toolbar/help.svg"), QStringLiteral("Inhalt"));
    auto *searchLabel = new QLabel(QStringLiteral("&Suchen:"), bar);
    searchLabel->setBuddy(m_search);
    m_search->setObjectName(QStringLiteral("EditSearch"));
    m_search->setClearButtonEnabled(true);
    m_search->setPlaceholderText(QStringLiteral("Wort im Hilfetext"));
    m_search->setFixedWidth(220);
    TTesselButton *next = MakeTextButton(bar, QStringLiteral("btnFindNext"), QStringLiteral("Weitersuchen"));
    next->setFixedWidth(next->sizeHint().width() + 16);
    m_hits->setObjectName(QStringLiteral("LabelHits"));
    m_hits->setParent(bar);

    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(6, 5, 6, 5);
    barRow->setSpacing(6);
    barRow->addWidget(m_btnBack);
    barRow->addWidget(m_btnForward);
    barRow->addWidget(contents);
    barRow->addSpacing(16);
    barRow->addWidget(searchLabel);
    barRow->addWidget(m_search);
    barRow->addWidget(next);
    // Stretch 1 gives the hit label all the spare width of the bar, after the fixed-width search
    // field.
    barRow->addWidget(m_hits, 1);

    m_sections->setObjectName(QStringLiteral("ListSections"));
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);
    m_browser->setAccessibleName(QStringLiteral("Hilfe"));
    auto *listSide = new QWidget(this);
    auto *listColumn = new QVBoxLayout(listSide);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    listColumn->addWidget(MakeSectionLabel(listSide, QStringLiteral("Themen"), m_sections));
    listColumn->addWidget(m_sections);
    auto *splitter = new QSplitter(this);
    splitter->addWidget(listSide);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    // The split starts at 230 for the list and 670 for the browser, filling the window's 900
    // width; extra width later goes to the browser through its stretch factor.
    splitter->setSizes({230, 670});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(splitter, 1);

    // Both buttons start disabled, and the browser's history signals enable them once there is a
    // page to go back or forward to.
    m_btnBack->setEnabled(false);
    m_btnForward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_btnBack, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_btnForward, &QWidget::setEnabled);
    connect(m_btnBack, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_btnForward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, [this] { ShowTopic(HelpTopic::Contents); });
    connect(m_browser, &QTextBrowser::sourceChanged, this, &THelpWindow::SourceChanged);
    connect(m_search, &QLineEdit::textChanged, this, &THelpWindow::Search);
    connect(m_search, &QLineEdit::returnPressed, this, &THelpWindow::FindNext);
    connect(next, &QPushButton::clicked, this, &THelpWindow::FindNext);
    // Activation covers Enter and double click, and itemClicked covers a single click, so any of
    // these opens the section.
    connect(m_sections, &QListWidget::itemActivated, this, &THelpWindow::SectionChosen);
    connect(m_sections, &QListWidget::itemClicked, this, &THelpWindow::SectionChosen);
    // F1 in the help itself leads to its contents.
    InstallHelpKey(*this, [this] { ShowTopic(HelpTopic::Contents); });
}

// A topic number becomes its anchor, e.g. HelpTopic::AccManager gives "#1002".
void THelpWindow::ShowTopic(int topic)
{
    ShowAnchor(QString::number(topic));
}

void THelpWindow::ShowAnchor(const QString &anchor)
{
    // The anchor goes into the URL so the browser's history and CurrentAnchor record it, and
    // scrollToAnchor then brings it into view.
    QUrl url = QUrl::fromLocalFile(m_helpFile);
    url.setFragment(anchor);
    m_browser->setSource(url);
    m_browser->scrollToAnchor(anchor);
}

QString THelpWindow::CurrentAnchor() const
{
    // Reading the browser's source means back and forward moves are reflected too, not only
    // ShowAnchor.
    return m_browser->source().fragment();
}

// m_loaded holds the file URL last parsed. A different file needs its section list rebuilt, and
// the old marks and hits no longer fit it, so a running search is applied again.
void THelpWindow::SourceChanged(const QUrl &url)
{
    if (WithoutFragment(url) == m_loaded)
        return;
    m_loaded = WithoutFragment(url);
    m_sectionData = HelpSections(*m_browser->document());
    FillSections();
    if (!m_search->text().isEmpty())
        Search(m_search->text());
}

void THelpWindow::FillSections()
{
    // An empty search gives no words, and SectionMatches then accepts every section, so the full
    // list shows.
    const QStringList words = SearchWords(m_search->text());
    m_sections->clear();
    for (const THelpSection &section : m_sectionData) {
        if (!SectionMatches(section, words))
            continue;
        // Parts of a topic stand indented under it.
        auto *item = new QListWidgetItem(QString(2 * (section.Level - 1), u' ') + section.Title, m_sections);
        item->setData(AnchorRole, section.Anchor);
        if (section.Level == 1) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
    }
}

void THelpWindow::Search(const QString &text)
{
    const QStringList words = SearchWords(text);
    // The list is refilled first so that the count read below already reflects the new words.
    FillSections();
    MarkMatches(words);
    if (words.isEmpty()) {
        m_hits->clear();
        return;
    }
    // Typing on keeps the place found so far when it still matches.
    QTextCursor cursor = m_browser->textCursor();
    // Collapsing the selection to its start makes find begin at the current hit. With "Rech"
    // selected, typing on to "Rechn" finds the same place instead of skipping to the next one.
    cursor.setPosition(cursor.selectionStart());
    m_browser->setTextCursor(cursor);
    const bool found = FindNext();
    const int sections = m_sections->count();
    if (!found)
        m_hits->setText(QStringLiteral("Nicht gefunden"));
    else if (sections == 1)
        m_hits->setText(QStringLiteral("In einem Abschnitt gefunden"));
    else if (sections > 1)
        m_hits->setText(QStringLiteral("In %1 Abschnitten gefunden").arg(sections));
    else
        m_hits->setText(QStringLiteral("Gefunden"));
}

bool THelpWindow::FindNext()
{
    // The words as typed first; words that stand apart in the text are
    // found one by one, the first word then leading.
    const QStringList words = SearchWords(m_search->text());
    if (words.isEmpty())
        return false;
    // "Konto prüfen" gives the forms "Konto prüfen", then "Konto", then "prüfen"; a single word
    // gives only itself.
    QStringList wanted{words.join(u' ')};
    if (words.size() > 1)
        wanted += words;
    for (const QString &text : wanted) {
        // find searches forward from the cursor. On failure the search wraps to the top for one
        // more try, and if that also fails the cursor goes back so the old place stays before the
        // next form is tried.
        if (m_browser->find(text))
            return true;
        const QTextCursor from = m_browser->textCursor();
        QTextCursor top = from;
        top.movePosition(QTextCursor::Start);
        m_browser->setTextCursor(top);
        if (m_browser->find(text))
            return true;
        m_browser->setTextCursor(from);
    }
    return false;
}

void THelpWindow::MarkMatches(const QStringList &words)
{
    // Extra selections are kept apart from the user's selection, so the marks stay while find
    // moves the selection, and an empty list removes the old marks.
    QList<QTextEdit::ExtraSelection> marks;
    QTextCharFormat mark;
    mark.setBackground(QColor(0xFF, 0xE5, 0x8F));
    const QTextDocument *document = m_browser->document();
    for (const QString &word : words) {
        // Each find starts after the previous hit, so every occurrence is marked once. Without
        // flags the search ignores case, like SectionMatches.
        for (QTextCursor hit = document->find(word); !hit.isNull(); hit = document->find(word, hit))
            marks.append({hit, mark});
    }
    m_browser->setExtraSelections(marks);
}

void THelpWindow::SectionChosen()
{
    // A null current item, as in an empty list, does nothing.
    const QListWidgetItem *item = m_sections->currentItem();
    if (item != nullptr)
        ShowAnchor(item->data(AnchorRole).toString());
}

void THelpWindow::Rehome(QWidget *parent)
{
    // An unchanged parent returns early, which keeps the geometry and the event filter as they
    // are.
    if (parent == parentWidget())
        return;
    if (m_modalHost != nullptr)
        m_modalHost->removeEventFilter(this);
    m_modalHost = nullptr;
    // setParent hides the widget, so the place and visibility are taken first and restored
    // afterwards.
    const QRect place = geometry();
    const bool shown = isVisible();
    setParent(parent, windowFlags());
    setGeometry(place);
    // Only a modal parent is watched: its Hide event sends the window on to the dialog's owner.
    if (parent != nullptr && parent->isModal()) {
        m_modalHost = parent;
        parent->installEventFilter(this);
    }
    if (shown)
        show();
}

bool THelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The window goes to the top-level window of the host's parent, or to no parent, and is shown
    // again. The base result is returned, so the dialog still gets the event.
    if (watched == m_modalHost && event->type() == QEvent::Hide) {
        QWidget *owner = m_modalHost->parentWidget();
        Rehome(owner != nullptr ? owner->window() : nullptr);
        show();
    }
    return QWidget::eventFilter(watched, event);
}

void ShowHelp(QWidget *from, const QString &helpFile, int topic)
{
    // Without the file only the error box appears and no window is created or shown.
    if (!QFileInfo::exists(helpFile)) {
        MessageDlg(from, QStringLiteral("Die Hilfedatei wurde nicht gefunden!"), TMsgSymbol::Error);
        return;
    }
    THelpWindow *window = nullptr;
    // When several widgets match, the last top-level one wins, and qobject_cast gives null for a
    // widget of another type that has the same name.
    for (QWidget *w : QApplication::allWidgets()) {
        if (w->objectName() == HelpWindowName && w->isWindow())
            window = qobject_cast<THelpWindow *>(w);
    }
    // Owned by the outermost window, so that it closes with the program and
    // outlives the dialog that asked for it; while a modal dialog is open,
    // owned by that dialog, as it would otherwise take no input.
    QWidget *owner = QApplication::activeModalWidget();
    // With no modal dialog the walk climbs from `from` to its outermost parent; a null `from`
    // leaves the owner null.
    if (owner == nullptr) {
        owner = from;
        while (owner != nullptr && owner->parentWidget() != nullptr)
            owner = owner->parentWidget();
    }
    // A new window is built without a parent and then placed by Rehome. An existing one moves only
    // when there is an owner, and otherwise keeps its parent.
    if (window == nullptr) {
        window = new THelpWindow(helpFile, nullptr);
        window->Rehome(owner);
    } else if (owner != nullptr) {
        window->Rehome(owner);
    }
    window->ShowTopic(topic);
    // show, raise and activateWindow bring a window that was behind others to the front with
    // focus.
    window->show();
    window->raise();
    window->activateWindow();
}
