#pragma once

#include <QWidget>

class TAppState;
class TVistaGradPanel;

// The status line: the invoice count filling the line, the region as wide
// as its text, the date, week and time at the right.
class TStatusLine : public QWidget
{
    Q_OBJECT

public:
    explicit TStatusLine(TAppState &state, QWidget *parent = nullptr);

    void ShowInvoiceCount();
    void ShowRegion();
    // A message in place of the invoice count, until the count changes;
    // an empty text leaves the line as it is.
    void ShowNotice(const QString &text);

private:
    TAppState &m_state;
    TVistaGradPanel *m_info;
    TVistaGradPanel *m_region;
    TVistaGradPanel *m_datum;
};
