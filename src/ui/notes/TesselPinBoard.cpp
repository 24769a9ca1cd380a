/*
 * Shows the note list as a board of TPinItem children and runs the note commands from two popup
 * menus. CreatePinItems rebuilds the children from the list whenever the list signals a change
 * outside its drag mode. Each child's signals first set m_pinItemIndex, so every command and menu
 * enabling afterwards works on that note. A left drag is stored only on release: the press handler
 * records where the note started, and the release handler writes the new place into the list or
 * moves the note back. Every edit goes through m_items, and the rebuild that follows replaces
 * every child.
 */
#include "ui/notes/TesselPinBoard.h"

#include "core/model/PinItems.h"
#include "ui/common/CommandGuard.h"
#include "ui/common/MessageDialogs.h"
#include "ui/controls/VekPopupMenu.h"
#include "ui/notes/FormPinsEdit.h"
#include "ui/notes/NotePictures.h"
#include "ui/notes/PinItem.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

// The dark and shaded lines of the board's lowered top and left edge; the bottom and right edges
// are drawn white.
const QColor BevelDark(0xA3, 0x9A, 0x78);
const QColor BevelShade(0xC8, 0xC4, 0xB4);

} // namespace

TTesselPinBoard::TTesselPinBoard(TPinItems &items, QWidget *parent)
    : QWidget(parent),
      m_items(items),
      m_pinMenu(new TVekPopupMenu(this)),
      m_boardMenu(new TVekPopupMenu(this))
{
    setObjectName(QStringLiteral("PanelPins"));
    // Strong focus lets the board take the keys that open its menu, and lets CreatePinItems park
    // the focus here when no note is left to hold it.
    setFocusPolicy(Qt::StrongFocus);
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(300, 400);

    m_pinMenu->setObjectName(QStringLiteral("PM_Pins"));
    m_pinsNew = AddAction(m_pinMenu, "PM_Pins_New", QStringLiteral("&Neue Notiz..."));
    m_pinMenu->addSeparator();
    m_pinsEdit = AddAction(m_pinMenu, "PM_Pins_Edit", QStringLiteral("&Bearbeiten..."));
    m_pinMenu->addSeparator();
    m_pinsDelete = AddAction(m_pinMenu, "PM_Pins_Delete", QStringLiteral("&Entfernen"));
    m_pinsClear = AddAction(m_pinMenu, "PM_Pins_Clear", QStringLiteral("&Alle entfernen"));

    m_boardMenu->setObjectName(QStringLiteral("PM_PinBoard"));
    m_boardAdd = AddAction(m_boardMenu, "PM_PinBoard_Add", QStringLiteral("&Neue Notiz erstellen..."));
    m_boardMenu->addSeparator();
    m_boardClear = AddAction(m_boardMenu, "PM_PinBoard_Clear", QStringLiteral("&Alle Notizen entfernen"));

    connect(m_pinsNew, &QAction::triggered, this, &TTesselPinBoard::NewNote);
    connect(m_pinsEdit, &QAction::triggered, this, &TTesselPinBoard::EditNote);
    connect(m_pinsDelete, &QAction::triggered, this, &TTesselPinBoard::DeleteNote);
    connect(m_pinsClear, &QAction::triggered, this, &TTesselPinBoard::ClearNotes);
    connect(m_boardAdd, &QAction::triggered, this, &TTesselPinBoard::NewNote);
    connect(m_boardClear, &QAction::triggered, this, &TTesselPinBoard::ClearNotes);
    connect(m_pinMenu, &QMenu::aboutToShow, this, &TTesselPinBoard::UpdateMenus);
    connect(m_boardMenu, &QMenu::aboutToShow, this, &TTesselPinBoard::UpdateMenus);

    // While the list is in drag mode, a change leaves the current children in place, so the note
    // being dragged is not destroyed under the pointer.
    connect(&m_items, &TPinItems::Changed, this, [this] {
        if (!m_items.FDragMode())
            CreatePinItems();
    });
    // Builds the notes once, and sets the menus' enabling before any menu opens.
    CreatePinItems();
    UpdateMenus();
}

TTesselPinBoard::~TTesselPinBoard() = default;

