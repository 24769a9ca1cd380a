/*
 * Builds the settings dialog from a TScanOffer: combo boxes for resolution and mode and, when the
 * offer has an area, four millimetre spin boxes for its edges plus a button that resets them to
 * the maximum area. The combos carry the device's raw values as item data and show readable
 * captions, so Settings returns values the scanner understands. Settings reads the widgets back
 * into a TScanSettings, and accept refuses an empty or inverted area before closing.
 */
#include "ui/scan/FormScanSettings.h"

#include "core/system/AppPaths.h"
#include "ui/common/DialogParts.h"
#include "ui/common/HelpKey.h"
#include "ui/common/HelpTopics.h"
#include "ui/common/HelpWindow.h"
#include "ui/common/MessageDialogs.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/scan/ScanParts.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int ClientWidth = 320;

// The order must match the edges table in the constructor, which fills m_edges by position;
// UseWholeArea and Settings index m_edges by these names.
enum TEdge { Left, Top, Right, Bottom };

} // namespace

QString TFormScanSettings::ModeCaption(const QString &mode)
{
    // Mode names are matched without case, so "gray" and "Gray" both show Graustufen; an unknown
    // name such as "Binary" is shown as it stands.
    static constexpr std::pair<const char *, const char16_t *> Known[] = {
        {"Color", u"Farbe"}, {"Gray", u"Graustufen"}, {"Lineart", u"Schwarzweiß"}, {"Halftone", u"Raster"},
    };
    for (const auto &[name, caption] : Known)
        if (mode.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(caption);
    return mode;
}

TFormScanSettings::TFormScanSettings(const TScanOffer &offer, const QString &deviceName, QWidget *parent)
    : QDialog(parent), m_offer(offer), m_comboResolution(new QComboBox(this)), m_comboMode(new QComboBox(this))
{
    // The dialog is taller when the area rows are added.
    PrepareDialog(*this, QStringLiteral("FormScanSettings"), QStringLiteral("Scaneinstellungen"),
                  QSize(ClientWidth, offer.HasArea ? 300 : 200));
    // No help button of its own: F1 leads to the scanning help.
    InstallHelpKey(*this, [this] { ShowHelp(this, ProgramPaths().HelpFile, HelpTopic::Documents); });

    auto *header = MakeDialogHeader(this, QStringLiteral("Stellen Sie ein, wie %1 die Seite scannt.").arg(deviceName),
                                    QStringLiteral(":/icons/headers/scan.svg"));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // Each row pairs a label with its field; the buddy lets the label's & shortcut move focus to
    // the field.
    auto addRow = [&](int row, const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
    };

    m_comboResolution->setObjectName(QStringLiteral("ComboResolution"));
    // The item text is for display; the item data is the dpi number that Settings reads back.
    for (int dpi : offer.Resolutions)
        m_comboResolution->addItem(QStringLiteral("%1 dpi").arg(dpi), dpi);
    // If the current value is not among the offered ones, findData gives -1 and no entry is
    // selected; Settings then reads invalid item data, which converts to 0 here and to an empty
    // string for the mode.
    m_comboResolution->setCurrentIndex(m_comboResolution->findData(offer.Resolution));
    m_comboResolution->setEnabled(!offer.Resolutions.empty());
    addRow(0, QStringLiteral("&Auflösung:"), m_comboResolution);

    m_comboMode->setObjectName(QStringLiteral("ComboMode"));
    for (const QString &mode : offer.Modes)
        m_comboMode->addItem(ModeCaption(mode), mode);
    m_comboMode->setCurrentIndex(m_comboMode->findData(offer.Mode));
    m_comboMode->setEnabled(!offer.Modes.isEmpty());
    addRow(1, QStringLiteral("&Modus:"), m_comboMode);

    if (offer.HasArea) {
        const QRectF max = offer.MaxArea;
        // Normalizing gives left <= right and top <= bottom, so the spin boxes start from an
        // upright rectangle whichever way the device reports it.
        const QRectF area = offer.Area.normalized();
        // The rows follow TEdge order; Left and Right both range over the maximum's horizontal
        // span, Top and Bottom over its vertical one, so a maximum from (0,0) to (216,297) lets
        // Left and Right take 0 to 216.
        const struct
        {
            const char16_t *Caption;
            const char *Name;
            double Min, Max, Value;
        } edges[] = {
            {u"&Links (mm):", "EditLeft", max.left(), max.right(), area.left()},
            {u"&Oben (mm):", "EditTop", max.top(), max.bottom(), area.top()},
            {u"&Rechts (mm):", "EditRight", max.left(), max.right(), area.right()},
            {u"&Unten (mm):", "EditBottom", max.top(), max.bottom(), area.bottom()},
        };
        auto *areaLabel = new QLabel(QStringLiteral("Scanbereich"), this);
        QFont bold = areaLabel->font();
        bold.setBold(true);
        areaLabel->setFont(bold);
        // The heading spans both grid columns on row 2; the edge rows follow on rows 3 to 6.
        grid->addWidget(areaLabel, 2, 0, 1, 2);
        for (int i = 0; i < 4; ++i) {
            auto *spin = new QDoubleSpinBox(this);
            spin->setObjectName(QString::fromLatin1(edges[i].Name));
            spin->setDecimals(2);
            // The range is set before the value because QDoubleSpinBox clamps a value to its
            // current range, 0 to 99.99 by default, which would cut 210 down to 99.99.
            spin->setRange(edges[i].Min, edges[i].Max);
            spin->setValue(edges[i].Value);
            m_edges[i] = spin;
            addRow(3 + i, QString::fromUtf16(edges[i].Caption), spin);
        }
    }

    auto *bar = MakeButtonBar(this);
    bar->setObjectName(QStringLiteral("PanelButtons"));
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(6, 5, 6, 5);
    barRow->setSpacing(6);
    // The whole-area button exists only with an area, like the spin boxes it changes.
    if (offer.HasArea) {
        auto *btnWhole = MakeTextButton(bar, QStringLiteral("btnWholeArea"), QStringLiteral("&Ganze Fläche"));
        btnWhole->setFixedWidth(96);
        connect(btnWhole, &QPushButton::clicked, this, &TFormScanSettings::UseWholeArea);
        barRow->addWidget(btnWhole);
    }
    barRow->addStretch();
    auto *btnScan = MakeTextButton(bar, QStringLiteral("btnOK"), QStringLiteral("&Scannen"));
    btnScan->SetDefault(true);
    auto *btnCancel = MakeTextButton(bar, QStringLiteral("btnCancel"), QStringLiteral("Abbrechen"));
    btnCancel->SetCancel(true);
    btnScan->setFixedWidth(80);
    btnCancel->setFixedWidth(80);
    barRow->addWidget(btnScan);
    barRow->addWidget(btnCancel);
    connect(btnScan, &QPushButton::clicked, this, &TFormScanSettings::accept);
    connect(btnCancel, &QPushButton::clicked, this, &TFormScanSettings::reject);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    auto *fields = new QVBoxLayout;
    fields->setContentsMargins(16, 12, 16, 12);
    fields->addLayout(grid);
    fields->addStretch();
    body->addLayout(fields, 1);
    body->addWidget(bar);
    StackHeaderAndBody(*this, header, body);
    m_comboResolution->setFocus();
}

void TFormScanSettings::UseWholeArea()
{
    // Without an area m_edges keeps its null pointers, so this returns before touching them.
    if (!m_offer.HasArea)
        return;
    const QRectF max = m_offer.MaxArea;
    m_edges[Left]->setValue(max.left());
    m_edges[Top]->setValue(max.top());
    m_edges[Right]->setValue(max.right());
    m_edges[Bottom]->setValue(max.bottom());
}

TScanSettings TFormScanSettings::Settings() const
{
    TScanSettings settings;
    settings.Resolution = m_comboResolution->currentData().toInt();
    settings.Mode = m_comboMode->currentData().toString();
    // The rectangle is built from the two corners as entered and is not normalized, so a right
    // edge left of the left edge gives a negative width, which accept checks.
    if (m_offer.HasArea)
        settings.Area = QRectF(QPointF(m_edges[Left]->value(), m_edges[Top]->value()),
                               QPointF(m_edges[Right]->value(), m_edges[Bottom]->value()));
    return settings;
}

void TFormScanSettings::accept()
{
    if (m_offer.HasArea) {
        const TScanSettings settings = Settings();
        // Example: Left 50 and Right 30 give width -20, so the warning appears and the dialog
        // stays open; equal edges give width 0 and are refused too.
        if (settings.Area->width() <= 0 || settings.Area->height() <= 0) {
            MessageDlg(this, QStringLiteral("Der Scanbereich ist leer: Rechts muss größer als Links und Unten "
                                            "größer als Oben sein."),
                       TMsgSymbol::Warning);
            return;
        }
    }
    QDialog::accept();
}
