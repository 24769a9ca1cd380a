#pragma once

#include <QWidget>

#include <memory>

class TAccFileModel;
class TAccSelection;
class TClock;
class TTermRowPainter;
class TTesselListView;

// The payment terms of the selected invoice under their section label, done
// terms green and due ones red. Follows the selected invoice and the model's
// changes of it, and writes the selected term into the selection.
class TTermListPane : public QWidget
{
    Q_OBJECT

public:
    TTermListPane(TAccFileModel &model, TAccSelection &selection, const TClock &clock, QWidget *parent = nullptr);
    ~TTermListPane() override;

    TTesselListView *List() const { return m_list; }

    int Rows() const;

signals:
    void EditRequested();
    void DeleteRequested();
    void ContextMenuRequested(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows the terms of the invoice in the slot; -1 empties the list.
    void ShowInvoice(int slot);
    void Fill();
    // The selected term's row, or -1.
    int Selected() const;
    void Select(int row);

    TAccFileModel &m_model;
    TAccSelection &m_selection;
    const TClock &m_clock;
    TTesselListView *m_list;
    std::unique_ptr<TTermRowPainter> m_painter;
    int m_slot = -1;
};
