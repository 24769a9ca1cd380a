/*
 * Lets the user pick a region from the names in RegionNames and decide whether holiday names are
 * shown. The constructor fills the combo and the check box from the given values and builds the
 * header, body and button row. accept() copies the choices into the fields that Region() and
 * ShowHolidays() return; on cancel they keep the constructor's values. The header band grows to
 * fit its wrapped text.
 */
#include "ui/calendar/FormRegion.h"

#include "core/calendar/Holidays.h"
#include "ui/common/DialogParts.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// At this dialog's width the header text wraps to three lines, one more than
// the standard band holds; the band grows so that the last line is not cut.
// The panel writes its caption right of the picture with 2 pixels above and
// below, 4 at the right, and draws a line at the bottom.
void FitHeaderToText(TVistaGradPanel &header, int dialogWidth, const QString &text)
{
    // Without a picture the caption starts 4 pixels in; with one, it starts 6 pixels past the
    // picture's width.
    const int pictureRight = header.PicIdle().isNull() ? 4 : header.PicIdle().width() + 6;
    const QFontMetrics metrics(header.Font(), &header);
    // The text is measured against the width left of the 4-pixel right margin. The 1000 is only a
    // height large enough that the text is never clipped while it is measured.
    const QRect wrapped =
        metrics.boundingRect(QRect(0, 0, dialogWidth - 4 - pictureRight, 1000), Qt::AlignTop | Qt::TextWordWrap, text);
    // Called after MakeDialogHeader, the minimum is the band's fixed 41. Three lines of 13 pixels
    // give 39 + 5 = 44, so the band grows; a shorter text keeps 41.
    header.setFixedHeight(std::max(header.minimumHeight(), wrapped.height() + 2 + 2 + 1));
}

} // namespace

TFormRegion::TFormRegion(int region, bool showHolidays, const QString &helpFile, QWidget *parent)
    : QDialog(parent),
      m_comboRegion(new QComboBox(this)),
      m_checkBoxShow(new QCheckBox(QStringLiteral("Feiertagsnamen im Kalender"), this)),
      m_helpFile(helpFile),
      m_region(region),
      m_showHolidays(showHolidays)
{
    // The same width goes to FitHeaderToText, so the measured wrap matches the dialog.
    const QSize clientSize(273, 174);
    PrepareDialog(*this, QStringLiteral("FormRegion"), QStringLiteral("Feiertage (Region)"), clientSize);
    const QString headerText = QStringLiteral("Bitte wählen Sie ein Bundesland, um länder- abhängige "
                                              "Feiertage im Kalender anzuzeigen.");
    auto *header = MakeDialogHeader(this, headerText, QStringLiteral(":/icons/headers/region.svg"));
    FitHeaderToText(*header, clientSize.width(), headerText);

    m_comboRegion->setObjectName(QStringLiteral("ComboRegion"));
    for (const QStringView name : RegionNames)
        m_comboRegion->addItem(name.toString());
    // A region outside the list selects the first entry.
    m_comboRegion->setCurrentIndex(region >= 0 && region < RegionCount ? region : 0);
    auto *label = new QLabel(QStringLiteral("Bundesland:"), this);
    // The buddy lets the label's keyboard shortcut focus the combo.
    label->setBuddy(m_comboRegion);
    m_checkBoxShow->setObjectName(QStringLiteral("CheckBoxShow"));
    m_checkBoxShow->setChecked(showHolidays);

    // The help button opens the region topic of the given help file.
    const TDialogButtons dialogButtons = MakeDialogButtons(
        *this, QStringLiteral("OK"), [this] { ShowHelp(this, m_helpFile, HelpTopic::Region); });

    QHBoxLayout *buttons = dialogButtons.Row;

    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 8, 12, 10);
    body->setSpacing(4);
    body->addWidget(label);
    body->addWidget(m_comboRegion);
    body->addWidget(m_checkBoxShow);
    body->addStretch();
    body->addLayout(buttons);

    StackHeaderAndBody(*this, header, body);
    m_comboRegion->setFocus();
}

void TFormRegion::accept()
{
    // The values are read only here, so reject() leaves the constructor's values. An empty combo
    // would give -1.
    m_region = m_comboRegion->currentIndex();
    m_showHolidays = m_checkBoxShow->isChecked();
    QDialog::accept();
}
