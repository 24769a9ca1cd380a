// Gallery page of the gradient panels and labels, the group box and the tab
// strip, each in its states.
#include "Gallery.h"

#include "ui/controls/ControlPicture.h"
#include "ui/controls/TesselTab.h"
#include "ui/controls/TesselTabsControl.h"
#include "ui/controls/VistaGradLabel.h"
#include "ui/controls/VistaGradPanel.h"
#include "ui/controls/VistaGroupBox.h"
#include "core/system/Clock.h"

#include <QApplication>
#include <QCheckBox>
#include <QEnterEvent>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Renders the gallery pages of the gradient panels and labels, the group box and the tab strip;
// each page function builds its samples, changes one property or state per sample and saves
// pictures through the writer. Most pages stack samples on a TSheet, which places each new child
// Gap pixels below the last and, when saving, sizes itself to the children's bounding rect, so
// samples that size themselves are still wholly pictured. The group box and the focused tab strip
// use their own shown window, since keyboard focus is only given inside an active window.
// RenderPanelGallery runs the pages in a fixed order.
constexpr int Gap = 4;

// A plain sheet the samples of one picture are stacked on.
class TSheet
{
public:
    // The sheet fills its own light grey background instead of the palette's window colour, so
    // every page has the same backdrop.
    TSheet()
    {
        m_widget.setAutoFillBackground(true);
        QPalette palette = m_widget.palette();
        palette.setColor(QPalette::Window, QColor(0xF4F4F4));
        m_widget.setPalette(palette);
    }

    // Places a child below the previous one.
    template <typename T>
    T *Add(int width, int height)
    {
        // The child is parented to the sheet widget, which deletes it when the sheet is destroyed.
        auto *child = new T(&m_widget);
        // Each child starts at x Gap and Gap below the current bottom: two children 22 high land
        // at y 4 and y 30, and m_bottom becomes 26, then 52.
        child->setGeometry(Gap, m_bottom + Gap, width, height);
        m_bottom += Gap + height;
        return child;
    }

    // The sheet fits its samples, also those that sized themselves.
    void Save(TGalleryWriter &writer, const QString &name)
    {
        // The size comes from childrenRect at save time, not from m_bottom, because children can
        // be wider than the others or change size after placement.
        const QRect used = m_widget.childrenRect();
        // right() and bottom() are inclusive, so +1 turns them into extents and Gap repeats the
        // left and top margin; children reaching x 263 give a width of 263 + 1 + 4 = 268.
        m_widget.resize(used.right() + 1 + Gap, used.bottom() + 1 + Gap);
        writer.Save(m_widget, name);
        // The sheet is a top-level widget, so it is hidden after the grab and does not stay shown
        // while later pages render.
        m_widget.hide();
    }

private:
    QWidget m_widget;
    // Bottom edge of the last placed child in sheet coordinates, 0 while the sheet is empty.
    int m_bottom = 0;
};

// The program's own tab pictures, drawn sharp at any device pixel ratio.
QIcon SymbolIcon(int kind)
{
    // kind is reduced modulo 3, so kind 3 gives the calendar icon again.
    static constexpr const char *Names[] = {"calendar", "notes", "documents"};
    return QIcon(QStringLiteral(":/icons/tabs/%1.svg").arg(QLatin1String(Names[kind % 3])));
}

TControlPicture Symbol(int kind)
{
    // Wraps the icon at 16 by 16 logical pixels for the panels' picture properties.
    return TControlPicture(SymbolIcon(kind), QSize(16, 16));
}

QString GradStyleName(TGradStyle style)
{
    // The style's integer value is the index, so this table must keep the order of TGradStyle's
    // values, with gsDEFAULT last at index 11.
    static constexpr const char *Names[] = {"gsBLUE",   "gsYELLOW",    "gsGREEN",    "gsRED",
                                            "gsGRAY",   "gsSILVER",    "gsSAPHIR",   "gsDARKBLUE",
                                            "gsORANGE", "gsDARKGREEN", "gsDARKGRAY", "gsDEFAULT"};
    return QString::fromLatin1(Names[static_cast<int>(style)]);
}

void AllLines(TVistaGradPanel &panel)
{
    // Switches on all four border lines of the panel.
    panel.SetLeftLine(true);
    panel.SetRightLine(true);
    panel.SetTopLine(true);
    panel.SetButtomLine(true);
}

