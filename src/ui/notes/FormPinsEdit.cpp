/*
 * Runs the note dialog. The constructor places the title bar, text box, pin box, hint label and
 * button bar at fixed positions and fills them from new-note defaults or from a split note line.
 * Every text change goes through TextEdited: CleanTyping compares the box with m_lastText, strips
 * "#" from the inserted part and caps its length, and only the differing span is written back. The
 * OK button's state is checked after each edit and on a 300 ms timer that runs only while the
 * dialog is shown. accept composes the note line only when FitPinText reports no change; otherwise
 * it shows the fitted text first.
 */
#include "ui/notes/FormPinsEdit.h"

#include "ui/common/DialogParts.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/notes/TesselPinBox.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

namespace {

// Client size in pixels; the child geometries below are absolute positions inside it.
constexpr int ClientWidth = 208;
// Room for three lines of hint between the text box and the button bar.
constexpr int HintHeight = 42;
// The text box and its surroundings take 178 pixels; the hint row is added below them.
constexpr int ClientHeight = 178 + HintHeight;
constexpr int BarHeight = 32;

const QString HashHint = QStringLiteral("Ein „#“ trennt die Teile einer Notiz und wird daher nicht angenommen.");
const QString FitHint = QStringLiteral("„€“ wurde zu „EUR“, andere nicht speicherbare Zeichen zu „?“. "
                                       "Mit OK übernehmen.");

// Result of CleanTyping: the corrected whole text, the cursor position just after the kept
// inserted part, and whether a "#" was removed.
struct TTypedText
{
    QString Text;
    int CursorAt = -1;
    bool HashDropped = false;
};

// What an edit from before to after leaves: the inserted part loses every
// "#" and is cut so that the text grows no longer than limit (a longer
// stored text may shrink but not grow).
TTypedText CleanTyping(const QString &before, const QString &after, int limit)
{
    // The common prefix and suffix bound the changed span, and the suffix is capped so that it
    // never overlaps the prefix. Example: before "ab", after "a#xb" gives prefix 1, suffix 1 and
    // inserted "#x". The result is "axb" with the cursor at 2.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    QString inserted = after.mid(prefix, after.size() - prefix - suffix);
    TTypedText result;
    result.HashDropped = inserted.contains(u'#');
    inserted.remove(u'#');
    // The cap is the larger of limit and the old length, so an over-long stored text can be edited
    // without growing. Example: limit 200, a 195-character text and a 10-character paste at its
    // end give room 5, and only 5 characters are kept.
    const qsizetype allowed = std::max<qsizetype>(limit, before.size());
    const qsizetype room = std::max<qsizetype>(0, allowed - prefix - suffix);
    inserted.truncate(room);
    result.Text = after.left(prefix) + inserted + after.right(suffix);
    result.CursorAt = static_cast<int>(prefix + inserted.size());
    return result;
}

TVistaGradPanel *MakeBar(QWidget *parent, const QColor &start, const QColor &end, const QColor &line)
{
    auto *bar = new TVistaGradPanel(parent);
    bar->SetGradStyle(TGradStyle::gsDEFAULT);
    bar->SetStartColor(start);
    bar->SetEndColor(end);
    bar->SetLineColor(line);
    return bar;
}

} // namespace

