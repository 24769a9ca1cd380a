/*
 * Fills a print content from the application state, shows the print window modally, and keeps what
 * it changed. The diagram options are stored however the window closed; the printer is stored only
 * when one was chosen.
 */
#include "ui/output/PrintWindow.h"

#include "core/model/AppState.h"
#include "core/storage/AccFileStore.h"
#include "ui/output/FormPrint.h"

void ShowPrintWindow(TAppState &state, TPrintMode mode, QWidget *parent)
{
    TPrintContent content;
    content.Mode = mode;
    content.Title = AccFileNameOf(state.Acc().FileName());
    content.Diagram.Height = state.Settings().DiagramHeight;
    content.Diagram.Colors = state.Settings().DiagramColors;

    TFormPrint window(state.Acc().Table(), content, state.AppFormatSettings(), state.Settings().PrinterIndex,
                      state.Paths().HelpFile, parent);
    window.exec();

    state.SetDiagramOptions(window.DiagramOptions().Height, window.DiagramOptions().Colors);
    if (window.PrinterChosen())
        state.ChoosePrinter(window.PrinterIndex(), window.PrinterName());
}
