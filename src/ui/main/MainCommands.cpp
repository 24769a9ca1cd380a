/*
 * Builds every command of the main window as a QAction from two constant tables and then arranges
 * those actions into the menu bar, the tool bar and the context menus. The constructor turns each
 * table row into an action through Make, which files it under its object name in m_actions. The
 * Build functions only look actions up by name through Action, so every name in MenuLayout,
 * ToolRows and BuildContextMenu must have a row in the tables. A menu entry and its tool-bar
 * button are separate actions, for example mRechnung_Add and TB_Rechnung_Add, so each one needs
 * its own connection.
 */
#include "ui/main/MainCommands.h"

#include "ui/controls/DeferredIconEngine.h"
#include "ui/controls/VekMainMenu.h"
#include "ui/controls/VekPopupMenu.h"
#include "ui/controls/VekToolBar.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QWidget>

namespace {

// One menu or context-menu command; all strings are null-terminated literals that live for the
// whole run.
struct TCommandRow
{
    // Object name of the action and its key in m_actions; its first letter also decides the
    // short-cut context in Make.
    const char *Name;
    // Menu text, where "&" marks the accelerator letter.
    const char16_t *Caption;
    // Key text in the portable form read by QKeySequence, such as "Ctrl+Alt+H" or "F4"; empty
    // gives no short-cut at all.
    const char *ShortCut;
    // Becomes the status tip; an empty hint leaves the action without one.
    const char16_t *Hint;
    // The constructor turns "invoice-add" into ":/icons/menu/invoice-add.svg".
    const char *Icon;   // base name of the picture, empty for none
};

// Menu entries and context-menu entries. Captions carry their accelerator.
constexpr TCommandRow MenuRows[] = {
    {"mDatei_AccManager", u"&Rechnungsverwaltung", "Ctrl+R", u"Rechnungsdateien verwalten", "acc-manager"},
    {"mDatei_DataPath", u"Daten&verzeichnis", "", u"Anderes Verzeichnis wählen", "data-path"},
    {"mDatei_Backup", u"Daten&sicherung", "Ctrl+S", u"Sichern und wieder herstellen", "backup"},
    {"mDatei_Close", u"&Beenden", "Ctrl+B", u"Programm beenden", "close"},

    {"mRechnung_Add", u"&Hinzufügen", "Ctrl+H", u"Neue Rechnung aufnehmen", "invoice-add"},
    {"mRechnung_Edit", u"B&earbeiten", "Ctrl+E", u"Angaben zur Rechnung ändern", "invoice-edit"},
    {"mRechnung_Move_Up", u"Nach &oben", "", u"Eine Zeile nach oben verschieben", ""},
    {"mRechnung_Move_Down", u"Nach &unten", "", u"Eine Zeile nach unten verschieben", ""},
    {"mRechnung_Delete", u"&Löschen", "Ctrl+L", u"Gewählte Rechnungsdaten entfernen", "invoice-delete"},

    {"mTermin_Add", u"&Hinzufügen", "Ctrl+Alt+H", u"Neuen Zahlungstermin aufnehmen", "term-add"},
    {"mTermin_Edit", u"B&earbeiten", "Ctrl+Alt+E", u"Angaben zum Zahlungstermin ändern", "term-edit"},
    {"mTermin_Move_Up", u"Nach &oben", "", u"Eine Zeile nach oben verschieben", ""},
    {"mTermin_Move_Down", u"Nach &unten", "", u"Eine Zeile nach unten verschieben", ""},
    {"mTermin_Delete", u"&Löschen", "Ctrl+Alt+L", u"Gewählten Zahlungstermin entfernen", "term-delete"},

    {"mImport_Bank", u"&Bankverbindung", "", u"Bankdaten aus anderer Rechnung", "import-bank"},
    {"mImport_Kontakt", u"&Kontakt", "", u"Kontaktdaten aus anderer Rechnung", "import-contact"},
    {"mImport_Kontoauszug", u"&Kontoauszug abgleichen...", "", u"Bezahlte Termine aus dem Kontoauszug abhaken",
     "statement"},

    {"mAusgabe_Print", u"&Drucken", "F4", u"Übersicht aller Rechnungen", "print"},
    {"mAusgabe_Calculate", u"Be&rechnen", "F5", u"Gesamtsummen aller Rechnungen", "calculate"},
    {"mAusgabe_Diagramm", u"Dia&gramm", "F6", u"Grafische Darstellung der Rechnungen", "diagram"},
    {"mAusgabe_Transfer", u"Über&weisung", "F7", u"SEPA-Überweisungsschein als Vordruck", "transfer"},

    {"mExport_Text", u"&Textdatei", "", u"Rechnungsdaten als Textdatei", "export-text"},
    {"mExport_Excel", u"E&xcel-Tabelle", "", u"Rechnungsdaten als XLS-Datei", "export-excel"},
    {"mExport_Kalender", u"&Kalenderdatei (iCal)...", "", u"Offene Zahlungstermine für ein Kalenderprogramm",
     "export-calendar"},
    {"mExport_Clip_Bank", u"&Bankverbindung", "", u"", ""},
    {"mExport_Clip_Kontakt", u"&Kontakt", "", u"", ""},
    {"mExport_Clip_Notiz", u"Be&merkungen", "", u"", ""},
    {"mExport_Clip_Termine", u"Nächste &Termine", "", u"", ""},

    {"mVerwalten_OwnBank", u"&Eigene Konten", "F9", u"", "own-accounts"},
    {"mVerwalten_Erinnerung", u"E&rinnerungen...", "", u"An fällige Zahlungen erinnern, auch wenn Zandivo geschlossen ist",
     "reminder"},

    {"mCalendar_Next", u"Einen Monat &vor", "Ctrl+Alt+V", u"", "calendar-next"},
    {"mCalendar_Back", u"Einen Monat &zurück", "Ctrl+Alt+Z", u"", "calendar-back"},
    {"mCalendar_Now", u"Aktueller &Monat", "Ctrl+Alt+M", u"", "calendar-now"},
    {"mCalendar_Holidays", u"&Feiertage (Region)", "Ctrl+Alt+F", u"", "region"},
    {"mCalendar_Print", u"Kalender &drucken", "Ctrl+Alt+D", u"", "print"},

    {"mHilfe_Themen", u"&Hilfethemen", "F1", u"", "help"},
    {"mHilfe_Steps", u"&Erste Schritte", "F2", u"", "first-steps"},
    {"mHilfe_Info", u"&Information", "F3", u"", "info"},
    {"mHilfe_Web", u"Zandivo im &Internet", "", u"", "web"},

    {"PM_Rechnung_Move_UP", u"Nach &oben verschieben", "", u"", ""},
    {"PM_Rechnung_Move_Down", u"Nach &unten verschieben", "", u"", ""},
    {"PM_Termine_Move_Up", u"Nach &oben verschieben", "", u"", ""},
    {"PM_Termine_Move_Down", u"Nach &unten verschieben", "", u"", ""},
    {"PM_Calendar_Next", u"Einen Monat &vor", "Ctrl+Alt+V", u"", "calendar-next"},
    {"PM_Calendar_Back", u"Einen Monat &zurück", "Ctrl+Alt+Z", u"", "calendar-back"},
    {"PM_Calendar_Now", u"Aktueller &Monat", "Ctrl+Alt+M", u"", "calendar-now"},
    {"PM_Calendar_Holidays", u"&Feiertage (Region)", "Ctrl+Alt+F", u"", "region"},
    {"PM_Calendar_Print", u"Kalender &drucken", "Ctrl+Alt+D", u"", "print"},
    {"PM_Import_Data", u"&Bankverbindung übernehmen aus...", "", u"", "import-bank"},
};

// One tool-bar button; it has no caption or short-cut of its own, since the hint stands in for
// both.
struct TToolRow
{
    // Object name and m_actions key; an empty name makes the row a separator, both in the
    // constructor and in BuildToolBar.
    const char *Name;
    // Used as caption, status tip and tool tip of the button.
    const char16_t *Hint;
    // Base name under ":/icons/toolbar/"; it is read only for rows that have a name.
    const char *Icon;
};

// Tool-bar buttons, left to right; an empty name stands for a separator.
constexpr TToolRow ToolRows[] = {
    {"TB_AccManager", u"Rechnungsdateien verwalten", "acc-manager"},
    {"", u"", ""},
    {"TB_Rechnung_Add", u"Neue Rechnung aufnehmen", "invoice-add"},
    {"TB_Rechnung_Edit", u"Angaben zur Rechnung ändern", "invoice-edit"},
    {"TB_Rechnung_Delete", u"Gewählte Rechnungsdaten entfernen", "invoice-delete"},
    {"", u"", ""},
    {"TB_Termin_Add", u"Neuen Zahlungstermin aufnehmen", "term-add"},
    {"TB_Termin_Edit", u"Angaben zum Zahlungstermin ändern", "term-edit"},
    {"TB_Termin_Delete", u"Gewählten Zahlungstermin entfernen", "term-delete"},
    {"", u"", ""},
    {"TB_Ausgabe_Print", u"Übersicht aller Rechnungen drucken", "print"},
    {"TB_Ausgabe_Calculate", u"Gesamtsummen aller Rechnungen", "calculate"},
    {"TB_Ausgabe_Diagramm", u"Grafische Darstellung der Rechnungen", "diagram"},
    {"TB_Ausgabe_Transfer", u"SEPA-Überweisungsschein als Vordruck", "transfer"},
    {"", u"", ""},
    {"TB_WindowsRechner", u"Taschenrechner aufrufen", "calculator"},
    {"", u"", ""},
    {"TB_Calendar_Back", u"Kalender - einen Monat Zurück", "calendar-back"},
    {"TB_Calendar_Now", u"Kalender - aktueller Monat", "calendar-now"},
    {"TB_Calendar_Next", u"Kalender - einen Monat vor", "calendar-next"},
    {"", u"", ""},
    {"TB_Hilfe_Themen", u"Programmhilfe aufrufen", "help"},
    {"TB_Hilfe_Info", u"Informationen zum Programm", "info"},
    {"", u"", ""},
    {"TB_Close", u"Programm beenden", "close"},
};

// The menu bar: a menu title, then its entries; "-" is a separator, "+Title"
// opens a sub-menu and "<" closes it.
constexpr const char16_t *MenuLayout[] = {
    u"&Datei", u"mDatei_AccManager", u"-", u"mDatei_DataPath", u"mDatei_Backup", u"-", u"mDatei_Close", nullptr,
    u"&Rechnung", u"mRechnung_Add", u"mRechnung_Edit", u"+&Verschieben|Nach oben oder unten verschieben",
    u"mRechnung_Move_Up", u"mRechnung_Move_Down", u"<", u"-", u"mRechnung_Delete", nullptr,
    u"Zahlungs&termin", u"mTermin_Add", u"mTermin_Edit", u"+&Verschieben|Nach oben oder unten verschieben",
    u"mTermin_Move_Up", u"mTermin_Move_Down", u"<", u"-", u"mTermin_Delete", nullptr,
    u"Über&nahme", u"mImport_Bank", u"mImport_Kontakt", u"-", u"mImport_Kontoauszug", nullptr,
    u"&Ausgabe", u"mAusgabe_Print", u"mAusgabe_Calculate", u"mAusgabe_Diagramm", u"mAusgabe_Transfer", nullptr,
    u"&Exportieren", u"mExport_Text", u"mExport_Excel", u"mExport_Kalender", u"-", u"+&Zwischenablage|", u"mExport_Clip_Bank",
    u"mExport_Clip_Kontakt", u"mExport_Clip_Notiz", u"-", u"mExport_Clip_Termine", u"<", nullptr,
    u"&Verwalten", u"mVerwalten_OwnBank", u"mVerwalten_Erinnerung", nullptr,
    u"&Kalender", u"mCalendar_Next", u"mCalendar_Back", u"mCalendar_Now", u"-", u"mCalendar_Holidays", u"-",
    u"mCalendar_Print", nullptr,
    u"&Hilfe", u"mHilfe_Themen", u"mHilfe_Steps", u"mHilfe_Info", u"-", u"mHilfe_Web", nullptr,
};

// Reads a null-terminated UTF-16 literal, so the umlauts in the tables reach Qt unchanged.
QString Text(const char16_t *text)
{
    return QString::fromUtf16(text);
}

} // namespace