void RenderGradStyles(TGalleryWriter &writer)
{
    TSheet sheet;
    // Walks every style from value 0 up to gsDEFAULT inclusive, which needs the enum's values to
    // run without gaps.
    for (int i = 0; i <= static_cast<int>(TGradStyle::gsDEFAULT); ++i) {
        const auto style = static_cast<TGradStyle>(i);
        auto *panel = sheet.Add<TVistaGradPanel>(260, 22);
        panel->SetGradStyle(style);
        panel->SetCaption(GradStyleName(style));
        AllLines(*panel);
        // Only gsDEFAULT gets explicit start, end and line colours; the other styles are pictured
        // without any colour set.
        if (style == TGradStyle::gsDEFAULT) {
            panel->SetStartColor(QColor(0xFFFFFF));
            panel->SetEndColor(QColor(0xFFD27F));
            panel->SetLineColor(QColor(0xB03A2E));
        }
    }
    sheet.Save(writer, QStringLiteral("panel-gradstyles"));
}

void RenderGradOrientations(TGalleryWriter &writer)
{
    // The names are spelled exactly like the enum values, since they become the captions.
    const std::pair<TGradOrientation, const char *> orientations[] = {
        {TGradOrientation::goLeftToRigth, "goLeftToRigth"},
        {TGradOrientation::goRightToLeft, "goRightToLeft"},
        {TGradOrientation::goTopToBottom, "goTopToBottom"},
        {TGradOrientation::goBottomToTop, "goBottomToTop"},
    };
    TSheet sheet;
    // Two styles times four orientations give eight panels, each captioned with both names and
    // drawn with white text.
    for (const TGradStyle style : {TGradStyle::gsDARKBLUE, TGradStyle::gsORANGE}) {
        for (const auto &[orientation, name] : orientations) {
            auto *panel = sheet.Add<TVistaGradPanel>(260, 30);
            panel->SetGradStyle(style);
            panel->SetGradOrientation(orientation);
            panel->SetFontColor(Qt::white);
            panel->SetCaption(GradStyleName(style) + QStringLiteral(", ") + QLatin1String(name));
        }
    }
    sheet.Save(writer, QStringLiteral("panel-gradorientations"));
}

void RenderCaptions(TGalleryWriter &writer)
{
    TSheet sheet;
    const std::pair<TOrientation, const char *> orientations[] = {
        {TOrientation::oLeft, "oLeft: Zahlung & Termin"},
        {TOrientation::oCenter, "oCenter: Zahlung & Termin"},
        {TOrientation::oRight, "oRight: Zahlung & Termin"},
    };
    for (const auto &[orientation, caption] : orientations) {
        auto *panel = sheet.Add<TVistaGradPanel>(260, 22);
        panel->SetOrientation(orientation);
        panel->SetCaption(QString::fromUtf8(caption));
        AllLines(*panel);
    }
    // A panel whose caption is set while ShowCaption is off.
    auto *hidden = sheet.Add<TVistaGradPanel>(260, 22);
    hidden->SetCaption(QStringLiteral("not shown"));
    hidden->SetShowCaption(false);
    AllLines(*hidden);
    sheet.Save(writer, QStringLiteral("panel-captions"));
}

void RenderLines(TGalleryWriter &writer)
{
    TSheet sheet;
    const char *names[] = {"no lines", "LeftLine", "RightLine", "TopLine", "ButtomLine", "all four"};
    // Index 0 has no line, 1 to 4 one line each and 5 all four: each line setter is true for its
    // own index or for 5.
    for (int i = 0; i < 6; ++i) {
        auto *panel = sheet.Add<TVistaGradPanel>(200, 22);
        panel->SetGradStyle(TGradStyle::gsSILVER);
        panel->SetOrientation(TOrientation::oCenter);
        panel->SetCaption(QString::fromLatin1(names[i]));
        panel->SetLeftLine(i == 1 || i == 5);
        panel->SetRightLine(i == 2 || i == 5);
        panel->SetTopLine(i == 3 || i == 5);
        panel->SetButtomLine(i == 4 || i == 5);
    }
    sheet.Save(writer, QStringLiteral("panel-lines"));
}

void RenderPicIdle(TGalleryWriter &writer)
{
    TSheet sheet;
    auto *fixed = sheet.Add<TVistaGradPanel>(260, 28);
    fixed->SetPicIdle(Symbol(0));
    fixed->SetCaption(QStringLiteral("PicIdle, fixed size"));
    AllLines(*fixed);

    auto *tall = sheet.Add<TVistaGradPanel>(260, 40);
    tall->SetGradStyle(TGradStyle::gsYELLOW);
    tall->SetGradOrientation(TGradOrientation::goTopToBottom);
    tall->SetPicIdle(Symbol(2));
    tall->SetOrientation(TOrientation::oCenter);
    tall->SetCaption(QStringLiteral("PicIdle, centred caption"));

    // Placed at only 10 by 10, with AutoSize switched on last, after picture and caption are set;
    // the sheet measures at save time, so whatever size AutoSize gives is pictured.
    auto *autoSized = sheet.Add<TVistaGradPanel>(10, 10);
    autoSized->SetGradStyle(TGradStyle::gsGREEN);
    autoSized->SetPicIdle(Symbol(1));
    autoSized->SetCaption(QStringLiteral("PicIdle with AutoSize"));
    AllLines(*autoSized);
    autoSized->SetAutoSize(true);
    sheet.Save(writer, QStringLiteral("panel-picidle"));
}

