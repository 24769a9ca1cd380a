#pragma once

#include "ui/common/PrinterPicker.h"

#include <QDialog>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QPrinter;
class TTesselButton;
class TTesselPreView;
class TVistaGradPanel;
class TWheelScrollBox;

// The document viewer: the document of one invoice at full size in a
// scroll box that scrolls by dragging the picture, by the arrow keys and by
// the wheel, printed on one page on a printer the user picks.
class TFormDocuView : public QDialog
{
    Q_OBJECT

public:
    // Picks the printer and returns it set up, or nullptr when the user
    // cancelled.
    using TPrinterChoice = TPrinterPicker::TChoice;

    // docuViewIDNr is the key of the document (the invoice's number);
    // docuViewTitle the title text, name and short description on two
    // lines; printerIndex the stored printer choice.
    TFormDocuView(const QString &docuPath, const QString &docuViewIDNr, const QString &docuViewTitle,
                  int printerIndex, const QString &helpFile, QWidget *parent = nullptr);
    ~TFormDocuView() override;

    // Loads the document into the viewer; throws when the documents file is
    // damaged or the picture cannot be decoded. Without a document the
    // viewer shows the empty state.
    void LoadDocument();

    // Lets a test print to a PDF without the printer dialog.
    void SetPrinterChoice(TPrinterChoice choice) { m_printer.SetChoice(std::move(choice)); }

    // Whether a printer was chosen for a print, and which (the printer
    // dialog's index and name; an empty name is the system's default).
    bool PrinterChosen() const { return m_printer.Chosen(); }
    int PrinterIndex() const { return m_printer.Index(); }
    QString PrinterName() const { return m_printer.Name(); }

    TTesselPreView *DocuPreView() const { return m_preview; }
    TWheelScrollBox *ScrollBox() const { return m_box; }

    // "Drucken": asks for the printer, then prints; failures are reported.
    void Print();
    // The document stretched over the printable area of one page. Throws
    // EPrintError when the job cannot be started or finished.
    void PrintDocument(QPrinter &printer) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void PlaceButtons();
    void DragEvent(QEvent *event);

    QString m_docuPath;
    QString m_key;
    QString m_helpFile;
    TPrinterPicker m_printer;

    TVistaGradPanel *m_titleBar;
    QLabel *m_labelTitle;
    TWheelScrollBox *m_box;
    TTesselPreView *m_preview;
    TVistaGradPanel *m_buttonBar;
    TTesselButton *m_btnHelp;
    TTesselButton *m_btnPrint;
    TTesselButton *m_btnClose;
    QPoint m_dragFrom{-1, -1};
    bool m_dragging = false;
};