// The object is a child of window, so Qt destroys it with the window, and the actions are
// destroyed with it.
TMainCommands::TMainCommands(QWidget *window)
    : QObject(window), m_window(window)
{
    // Menu rows come first; a row with an empty Icon gets a null path, and Make then leaves the
    // action without a picture.
    for (const TCommandRow &row : MenuRows)
        Make(QString::fromLatin1(row.Name), Text(row.Caption), QString::fromLatin1(row.ShortCut), Text(row.Hint),
             row.Icon[0] != '\0' ? QStringLiteral(":/icons/menu/%1.svg").arg(QLatin1String(row.Icon)) : QString());
    // Tool rows always build their picture path, because every non-separator row names an icon.
    for (const TToolRow &row : ToolRows) {
        // Separator rows make no action here; BuildToolBar adds them as separators in their place.
        if (row.Name[0] == '\0')
            continue;
        // A button shows only its picture: its hint is its name for screen
        // readers as well as its tool tip.
        Make(QString::fromLatin1(row.Name), Text(row.Hint), QString(), Text(row.Hint),
             QStringLiteral(":/icons/toolbar/%1.svg").arg(QLatin1String(row.Icon)));
    }
}

// Creates one action owned by this object and registers it; if a name came twice, the hash would
// keep only the later action, while the earlier one would stay alive as a child.
QAction *TMainCommands::Make(const QString &name, const QString &caption, const QString &shortCut,
                             const QString &hint, const QString &icon)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    // The hint also shows in the status line while the pointer rests on the entry.
    action->setStatusTip(hint);
    // Without this check an empty text would still set an empty QKeySequence and change the
    // short-cut context for nothing.
    if (!shortCut.isEmpty()) {
        // "Ctrl+Alt+V", for example, is held by both mCalendar_Next and PM_Calendar_Next; with
        // WidgetShortcut the PM_ copy reacts only while a widget that holds it has focus, so the
        // window-wide key is not claimed twice.
        action->setShortcut(QKeySequence(shortCut));
        // Only the main menu's entries own their keys; the context menus
        // show the same keys without taking them twice.
        action->setShortcutContext(name.startsWith(u'm') ? Qt::WindowShortcut : Qt::WidgetShortcut);
    }
    // The path goes to TDeferredIconEngine::Icon rather than straight to a QIcon.
    if (!icon.isEmpty())
        action->setIcon(TDeferredIconEngine::Icon(icon));
    m_actions.insert(name, action);
    return action;
}

