/*
 * Builds a scrollable column of check boxes, one for every invoice slot, and turns their states
 * back into a print selection when the dialog is accepted. Every slot gets a box, but only the
 * boxes of used slots are placed and shown. Boxes of unused slots stay hidden with the tick the
 * given selection had, so m_checks never holds a null pointer and accept() can read all
 * MaxAccSlots entries. The unused slots' states therefore come back unchanged, while the visible
 * boxes carry the user's choice.
 */
#include "ui/output/FormDruckCheck.h"

#include "ui/common/DialogParts.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/common/SectionPane.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/controls/WheelScrollBox.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {

// Row layout in pixels: the left and top margin, the height of each row (which is also the step to
// the next row), and the row width.
constexpr int CheckLeft = 16;
constexpr int CheckTop = 16;
constexpr int CheckStep = 18;
constexpr int CheckWidth = 300;

} // namespace

TFormDruckCheck::TFormDruckCheck(const TAccTable &table, const TPrintSelection &selection, const QString &helpFile,
                                 QWidget *parent)
    : QDialog(parent), m_selection(selection)
{
    PrepareDialog(*this, QStringLiteral("FormDruckCheck"), QStringLiteral("Rechnungen wählen"), QSize(344, 338));

    auto *header =
        MakeDialogHeader(this, QStringLiteral("Bitte markieren Sie die Rechnungen, die gedruckt werden sollen."),
                         QStringLiteral(":/icons/menu/print.svg"));

    auto *box = new TWheelScrollBox(this);
    box->setObjectName(QStringLiteral("ScrollBoxCheck"));
    box->setAccessibleName(QStringLiteral("Rechnungen"));
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *content = new QWidget;
    PaintBackground(content, QColor(0xF1, 0xEF, 0xE7));
    PaintBackground(box, QColor(0xF1, 0xEF, 0xE7));

    // y moves down only for used slots, so the shown rows have no gaps. For example, three used
    // slots leave y at 16 + 3 * 18 = 70.
    int y = CheckTop;
    for (int slot = 0; slot < MaxAccSlots; ++slot) {
        const TAccRecord &record = table[static_cast<std::size_t>(slot)];
        auto *check = new QCheckBox(record.AccName.Text(), content);
        check->setObjectName(QStringLiteral("CheckAcc%1").arg(slot));
        check->setChecked(m_selection[static_cast<std::size_t>(slot)]);
        m_checks[static_cast<std::size_t>(slot)] = check;
        // The box is stored and ticked before the used check, so a hidden slot still keeps its
        // state for accept().
        if (!record.IsUsed()) {
            check->hide();
            continue;
        }
        check->setGeometry(CheckLeft, y, CheckWidth, CheckStep);
        y += CheckStep;
    }
    // The fixed content size gives the scroll box its range. With the three rows above it is 316 x
    // 86; a long list exceeds the visible height and brings up the vertical bar.
    content->setFixedSize(CheckLeft + CheckWidth, y + CheckTop);
    box->setWidget(content);
    box->ActivateMouseScroll();

    const TDialogButtons buttons = MakeDialogButtons(
        *this, QStringLiteral("OK"), [this, helpFile] { ShowHelp(this, helpFile, HelpTopic::PrintChoice); });

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 8);
    body->setSpacing(6);
    body->addWidget(box, 1);
    body->addLayout(buttons.Row);
    StackHeaderAndBody(*this, header, body);
}

// Reads the hidden boxes too, which hand back the states they were given.
void TFormDruckCheck::accept()
{
    for (int slot = 0; slot < MaxAccSlots; ++slot)
        m_selection[static_cast<std::size_t>(slot)] = m_checks[static_cast<std::size_t>(slot)]->isChecked();
    QDialog::accept();
}
