#pragma once

#include <QLabel>

class QLineEdit;

// A quiet hint beside an IBAN field: a small label that says what is wrong
// with the IBAN typed, and is empty while the IBAN is sound or the field
// empty. It never stops the user; the edit also carries the hint as its
// accessible description, so that a screen reader tells it.
//
// The hint follows every change the user makes. Code that fills the edit
// with its signals blocked calls Refresh() afterwards.
class TIbanHint : public QLabel
{
    Q_OBJECT

public:
    // Place the label where it belongs; it keeps its room when empty.
    explicit TIbanHint(QLineEdit *edit, QWidget *parent = nullptr);

    QString Hint() const { return text(); }

public slots:
    void Refresh();

private:
    QLineEdit *m_edit;
};
