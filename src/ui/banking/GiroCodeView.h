#pragma once

#include "core/output/GiroCode.h"

#include <QImage>
#include <QWidget>

// Shows the GiroCode of a transfer, or in its place the note that says which
// field keeps it from being made. What it shows is its accessible name.
class TGiroCodeView : public QWidget
{
    Q_OBJECT

public:
    explicit TGiroCodeView(QWidget *parent = nullptr);

    void SetCode(const TGiroCode &code);
    const TGiroCode &Code() const { return m_code; }
    // The modules of the code shown; null while a note is shown.
    const QImage &Modules() const { return m_modules; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TGiroCode m_code;
    QImage m_modules;
};
