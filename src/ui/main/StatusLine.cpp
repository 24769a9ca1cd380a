/*
 * Builds the status strip from three gradient panels in a row and keeps them current through
 * signals. The left panel takes all spare width and shows the invoice count whenever the invoice
 * model resets or an invoice is added, removed or changed. The middle panel shows the region when
 * the app state reports a region change. The right panel gets the state's clock and shows date,
 * week and time itself. ShowNotice writes to the same left panel, so the next count update
 * replaces a notice.
 */
#include "ui/main/StatusLine.h"

#include "core/calendar/Holidays.h"
#include "core/model/AppState.h"
#include "core/terms/NextTerms.h"
#include "ui/controls/VistaGradPanel.h"

#include <QHBoxLayout>

namespace {

// Shared look of all three panels: the same gradient, lines on top, left and right, and a fixed
// height of 20 that matches the strip's own height.
TVistaGradPanel *StatusPanel(QWidget *parent, const QString &name)
{
    auto *panel = new TVistaGradPanel(parent);
    panel->setObjectName(name);
    panel->SetGradStyle(TGradStyle::gsDEFAULT);
    panel->SetStartColor(QColor(0xE6, 0xE2, 0xD2));
    panel->SetEndColor(QColor(0xCB, 0xC4, 0xA5));
    panel->SetLineColor(QColor(0x66, 0x8E, 0x74));
    panel->SetGradOrientation(TGradOrientation::goTopToBottom);
    panel->SetTopLine(true);
    panel->SetLeftLine(true);
    panel->SetRightLine(true);
    panel->SetCaption(QString());
    panel->setFixedHeight(20);
    return panel;
}

} // namespace

TStatusLine::TStatusLine(TAppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_info(StatusPanel(this, QStringLiteral("VStatusInfo")))
    , m_region(StatusPanel(this, QStringLiteral("VStatusRegion")))
    , m_datum(StatusPanel(this, QStringLiteral("VStatusDatum")))
{
    setObjectName(QStringLiteral("StatusLine"));
    setFixedHeight(20);
    m_region->SetAutoSize(true);
    m_datum->SetClock(&m_state.Clock());
    m_datum->SetAlign(TAlign::alRight);
    m_datum->SetAutoSize(true);
    m_datum->SetShowCaption(false);
    m_datum->SetShowDate(true);
    m_datum->SetShowKW(true);
    m_datum->SetShowTime(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_info, 1);
    layout->addWidget(m_region);
    layout->addWidget(m_datum);

    // One lambda serves all four model signals, since each of them can change the count.
    const auto count = [this] { ShowInvoiceCount(); };
    connect(&m_state.Acc(), &TAccFileModel::Reset, this, count);
    connect(&m_state.Acc(), &TAccFileModel::InvoiceAdded, this, count);
    connect(&m_state.Acc(), &TAccFileModel::InvoiceRemoved, this, count);
    connect(&m_state.Acc(), &TAccFileModel::InvoiceChanged, this, count);
    connect(&m_state, &TAppState::RegionChanged, this, &TStatusLine::ShowRegion);
}

void TStatusLine::ShowInvoiceCount()
{
    m_info->SetCaption(InvoiceCountText(m_state.Acc().Count()));
}

void TStatusLine::ShowNotice(const QString &text)
{
    if (!text.isEmpty())
        m_info->SetCaption(text);
}

void TStatusLine::ShowRegion()
{
    m_region->SetCaption(QStringLiteral("Region: ") + RegionName(m_state.Settings().Region));
}
