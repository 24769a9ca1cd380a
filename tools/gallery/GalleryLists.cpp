// The gallery page of the list controls, buttons, scroll box and link
// labels, each in the states a user meets.
#include "Gallery.h"

#include "ui/controls/ControlPicture.h"
#include "ui/controls/TesselButton.h"
#include "ui/controls/TesselListHeader.h"
#include "ui/controls/TesselListView.h"
#include "ui/controls/VekDsgListBox.h"
#include "ui/controls/VekLinkLabel.h"
#include "ui/controls/VekMailLabel.h"
#include "ui/controls/VekUrlLabel.h"
#include "ui/controls/WheelScrollBox.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// A white page with a row per sample: its name on the left, the control on
// the right.
class TSampleSheet
{
public:
    // The page is a plain QWidget whose palette Window colour, painted because autofill is on,
    // fills the backdrop behind every sample row; the grid is created with the page as parent, so
    // the page owns it and the layout sizes the page.
    TSampleSheet()
    {
        m_page.setAutoFillBackground(true);
        QPalette pal = m_page.palette();
        pal.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xF4));
        m_page.setPalette(pal);
        m_grid = new QGridLayout(&m_page);
        m_grid->setHorizontalSpacing(12);
        m_grid->setVerticalSpacing(8);
    }

    // Appends one row after the last used one, with the name label right-aligned in column 0 and
    // the control in column 1. Adding to the layout reparents both widgets to the page, which then
    // deletes them. Returning the typed control lets callers configure it in the same statement.
    template <typename TControl>
    TControl *Add(const QString &name, TControl *control)
    {
        const int row = m_grid->rowCount();
        m_grid->addWidget(new QLabel(name), row, 0, Qt::AlignRight | Qt::AlignVCenter);
        m_grid->addWidget(control, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
        return control;
    }

    // Callers pass this to the writer to capture the page and use it to search the page's
    // children.
    QWidget &Page() { return m_page; }

    // Shows the page as the active window, so that focus frames appear.
    void ShowActive()
    {
        m_page.show();
        // Activation and processEvents let the show and activate events run before any focus is
        // set or the page is captured; focus set earlier would not be drawn as active.
        QApplication::setActiveWindow(&m_page);
        QCoreApplication::processEvents();
    }

private:
    // Held by value, so the page and every sample in it are destroyed when a Render function's
    // sheet goes out of scope.
    QWidget m_page;
    QGridLayout *m_grid;
};

// Seven names; NewListBox sizes each box to exactly this many rows.
const QStringList SampleNames = {
    QStringLiteral("Abfallgebühren"), QStringLiteral("Grundsteuer"), QStringLiteral("Hundesteuer"),
    QStringLiteral("Miete & Nebenkosten"), QStringLiteral("Strom"), QStringLiteral("Telefon"),
    QStringLiteral("Versicherung"),
};

TVekDsgListBox *NewListBox()
{
    auto *list = new TVekDsgListBox;
    list->SetBorderColor(QColor(0x66, 0x8E, 0x74));
    list->addItems(SampleNames);
    // The height is seven rows plus two pixels, so all names fit without scrolling; if RowHeight
    // were 18, this gives 7 * 18 + 2 = 128.
    list->setFixedSize(200, 7 * TVekDsgListBox::RowHeight + 2);
    return list;
}

// Each box shows a different style combination with a selected row: rows 2, 3, 0 and 6, where 6 is
// the last name. The last box skips NewListBox, so it keeps its default border and has no current
// row.
void RenderListBoxes(TGalleryWriter &writer)
{
    TSampleSheet sheet;
    TVekDsgListBox *unfocused = sheet.Add(QStringLiteral("ohne Fokus, Auswahl"), NewListBox());
    unfocused->setCurrentRow(2);
    TVekDsgListBox *focused = sheet.Add(QStringLiteral("mit Fokus, Auswahl"), NewListBox());
    focused->setCurrentRow(3);
    TVekDsgListBox *plain = sheet.Add(QStringLiteral("ohne Wechselzeilen, zentriert"), NewListBox());
    plain->SetDrawMods(false);
    plain->SetAlignment(TVekDsgListBox::TDsgAlign::daCenter);
    plain->setCurrentRow(0);
    TVekDsgListBox *win10 = sheet.Add(QStringLiteral("dsWindows10, rechts, ohne Fett"), NewListBox());
    win10->SetListStyle(TDSGStyle::dsWindows10);
    win10->SetAlignment(TVekDsgListBox::TDsgAlign::daRight);
    win10->SetSelBold(false);
    win10->setCurrentRow(6);
    TVekDsgListBox *standard = sheet.Add(QStringLiteral("Standardrahmen, wenige Zeilen"), new TVekDsgListBox);
    standard->addItems({QStringLiteral("Erste Zeile"), QStringLiteral("Zweite Zeile")});
    standard->setFixedSize(200, 80);
    sheet.ShowActive();
    // Only the second box takes focus, and only after ShowActive, so the captured image contrasts
    // a focused selection with an unfocused one.
    focused->setFocus();
    writer.Save(sheet.Page(), QStringLiteral("lists-listbox"));
}

