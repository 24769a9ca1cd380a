#pragma once

#include "ui/common/PrinterPicker.h"

#include "core/output/TransferSlip.h"
#include "core/storage/AccRecord.h"
#include "core/storage/OwnBankRecord.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class TGiroCodeView;

// The SEPA transfer slip of one invoice: the blank form with its ten fields
// to correct, the payer taken from one of the user's own accounts, the
// GiroCode of the payee's fields beside it, and printing on a whole sheet.
// Nothing typed here is stored.
class TFormTransfer : public QDialog
{
    Q_OBJECT

public:
    // Picks the printer for a print and returns it set up, or nullptr when
    // the user cancelled. The default asks with TFormPrinter.
    using TPrinterChoice = TPrinterPicker::TChoice;

    // termAmount is the selected term's stored amount ("1250.00 €"), empty
    // when no term is selected. printerIndex is the stored "Index" of the
    // printer settings.
    TFormTransfer(const TAccRecord &invoice, const QString &termAmount, const TOwnAccounts &accounts,
                  int printerIndex, const QString &helpFile, QWidget *parent = nullptr);
    ~TFormTransfer() override;

    // Lets a test print to a PDF without a printer dialog.
    void SetPrinterChoice(TPrinterChoice choice) { m_printer.SetChoice(std::move(choice)); }

    // The printer chosen for a print, however the window was closed:
    // PrinterChosen() is false while none was; PrinterName() is empty when
    // the system's default was used.
    bool PrinterChosen() const { return m_printer.Chosen(); }
    int PrinterIndex() const { return m_printer.Index(); }
    QString PrinterName() const { return m_printer.Name(); }

    // The fields as they stand.
    TTransferSlip Slip() const;
    QLineEdit *Field(TSlipField field) const { return m_edits[static_cast<std::size_t>(field)]; }

    // Entry k of the own-account list: fills the four payer fields.
    void TakeOwnAccount(int entry);

    // Asks for the printer, then prints the slip.
    void PrintSlip();
    // The slip page stretched over the printer's printable page; throws
    // when the job cannot start or the form picture cannot be read.
    void PrintSlipOn(QPrinter &printer) const;

    // The blank form from the program's resources; throws EPictureError
    // when it cannot be decoded.
    static QImage FormPicture();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildFields();
    void BuildSideColumn();
    void BuildButtonBar();
    void FillFields(const TTransferSlip &slip);
    void UpdateGiroCode();

    TOwnAccounts m_accounts;
    std::vector<int> m_accountSlots;   // list entry → slot
    QString m_helpFile;
    TPrinterPicker m_printer;

    QLabel *m_picture;
    std::array<QLineEdit *, SlipFieldCount> m_edits{};
    TGiroCodeView *m_giroCode;
    QComboBox *m_comboOwn = nullptr;
};
