#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QMenu;
class TPinItem;
class TPinItems;
class TVekMenuDesigner;
class TVekPopupMenu;

// The pin board: the notes of the note list as TPinItem children, built
// again after every change of the list except the board's own write of a
// dragged note's place. Holds the note commands with their menus: PM_Pins
// on a note, PM_PinBoard on the free board; a double click or Enter on a
// note edits it. Every change goes through the note list, which keeps the
// changed flag.
class TTesselPinBoard : public QWidget
{
    Q_OBJECT

public:
    explicit TTesselPinBoard(TPinItems &items, QWidget *parent = nullptr);
    ~TTesselPinBoard() override;

    TPinItems &PinItems() const { return m_items; }

    // The note last pressed or clicked; -1 after every build.
    int PinItemIndex() const { return m_pinItemIndex; }
    // The note slots of the last build, at most TPinItems::PinsMaxCount.
    int PinCount() const { return static_cast<int>(m_slots.size()); }
    // The note of slot index; nullptr for a blank line or outside the slots.
    TPinItem *Item(int index) const;

    // PM_Pins, shown on a note; PM_PinBoard, shown on the free board.
    TVekPopupMenu *PinPopMenu() const { return m_pinMenu; }
    TVekPopupMenu *BoardMenu() const { return m_boardMenu; }
    // The menus take the designer's colours.
    void SetMenuDesigner(TVekMenuDesigner *designer);

    // Where the note dialog's help button looks.
    void SetHelpFile(const QString &helpFile) { m_helpFile = helpFile; }

    // The commands. NewNote and EditNote show the note dialog, DeleteNote
    // and ClearNotes ask first; each does nothing where its menu entry
    // would be disabled.
    void NewNote();
    void EditNote();
    void DeleteNote();
    void ClearNotes();

    // Sets the menus' enabling from the note list and PinItemIndex; runs
    // whenever a menu opens.
    void UpdateMenus();

    // Shows a menu at a global position without waiting for it.
    void PopupPinMenu(const QPoint &globalPos);
    void PopupBoardMenu(const QPoint &globalPos);

signals:
    // PinItemIndex names the note of each of these.
    void ItemClick();
    void ItemDblClick();
    void ItemMouseDown();
    void ItemMouseUp();
    // A note was dropped on another place and its line rewritten.
    void OnDragChange();
    // The notes were built from the note list.
    void AfterCreateItems();

protected:
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void CreatePinItems();
    void ItemMouseDownHandler(TPinItem *item, Qt::MouseButton button);
    void ItemMouseUpHandler(TPinItem *item, Qt::MouseButton button);
    QAction *AddAction(TVekPopupMenu *menu, const char *name, const QString &caption);

    TPinItems &m_items;
    QList<QPointer<TPinItem>> m_slots;
    int m_pinItemIndex = -1;
    int m_pinTop = 0;
    int m_pinLeft = 0;
    QString m_helpFile;

    TVekPopupMenu *m_pinMenu;
    TVekPopupMenu *m_boardMenu;
    QAction *m_pinsNew;
    QAction *m_pinsEdit;
    QAction *m_pinsDelete;
    QAction *m_pinsClear;
    QAction *m_boardAdd;
    QAction *m_boardClear;
};
