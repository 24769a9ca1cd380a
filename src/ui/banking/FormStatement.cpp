/*
 * Builds the dialog that pairs statement bookings with open payment terms and lets the user tick
 * which pairings to accept. The constructor copies the proposals and adds one list row per
 * proposal in the same order, so row n always stands for m_proposals[n]. TickedProposals turns the
 * ticked rows back into proposals through that index. Rows found by IBAN start ticked. Rows found
 * by name alone start unticked, with the payee in italics and a note below the list. UpdateCount
 * runs on every item change and keeps the count line and the OK button in step with the ticks.
 */
#include "ui/banking/FormStatement.h"

#include "core/calendar/DateUtils.h"
#include "core/model/AccFileModel.h"
#include "ui/common/DialogParts.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/TesselListView.h"
#include "ui/controls/VistaGradLabel.h"
#include "ui/controls/VistaGradPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// Column numbers of the list, in the order of the header labels. The values are passed straight to
// setText, checkState and the stretch mode as column indices.
enum TColumn
{
    BookingDay,
    BookingAmount,
    Payee,
    Purpose,
    Invoice,
    Due,
    TermAmount,
};

// German grouping and decimal comma, two places, then the euro sign: 125000 cents gives "1.250,00
// €".
QString EuroText(qint64 cents)
{
    return QLocale(QLocale::German, QLocale::Germany).toString(static_cast<double>(cents) / 100.0, 'f', 2)
           + QStringLiteral(" €");
}

// What a screen reader says for a row: the whole pairing in one sentence.
QString RowSpeech(const TMatchProposal &p, const QString &invoice, const QString &due)
{
    // The amount is negated just as in the amount column, and an empty payee is spoken as
    // "unbekannt".
    return QStringLiteral("%1 an %2 am %3 für %4, fällig am %5")
        .arg(EuroText(-p.Booking.Cents), p.Booking.Name.isEmpty() ? QStringLiteral("unbekannt") : p.Booking.Name,
             DateText(p.Booking.Date), invoice, due);
}

} // namespace

