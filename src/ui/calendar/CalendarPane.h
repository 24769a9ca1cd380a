#pragma once

#include <QDate>
#include <QImage>
#include <QPoint>
#include <QWidget>

class QLabel;
class TAppState;
class TWheelScrollBox;

// The month calendar page: the drawn month in a scroll box that the mouse
// drags, its paging, printing and the region of its holidays. Redraws
// itself whenever the invoice file's terms or names change.
class TCalendarPane : public QWidget
{
    Q_OBJECT

public:
    explicit TCalendarPane(TAppState &state, QWidget *parent = nullptr);

    QLabel *Image() const { return m_image; }

    // Draws the month of the state's calendar date from the top.
    void Draw();
    // The same, with the picture made when the page is first painted, so
    // that a window being built does not wait for it. Size and day are set
    // at once; a Draw() before the paint makes the picture then.
    void DrawWhenPainted();
    void Next();
    void Back();
    void Now();
    // Asks, then prints the month on the printer chosen in this run, else
    // on the system's default printer.
    void Print();
    // The region dialog; a new region goes to the state, which tells the
    // panes that show it.
    void ChooseRegion();

    // Where paging makes sense from the month shown: "now" whenever another
    // month is shown; the context menu pages only within the shown year.
    struct TPaging
    {
        bool Now;
        bool NextInYear;
        bool BackInYear;
        bool NowInYear;
    };
    TPaging Paging() const;

    // The month's picture at one pixel per logical pixel, as printed.
    QImage Picture() const;
    // The day the picture was last drawn for: a new day redraws it.
    QDate DrawnFor() const { return m_drawnFor; }

signals:
    void ContextMenuRequested(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QImage PictureAt(qreal ratio) const;

    TAppState &m_state;
    TWheelScrollBox *m_box;
    QLabel *m_image;
    // Where the drag of the picture last was; x < 0 when not dragging.
    QPoint m_lastDown{-1, -1};
    QDate m_drawnFor;
    // Set by DrawWhenPainted() until the picture is made.
    bool m_drawPending = false;
};
