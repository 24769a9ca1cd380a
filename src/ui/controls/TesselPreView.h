#pragma once

#include <QImage>
#include <QWidget>

// A panel that shows one picture fitted to its own size, or the notice
// "Kein Dokument vorhanden" in the band of its lowest 40 pixels. The
// picture is fitted in logical pixels and drawn at the screen's device
// pixel ratio, so that it is sharp on a scaled desktop. The control takes
// the focus; a double click or Enter asks for the picture to be opened,
// the right button, the menu key or Shift+F10 for its menu. Its accessible
// description tells whether a document is shown.
class TTesselPreView : public QWidget
{
    Q_OBJECT

public:
    explicit TTesselPreView(QWidget *parent = nullptr);

    bool PreViewOK() const { return m_ok; }
    void SetPreViewOK(bool ok);
    bool PreViewFrame() const { return m_frame; }
    void SetPreViewFrame(bool frame);

    // The picture shown: of the control's size (in device pixels) while
    // PreViewOK is set, else empty.
    QImage PreViewBitmap() const;

    // Shows picture when ok is set, fitted to the control; PreViewDefault({},
    // false) gives the empty state.
    void PreViewDefault(const QImage &picture, bool ok);
    void ResetPreView() { PreViewDefault(QImage(), false); }

    static QString EmptyText();

    QSize sizeHint() const override;

signals:
    // A double click, or Enter while the control has the focus.
    void Activated();
    // The menu is asked for at a global position.
    void MenuRequested(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The fitted picture for the current size and ratio, made when either
    // changed since the last fit.
    const QImage &Fitted() const;
    void UpdateDescription();

    bool m_ok = false;
    bool m_frame = true;
    QImage m_source;
    mutable QImage m_fitted;
};
