/*
 * Shows the invoice-file names found in the snapshot folder at the left and, in a four-column
 * table at the right, the snapshots that ListSnapshots returns for the chosen name. Choosing a
 * name refills the table and keeps the table's TSnapshotInfo values in m_shown, row for row, so
 * ChosenSnapshot can return them. Each refill blocks its own list's signals and ends with a single
 * ChoiceChanged. Later row changes in the table are forwarded as ChoiceChanged. When there are no
 * names, a notice shows below the lists.
 */
#include "ui/files/SnapshotPage.h"

#include "ui/common/DialogParts.h"
#include "ui/controls/TesselListView.h"
#include "ui/controls/VekDsgListBox.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTreeWidgetItem>
#include <QVBoxLayout>

namespace {

// Formats the German way with one decimal and 1024-based units, so 1536 bytes reads as 1,5 KB.
QString SizeText(qint64 bytes)
{
    return QLocale(QLocale::German, QLocale::Germany).formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

// The label's mnemonic moves focus to the buddy. The buddy's accessible name is the caption
// without '&' and ':', so "&Rechnungsdatei:" gives "Rechnungsdatei".
QLabel *MakeBuddyLabel(QWidget *parent, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    buddy->setAccessibleName(QString(text).remove(u'&').remove(u':'));
    return label;
}

} // namespace

TSnapshotPage::TSnapshotPage(const QString &snapshotFolder, QWidget *parent)
    : QWidget(parent), m_folder(snapshotFolder), m_names(new TVekDsgListBox(this)),
      m_snapshots(new TTesselListView(this)), m_empty(new QLabel(this))
{
    auto *text = new QLabel(QStringLiteral("Beim Schließen einer geänderten Rechnungsdatei wird ihr Stand "
                                           "automatisch gesichert. Wählen Sie den Stand, der wieder hergestellt "
                                           "werden soll."),
                            this);
    text->setWordWrap(true);

    m_names->setObjectName(QStringLiteral("ListSnapshotFiles"));
    SetUpDialogList(*m_names);
    m_names->setFixedWidth(120);

    m_snapshots->setObjectName(QStringLiteral("ListSnapshots"));
    m_snapshots->SetItemHeight(18);
    m_snapshots->SetHeaderFrame(true);
    m_snapshots->setRootIsDecorated(false);
    m_snapshots->setHeaderLabels(
        {QStringLiteral("Datum"), QStringLiteral("Uhrzeit"), QStringLiteral("Größe"), QStringLiteral("Rechnungen")});
    m_snapshots->headerItem()->setTextAlignment(2, Qt::AlignRight);
    m_snapshots->headerItem()->setTextAlignment(3, Qt::AlignRight);
    // The columns share the list's width, so no sideways scrolling is needed.
    m_snapshots->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView *header = m_snapshots->header();
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    // Every section keeps a fixed width except the invoice count, which takes whatever the 74, 58
    // and 66 pixels of the other three leave over.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(3, QHeaderView::Stretch);
    header->resizeSection(0, 74);
    header->resizeSection(1, 58);
    header->resizeSection(2, 66);

    m_empty->setObjectName(QStringLiteral("LabelNoSnapshots"));
    m_empty->setWordWrap(true);

    auto *left = new QVBoxLayout;
    left->setSpacing(3);
    left->addWidget(MakeBuddyLabel(this, QStringLiteral("&Rechnungsdatei:"), m_names));
    left->addWidget(m_names, 1);
    auto *right = new QVBoxLayout;
    right->setSpacing(3);
    right->addWidget(MakeBuddyLabel(this, QStringLiteral("&Sicherungen:"), m_snapshots));
    right->addWidget(m_snapshots, 1);
    auto *lists = new QHBoxLayout;
    lists->setSpacing(8);
    lists->addLayout(left);
    lists->addLayout(right, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(3);
    layout->addWidget(text);
    layout->addSpacing(6);
    layout->addLayout(lists, 1);
    layout->addWidget(m_empty);

    connect(m_names, &QListWidget::currentRowChanged, this, &TSnapshotPage::ShowSnapshotsOfChosenName);
    connect(m_snapshots, &QTreeWidget::currentItemChanged, this, &TSnapshotPage::ChoiceChanged);
    // Fills both lists at once. The ChoiceChanged this emits comes before anything outside can
    // have connected to the page.
    Reload();
}

void TSnapshotPage::Reload()
{
    // Blocking the name list keeps clear, addItems and setCurrentRow from each refilling the
    // table. The single refill follows at the end, even when no names were found.
    const QSignalBlocker block(m_names);
    m_names->clear();
    m_names->addItems(SnapshotNames(m_folder));
    m_empty->setText(m_names->count() == 0 ? QStringLiteral("Es sind noch keine automatischen Sicherungen vorhanden.")
                                           : QString());
    m_empty->setVisible(m_names->count() == 0);
    if (m_names->count() > 0)
        m_names->setCurrentRow(0);
    ShowSnapshotsOfChosenName();
}

void TSnapshotPage::ShowSnapshotsOfChosenName()
{
    // Blocked so that clearing and choosing the first row don't each emit ChoiceChanged through
    // the forwarded signal. One emission follows at the end.
    const QSignalBlocker block(m_snapshots);
    m_snapshots->clear();
    // Items are added in m_shown's order, so a table row's index is also its index into m_shown.
    m_shown = ChosenName().isEmpty() ? QList<TSnapshotInfo>() : ListSnapshots(m_folder, ChosenName());
    const QLocale german(QLocale::German, QLocale::Germany);
    for (const TSnapshotInfo &info : m_shown) {
        auto *item = new QTreeWidgetItem(m_snapshots);
        item->setText(0, german.toString(info.Taken.date(), QStringLiteral("dd.MM.yyyy")));
        item->setText(1, german.toString(info.Taken.time(), QStringLiteral("HH:mm:ss")));
        item->setText(2, SizeText(info.Size));
        // A negative count stands for an unknown number of invoices and shows as "?".
        item->setText(3, info.Invoices < 0 ? QStringLiteral("?") : QString::number(info.Invoices));
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (m_snapshots->topLevelItemCount() > 0)
        m_snapshots->setCurrentItem(m_snapshots->topLevelItem(0));
    // Emitted even when the table is empty, so listeners learn that nothing is chosen.
    emit ChoiceChanged();
}

QString TSnapshotPage::ChosenName() const
{
    const QListWidgetItem *item = m_names->currentItem();
    return item != nullptr ? item->text() : QString();
}

std::optional<TSnapshotInfo> TSnapshotPage::ChosenSnapshot() const
{
    // With no current item, indexOfTopLevelItem gives -1, which the range check turns into no
    // snapshot.
    const int row = m_snapshots->indexOfTopLevelItem(m_snapshots->currentItem());
    if (row < 0 || row >= m_shown.size())
        return std::nullopt;
    return m_shown.at(row);
}
