#pragma once

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

// One note on the pin board: a sheet of fixed width whose height follows its
// wrapped text, with a folded corner, a pin, its number and a shadow.
// Pixels in the board colour are left out, so the board (or a note below)
// shows through the corner and the shadow's gaps. A left drag moves it; on
// the drop it is held inside the board. It can take the focus; its number
// and text are its accessible name, and Shift+F10 or the menu key ask for
// its menu as a right click does.
class TPinItem : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ItemWidth = 140;

    explicit TPinItem(QWidget *parent = nullptr);

    // The trimmed note line the note shows; setting it repaints.
    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    // The note's index in the note list; the note shows Tag + 1.
    int Tag() const { return m_tag; }
    void SetTag(int tag);

    int Pin() const;
    QString Text() const;

    // The pointer is over the note: drawn in the hover colours.
    bool Entered() const { return m_enter; }
    bool Dragging() const { return m_dragging; }

    // The height the note needs for its text in its font.
    int GetPinItemHeight() const;

    // The note as drawn, with transparent pixels where the board shows.
    QImage Picture(qreal dpr) const;

signals:
    // A button went down; not for the second press of a double click.
    void MouseDown(TPinItem *item, Qt::MouseButton button);
    // A button came up; a left drag has been clamped by then.
    void MouseUp(TPinItem *item, Qt::MouseButton button);
    void Click(TPinItem *item);
    void DblClick(TPinItem *item);
    // Right click, Shift+F10 or the menu key; globalPos is where the menu goes.
    void MenuRequested(TPinItem *item, const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void LookChanged();
    void SetEnter(bool on);
    // Inside the board, in the order that lets the top-left corner win
    // when the note is larger than the board.
    void Clamp();

    QString m_caption;
    int m_tag = 0;
    bool m_enter = false;
    bool m_dragging = false;
    QPoint m_down;
    QImage m_cache;
};
