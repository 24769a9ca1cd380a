/*
 * Tests that reminder settings are parsed from ini bytes with defaults and limits, written into an
 * existing ini file without disturbing other sections, and read from a missing file without
 * creating anything.
 */
#include "core/model/ReminderSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ReminderSettings, ReadsTheSectionWithDefaultsAndLimits)
{
    struct Case
    {
        const char *Ini;
        bool Enabled;
        int Days;
        const char *Why;
    };
    // Without a usable REMINDER section the result is off with three days. Days is clamped to
    // 0..30, words where numbers belong give the defaults, and section and key names match
    // regardless of case.
    const Case cases[] = {
        {"", false, 3, "a fresh user: off, three days"},
        {"[REMINDER]\nEnabled=1\nDays=7\n", true, 7, "as written"},
        {"[reminder]\nenabled=1\ndays=0\n", true, 0, "names without regard to case"},
        {"[REMINDER]\nEnabled=1\nDays=99\n", true, 30, "too many days"},
        {"[REMINDER]\nEnabled=1\nDays=-2\n", true, 0, "negative days"},
        {"[REMINDER]\nEnabled=ja\nDays=viele\n", false, 3, "no numbers"},
        {"[BACKUP]\nEnabled=1\nDays=9\n", false, 3, "keys of another section"},
    };
    for (const Case &c : cases) {
        const TReminderSettings r = ReminderSettingsFromIni(QByteArray(c.Ini));
        EXPECT_EQ(r.Enabled, c.Enabled) << c.Why;
        EXPECT_EQ(r.DaysAhead, c.Days) << c.Why;
    }
}

TEST(ReminderSettings, WritingKeepsEveryOtherSection)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("VekRech.ini"));
    const QByteArray before = "[WINDOW]\nLeft=40\n\n[BACKUP]\nName=Sicherung\n";
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    // Two writes in a row must replace the one REMINDER section rather than append a second, and
    // the original bytes stay at the front.
    WriteReminderSettings(ini, {true, 12});
    EXPECT_EQ(ReadReminderSettings(ini), (TReminderSettings{true, 12}));
    WriteReminderSettings(ini, {false, 5});
    EXPECT_EQ(ReadReminderSettings(ini), (TReminderSettings{false, 5}));

    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    EXPECT_TRUE(after.startsWith(before)) << after.toStdString();
    EXPECT_EQ(after.count("[REMINDER]"), 1);
}

TEST(ReminderSettings, MissingFileGivesDefaultsAndNothingIsMadeBesideIt)
{
    QTemporaryDir dir;
    EXPECT_EQ(ReadReminderSettings(dir.filePath(QStringLiteral("VekRech.ini"))), TReminderSettings{});
    // Reading a missing file must not create it, nor any other entry beside it.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
}

} // namespace
