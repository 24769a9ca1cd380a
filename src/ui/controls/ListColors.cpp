/*
 * Fills a list's ten colours either from the preset row of a style or one role at a time, and
 * every change emits Changed, even when the colour stays the same.
 */
#include "ui/controls/ListColors.h"

namespace {

// One row per TDSGStyle, in the enumeration's order; the columns follow
// TListColors::TColorRole.
constexpr QRgb Presets[][TListColors::ColorRoleCount] = {
    // dsStandard
    {0xFFFFFF, 0xFFFFFF, 0xDFE8F0, 0xC5D6E4, 0xCFE3F4, 0xAFD1EC, 0x7B8B91, 0x4F5B60, 0xF0F0F0, 0xF0F0F0},
    // dsWindows7
    {0xFFFFFF, 0xFFFFFF, 0xEBEBEB, 0xDDDDDD, 0xD5E8FD, 0xBAD8FC, 0x7B8B91, 0x7EA2CE, 0xECF5FC, 0xECF5FC},
    // dsFlat
    {0xFFFFFF, 0xFFFFFF, 0xCCDAEA, 0xCCDAEA, 0x9BCBFF, 0x9BCBFF, 0x7B8B91, 0x7EA2CE, 0xECF5FC, 0xECF5FC},
    // dsWindows10
    {0xFFFFFF, 0xFFFFFF, 0xE1E1E1, 0xE1E1E1, 0xCCE6F7, 0xCCE6F7, 0xD4D4D4, 0xADAEB0, 0xECF5FC, 0xECF5FC},
};

} // namespace

TListColors::TListColors(QObject *parent)
    : QObject(parent)
{
    m_colors.fill(QColor(Qt::black));
}

void TListColors::SetStyle(TDSGStyle style)
{
    m_style = style;
    // The style's enum value indexes the table, so the rows must stay in TDSGStyle order. QColor
    // built from a QRgb ignores its alpha byte, so the 0xRRGGBB entries come out opaque.
    const QRgb *preset = Presets[static_cast<int>(style)];
    for (int i = 0; i < ColorRoleCount; ++i)
        m_colors[i] = QColor(preset[i]);
    emit Changed();
}

void TListColors::SetColor(TColorRole role, const QColor &color)
{
    // at() throws std::out_of_range for a role outside the ten, such as ColorRoleCount.
    m_colors.at(role) = color;
    emit Changed();
}
