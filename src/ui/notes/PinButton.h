#pragma once

#include <QAbstractButton>

// One pin colour in the pin box: 17 × 17, the pin head on a face that shows
// whether it is the chosen pin, pressed or under the mouse. The box takes
// the focus; the button itself is reached by the mouse only.
class TPinButton : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int ButtonSize = 17;

    explicit TPinButton(int pinId, QWidget *parent = nullptr);

    int PinID() const { return m_pinId; }
    // 1 to 4; any other value becomes 1.
    void SetPinID(int pinId);

    // This pin is the chosen one.
    bool Downed() const { return m_downed; }
    void SetDowned(bool on);

    QSize sizeHint() const override { return {ButtonSize, ButtonSize}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int m_pinId = 1;
    bool m_downed = false;
    bool m_hover = false;
};