QAction *TTesselPinBoard::AddAction(TVekPopupMenu *menu, const char *name, const QString &caption)
{
    auto *action = new QAction(caption, menu);
    action->setObjectName(QString::fromLatin1(name));
    menu->addAction(action);
    return action;
}

void TTesselPinBoard::SetMenuDesigner(TVekMenuDesigner *designer)
{
    m_pinMenu->SetMenuDesigner(designer);
    m_boardMenu->SetMenuDesigner(designer);
}

TPinItem *TTesselPinBoard::Item(int index) const
{
    // The bounds check also covers an empty board and the -1 that CreatePinItems can pass in,
    // where nullptr comes back.
    return index >= 0 && index < m_slots.size() ? m_slots.at(index).data() : nullptr;
}

void TTesselPinBoard::CreatePinItems()
{
    // Old indexes may name other notes after the rebuild, so no note counts as pressed until one
    // is pressed again.
    m_pinItemIndex = -1;
    // A keyboard user who edited or deleted a note keeps the focus on the
    // board: on the note of the same number, else on the board itself.
    int focusedSlot = -1;
    // Remembers the slot of the note that had the window's focus, so the same number can get it
    // back after the rebuild.
    for (int i = 0; i < m_slots.size(); ++i)
        if (!m_slots.at(i).isNull() && window()->focusWidget() == m_slots.at(i).data())
            focusedSlot = i;
    for (const QPointer<TPinItem> &item : std::as_const(m_slots)) {
        if (item.isNull())
            continue;
        // A note may be building this change from one of its own handlers:
        // it leaves the board now and is freed once that handler returns.
        item->hide();
        // Detaching the note at once takes it out of the board's children and its painting, even
        // though the object lives until the event loop frees it.
        item->setParent(nullptr);
        item->deleteLater();
    }
    m_slots.clear();

    const int count = m_items.ShownCount();
    // Blank lines keep their slot as a null pointer, so slot i still matches list index i and Tag.
    m_slots.resize(count);
    for (int i = 0; i < count; ++i) {
        if (m_items.IsBlankLine(i))
            continue;
        const TPinNote note = m_items.Note(i);
        auto *item = new TPinItem(this);
        item->setObjectName(QStringLiteral("PinItem%1").arg(i + 1));
        item->SetTag(i);
        item->SetCaption(note.Caption);
        item->move(note.Left, note.Top);
        connect(item, &TPinItem::MouseDown, this, &TTesselPinBoard::ItemMouseDownHandler);
        connect(item, &TPinItem::MouseUp, this, &TTesselPinBoard::ItemMouseUpHandler);
        connect(item, &TPinItem::Click, this, [this](TPinItem *sender) {
            m_pinItemIndex = sender->Tag();
            emit ItemClick();
        });
        connect(item, &TPinItem::DblClick, this, [this](TPinItem *sender) {
            m_pinItemIndex = sender->Tag();
            emit ItemDblClick();
            // The dialog runs after the note's handler has returned, since
            // its OK builds the notes again.
            QTimer::singleShot(0, this, &TTesselPinBoard::EditNote);
        });
        connect(item, &TPinItem::MenuRequested, this, [this](TPinItem *sender, const QPoint &globalPos) {
            m_pinItemIndex = sender->Tag();
            PopupPinMenu(globalPos);
        });
        item->show();
        m_slots[i] = item;
    }
    if (focusedSlot >= 0) {
        // The slot is capped at the new last slot: with the focus on slot 5 and only 5 slots left,
        // slot 4 gets it. A null item (a blank line, or no slots at all, where Item(-1) gives
        // nullptr) leaves the focus on the board.
        if (TPinItem *item = Item(std::min(focusedSlot, PinCount() - 1)))
            item->setFocus(Qt::OtherFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
    }
    emit AfterCreateItems();
}

void TTesselPinBoard::ItemMouseDownHandler(TPinItem *item, Qt::MouseButton button)
{
    // Only a left press can start a drag, so only then is the starting place recorded for the
    // release to compare against.
    if (button == Qt::LeftButton) {
        m_pinTop = item->y();
        m_pinLeft = item->x();
    }
    m_pinItemIndex = item->Tag();
    emit ItemMouseDown();
}

void TTesselPinBoard::ItemMouseUpHandler(TPinItem *item, Qt::MouseButton button)
{
    // A release in the same place, or with another button, writes nothing to the list.
    if (button == Qt::LeftButton && (item->y() != m_pinTop || item->x() != m_pinLeft)) {
        bool stored = false;
        // A refused move puts the note back where the list has it.
        if (!RunCommand(this, [&] { stored = m_items.StorePinPosition(item->Tag(), item->x(), item->y()); }))
            item->move(m_pinLeft, m_pinTop);
        else if (stored)
            emit OnDragChange();
        // The current place becomes the new start, whether the note was stored or moved back.
        m_pinTop = item->y();
        m_pinLeft = item->x();
    }
    emit ItemMouseUp();
}

void TTesselPinBoard::UpdateMenus()
{
    const bool canAdd = m_items.CanAdd();
    const bool hasNotes = m_items.Count() > 0;
    // Checked against the list's Count, so an index left over from a longer list leaves Edit and
    // Delete disabled.
    const bool pressed = m_pinItemIndex >= 0 && m_pinItemIndex < m_items.Count();
    m_pinsNew->setEnabled(canAdd);
    m_pinsEdit->setEnabled(pressed);
    m_pinsDelete->setEnabled(pressed);
    m_pinsClear->setEnabled(hasNotes);
    m_boardAdd->setEnabled(canAdd);
    m_boardClear->setEnabled(hasNotes);
}

void TTesselPinBoard::PopupPinMenu(const QPoint &globalPos)
{
    UpdateMenus();
    m_pinMenu->popup(globalPos);
}

void TTesselPinBoard::PopupBoardMenu(const QPoint &globalPos)
{
    UpdateMenus();
    m_boardMenu->popup(globalPos);
}

void TTesselPinBoard::NewNote()
{
    if (!m_items.CanAdd())
        return;
    TFormPinsEdit dialog(TFormPinsEdit::NewMode, QString(), m_helpFile, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    RunCommand(this, [&] { m_items.Add(dialog.PinBoardString()); });
}

void TTesselPinBoard::EditNote()
{
    // The index is copied before the modal dialog runs, because a press during the dialog can
    // change m_pinItemIndex.
    const int index = m_pinItemIndex;
    if (index < 0 || index >= m_items.Count())
        return;
    TFormPinsEdit dialog(TFormPinsEdit::EditMode, m_items.Line(index), m_helpFile, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    RunCommand(this, [&] { m_items.Replace(index, dialog.PinBoardString()); });
}

void TTesselPinBoard::DeleteNote()
{
    const int index = m_pinItemIndex;
    if (index < 0 || index >= m_items.Count())
        return;
    if (MessageDlg(this, QStringLiteral("Soll die Notiz %1 entfernt werden?").arg(index + 1), TMsgSymbol::Question,
                   QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    m_items.Delete(index);
}

void TTesselPinBoard::ClearNotes()
{
    // With no notes there is nothing to ask about, so neither question is shown.
    if (m_items.Count() == 0)
        return;
    if (MessageDlg(this, QStringLiteral("Sollen alle Notizen entfernt werden?"), TMsgSymbol::Question,
                   QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Nothing is cleared until the user has answered Yes to both questions.
    if (MessageDlg(this, QStringLiteral("Sind Sie sicher, dass die Notizen gelöscht werden sollen?"),
                   TMsgSymbol::Question, QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    m_items.Clear();
}

void TTesselPinBoard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgb(PinBoardColor));
    // A soft, lowered two-pixel edge.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.setPen(BevelDark);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(BevelShade);
    p.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    p.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    p.setPen(Qt::white);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void TTesselPinBoard::contextMenuEvent(QContextMenuEvent *event)
{
    PopupBoardMenu(event->globalPos());
    event->accept();
}

void TTesselPinBoard::keyPressEvent(QKeyEvent *event)
{
    // F10 counts only with Shift alone; Ctrl+Shift+F10 goes to the base class. The menu opens 8
    // pixels in from the board's top-left corner, since a key has no pointer position.
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        PopupBoardMenu(mapToGlobal(QPoint(8, 8)));
        return;
    }
    QWidget::keyPressEvent(event);
}