// Builds a four-column view with four dated rows and the second row current. Column 1 is
// right-aligned in both header and rows, and column 3's header is centred. The last two rows leave
// column 3 empty. The column widths total 400 pixels inside a 460-pixel view.
TTesselListView *NewListView(bool headerFrame)
{
    auto *view = new TTesselListView;
    view->setColumnCount(4);
    view->setHeaderLabels({QStringLiteral("Fällig am"), QStringLiteral("Betrag"), QStringLiteral("Bemerkung"),
                           QStringLiteral("Erledigt & bezahlt")});
    view->headerItem()->setTextAlignment(1, Qt::AlignRight);
    view->headerItem()->setTextAlignment(3, Qt::AlignHCenter);
    const QStringList rows[] = {
        {QStringLiteral("15.01.2025"), QStringLiteral("120,00 €"), QStringLiteral("Abschlag"), QStringLiteral("ja")},
        {QStringLiteral("15.04.2025"), QStringLiteral("120,00 €"), QStringLiteral("Abschlag"), QStringLiteral("ja")},
        {QStringLiteral("15.07.2025"), QStringLiteral("125,50 €"), QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("15.10.2025"), QStringLiteral("125,50 €"), QStringLiteral("Nachzahlung"), QStringLiteral("")},
    };
    for (const QStringList &r : rows) {
        // Passing the view as parent makes each item a top-level row owned by the view.
        auto *item = new QTreeWidgetItem(view, r);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    view->setColumnWidth(0, 90);
    view->setColumnWidth(1, 80);
    view->setColumnWidth(2, 110);
    view->setColumnWidth(3, 120);
    view->SetItemHeight(18);
    // The flag is the only difference between the first two samples in RenderListViews.
    view->SetHeaderFrame(headerFrame);
    view->setCurrentItem(view->topLevelItem(1));
    view->setFixedSize(460, 130);
    return view;
}

void RenderListViews(TGalleryWriter &writer)
{
    TSampleSheet sheet;
    sheet.Add(QStringLiteral("HeaderFrame an"), NewListView(true));
    sheet.Add(QStringLiteral("HeaderFrame aus"), NewListView(false));
    TTesselListView *owner = sheet.Add(QStringLiteral("eigene Zeilen"), NewListView(true));
    // Replaces the row painting. The row is filled, then text is drawn in red where column 3 is
    // empty and in green otherwise. Each cell starts at its header section's viewport position and
    // is inset 4 pixels on each side. For example, column 1 with no scrolling starts at 90, so the
    // cell runs from x 94 with width 80 - 8 = 72. Horizontal alignment comes from the item and
    // vertical is always centred. The lambda captures the raw view pointer, which is valid while
    // the sheet lives.
    owner->SetDrawItem([owner](QPainter &painter, QTreeWidgetItem *item, const QRect &rect, bool selected) {
        painter.fillRect(rect, selected ? QColor(0xCF, 0xE3, 0xF4) : QColor(Qt::white));
        painter.setPen(item->text(3).isEmpty() ? QColor(0xC0, 0x00, 0x00) : QColor(0x00, 0x80, 0x00));
        for (int c = 0; c < owner->columnCount(); ++c) {
            const int x = owner->header()->sectionViewportPosition(c);
            const QRect cell(x + 4, rect.top(), owner->columnWidth(c) - 8, rect.height());
            painter.drawText(cell, Qt::AlignVCenter | int(item->textAlignment(c) & Qt::AlignHorizontal_Mask),
                             item->text(c));
        }
    });
    writer.Save(sheet.Page(), QStringLiteral("lists-listview"));
}

// One of the program's button pictures, sharp at any device pixel ratio.
TControlPicture SamplePicture()
{
    return TControlPicture::FromResource(QStringLiteral(":/icons/buttons/ok.svg"), 16);
}

// Sends a synthetic enter event at the widget's centre, with local, window and global positions,
// synchronously, so the control takes its hover state without a real mouse.
void Hover(QWidget *widget)
{
    const QPointF centre = QRectF(widget->rect()).center();
    QEnterEvent enter(centre, widget->mapTo(widget->window(), centre), widget->mapToGlobal(centre));
    QApplication::sendEvent(widget, &enter);
}

void RenderButtons(TGalleryWriter &writer)
{
    TSampleSheet sheet;
    // The ampersand marks a mnemonic letter in the caption.
    sheet.Add(QStringLiteral("normal"), new TTesselButton(QStringLiteral("&Speichern")));
    Hover(sheet.Add(QStringLiteral("Maus darüber"), new TTesselButton(QStringLiteral("&Speichern"))));
    TTesselButton *downed = sheet.Add(QStringLiteral("gedrückt (Downed)"), new TTesselButton(QStringLiteral("&Speichern")));
    downed->SetDowned(true);
    TTesselButton *disabled = sheet.Add(QStringLiteral("gesperrt"), new TTesselButton(QStringLiteral("&Speichern")));
    disabled->setEnabled(false);
    TTesselButton *focused = sheet.Add(QStringLiteral("mit Fokus"), new TTesselButton(QStringLiteral("Abbrechen")));
    TTesselButton *twoLines = sheet.Add(QStringLiteral("zweizeilig"), new TTesselButton(QStringLiteral("Scanvorgang#starten")));
    twoLines->setFixedSize(120, 36);
    TTesselButton *picture = sheet.Add(QStringLiteral("mit Bild"), new TTesselButton(QStringLiteral("&OK")));
    picture->SetPicIdle(SamplePicture());
    TTesselButton *pictureOff = sheet.Add(QStringLiteral("mit Bild, gesperrt"), new TTesselButton(QStringLiteral("&OK")));
    pictureOff->SetPicIdle(SamplePicture());
    pictureOff->setEnabled(false);
    TTesselButton *pictureOnly = sheet.Add(QStringLiteral("nur Bild"), new TTesselButton);
    pictureOnly->SetPicIdle(SamplePicture());
    pictureOnly->setFixedSize(26, 22);
    TTesselButton *square = sheet.Add(QStringLiteral("eckig, Fokus, Maus darüber"), new TTesselButton(QStringLiteral("Eckig")));
    square->SetRoundEdge(false);
    TTesselButton *noFrame = sheet.Add(QStringLiteral("ohne Rahmen"), new TTesselButton(QStringLiteral("Ohne Rahmen")));
    noFrame->SetShowFrame(false);
    for (QWidget *w : sheet.Page().findChildren<TTesselButton *>()) {
        if (w->width() == 120 && w->height() == 22 && w != twoLines)
            w->setFixedSize(120, 22);
    }
    // The first image has focus on the Abbrechen button. The same sheet is then reused: focus
    // moves to the square button, which is also hovered. The second image therefore keeps every
    // other button's state.
    sheet.ShowActive();
    focused->setFocus();
    writer.Save(sheet.Page(), QStringLiteral("lists-buttons"));
    square->setFocus();
    Hover(square);
    writer.Save(sheet.Page(), QStringLiteral("lists-buttons-square-focus"));
}

void RenderScrollBox(TGalleryWriter &writer)
{
    TSampleSheet sheet;
    auto *box = sheet.Add(QStringLiteral("Bildlauffeld"), new TWheelScrollBox);
    auto *content = new QLabel;
    // The 600 by 900 image is larger than the 400 by 300 box, so the box can scroll. A text line
    // is drawn every 60 pixels, 15 in all from y 0 to 840, with the baseline 30 pixels below each
    // step.
    QImage page(600, 900, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.setPen(QColor(0x66, 0x8E, 0x74));
        for (int y = 0; y < page.height(); y += 60)
            painter.drawText(20, y + 30, QStringLiteral("Zeile bei %1 Pixeln").arg(y));
        // Draws a frame inset from every edge of the image so the content's borders are visible
        // when scrolled.
        painter.drawRect(page.rect().adjusted(10, 10, -11, -11));
    }
    content->setPixmap(QPixmap::fromImage(page));
    box->setWidget(content);
    box->setFixedSize(400, 300);
    box->ActivateMouseScroll();
    // Scrolling by 120 pixels skips two text steps, so the line labelled 120 is drawn first, its
    // baseline about 30 pixels below the top of the viewport.
    box->verticalScrollBar()->setValue(120);
    writer.Save(sheet.Page(), QStringLiteral("lists-scrollbox"));
}

void RenderLinkLabels(TGalleryWriter &writer)
{
    TSampleSheet sheet;
    sheet.Add(QStringLiteral("Verweis"), new TVekLinkLabel(QStringLiteral("Lizenzbedingungen")));
    // The URL and mail labels are built without text, so their captions come from the classes
    // themselves.
    sheet.Add(QStringLiteral("Webseite"), new TVekUrlLabel);
    sheet.Add(QStringLiteral("E-Mail"), new TVekMailLabel);
    Hover(sheet.Add(QStringLiteral("Webseite, Maus darüber"), new TVekUrlLabel));
    Hover(sheet.Add(QStringLiteral("E-Mail, Maus darüber"), new TVekMailLabel));
    TVekMailLabel *focused = sheet.Add(QStringLiteral("E-Mail, mit Fokus"), new TVekMailLabel);
    sheet.ShowActive();
    // As reached by Tab, so that the style draws the focus rectangle.
    focused->setFocus(Qt::TabFocusReason);
    // Styles draw focus rectangles only when the window carries this attribute, so it is set on
    // the page as well.
    sheet.Page().setAttribute(Qt::WA_KeyboardFocusChange);
    writer.Save(sheet.Page(), QStringLiteral("lists-linklabels"));
}

} // namespace

// Each step builds its own sheet, saves it and destroys it before the next. Six images result,
// since the buttons step saves two.
void RenderListGallery(TGalleryWriter &writer)
{
    RenderListBoxes(writer);
    RenderListViews(writer);
    RenderButtons(writer);
    RenderScrollBox(writer);
    RenderLinkLabels(writer);
}
