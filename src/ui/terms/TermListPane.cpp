/*
 * Shows the terms of one invoice slot in a fixed-column list and keeps that list, the shared
 * selection and the model in step. A newly selected invoice or a model reset sets m_slot and
 * refills. TermsChanged for that slot refills, while TermRemoved and TermsSwapped only move the
 * selection. Every change of the current or selected row writes that row, or -1, into the
 * selection. Rows are drawn by a TTermRowPainter that asks back for each row's state. Keys,
 * double-clicks and the context menu become signals for the window to act on.
 */
#include "ui/terms/TermListPane.h"

#include "core/model/AccFileModel.h"
#include "core/model/AccSelection.h"
#include "core/system/Clock.h"
#include "core/terms/TermState.h"
#include "ui/common/SectionPane.h"
#include "ui/controls/TesselListView.h"
#include "ui/terms/TermRowPainter.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidgetItem>

TTermListPane::TTermListPane(TAccFileModel &model, TAccSelection &selection, const TClock &clock, QWidget *parent)
    : QWidget(parent), m_model(model), m_selection(selection), m_clock(clock), m_list(new TTesselListView)
{
    setObjectName(QStringLiteral("PanelTerms"));
    m_list->setObjectName(QStringLiteral("ListViewTerms"));
    m_list->SetItemHeight(18);
    m_list->SetHeaderFrame(true);
    m_list->SetSortStyle(TTesselListView::TSortStyle::sDateTime);
    // The fifth, untitled column is 20 pixels wide and Fill leaves its text empty. The painter
    // puts the state picture there and draws no text in the last column.
    m_list->setHeaderLabels({QStringLiteral("Fällig am"), QStringLiteral("Betrag"), QStringLiteral("Bemerkung"),
                             QStringLiteral("Erledigungsvermerk"), QString()});
    m_list->headerItem()->setTextAlignment(1, Qt::AlignRight);
    QHeaderView *header = m_list->header();
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    // Only the remark column stretches, so it takes whatever width the four fixed sections leave.
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    header->resizeSection(0, 75);
    header->resizeSection(1, 70);
    header->resizeSection(3, 170);
    header->resizeSection(4, 20);
    // The lambda reads m_slot at paint time. Rows painted while no invoice is shown, and items the
    // list no longer holds (row -1), fall back to Normal.
    m_painter = std::make_unique<TTermRowPainter>(*m_list, [this](int row) {
        if (m_slot < 0 || row < 0)
            return TTermState::Normal;
        return TermState(m_model.Record(m_slot), row, m_clock.Today());
    });
    m_list->SetDrawItem([this](QPainter &painter, QTreeWidgetItem *item, const QRect &rect, bool selected) {
        m_painter->Paint(painter, item, rect, selected);
    });
    StackSectionLabel(this, QStringLiteral("Zahlungstermine"), m_list);

    // A double-click asks for editing only while a row is both current and selected.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (Selected() >= 0)
            emit EditRequested();
    });
    m_list->installEventFilter(this);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { emit ContextMenuRequested(m_list->viewport()->mapToGlobal(at)); });

    // Both signals are connected because the current item and the selection can change apart, and
    // Selected() counts a row only when it is both.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { m_selection.SetTerm(Selected()); });
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this] { m_selection.SetTerm(Selected()); });
    connect(&m_selection, &TAccSelection::InvoiceChanged, this, &TTermListPane::ShowInvoice);
    // A reset forgets the slot and empties the list without waiting for the selection.
    connect(&m_model, &TAccFileModel::Reset, this, [this] { ShowInvoice(-1); });
    connect(&m_model, &TAccFileModel::TermsChanged, this, [this](int slot) {
        if (slot == m_slot)
            Fill();
    });
    // A removed term leaves no selection; a moved one stays selected.
    connect(&m_model, &TAccFileModel::TermRemoved, this, [this](int slot) {
        if (slot == m_slot)
            Select(-1);
    });
    // Example: with row 2 selected, swapping terms 2 and 3 selects row 3, so the same term stays
    // highlighted.
    connect(&m_model, &TAccFileModel::TermsSwapped, this, [this](int slot, int a, int b) {
        if (slot != m_slot)
            return;
        const int row = Selected();
        if (row == a)
            Select(b);
        else if (row == b)
            Select(a);
    });
}

// Defined here, where TTermRowPainter is a complete type, as unique_ptr needs it to delete the
// painter.
TTermListPane::~TTermListPane() = default;

void TTermListPane::ShowInvoice(int slot)
{
    m_slot = slot;
    Fill();
}

void TTermListPane::Fill()
{
    // The selected row stays selected where the list still has it.
    const int selected = Selected();
    // Updates are off while the list is rebuilt, so clearing and refilling draw only once.
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    if (m_slot >= 0) {
        const TAccRecord &record = m_model.Record(m_slot);
        // Only used term slots out of MaxTerms become rows, kept in their stored order.
        for (int t = 0; t < MaxTerms; ++t) {
            if (!record.IsTermUsed(t))
                continue;
            const auto i = static_cast<std::size_t>(t);
            auto *item = new QTreeWidgetItem({record.TermPayable[i].Text(), record.TermAmount[i].Text(),
                                              record.TermDescript[i].Text(), record.TermRemark[i].Text(), QString()});
            item->setTextAlignment(1, Qt::AlignRight);
            m_list->addTopLevelItem(item);
        }
    }
    // Example: if row 3 was selected and the invoice now has 3 terms, Rows() is 3, so no row is
    // selected afterwards.
    if (selected >= 0 && selected < Rows())
        Select(selected);
    m_list->setUpdatesEnabled(true);
}

int TTermListPane::Rows() const
{
    return m_list->topLevelItemCount();
}

int TTermListPane::Selected() const
{
    QTreeWidgetItem *item = m_list->currentItem();
    // An empty list, or a current item that is not selected, both give -1.
    return item != nullptr && item->isSelected() ? m_list->indexOfTopLevelItem(item) : -1;
}

void TTermListPane::Select(int row)
{
    // topLevelItem gives null for -1 or an out-of-range row, so this clears the current item,
    // which Selected then reads as -1.
    m_list->setCurrentItem(m_list->topLevelItem(row));
}

bool TTermListPane::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only unmodified keys are taken, with the keypad flag ignored. Shift+Delete or
        // Ctrl+Return go on to the list.
        if (!(key->modifiers() & ~Qt::KeypadModifier)) {
            switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                // Unlike the double-click, Return and Enter ask for editing even when no row is
                // selected.
                emit EditRequested();
                return true;
            case Qt::Key_Delete:
                emit DeleteRequested();
                return true;
            default:
                break;
            }
        }
    }
    // Other keys and events reach the list as usual.
    return QWidget::eventFilter(watched, event);
}
