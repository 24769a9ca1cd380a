#pragma once

#include "core/storage/OwnBankRecord.h"

class TOwnAccountsModel;

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

class QLineEdit;
class QWidget;
class TIbanHint;
class TTesselButton;
class TVekDsgListBox;

// Edits the user's own bank accounts through their model. Every change goes
// into the model at once; the model writes its file when another account is
// selected and when the dialog closes, and only when something changed.
class TFormOwnBank : public QDialog
{
    Q_OBJECT

public:
    TFormOwnBank(TOwnAccountsModel &accounts, const QString &helpFile, QWidget *parent = nullptr);
    ~TFormOwnBank() override;

    // The accounts differ from the file.
    bool Changed() const;

    // Closing by "Schließen", Esc or the close box saves what changed.
    void done(int result) override;

protected:
    // The name box; false when cancelled.
    virtual bool AskName(const QString &title, QString &name);

private:
    // One edit field and the record text it stands for.
    struct TFieldBinding
    {
        QLineEdit *Edit;
        std::function<QString(const TOwnBankRecord &)> Get;
        std::function<void(TOwnBankRecord &, const QString &)> Set;
    };

    QWidget *MakeFieldPanel();
    template <std::size_t N>
    QLineEdit *Bind(QLineEdit *edit, const QString &name, int typingLimit, TShortString<N> TOwnBankRecord::*field);
    void UpdateButtons();
    void SelectionChanged();
    void ShowSlot(int slot);
    void StoreField(const TFieldBinding &binding, const QString &text);
    bool SaveIfChanged();
    int SelectedRow() const;
    void ShowNameExists();
    void AccountAdded(int slot);
    void AccountDeleted(int slot);
    void AddClick();
    void EditClick();
    void DelClick();

    TOwnAccountsModel &m_accounts;
    QString m_helpFile;
    // The slot the fields show and write into; -1 for none.
    int m_slot = -1;
    // Set while the fields are filled from a slot.
    bool m_filling = false;
    TVekDsgListBox *m_list;
    QWidget *m_panel = nullptr;
    TIbanHint *m_ibanHint = nullptr;
    TTesselButton *m_btnAdd = nullptr;
    TTesselButton *m_btnEdit = nullptr;
    TTesselButton *m_btnDel = nullptr;
    std::vector<TFieldBinding> m_fields;
};
