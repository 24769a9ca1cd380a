#pragma once

#include "core/terms/AccFields.h"

#include <QWidget>

#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class TAccFileModel;
class TTesselTabsControl;

// The bank, contact and note fields of the selected invoice under their tab
// strip. Every keystroke goes straight into the invoice file through the
// model; without an invoice the fields are empty and disabled. A stored text
// longer than what can be typed is shown whole.
class TAccDataPanels : public QWidget
{
    Q_OBJECT

public:
    explicit TAccDataPanels(TAccFileModel &model, QWidget *parent = nullptr);
    ~TAccDataPanels() override;

    // Shows the invoice in the slot and writes later edits into it; -1
    // empties and disables the fields. Showing writes nothing.
    void ShowInvoice(int slot);
    int Invoice() const { return m_slot; }

    TTesselTabsControl *Tabs() const { return m_tabs; }
    // The note box, whose text the clipboard command copies as shown.
    const QPlainTextEdit *Memo() const { return m_memo; }

private:
    struct TBinding;

    QWidget *MakeBankPanel();
    QWidget *MakeContactPanel();
    QWidget *MakeNotePanel();
    QLineEdit *AddEdit(QWidget *page, const QString &name, int maxLength, TAccField field);
    void Store(const TBinding &binding, const QString &text);
    void ShowText(const TBinding &binding, QString text);

    TAccFileModel &m_model;
    TTesselTabsControl *m_tabs;
    QStackedWidget *m_pages;
    std::vector<TBinding> m_bindings;
    QPlainTextEdit *m_memo = nullptr;
    int m_slot = -1;
    // Set while an edit of this pane reaches the model.
    bool m_storing = false;
};
