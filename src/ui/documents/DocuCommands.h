#pragma once

#include "ui/documents/PictureFileDialog.h"

#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;
class TAccSelection;
class TAppState;
class TTesselPreView;

// The document commands of the selected invoice: show its document in the
// preview, import it from a picture file, view, save as a picture file,
// copy to the clipboard, remove. The key of a document is the invoice's
// number; the documents file lies beside the current invoice file. Every
// command re-reads the documents file and reports its own failures.
class TDocuCommands
{
public:
    // Returns the chosen file, or an empty path when the user cancelled.
    using TFileDialog = std::function<TPictureFileChoice(QWidget *parent, const QString &title, const QString &filters,
                                                         int filterIndex, const QString &proposedName)>;
    using TPrinterChoice = std::function<std::shared_ptr<QPrinter>(QWidget *parent)>;

    // preview is the control that shows the document.
    TDocuCommands(TAppState &state, QWidget *parent, const TAccSelection &selection, TTesselPreView &preview);

    // The dialogs, replaceable so that no desktop is needed to drive the
    // commands; defaults: the picture file dialogs, the printer dialog.
    void SetOpenDialog(TFileDialog dialog) { m_openDialog = std::move(dialog); }
    void SetSaveDialog(TFileDialog dialog) { m_saveDialog = std::move(dialog); }
    void SetViewerPrinterChoice(TPrinterChoice choice) { m_printerChoice = std::move(choice); }

    // The current documents file; empty while no invoice file is current.
    QString DocuPath() const;
    // The selected invoice's number, or an empty text without a selection.
    QString SelectedKey() const;

    // The selected invoice's document in the preview, or the empty state.
    void ShowSelected();
    void Reset();

    void PM_Docu_OpenClick();
    void PM_Docu_ViewClick();
    void PM_Docu_SaveClick();
    void PM_Docu_CopyClick();
    void PM_Docu_DeleteClick();

    // Which entries of the document menu can run now.
    struct TEnabling
    {
        bool Scan = false;
        bool Open = false;
        bool View = false;
        bool Save = false;
        bool Copy = false;
        bool Delete = false;

        bool operator==(const TEnabling &) const = default;
    };
    TEnabling Enabled() const;

    static const QString OpenFilters;
    static const QString SaveFilters;

private:
    int SelectedUsedInvoice() const;

    TAppState &m_state;
    QWidget *m_parent;
    const TAccSelection &m_selection;
    TTesselPreView &m_preview;
    TFileDialog m_openDialog;
    TFileDialog m_saveDialog;
    TPrinterChoice m_printerChoice;
};