// Any mode other than EditMode opens the dialog as a new note, so m_mode holds only one of the two
// constants.
TFormPinsEdit::TFormPinsEdit(int mode, const QString &line, const QString &helpFile, QWidget *parent)
    : QDialog(parent),
      m_mode(mode == EditMode ? EditMode : NewMode),
      m_helpFile(helpFile),
      m_memo(new QPlainTextEdit(this)),
      m_pinBox(new TTesselPinBox(this)),
      m_hint(new QLabel(this)),
      m_timer(new QTimer(this))
{
    PrepareDialog(*this, QStringLiteral("FormPinsEdit"), QStringLiteral("Notizen"),
                  QSize(ClientWidth, ClientHeight));

    auto *title = MakeBar(this, QColor(0x51, 0x71, 0x5C), QColor(0x9B, 0xC1, 0xAA), QColor(0x3E, 0x57, 0x46));
    title->setObjectName(QStringLiteral("PanelTitle"));
    title->SetButtomLine(true);
    title->SetFontColor(Qt::white);
    QFont titleFont = font();
    titleFont.setBold(true);
    title->SetFont(titleFont);
    title->setGeometry(0, 0, ClientWidth, 26);

    m_memo->setObjectName(QStringLiteral("MemoPin"));
    m_memo->setGeometry(8, 32, 161, 106);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setTabChangesFocus(true);
    m_memo->setFont(QFont(QStringLiteral("Arial"), 9));
    QPalette memoPalette = m_memo->palette();
    memoPalette.setColor(QPalette::Base, Qt::white);
    memoPalette.setColor(QPalette::Text, Qt::black);
    m_memo->setPalette(memoPalette);
    m_memo->setAccessibleName(QStringLiteral("Text der Notiz"));

    m_pinBox->move(178, 32);
    m_pinBox->SetColor(QColor(0xEB, 0xE9, 0xE2));

    m_hint->setObjectName(QStringLiteral("LabelHint"));
    // Two pixels short of HintHeight and 16 narrower than the client, so the label keeps 8 pixels
    // on each side.
    m_hint->setGeometry(8, 140, ClientWidth - 16, HintHeight - 2);
    m_hint->setWordWrap(true);
    m_hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont hintFont = font();
    hintFont.setPointSize(8);
    m_hint->setFont(hintFont);
    QPalette hintPalette = m_hint->palette();
    hintPalette.setColor(QPalette::WindowText, QColor(0x8C, 0x2A, 0x00));
    m_hint->setPalette(hintPalette);

    auto *bar = MakeBar(this, QColor(0xE6, 0xE2, 0xD2), QColor(0xD6, 0xD1, 0xB6), QColor(0x8C, 0x85, 0x60));
    bar->setObjectName(QStringLiteral("PanelButtons"));
    bar->SetGradOrientation(TGradOrientation::goTopToBottom);
    bar->SetTopLine(true);
    bar->SetShowCaption(false);
    // The bar takes the bottom BarHeight pixels of the client: y = 220 - 32 = 188.
    bar->setGeometry(0, ClientHeight - BarHeight, ClientWidth, BarHeight);

    TTesselButton *help = MakeImageButton(bar, QStringLiteral("btnHelp"), QStringLiteral(":/icons/buttons/help.svg"),
                                          QStringLiteral("Hilfe"));
    help->setGeometry(6, 5, 22, 22);
    m_btnOK = MakeTextButton(bar, QStringLiteral("btnOK"), QStringLiteral("OK"));
    m_btnOK->setGeometry(50, 5, 70, 22);
    m_btnOK->SetDefault(true);
    TTesselButton *cancel = MakeTextButton(bar, QStringLiteral("btnCancel"), QStringLiteral("Abbrechen"));
    cancel->setGeometry(126, 5, 75, 22);
    cancel->SetCancel(true);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelp(this, m_helpFile, HelpTopic::PinNote); });
    connect(m_btnOK, &QPushButton::clicked, this, &TFormPinsEdit::accept);
    connect(cancel, &QPushButton::clicked, this, &TFormPinsEdit::reject);

    // Tab runs from text to pin box, OK, Cancel and Help. setTabChangesFocus above lets Tab leave
    // the text box instead of inserting a tab.
    setTabOrder(m_memo, m_pinBox);
    setTabOrder(m_pinBox, m_btnOK);
    setTabOrder(m_btnOK, cancel);
    setTabOrder(cancel, help);

    if (m_mode == NewMode) {
        title->SetCaption(QStringLiteral(" Neue Notiz erstellen..."));
        // The pin box starts at index 1; accept reads its ItemIndex back as the note's pin.
        m_sData = {QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10"), QString()};
        m_pinBox->SetItemIndex(1);
    } else {
        title->SetCaption(QStringLiteral(" Notiz bearbeiten"));
        // The pin box shows the line's pin, and the line's left and top stay in m_sData for
        // accept.
        m_sData = SplitPinLine(line);
        m_pinBox->SetItemIndex(PinLineNumber(m_sData[PinFieldPin]));
        // The whole rest of the line, so that saving keeps all of its text.
        SetMemoText(PinEditText(line));
    }
    m_memo->moveCursor(QTextCursor::End);

    // Connected only after the start text is in place, so filling the box triggers no cleaning and
    // no hint.
    connect(m_memo, &QPlainTextEdit::textChanged, this, &TFormPinsEdit::TextEdited);
    m_timer->setInterval(300);
    connect(m_timer, &QTimer::timeout, this, &TFormPinsEdit::UpdateButtons);
    // Checked once here because the timer starts only when the dialog is shown.
    UpdateButtons();
    m_memo->setFocus();
}