// A status bar: a caption field on the left, the date field docked right.
void RenderInfo(TGalleryWriter &writer)
{
    // Two pinned clocks fix the shown date and time, so the pictures stay the same from run to
    // run.
    TClock november;
    november.Pin(QDateTime(QDate(2017, 11, 9), QTime(14, 5, 30)));
    TClock newYear;
    newYear.Pin(QDateTime(QDate(2021, 1, 1), QTime(0, 0)));

    TSheet sheet;
    struct TInfoCase
    {
        const TClock *Clock;
        bool Date;
        bool KW;
        bool Time;
    };
    // Each case picks a clock and which of date, KW and time the info field shows; the second uses
    // the other clock, the last two show only the time or only the date.
    const TInfoCase cases[] = {
        {&november, true, true, true},
        {&newYear, true, true, true},
        {&november, false, false, true},
        {&november, true, false, false},
    };
    for (const TInfoCase &c : cases) {
        // A plain container holds two panels: the status panel fills all 560 by 22, and the info
        // panel sits on its right end at x 460, 560 minus 100, drawn above because it is created
        // later.
        auto *bar = sheet.Add<QWidget>(560, 22);
        auto *status = new TVistaGradPanel(bar);
        status->setGeometry(0, 0, 560, 22);
        status->SetGradStyle(TGradStyle::gsGRAY);
        status->SetTopLine(true);
        status->SetCaption(QStringLiteral("Rechnungen: 12"));
        auto *info = new TVistaGradPanel(bar);
        info->setGeometry(460, 0, 100, 22);
        info->SetClock(c.Clock);
        info->SetGradStyle(TGradStyle::gsSILVER);
        info->SetShowCaption(false);
        info->SetLeftLine(true);
        info->SetTopLine(true);
        info->SetShowDate(c.Date);
        info->SetShowKW(c.KW);
        info->SetShowTime(c.Time);
        // Alignment and AutoSize are set after the choice of fields, as the last steps of each
        // info panel.
        info->SetAlign(TAlign::alRight);
        info->SetAutoSize(true);
    }
    // Only the time, beside a caption on the same panel.
    auto *timeOnly = sheet.Add<TVistaGradPanel>(300, 22);
    timeOnly->SetClock(&november);
    timeOnly->SetCaption(QStringLiteral("ShowTime only"));
    timeOnly->SetShowTime(true);
    AllLines(*timeOnly);
    sheet.Save(writer, QStringLiteral("panel-info"));
}

void RenderWordBreak(TGalleryWriter &writer)
{
    TSheet sheet;
    const QString text = QStringLiteral("Bitte legen Sie das Dokument auf den Scanner und wählen Sie die Auflösung.");
    // The same long caption without and with WordBreak, in a 220-wide panel far narrower than the
    // sentence on one line.
    for (const bool wrap : {false, true}) {
        auto *panel = sheet.Add<TVistaGradPanel>(220, 52);
        panel->SetGradStyle(TGradStyle::gsSAPHIR);
        panel->SetGradOrientation(TGradOrientation::goTopToBottom);
        panel->SetWordBreak(wrap);
        panel->SetCaption(text);
        AllLines(*panel);
    }
    sheet.Save(writer, QStringLiteral("panel-wordbreak"));
}

void RenderLabels(TGalleryWriter &writer)
{
    TSheet orientations;
    const std::pair<TOrientation, const char *> cases[] = {
        {TOrientation::oLeft, "Rechnungen"},
        {TOrientation::oCenter, "Zahlungstermine"},
        {TOrientation::oRight, "Nächste Termine"},
    };
    for (const auto &[orientation, caption] : cases) {
        auto *label = orientations.Add<TVistaGradLabel>(220, 18);
        label->SetOrientation(orientation);
        label->SetCaption(QString::fromUtf8(caption));
    }
    // A label only 90 wide with a longer caption, to show right alignment when the text does not
    // fit.
    auto *wide = orientations.Add<TVistaGradLabel>(90, 18);
    wide->SetOrientation(TOrientation::oRight);
    wide->SetCaption(QStringLiteral("oRight, wider than the label"));
    orientations.Save(writer, QStringLiteral("label-orientations"));

    TSheet lines;
    const char *names[] = {"LeftLine", "RightLine", "TopLine", "ButtomLine", "all four"};
    // Like the panel lines but without a case for no lines: index 0 to 3 one line each, 4 all
    // four.
    for (int i = 0; i < 5; ++i) {
        auto *label = lines.Add<TVistaGradLabel>(220, 18);
        label->SetCaption(QString::fromLatin1(names[i]));
        label->SetLeftLine(i == 0 || i == 4);
        label->SetRightLine(i == 1 || i == 4);
        label->SetTopLine(i == 2 || i == 4);
        label->SetButtomLine(i == 3 || i == 4);
    }
    auto *autoSized = lines.Add<TVistaGradLabel>(220, 18);
    autoSized->SetCaption(QStringLiteral("AutoSize"));
    autoSized->SetLeftLine(true);
    autoSized->SetRightLine(true);
    autoSized->SetAutoSize(true);
    lines.Save(writer, QStringLiteral("label-lines"));
}

