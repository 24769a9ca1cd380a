#pragma once

#include <QWidget>

#include <memory>

class QAction;
class TAccSelection;
class TAppState;
class TDocuCommands;
class TTesselPreView;
class TVekMenuDesigner;
class TVekPopupMenu;

// The page "Dokumente" of the main window: the title strip, the panel with
// the preview of the selected invoice's document and its menu PM_Docu. A
// double click or Enter on the preview views the document.
class TDocumentsPane : public QWidget
{
    Q_OBJECT

public:
    TDocumentsPane(TAppState &state, const TAccSelection &selection, QWidget *parent = nullptr);
    ~TDocumentsPane() override;

    // The selected invoice's document in the preview, or the empty state.
    void ShowSelected();
    // The empty state, as after a switch of the invoice file.
    void Reset();

    TTesselPreView *PreViewDocu() const { return m_preview; }
    TVekPopupMenu *PopupMenu() const { return m_menu; }
    TDocuCommands &Commands() const { return *m_commands; }
    // The menu takes the designer's colours.
    void SetMenuDesigner(TVekMenuDesigner *designer);

    // Sets the enabling of PM_Docu; runs whenever the menu opens.
    void PM_DocuPopup();
    // Shows PM_Docu at a global position without waiting for it.
    void PopupMenuAt(const QPoint &globalPos);

signals:
    // "Dokument &scannen..." was chosen for the selected invoice.
    void ScanRequested();

private:
    QAction *AddAction(const char *name, const QString &caption);

    TTesselPreView *m_preview;
    std::unique_ptr<TDocuCommands> m_commands;
    TVekPopupMenu *m_menu;
    QAction *m_scan;
    QAction *m_open;
    QAction *m_view;
    QAction *m_save;
    QAction *m_copy;
    QAction *m_delete;
};
