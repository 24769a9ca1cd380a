/*
 * Checks how an executable path is quoted for a desktop entry and for a unit file: plain paths
 * stay bare, others are quoted, and percent signs are doubled in both.
 */
#include "core/model/ReminderUnits.h"

#include <gtest/gtest.h>

namespace {

TEST(ReminderUnits, PathsAreQuotedAsDesktopEntriesAndUnitsReadThem)
{
    struct Case
    {
        const char *Path;
        const char *Desktop;
        const char *Unit;
    };
    // Beneath the C++ escaping, a dollar sign becomes \\$ in the desktop form and $$ in the unit
    // form. A quote becomes \\" and \" in the two forms, and a backslash becomes four and two
    // backslashes.
    const Case cases[] = {
        {"/usr/lib/zandivo/zandivo-erinnerung", "/usr/lib/zandivo/zandivo-erinnerung",
         "/usr/lib/zandivo/zandivo-erinnerung"},
        {"/opt/Zandivo 2/erinnerung", "\"/opt/Zandivo 2/erinnerung\"", "\"/opt/Zandivo 2/erinnerung\""},
        {"/home/a/100%/e", "\"/home/a/100%%/e\"", "\"/home/a/100%%/e\""},
        {"/home/a/$HOME/e", "\"/home/a/\\\\$HOME/e\"", "\"/home/a/$$HOME/e\""},
        {"/home/a/\"x\"/e", "\"/home/a/\\\\\"x\\\\\"/e\"", "\"/home/a/\\\"x\\\"/e\""},
        {"/home/a\\b/e", "\"/home/a\\\\\\\\b/e\"", "\"/home/a\\\\b/e\""},
    };
    for (const Case &c : cases) {
        const QString path = QString::fromUtf8(c.Path);
        EXPECT_EQ(DesktopExecArgument(path), QString::fromUtf8(c.Desktop)) << c.Path;
        EXPECT_EQ(UnitExecArgument(path), QString::fromUtf8(c.Unit)) << c.Path;
    }
}

} // namespace
