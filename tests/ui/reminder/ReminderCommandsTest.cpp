// The reminder dialog and its command: the settings section, and the
// autostart entry and user units written into and removed from a
// temporary home.
#include "ui/reminder/FormReminder.h"
#include "ui/reminder/ReminderCommands.h"

#include "core/model/ReminderSettings.h"

#include "support/ModalAnswerer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Tests the reminder dialog on its own and the command that runs it, with every file the command
// touches placed under a temporary home. The fixture writes a settings file with an unrelated
// section and points the command at the build tree's templates and at autostart and user unit
// paths in that home. It also replaces the systemctl call with a lambda that records each argument
// list and returns a preset answer. Each test builds the command with Make, answers its modal
// dialog through the answerer, then checks the settings file, the unit files and the recorded
// calls. ReadText returns "<missing>" for a file it cannot open, so a failed check prints that
// instead of an empty text.
QString ReadText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

// Finds a child by object name and records a missing one as a non-fatal failure naming it; ASSERT
// cannot be used here because the function returns a value, so the pointer is handed back either
// way.
template <typename T>
T *Child(const QWidget &dialog, const char *name)
{
    T *child = dialog.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

TEST(FormReminder, ShowsTheSettingsAndHandsBackTheChoice)
{
    // Starts with reminders off and 3 days, so the spin box is expected disabled until the check
    // box is clicked.
    TFormReminder dialog({false, 3}, QString());
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Erinnerungen"));
    auto *enabled = Child<QCheckBox>(dialog, "CheckBox_Enabled");
    auto *days = Child<QSpinBox>(dialog, "SpinEdit_Days");
    EXPECT_EQ(enabled->text(), QStringLiteral("An fällige Zahlungen erinnern"));
    EXPECT_FALSE(enabled->isChecked());
    EXPECT_EQ(days->value(), 3);
    EXPECT_EQ(days->minimum(), 0);
    EXPECT_EQ(days->maximum(), 30);
    EXPECT_FALSE(days->isEnabled()) << "the days mean nothing while reminders are off";

    // Clicking, as a user would, turns reminders on, and the spin box must follow at once.
    enabled->click();
    EXPECT_TRUE(days->isEnabled());
    days->setValue(12);
    // The label names the spin box for the keyboard and screen readers.
    bool labelled = false;
    for (QLabel *l : dialog.findChildren<QLabel *>())
        labelled = labelled || l->buddy() == days;
    EXPECT_TRUE(labelled);

    // A screenshot is saved only when the variable names a folder; otherwise this step is skipped.
    const QByteArray folder = qgetenv("ZANDIVO_SCREENSHOTS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(dialog.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("reminder.png"))));
    }

    Child<QPushButton>(dialog, "btnOK")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Expected {true, 12}: the click turned reminders from off to on, and the days were set to 12.
    EXPECT_EQ(dialog.Settings(), (TReminderSettings{true, 12}));
}

class ReminderCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Home.isValid());
        // The trailing slash lets the names below be appended directly.
        const QString config = Home.filePath(QStringLiteral(".config/"));
        Places.SettingsFile = config + QStringLiteral("Zandivo/VekRech.ini");
        QDir().mkpath(config + QStringLiteral("Zandivo"));
        QFile ini(Places.SettingsFile);
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // An unrelated section that saving the reminder settings must keep, as the check after
        // switching on confirms.
        ini.write("[WINDOW]\nLeft=40\n");
        ini.close();
        // The templates of the build tree, as the program finds them.
        Places.Templates = FindReminderTemplates(QCoreApplication::applicationDirPath());
        ASSERT_FALSE(Places.Templates.isEmpty());
        // The path contains a space, so the autostart and service entries are expected to quote
        // it.
        Places.ReminderProgram = QStringLiteral("/opt/Zandivo 2/zandivo-erinnerung");
        Places.Units = {config + QStringLiteral("autostart/zandivo-erinnerung.desktop"),
                        config + QStringLiteral("systemd/user/zandivo-erinnerung.service"),
                        config + QStringLiteral("systemd/user/zandivo-erinnerung.timer")};
    }

    // Runs the command and answers its dialog with the choice.
    void Choose(bool enabled, int days, TModalAnswerer &answerer)
    {
        answerer.SetDialogHandler([=](QDialog *dialog) {
            Child<QCheckBox>(*dialog, "CheckBox_Enabled")->setChecked(enabled);
            Child<QSpinBox>(*dialog, "SpinEdit_Days")->setValue(days);
            Child<QPushButton>(*dialog, "btnOK")->click();
        });
        Commands.mVerwalten_ErinnerungClick();
    }

    QTemporaryDir Home;
    TReminderCommands::TPlaces Places;
    QList<QStringList> Calls;
    QString SystemctlSays;
    // Constructed empty only so the member exists; each test assigns Make() after any change to
    // Places, as the missing-templates test clears them first.
    TReminderCommands Commands{nullptr, {}, {}};

    TReminderCommands Make()
    {
        // The runner captures this, so every call lands in Calls and returns SystemctlSays, which
        // a test may set after Make.
        return TReminderCommands(nullptr, Places, [this](const QStringList &args) {
            Calls << args;
            return SystemctlSays;
        });
    }
};

