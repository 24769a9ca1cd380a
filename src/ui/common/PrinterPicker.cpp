/*
 * Ask uses the replacement choice when one is set, leaving index, name and Chosen untouched; a
 * cancelled dialog also keeps the earlier values.
 */
#include "ui/common/PrinterPicker.h"

#include "ui/common/FormPrinter.h"

#include <QPrinter>

std::shared_ptr<QPrinter> TPrinterPicker::Ask(QWidget *parent)
{
    if (m_choice)
        return m_choice(parent);
    TFormPrinter dialog(m_index, parent);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    m_chosen = true;
    m_index = dialog.PrinterIndex();
    m_name = dialog.PrinterName();
    return dialog.Printer();
}