// Which look of the group box one picture shows.
enum class TBoxState { Normal, Focused, Disabled };

void RenderGroupBox(TGalleryWriter &writer, TBoxState state, const QString &name)
{
    // A shown top-level window rather than a sheet, because focus only lands inside an active
    // window.
    QWidget window;
    window.resize(232, 142);
    auto *box = new TVistaGroupBox(&window);
    box->setGeometry(8, 8, 216, 126);
    box->SetCaption(QStringLiteral("Scanner"));
    auto *layout = new QVBoxLayout(box);
    layout->addWidget(new QLineEdit(QStringLiteral("test:0"), box));
    layout->addWidget(new QCheckBox(QStringLiteral("Farbe"), box));
    layout->addStretch();
    // Disabling the box also disables the line edit and check box inside it, as Qt passes the
    // disabled state to children.
    box->setEnabled(state != TBoxState::Disabled);

    window.show();
    // setActiveWindow makes the offscreen window active so setFocus takes effect; processEvents
    // delivers the focus and paint events before the grab.
    QApplication::setActiveWindow(&window);
    // Focused puts focus on the box with a Tab reason; the other states give it to the window, so
    // nothing in the box holds focus.
    if (state == TBoxState::Focused)
        box->setFocus(Qt::TabFocusReason);
    else
        window.setFocus();
    QCoreApplication::processEvents();
    writer.Save(window, name);
}

void RenderTabs(TGalleryWriter &writer)
{
    const QStringList captions = {QStringLiteral("Kalender"), QStringLiteral("Pinnwand"), QStringLiteral("Dokument"),
                                  QStringLiteral("Übersicht")};
    const QList<QIcon> symbols = {SymbolIcon(0), SymbolIcon(1), SymbolIcon(2)};

    TSheet sheet;
    // Each tab style gets two strips: plain captions with nothing active, and one with icons, an
    // active tab and a hovered tab.
    for (const TStyle style : {TStyle::sTopToBottom, TStyle::sBottomToTop}) {
        // Plain captions, nothing active yet.
        auto *fresh = sheet.Add<TTesselTabsControl>(420, 24);
        fresh->SetTabStyle(style);
        fresh->SetTabItems(captions);

        // Symbols, tab 1 active, tab 2 under the mouse.
        auto *busy = sheet.Add<TTesselTabsControl>(420, 24);
        busy->SetTabStyle(style);
        busy->SetIcons(symbols);
        busy->SetTabItems(captions);
        // SetTabIndex follows SetTabItems, so tab 1 already exists when it is made active.
        busy->SetTabIndex(1);
        // An enter event sent straight to tab 2's widget stands for the mouse entering it, without
        // any real pointer; all three positions are set to 2,2 inside the tab.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(busy->Tab(2), &enter);
    }
    sheet.Save(writer, QStringLiteral("tabs-styles"));

    // Keyboard focus on the strip marks its active tab.
    QWidget window;
    window.resize(436, 32);
    auto *focused = new TTesselTabsControl(&window);
    focused->setGeometry(8, 4, 420, 24);
    focused->SetIcons(symbols);
    focused->SetTabItems(captions);
    focused->SetTabIndex(0);
    window.show();
    QApplication::setActiveWindow(&window);
    focused->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    writer.Save(window, QStringLiteral("tabs-focused"));
}

} // namespace

// Runs each page once in this order; the three group box calls differ only in state and file name.
void RenderPanelGallery(TGalleryWriter &writer)
{
    RenderGradStyles(writer);
    RenderGradOrientations(writer);
    RenderCaptions(writer);
    RenderLines(writer);
    RenderPicIdle(writer);
    RenderInfo(writer);
    RenderWordBreak(writer);
    RenderLabels(writer);
    RenderGroupBox(writer, TBoxState::Normal, QStringLiteral("groupbox-normal"));
    RenderGroupBox(writer, TBoxState::Focused, QStringLiteral("groupbox-focused"));
    RenderGroupBox(writer, TBoxState::Disabled, QStringLiteral("groupbox-disabled"));
    RenderTabs(writer);
}