// Looks up an action built in the constructor; BuildMainMenu, BuildToolBar and BuildContextMenu
// get every action they place this way.
QAction *TMainCommands::Action(const QString &name) const
{
    // For an unknown name QHash::value returns a null pointer.
    QAction *action = m_actions.value(name);
    // In debug builds an unknown name stops here, and the message names it; where asserts are
    // compiled out, the null pointer is returned.
    Q_ASSERT_X(action != nullptr, "TMainCommands::Action", qPrintable(name));
    return action;
}

// Reads MenuLayout as a small stack language: after each nullptr the next entry is a menu title,
// and the entries that follow go into that menu.
TVekMainMenu *TMainCommands::BuildMainMenu(TVekMenuDesigner *designer)
{
    auto *bar = new TVekMainMenu(m_window);
    TVekPopupMenu *menu = nullptr;
    TVekPopupMenu *parentMenu = nullptr;
    // True before the first entry and after every nullptr, so the next text opens a new top-level
    // menu.
    bool startMenu = true;
    for (const char16_t *entry : MenuLayout) {
        if (entry == nullptr) {
            startMenu = true;
            continue;
        }
        const QString text = Text(entry);
        if (startMenu) {
            // The title text, "&" included, becomes a menu on the bar, and the entries that follow
            // fill it.
            menu = bar->AddMenu(text);
            startMenu = false;
        } else if (text == u"-") {
            menu->addSeparator();
        } else if (text.startsWith(u'+')) {
            // "+&Verschieben|Nach oben oder unten verschieben" loses its "+" and splits into the
            // title "&Verschieben" and the status tip "Nach oben oder unten verschieben"; for
            // "+&Zwischenablage|" the second part is empty.
            const QStringList parts = text.mid(1).split(u'|');
            // Only one enclosing menu is remembered, so a sub-menu can be one level deep and no
            // more.
            parentMenu = menu;
            menu = parentMenu->AddMenu(parts.value(0));
            // value(1) yields an empty string when there is no "|", so the sub-menu then gets no
            // status tip.
            menu->menuAction()->setStatusTip(parts.value(1));
            // The clipboard sub-menu's own action gets an object name like the commands have, but
            // it is not filed in m_actions.
            if (text.contains(QStringLiteral("Zwischenablage")))
                menu->menuAction()->setObjectName(QStringLiteral("mExport_Clip"));
        } else if (text == u"<") {
            // Goes back to the menu that held the sub-menu, so the entries after "<" are added to
            // it.
            menu = parentMenu;
        } else {
            // Any other text is the name of a command, which Action finds.
            menu->addAction(Action(text));
        }
    }
    // The designer is set only after every menu and entry exists.
    bar->SetMenuDesigner(designer);
    return bar;
}

