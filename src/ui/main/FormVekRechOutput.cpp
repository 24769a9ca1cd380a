// The main window's commands that hand the invoice file to the output,
// documents, banking and maintenance windows. Each window gets what it
// needs through its constructor; the model keeps the panes current.
#include "ui/main/FormVekRech.h"

#include "ui/output/PrintWindow.h"

void TFormVekRech::OpenPrintWindow(TPrintMode mode)
{
    ShowPrintWindow(m_state, mode, this);
}
