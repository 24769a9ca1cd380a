#pragma once

#include "core/terms/AccFields.h"

#include <QDialog>
#include <QString>

#include <vector>

class QLineEdit;
class QWidget;
class TAccFileModel;
class TTesselButton;
class TVekDsgListBox;

// What a takeover copies from the other invoice.
enum class TImportMode
{
    Bank,
    Contact,
};

// Picks the invoice whose bank connection or contact is taken over. The
// list holds every invoice of the file in slot order; the fields show the
// chosen invoice's data read-only. Accepted by "Übernehmen".
class TFormImport : public QDialog
{
    Q_OBJECT

public:
    TFormImport(TImportMode mode, const TAccFileModel &model, const QString &helpFile, QWidget *parent = nullptr);

    // The slot of the invoice chosen; -1 while none is.
    int ChosenIndex() const;

private:
    struct TShownField
    {
        QLineEdit *Edit;
        TAccField Field;
    };

    QWidget *MakeBankPanel();
    QWidget *MakeContactPanel();
    QLineEdit *AddField(QWidget *panel, TAccField field);
    void ShowInvoice(int slot);
    void UpdateButtons();

    const TAccFileModel &m_model;
    TVekDsgListBox *m_list;
    TTesselButton *m_btnOK = nullptr;
    std::vector<TShownField> m_fields;
};