TEST_F(ReminderCommands, SwitchingOnWritesAutostartAndTimerAndOffRemovesThem)
{
    Commands = Make();
    {
        TModalAnswerer answerer;
        Choose(true, 7, answerer);
        EXPECT_TRUE(answerer.Seen().isEmpty()) << answerer.Texts().join(u'|').toStdString();
    }
    EXPECT_EQ(ReadReminderSettings(Places.SettingsFile), (TReminderSettings{true, 7}));
    EXPECT_TRUE(ReadText(Places.SettingsFile).startsWith(QStringLiteral("[WINDOW]\nLeft=40\n")));

    const QString autostart = ReadText(Places.Units.Autostart);
    EXPECT_TRUE(autostart.startsWith(QStringLiteral("[Desktop Entry]\n"))) << autostart.toStdString();
    EXPECT_TRUE(autostart.contains(QStringLiteral("\nExec=\"/opt/Zandivo 2/zandivo-erinnerung\"\n")))
        << autostart.toStdString();
    EXPECT_TRUE(autostart.contains(QStringLiteral("\nType=Application\n")));
    const QString service = ReadText(Places.Units.Service);
    EXPECT_TRUE(service.contains(QStringLiteral("\nExecStart=\"/opt/Zandivo 2/zandivo-erinnerung\"\n")))
        << service.toStdString();
    EXPECT_TRUE(service.contains(QStringLiteral("\nType=oneshot\n")));
    const QString timer = ReadText(Places.Units.Timer);
    EXPECT_TRUE(timer.contains(QStringLiteral("\nOnCalendar=*-*-* 09:00:00\n")));
    EXPECT_TRUE(timer.contains(QStringLiteral("\nOnCalendar=*-*-* 15:00:00\n")));
    EXPECT_TRUE(timer.contains(QStringLiteral("\nPersistent=true\n")));
    EXPECT_TRUE(timer.contains(QStringLiteral("\nWantedBy=timers.target\n")));
    // Switching on reloads before enabling the timer; switching off disables first and reloads
    // after.
    EXPECT_EQ(Calls, (QList<QStringList>{{QStringLiteral("daemon-reload")},
                                         {QStringLiteral("enable"), QStringLiteral("--now"),
                                          QStringLiteral("zandivo-erinnerung.timer")}}));

    // Cleared so the second comparison sees only the calls made by switching off.
    Calls.clear();
    {
        TModalAnswerer answerer;
        Choose(false, 7, answerer);
        EXPECT_TRUE(answerer.Seen().isEmpty()) << answerer.Texts().join(u'|').toStdString();
    }
    EXPECT_EQ(ReadReminderSettings(Places.SettingsFile), (TReminderSettings{false, 7}));
    for (const QString &path : {Places.Units.Autostart, Places.Units.Service, Places.Units.Timer})
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_EQ(Calls, (QList<QStringList>{{QStringLiteral("disable"), QStringLiteral("--now"),
                                          QStringLiteral("zandivo-erinnerung.timer")},
                                         {QStringLiteral("daemon-reload")}}));
}

TEST_F(ReminderCommands, TimerThatCannotBeEnabledLeavesAutostartAndSaysSo)
{
    Commands = Make();
    // The runner now answers with an error text; the one message shown must quote it, while the
    // autostart entry and the settings are still written.
    SystemctlSays = QStringLiteral("Failed to connect to bus: No medium found");
    TModalAnswerer answerer;
    Choose(true, 3, answerer);
    ASSERT_EQ(answerer.Seen().size(), 1);
    EXPECT_TRUE(answerer.Seen()[0].Text.contains(SystemctlSays));
    EXPECT_TRUE(answerer.Seen()[0].Text.contains(QStringLiteral("nur bei der Anmeldung")));
    EXPECT_TRUE(QFileInfo::exists(Places.Units.Autostart));
    EXPECT_EQ(ReadReminderSettings(Places.SettingsFile), (TReminderSettings{true, 3}));
}

TEST_F(ReminderCommands, CancelChangesNothing)
{
    Commands = Make();
    const QString before = ReadText(Places.SettingsFile);
    TModalAnswerer answerer;
    // The box is checked and then the dialog rejected, so the change made inside the dialog must
    // reach neither the file nor systemctl.
    answerer.SetDialogHandler([](QDialog *dialog) {
        Child<QCheckBox>(*dialog, "CheckBox_Enabled")->setChecked(true);
        dialog->reject();
    });
    Commands.mVerwalten_ErinnerungClick();
    EXPECT_EQ(ReadText(Places.SettingsFile), before);
    EXPECT_FALSE(QFileInfo::exists(Places.Units.Autostart));
    EXPECT_TRUE(Calls.isEmpty());
}

TEST_F(ReminderCommands, MissingTemplatesAreReported)
{
    // With no templates the command must report it in a message and write no autostart entry.
    Places.Templates.clear();
    Commands = Make();
    TModalAnswerer answerer;
    Choose(true, 3, answerer);
    ASSERT_EQ(answerer.Seen().size(), 1);
    EXPECT_TRUE(answerer.Seen()[0].Text.contains(QStringLiteral("Vorlagen")));
    EXPECT_FALSE(QFileInfo::exists(Places.Units.Autostart));
}

} // namespace
