#pragma once

#include <QWidget>

class QTextEdit;
class TAccFileModel;
class TClock;

// "Nächste Termine": the next open term of every invoice, due ones in red.
// Redraws itself whenever the invoice file's terms or names change.
class TNextTermsPane : public QWidget
{
    Q_OBJECT

public:
    TNextTermsPane(const TAccFileModel &model, const TClock &clock, QWidget *parent = nullptr);

    QTextEdit *Text() const { return m_text; }

    // Rebuilds the list for today.
    void Refresh();

private:
    const TAccFileModel &m_model;
    const TClock &m_clock;
    QTextEdit *m_text;
};
