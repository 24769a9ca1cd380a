#pragma once

#include <QWidget>

class TAccFileModel;
class TAccSelection;
class TVekDsgListBox;

// The invoice list under its section label: entry i shows slot i of the
// invoice file. It follows the model's changes and writes the selected
// invoice into the selection, which the other panes follow; a new invoice
// becomes the selected one.
class TAccListPane : public QWidget
{
    Q_OBJECT

public:
    TAccListPane(TAccFileModel &model, TAccSelection &selection, QWidget *parent = nullptr);

    TVekDsgListBox *List() const { return m_list; }
    int Count() const;

    // Selects the entry (-1: none) and writes it into the selection.
    void Select(int slot);

signals:
    // The user clicked or keyed onto an entry, also the selected one: the
    // moment of the invoice-selection step.
    void EntryChosen(int slot);
    void EditRequested();
    void DeleteRequested();
    void ContextMenuRequested(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Rebuild();
    void Removed(int slot);
    void Swapped(int a, int b);

    TAccFileModel &m_model;
    TAccSelection &m_selection;
    TVekDsgListBox *m_list;
};
