#pragma once

#include "ui/common/PrinterPicker.h"

#include "core/calendar/FormatSettings.h"
#include "core/output/PrintContent.h"
#include "core/output/PrintPages.h"
#include "core/storage/AccFile.h"

#include <QDialog>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class QTimer;
class TTesselButton;
class TVistaGradPanel;
class TWheelScrollBox;

// The print window: the overview, the totals or the bar diagram as pages,
// one page at a time in a preview that zooms, pages and scrolls by drag,
// keys and wheel, and printed whole on a printer the user picks.
class TFormPrint : public QDialog
{
    Q_OBJECT

public:
    // Picks the printer for a print and returns it set up, or nullptr when
    // the user cancelled. The default asks with TFormPrinter.
    using TPrinterChoice = TPrinterPicker::TChoice;

    // content.Selection is ignored: every invoice is ticked at each opening.
    // printerIndex is the stored "Index" of the printer settings.
    TFormPrint(const TAccTable &table, const TPrintContent &content, const TFormatSettings &format,
               int printerIndex, const QString &helpFile, QWidget *parent = nullptr);
    ~TFormPrint() override;

    // Lets a test print to a PDF without a printer dialog.
    void SetPrinterChoice(TPrinterChoice choice) { m_printer.SetChoice(std::move(choice)); }

    // What the window changed, however it was closed: the diagram settings,
    // and the printer chosen for a print (PrinterChosen() false while none
    // was; PrinterName() is empty when the system's default was used).
    const TDiagramOptions &DiagramOptions() const { return m_content.Diagram; }
    bool PrinterChosen() const { return m_printer.Chosen(); }
    int PrinterIndex() const { return m_printer.Index(); }
    QString PrinterName() const { return m_printer.Name(); }

    TPrintMode Mode() const { return m_content.Mode; }
    int PageCount() const { return m_pages.Count(); }
    int CurrentPage() const { return m_currentPage; }
    int ZoomStep() const { return m_zoomStep; }
    // The preview image's size in device-independent pixels.
    QSize PreviewSize() const;
    // The zoom step's image size, landscape or not.
    static QSize ZoomSize(int step, bool landscape);

    // The tool bar's commands.
    void PreviousPage();
    void NextPage();
    void Zoom();
    void ChooseInvoices();
    void DiagramSettings();
    void Print();

    // Prints every page on the printer, each stretched over its printable
    // page, in the pages' orientation; the printer's own orientation is back
    // afterwards, also when the job fails (EPrintError).
    void PrintAllPages(QPrinter &printer) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void BuildPages();
    void PreviewCurrentPage();
    void ScrollHome();
    void PlaceToolButtons();
    void UpdatePagingButtons();

    TAccTable m_table;
    TPrintContent m_content;
    TFormatSettings m_format;
    QString m_helpFile;
    TPrintPages m_pages;
    int m_currentPage = 1;
    int m_zoomStep = 1;

    TPrinterPicker m_printer;

    TVistaGradPanel *m_toolBar;
    TTesselButton *m_btnChoose;
    TTesselButton *m_btnSettings;
    TTesselButton *m_btnPrevious;
    TTesselButton *m_btnNext;
    TTesselButton *m_btnZoom;
    TTesselButton *m_btnPrint;
    TTesselButton *m_btnHelp;
    TTesselButton *m_btnClose;
    TWheelScrollBox *m_box;
    QLabel *m_image;
    QTimer *m_timer;
    QPoint m_lastDrag{-1, -1};
};
