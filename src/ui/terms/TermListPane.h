#pragma once

#include <QWidget>

#include <memory>

class TAccFileModel;
class TClock;
class TTermRowPainter;
class TTesselListView;

// The payment terms of the shown invoice under their section label, done
// terms green and due ones red. Follows the model's changes of that invoice.
class TTermListPane : public QWidget
{
    Q_OBJECT

public:
    TTermListPane(TAccFileModel &model, const TClock &clock, QWidget *parent = nullptr);
    ~TTermListPane() override;

    TTesselListView *List() const { return m_list; }

    // Shows the terms of the invoice in the slot; -1 empties the list.
    void ShowInvoice(int slot);
    int Invoice() const { return m_slot; }

    int Rows() const;
    // The selected term's row, or -1.
    int Selected() const;
    void Select(int row);

signals:
    void EditRequested();
    void DeleteRequested();
    void ContextMenuRequested(const QPoint &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Fill();

    TAccFileModel &m_model;
    const TClock &m_clock;
    TTesselListView *m_list;
    std::unique_ptr<TTermRowPainter> m_painter;
    int m_slot = -1;
};
