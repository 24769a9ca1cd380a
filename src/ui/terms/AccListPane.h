#pragma once

#include <QWidget>

class QListWidgetItem;
class TAccFileModel;
class TVekDsgListBox;

// The invoice list under its section label: entry i shows slot i of the
// invoice file. It follows the model's changes and holds the selection,
// which the term list and the data panes follow.
class TAccListPane : public QWidget
{
    Q_OBJECT

public:
    explicit TAccListPane(TAccFileModel &model, QWidget *parent = nullptr);

    TVekDsgListBox *List() const { return m_list; }
    int Count() const;

    // The selected invoice's slot, or -1.
    int Selected() const { return m_selected; }
    // Selects the entry (-1: none) and tells the panes that follow it.
    void Select(int slot);

signals:
    void SelectionChanged(int slot);
    // The user clicked or keyed onto an entry, also the selected one: the
    // moment of the invoice-selection step.
    void EntryChosen(int slot);
    void EditRequested();
    void DeleteRequested();
    void ContextMenuRequested(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A new row for the invoice, read as one phrase by a screen reader.
    QListWidgetItem *Row(int slot) const;
    void Rebuild();
    void Removed(int slot);
    void Swapped(int a, int b);

    TAccFileModel &m_model;
    TVekDsgListBox *m_list;
    int m_selected = -1;
};
