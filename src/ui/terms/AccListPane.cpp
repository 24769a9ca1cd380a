/*
 * Keeps a list box in step with the invoice model, with row i showing slot i, and turns clicks,
 * keys and menu requests into signals. Model signals rebuild, insert, relabel, remove or swap
 * rows. Where the current entry can change, the path ends in Select, which sets the row with the
 * list's signals blocked and then writes the slot into the shared selection. Because
 * currentRowChanged is blocked there, only user moves reach EntryChosen.
 */
#include "ui/terms/AccListPane.h"

#include "core/model/AccFileModel.h"
#include "core/model/AccSelection.h"
#include "ui/common/SectionPane.h"
#include "ui/controls/StandardListRow.h"
#include "ui/controls/VekDsgListBox.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>

TAccListPane::TAccListPane(TAccFileModel &model, TAccSelection &selection, QWidget *parent)
    : QWidget(parent), m_model(model), m_selection(selection), m_list(new TVekDsgListBox)
{
    setObjectName(QStringLiteral("PanelAccList"));
    m_list->setObjectName(QStringLiteral("ListBoxAcc"));
    m_list->SetBorderColor(QColor(0x66, 0x8E, 0x74));
    m_list->SetItemHeight(36);
    m_list->SetDrawItem([this](QPainter &painter, const QRect &rect, int index, bool selected) {
        painter.setFont(m_list->font());
        DrawStandardListRow(painter, rect,
                            {m_list->item(index)->text(), selected, m_list->hasFocus(), index == 0, true});
    });
    StackSectionLabel(this, QStringLiteral("Rechnungen"), m_list);

    // A click runs the selection step even on the entry already selected;
    // the keyboard moves the current row.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        emit EntryChosen(m_list->row(item));
    });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // -1 from an emptied list is not a choice, and a row equal to the current selection is no
        // move.
        if (row >= 0 && row != m_selection.Invoice())
            emit EntryChosen(row);
    });
    connect(m_list, &TVekDsgListBox::DblClick, this, [this] {
        if (m_selection.Invoice() >= 0)
            emit EditRequested();
    });
    m_list->installEventFilter(this);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { emit ContextMenuRequested(m_list->viewport()->mapToGlobal(at)); });

    connect(&m_model, &TAccFileModel::Reset, this, &TAccListPane::Rebuild);
    connect(&m_model, &TAccFileModel::InvoiceAdded, this, [this](int slot) {
        // Inserting at the slot shifts later rows down, which keeps row i equal to slot i; the new
        // row then becomes the selection.
        m_list->insertItem(slot, m_model.ListEntry(slot));
        Select(slot);
    });
    connect(&m_model, &TAccFileModel::InvoiceChanged, this, [this](int slot) {
        if (QListWidgetItem *item = m_list->item(slot))
            item->setText(m_model.ListEntry(slot));
    });
    connect(&m_model, &TAccFileModel::InvoiceRemoved, this, &TAccListPane::Removed);
    connect(&m_model, &TAccFileModel::InvoicesSwapped, this, &TAccListPane::Swapped);
}

int TAccListPane::Count() const
{
    return m_list->count();
}

void TAccListPane::Select(int slot)
{
    // An out-of-range slot falls back to -1; for example, slot 5 in a four-row list selects
    // nothing.
    if (slot >= m_list->count())
        slot = -1;
    {
        // Blocked so setting the row raises no EntryChosen; the selection is written below
        // instead.
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(slot);
        if (slot < 0)
            m_list->clearSelection();
    }
    m_list->viewport()->update();
    m_selection.SetInvoice(slot);
}

void TAccListPane::Rebuild()
{
    {
        const QSignalBlocker block(m_list);
        m_list->clear();
        const int count = m_model.Count();
        for (int slot = 0; slot < count; ++slot)
            m_list->addItem(m_model.ListEntry(slot));
    }
    Select(-1);
}

void TAccListPane::Removed(int slot)
{
    {
        const QSignalBlocker block(m_list);
        // takeItem hands over ownership, so the item is deleted here, and the block keeps the row
        // change quiet.
        delete m_list->takeItem(slot);
    }
    Select(-1);
}

void TAccListPane::Swapped(int a, int b)
{
    // Both rows are relabelled from the model because their texts have traded places.
    for (int slot : {a, b}) {
        if (QListWidgetItem *item = m_list->item(slot))
            item->setText(m_model.ListEntry(slot));
    }
    // The selected invoice keeps its selection at its new place.
    if (m_selection.Invoice() == a)
        Select(b);
    else if (m_selection.Invoice() == b)
        Select(a);
}

bool TAccListPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only unmodified keys count; the keypad modifier is allowed so the keypad Enter key
        // works.
        if (!(key->modifiers() & ~Qt::KeypadModifier) && m_selection.Invoice() >= 0) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                emit EditRequested();
                // Returning true stops the list from also handling the key itself.
                return true;
            case Qt::Key_Delete:
                emit DeleteRequested();
                return true;
            default:
                break;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
