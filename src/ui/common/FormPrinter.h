#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

class QComboBox;
class QPrinter;
class QTimer;
class TTesselButton;

// Chooses the printer the print window prints on. The printers are the
// installed ones in the system's order; the stored "Index" of the printer
// settings preselects one.
class TFormPrinter : public QDialog
{
    Q_OBJECT

public:
    // The installed printers.
    explicit TFormPrinter(int storedIndex, QWidget *parent = nullptr);
    // The given printer names, for a caller that already knows them.
    TFormPrinter(const QStringList &printerNames, int storedIndex, QWidget *parent = nullptr);
    ~TFormPrinter() override;

    // The printer preselected for a stored index: the stored one while it
    // names an installed printer (at most 255), else the first; -1 without
    // printers.
    static int InitialIndex(int storedIndex, int printerCount);

    // After exec() returned Accepted: the selected index (-1 when none is
    // selected) and its printer's name.
    int PrinterIndex() const { return m_index; }
    QString PrinterName() const;

    // The printer to print on: the selected one with whatever its settings
    // dialog changed, or the system's default printer when none is selected.
    std::shared_ptr<QPrinter> Printer();

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void UpdateButtons();
    void OpenSettings();
    void SelectionChanged();

    QStringList m_names;
    QComboBox *m_comboPrinter;
    TTesselButton *m_btnSettings;
    QTimer *m_timer;
    int m_index;
    std::shared_ptr<QPrinter> m_printer;
    QString m_printerFor;   // the name m_printer was made for
};
