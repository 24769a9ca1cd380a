/*
 * Paints the menu bar through its own TVekMenuStyle, whose Colors the bar owns. The designer link
 * copies the MainMenuColorFields part of a designer's scheme into those colours through
 * ApplyColors. Repaint then pushes the colours, the bold-caption flag and the hint flag to each
 * direct TVekPopupMenu child before updating the bar. Drop-downs made by AddMenu start with the
 * current settings.
 */
#include "ui/controls/VekMainMenu.h"

#include "ui/controls/VekMenuStyle.h"
#include "ui/controls/VekPopupMenu.h"

#include <QApplication>

// Members are built in declaration order, so m_style exists before m_link and its callback into
// ApplyColors are set up.
TVekMainMenu::TVekMainMenu(QWidget *parent)
    : QMenuBar(parent),
      m_style(std::make_unique<TVekMenuStyle>()),
      m_link(MainMenuColorFields, [this](const TMenuColors &colors) { ApplyColors(colors); })
{
    setObjectName(QStringLiteral("MainMenu"));
    // A global menu of the desktop would paint it in its own colours.
    setNativeMenuBar(false);
    m_style->Colors = MainMenuStartColors();
    setStyle(m_style.get());
    setFont(QApplication::font("QMenuBar"));
}

TVekMainMenu::~TVekMainMenu()
{
    // Detaches the style before the unique_ptr member destroys it, so the bar holds no pointer to
    // a freed style.
    setStyle(nullptr);
}

void TVekMainMenu::SetMenuDesigner(TVekMenuDesigner *designer)
{
    m_link.SetDesigner(designer);
}

const TMenuColors &TVekMainMenu::Colors() const
{
    return m_style->Colors;
}

void TVekMainMenu::ApplyColors(const TMenuColors &designerColors)
{
    CopyMenuColors(m_style->Colors, designerColors, MainMenuColorFields);
    Repaint();
}

bool TVekMainMenu::BoldCaption() const
{
    return m_style->BoldCaption;
}

void TVekMainMenu::SetBoldCaption(bool bold)
{
    m_style->BoldCaption = bold;
    Repaint();
}

bool TVekMainMenu::ShowItemHint() const
{
    return m_style->ShowItemHint;
}

void TVekMainMenu::SetShowItemHint(bool show)
{
    m_style->ShowItemHint = show;
    Repaint();
}

void TVekMainMenu::SetSystemFont(bool system)
{
    m_systemFont = system;
    // Switching the system font off keeps the current font; only switching it on resets the font
    // to the application's menu-bar font.
    if (system)
        setFont(QApplication::font("QMenuBar"));
}

TVekPopupMenu *TVekMainMenu::AddMenu(const QString &title)
{
    auto *menu = new TVekPopupMenu(title, this);
    menu->SetSystemFont(m_systemFont);
    menu->SetColors(m_style->Colors);
    menu->SetBoldCaption(m_style->BoldCaption);
    menu->SetShowItemHint(m_style->ShowItemHint);
    addMenu(menu);
    return menu;
}

void TVekMainMenu::Repaint()
{
    // Only direct children are reached, so menus nested inside a drop-down are not updated here.
    for (TVekPopupMenu *menu : findChildren<TVekPopupMenu *>(QString(), Qt::FindDirectChildrenOnly)) {
        menu->SetColors(m_style->Colors);
        menu->SetBoldCaption(m_style->BoldCaption);
        menu->SetShowItemHint(m_style->ShowItemHint);
    }
    update();
}
