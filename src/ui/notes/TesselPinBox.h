#pragma once

#include <QColor>
#include <QWidget>

#include <array>

class TPinButton;

// The pin colour chooser of the note dialog: four pin buttons one above
// the other. A click or the arrow keys choose; Up on the first pin goes to
// the last and Down on the last to the first. Its accessible name says
// which colour is chosen.
class TTesselPinBox : public QWidget
{
    Q_OBJECT

public:
    explicit TTesselPinBox(QWidget *parent = nullptr);

    // The chosen pin. Any value is kept; only 1 to 4 mark a button.
    int ItemIndex() const { return m_itemIndex; }
    void SetItemIndex(int index);

    TPinButton *Button(int pinId) const;

    QColor Color() const { return m_color; }
    void SetColor(const QColor &color);

signals:
    void ItemIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void UpdateAccessibleName();

    std::array<TPinButton *, 4> m_buttons{};
    int m_itemIndex = 1;
    QColor m_color{0xEB, 0xE9, 0xE2};
};
