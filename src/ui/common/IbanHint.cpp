#include "ui/common/IbanHint.h"

#include "core/terms/Iban.h"

#include <QLineEdit>

TIbanHint::TIbanHint(QLineEdit *edit, QWidget *parent) : QLabel(parent), m_edit(edit)
{
    if (!edit->objectName().isEmpty())
        setObjectName(edit->objectName() + QStringLiteral("_Hint"));
    QFont small = font();
    small.setPointSizeF(7.5);
    setFont(small);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, QColor(0xA6, 0x3A, 0x2C));
    setPalette(pal);
    setTextFormat(Qt::PlainText);
    // A long hint is cut at the label's edge (the tool tip shows it whole)
    // rather than widening the layout around it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // One line high even when empty, so that nothing below moves when a hint appears.
    setMinimumHeight(fontMetrics().height());
    connect(edit, &QLineEdit::textChanged, this, &TIbanHint::Refresh);
    // The edit may go first when its dialog is torn down.
    connect(edit, &QObject::destroyed, this, [this] { m_edit = nullptr; });
    Refresh();
}

void TIbanHint::Refresh()
{
    if (m_edit == nullptr)
        return;
    const QString hint = IbanHint(m_edit->text());
    if (hint == text())
        return;
    setText(hint);
    setToolTip(hint);
    m_edit->setAccessibleDescription(hint);
}