TFormStatement::TFormStatement(const QList<TMatchProposal> &proposals, const TAccFileModel &model,
                               const QString &helpFile, QWidget *parent)
    : QDialog(parent), m_proposals(proposals), m_list(new TTesselListView(this)), m_count(new QLabel(this))
{
    PrepareDialog(*this, QStringLiteral("FormStatement"), QStringLiteral("Kontoauszug abgleichen"), QSize(820, 420));
    auto *header = MakeDialogHeader(
        this,
        QStringLiteral("Diese Buchungen des Kontoauszugs passen zu offenen Zahlungsterminen. Die angehakten "
                       "Termine werden als erledigt vermerkt: „Überwiesen am“ mit dem Buchungstag."),
        QStringLiteral(":/icons/menu/statement.svg"));

    m_list->setObjectName(QStringLiteral("ListViewStatement"));
    m_list->SetItemHeight(20);
    m_list->setHeaderLabels({QStringLiteral("Buchungstag"), QStringLiteral("Betrag"), QStringLiteral("Empfänger"),
                             QStringLiteral("Verwendungszweck"), QStringLiteral("Rechnung"),
                             QStringLiteral("Fällig am"), QStringLiteral("Terminbetrag")});
    // Widths follow TColumn order. The 0 leaves Purpose alone, since that column stretches
    // instead.
    const int widths[] = {100, 80, 160, 0, 130, 75, 85};
    for (int column = 0; column < static_cast<int>(std::size(widths)); ++column)
        if (widths[column] > 0)
            m_list->setColumnWidth(column, widths[column]);
    m_list->header()->setSectionResizeMode(Purpose, QHeaderView::Stretch);
    // Purpose is then the only column that takes the spare width; without this the last column,
    // Terminbetrag, would grow as well.
    m_list->header()->setStretchLastSection(false);
    auto *listLabel = MakeSectionLabel(this, QStringLiteral("Vorschläge"), m_list);

    bool anyByName = false;
    for (const TMatchProposal &p : m_proposals) {
        const TAccRecord &record = model.Record(p.Slot);
        // The term number indexes the per-term arrays TermPayable and TermAmount of the record.
        const auto term = static_cast<std::size_t>(p.Term);
        const QString invoice = record.AccName.Text();
        const QString due = record.TermPayable[term].Text();
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(BookingDay, DateText(p.Booking.Date));
        item->setText(BookingAmount, EuroText(-p.Booking.Cents));
        item->setText(Payee, p.Booking.Name);
        item->setText(Purpose, p.Booking.Purpose);
        item->setText(Invoice, invoice);
        item->setText(Due, due);
        // A stored amount that parses to cents is shown in the same format as the booking. Any
        // other text is shown as it is stored.
        const std::optional<qint64> termCents = TermCents(record.TermAmount[term].Text());
        item->setText(TermAmount, termCents ? EuroText(*termCents) : record.TermAmount[term].Text());
        item->setTextAlignment(BookingAmount, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(TermAmount, Qt::AlignRight | Qt::AlignVCenter);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The tick box sits in the BookingDay column; TickedProposals and UpdateCount read it
        // there.
        item->setCheckState(BookingDay, p.ByIban ? Qt::Checked : Qt::Unchecked);
        item->setData(BookingDay, Qt::AccessibleTextRole, RowSpeech(p, invoice, due));
        const QString why = p.ByIban ? QStringLiteral("Erkannt an der IBAN des Empfängers")
                                     : QStringLiteral("Nur am Namen des Empfängers erkannt: bitte prüfen");
        // Every column carries the reason for the match. The Purpose column also shows the whole
        // purpose text first, since the stretched column may cut it off.
        for (int column = 0; column < m_list->columnCount(); ++column)
            item->setToolTip(column, column == Purpose && !p.Booking.Purpose.isEmpty()
                                         ? p.Booking.Purpose + QStringLiteral("\n") + why
                                         : why);
        if (!p.ByIban) {
            anyByName = true;
            QFont italic = m_list->font();
            italic.setItalic(true);
            item->setFont(Payee, italic);
        }
    }
    if (m_list->topLevelItemCount() > 0)
        m_list->setCurrentItem(m_list->topLevelItem(0));

    auto *nameNote = new QLabel(
        QStringLiteral("Kursiv geschriebene Empfänger wurden nur an ihrem Namen erkannt, nicht an der IBAN. "
                       "Diese Vorschläge sind nicht angehakt; bitte prüfen Sie sie."),
        this);
    nameNote->setObjectName(QStringLiteral("LabelByName"));
    nameNote->setWordWrap(true);
    // The note is shown only when at least one row was matched by name alone.
    nameNote->setVisible(anyByName);
    m_count->setObjectName(QStringLiteral("LabelCount"));

    // helpFile is captured by value because the constructor's reference parameter may not outlive
    // the dialog.
    TDialogButtons buttons = MakeDialogButtons(*this, QStringLiteral("Übernehmen"), [this, helpFile] {
        ShowHelp(this, helpFile, HelpTopic::Statement);
    });
    m_btnOK = buttons.OK;
    // This is connected after the rows were added and after m_btnOK was set, so filling the list
    // never reaches UpdateCount with a null button. Tick changes also emit itemChanged, so the
    // count follows every tick.
    connect(m_list, &QTreeWidget::itemChanged, this, [this] { UpdateCount(); });
    // A double click ticks or unticks the row, wherever it falls.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem *item, int column) {
        // The BookingDay column is left out because that column holds the tick box itself.
        if (column != BookingDay)
            item->setCheckState(BookingDay, item->checkState(BookingDay) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->setSpacing(0);
    body->addWidget(listLabel);
    body->addWidget(m_list, 1);
    body->addSpacing(6);
    body->addWidget(nameNote);
    body->addWidget(m_count);
    body->addSpacing(8);
    body->addLayout(buttons.Row);
    StackHeaderAndBody(*this, header, body);

    // Sets the first count. When every row was matched by name, this leaves OK disabled.
    UpdateCount();
    m_list->setFocus();
}

// Maps row n to m_proposals[n], which holds only while the rows keep the order in which the
// constructor added them. Returns an empty list when nothing is ticked.
QList<TMatchProposal> TFormStatement::TickedProposals() const
{
    QList<TMatchProposal> ticked;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row)
        if (m_list->topLevelItem(row)->checkState(BookingDay) == Qt::Checked)
            ticked.append(m_proposals[row]);
    return ticked;
}

void TFormStatement::UpdateCount()
{
    const qsizetype ticked = TickedProposals().size();
    // The singular text is used only for exactly one tick. Zero uses the plural: "0 von 3 Terminen
    // werden als erledigt vermerkt."
    m_count->setText(ticked == 1 ? QStringLiteral("1 von %1 Terminen wird als erledigt vermerkt.").arg(m_proposals.size())
                                 : QStringLiteral("%1 von %2 Terminen werden als erledigt vermerkt.")
                                       .arg(ticked)
                                       .arg(m_proposals.size()));
    // With OK disabled at zero ticks, an accepted dialog always returns at least one proposal.
    m_btnOK->setEnabled(ticked > 0);
}