// Places the tool-bar actions in ToolRows order, with separators where the rows have an empty
// name.
TVekToolBar *TMainCommands::BuildToolBar(TVekMenuDesigner *designer)
{
    auto *bar = new TVekToolBar(m_window);
    bar->setObjectName(QStringLiteral("VekToolBar1"));
    // Every button draws its picture at 24 by 24 pixels.
    bar->setIconSize(QSize(24, 24));
    bar->SetShowTopLine(true);
    bar->SetShowBottomLine(true);
    for (const TToolRow &row : ToolRows) {
        if (row.Name[0] == '\0')
            bar->addSeparator();
        else
            bar->addAction(Action(QString::fromLatin1(row.Name)));
    }
    bar->SetMenuDesigner(designer);
    return bar;
}

// Builds a new pop-up for one of the four names listed in the header; any other name gives an
// empty menu that still has its object name and designer.
TVekPopupMenu *TMainCommands::BuildContextMenu(const QString &name, TVekMenuDesigner *designer)
{
    auto *menu = new TVekPopupMenu(m_window);
    menu->setObjectName(name);
    // Captures menu by reference and appends the named action, so the entries appear in call
    // order.
    auto add = [&](const char *action) { menu->addAction(Action(QString::fromLatin1(action))); };
    if (name == u"PM_ListBoxAcc") {
        // The action name is spelled "PM_Rechnung_Move_UP", with "UP" in capitals, and must match
        // its table row exactly.
        add("PM_Rechnung_Move_UP");
        add("PM_Rechnung_Move_Down");
    } else if (name == u"PM_ListView_Termine") {
        add("PM_Termine_Move_Up");
        add("PM_Termine_Move_Down");
    } else if (name == u"PM_Calendar") {
        add("PM_Calendar_Next");
        add("PM_Calendar_Back");
        add("PM_Calendar_Now");
        // The separators split the month steps from the holidays entry and the holidays entry from
        // printing, in the same way as mCalendar in MenuLayout.
        menu->addSeparator();
        add("PM_Calendar_Holidays");
        menu->addSeparator();
        add("PM_Calendar_Print");
    } else if (name == u"PM_Import") {
        add("PM_Import_Data");
    }
    menu->SetMenuDesigner(designer);
    return menu;
}
