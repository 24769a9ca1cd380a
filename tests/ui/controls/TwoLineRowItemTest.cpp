/*
 * Checks that SetTwoLineRowText keeps the item's display text exactly as stored. Its accessible
 * text splits at the first "#" into name and description, joined by ", ", and the separator is
 * dropped when either side is empty.
 */
#include "ui/controls/TwoLineRowItem.h"

#include <QListWidgetItem>

#include <gtest/gtest.h>

namespace {

TEST(TwoLineRowItem, SpokenWithoutTheHash)
{
    const struct
    {
        const char16_t *Stored;
        const char16_t *Spoken;
        const char *Why;
    } cases[] = {
        {u"Miete#Wohnung Gartenstraße 12", u"Miete, Wohnung Gartenstraße 12", "name and description"},
        {u"Strom#", u"Strom", "no description"},
        {u"#Abschlag", u"Abschlag", "no name"},
        {u"Kfz#Haftpflicht # Kasko", u"Kfz, Haftpflicht # Kasko", "only the first \"#\" splits the row"},
        {u"Hundesteuer", u"Hundesteuer", "one line"},
    };
    for (const auto &c : cases) {
        // A fresh item per case, so no role data carries over from an earlier case.
        QListWidgetItem item;
        SetTwoLineRowText(item, QString::fromUtf16(c.Stored));
        EXPECT_EQ(item.text(), QString::fromUtf16(c.Stored)) << c.Why;
        EXPECT_EQ(item.data(Qt::AccessibleTextRole).toString(), QString::fromUtf16(c.Spoken)) << c.Why;
    }
}

} // namespace