// m_fixing makes TextEdited ignore the textChanged that setPlainText emits. m_lastText is reset so
// that the next edit is compared with this text.
void TFormPinsEdit::SetMemoText(const QString &text)
{
    m_fixing = true;
    m_memo->setPlainText(text);
    m_fixing = false;
    m_lastText = m_memo->toPlainText();
}

void TFormPinsEdit::TextEdited()
{
    if (m_fixing)
        return;
    const QString now = m_memo->toPlainText();
    const TTypedText typed = CleanTyping(m_lastText, now, MaxTextLength);
    if (typed.Text != now) {
        // Only the inserted part is replaced, so that undo still works.
        const qsizetype shorter = std::min(now.size(), typed.Text.size());
        qsizetype prefix = 0;
        while (prefix < shorter && now[prefix] == typed.Text[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < shorter - prefix
               && now[now.size() - 1 - suffix] == typed.Text[typed.Text.size() - 1 - suffix])
            ++suffix;
        // Keeps the textChanged from insertText from running TextEdited again.
        m_fixing = true;
        QTextCursor cursor(m_memo->document());
        cursor.setPosition(static_cast<int>(prefix));
        cursor.setPosition(static_cast<int>(now.size() - suffix), QTextCursor::KeepAnchor);
        cursor.insertText(typed.Text.mid(prefix, typed.Text.size() - prefix - suffix));
        m_fixing = false;
        QTextCursor at = m_memo->textCursor();
        // characterCount includes the document's final paragraph separator, so the last valid
        // position is one less; the min keeps CursorAt inside the text.
        at.setPosition(std::min(typed.CursorAt, static_cast<int>(m_memo->document()->characterCount() - 1)));
        m_memo->setTextCursor(at);
    }
    if (typed.HashDropped)
        ShowHint(HashHint);
    // Read back from the box rather than taken from typed.Text, so the next comparison starts from
    // exactly what is shown.
    m_lastText = m_memo->toPlainText();
    UpdateButtons();
}

void TFormPinsEdit::ShowHint(const QString &text)
{
    m_hint->setText(text);
    m_memo->setAccessibleDescription(text);
}

void TFormPinsEdit::UpdateButtons()
{
    // Blanks alone make a text; only an empty box holds OK back.
    m_btnOK->setEnabled(!m_memo->toPlainText().isEmpty());
}

void TFormPinsEdit::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each tick re-checks whether OK is enabled.
    m_timer->start();
}

void TFormPinsEdit::hideEvent(QHideEvent *event)
{
    m_timer->stop();
    QDialog::hideEvent(event);
}

void TFormPinsEdit::accept()
{
    const QString typed = m_memo->toPlainText();
    // accept is public and also reachable through the default button, so an empty text is refused
    // here as well.
    if (typed.isEmpty())
        return;
    // The notes file has no byte for these: the user sees the stored form
    // before it is taken.
    const TPinTextFit fit = FitPinText(typed);
    // SetMemoText skips the "#" cleaning and resets m_lastText, so the fitted text becomes the
    // baseline for any further typing.
    if (fit.Changed) {
        SetMemoText(fit.Text);
        m_memo->moveCursor(QTextCursor::End);
        ShowHint(FitHint);
        return;
    }
    QString text = typed;
    // The text is kept free of line breaks; e.g. "a\r\nb" becomes "a b".
    text.replace(u'\n', u' ');
    text.remove(u'\r');
    // The pin comes from the pin box, and left and top come from the fields the dialog started
    // with.
    m_pinBoardString = ComposePinLine(
        {QString::number(m_pinBox->ItemIndex()), m_sData[PinFieldLeft], m_sData[PinFieldTop], text});
    QDialog::accept();
}
