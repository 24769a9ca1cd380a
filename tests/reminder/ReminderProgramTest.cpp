// zandivo-erinnerung run as the desktop runs it: a process of its own on a
// private session bus, with a stand-in notification service that records
// every call, over a data directory in a temporary home.

#include "core/model/ReminderSettings.h"
#include "core/storage/AccFile.h"
#include "core/storage/Backup.h"
#include "core/storage/StagedReplace.h"
#include "core/system/SingleInstance.h"
#include "support/ChildProcess.h"
#include "support/RenameKiller.h"
#include "core/terms/AccOperations.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

// A bus that knows no service it could start, so only the stand-in serves.
const char BusConfig[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

// Outcome of one run. ExitCode stays -1 when the run timed out and was killed, and is -2 when the
// process did not exit normally. Calls holds one JSON object per notification the recording
// service logged.
struct TRun
{
    int ExitCode = -1;
    QString Errors;
    std::vector<QJsonObject> Calls;
};

// Snapshot of a folder's direct entries (not recursive, hidden and system included), keyed by
// name: size, modification time in ms, and a SHA-1 of the contents for files that open. Equal
// snapshots show that nothing was written, added, removed or renamed. Directories get only size
// and time.
std::map<QString, QByteArray> FolderPrint(const QString &folder)
{
    std::map<QString, QByteArray> print;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        QByteArray entry = QByteArray::number(info.size()) + ' '
                           + QByteArray::number(info.lastModified().toMSecsSinceEpoch());
        QFile file(info.filePath());
        if (info.isFile() && file.open(QIODevice::ReadOnly))
            entry += ' ' + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        print[info.fileName()] = entry;
    }
    return print;
}

class ReminderProgram : public ::testing::Test
{
protected:
    // Lays out a temporary home with a data folder, a state path, config with reminders on and
    // three days ahead, the bus config, and two data files. The restore test calls it again per
    // case, rewriting the same files.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_data = m_dir.filePath(QStringLiteral("Rechnungen"));
        m_state = m_dir.filePath(QStringLiteral("state"));
        QDir().mkpath(m_data);
        m_config = m_dir.filePath(QStringLiteral("config"));
        QDir().mkpath(m_config + QStringLiteral("/Zandivo"));
        WriteSettings(true, 3);
        QFile bus(m_dir.filePath(QStringLiteral("bus.conf")));
        ASSERT_TRUE(bus.open(QIODevice::WriteOnly));
        bus.write(BusConfig);

        // Haus: one term due tomorrow, one overdue, one done, one far off.
        TAccTable house;
        ClearAccTable(house);
        TAccRecord &rent = house[static_cast<std::size_t>(AddAccRecord(house, QStringLiteral("Miete"), {}))];
        // Slot 0 is open and due the day after the first run day, slot 1 is settled so it is never
        // listed, and slot 2 lies beyond a three-day window.
        SetTerm(rent, 0, {QStringLiteral("11.03.2026"), QStringLiteral("750.00"), {}, {}, false});
        SetTerm(rent, 1, {QStringLiteral("01.03.2026"), QStringLiteral("750.00"), {}, {}, true});
        SetTerm(rent, 2, {QStringLiteral("01.06.2026"), QStringLiteral("750.00"), {}, {}, false});
        TAccRecord &power = house[static_cast<std::size_t>(AddAccRecord(house, QStringLiteral("Strom"), {}))];
        // Five days before the first run day, so it is overdue. The bare "62" is shown as "62,00
        // €".
        SetTerm(power, 0, {QStringLiteral("05.03.2026"), QStringLiteral("62"), {}, {}, false});
        WriteAccFile(m_data + QStringLiteral("/Haus.rcc"), house);

        // Auto: nothing within three days.
        TAccTable car;
        ClearAccTable(car);
        // Ten days after the first run day, so it is reported only once the window is widened to
        // ten days.
        SetTerm(car[static_cast<std::size_t>(AddAccRecord(car, QStringLiteral("Versicherung"), {}))], 0,
                {QStringLiteral("20.03.2026"), QStringLiteral("300"), {}, {}, false});
        WriteAccFile(m_data + QStringLiteral("/Auto.rcc"), car);
    }

    void WriteSettings(bool enabled, int days)
    {
        // The ini is rewritten whole, so a later call replaces earlier settings. The raw DATAPATH
        // section points the program at m_data, and WriteReminderSettings then adds the on/off
        // flag and days ahead.
        const QString ini = m_config + QStringLiteral("/Zandivo/VekRech.ini");
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[DATAPATH]\nDefault=0\nOther=" + m_data.toUtf8() + "\n");
        file.close();
        WriteReminderSettings(ini, {enabled, days});
    }

    // Config and state are redirected into the temporary directory, so the program reads the test
    // ini and keeps whatever it records per day there. Removing DBUS_SESSION_BUS_ADDRESS leaves
    // only the bus that dbus-run-session starts.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config);
        env.insert(QStringLiteral("XDG_STATE_HOME"), m_state);
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        return env;
    }

    static QString Beside(const char *program)
    {
        // Helper programs are expected beside the test binary.
        return QCoreApplication::applicationDirPath() + u'/' + QString::fromLatin1(program);
    }

    // withService: the stand-in owns the service name, answering as told.
    TRun Run(const QString &today, bool withService = true, const QString &answer = QStringLiteral("close"),
             const QStringList &extra = {})
    {
        // Each run logs to its own numbered file, so calls from earlier runs are never counted
        // again.
        const QString log = m_dir.filePath(QStringLiteral("calls-%1.jsonl").arg(++m_runs));
        // dbus-run-session starts a private bus from bus.conf and runs what follows "--". With the
        // service, notification-standin runs first and wraps the reminder program given after its
        // own "--".
        QStringList args{QStringLiteral("--config-file=") + m_dir.filePath(QStringLiteral("bus.conf")),
                         QStringLiteral("--")};
        if (withService)
            args << Beside("notification-standin") << QStringLiteral("--log") << log << QStringLiteral("--answer")
                 << answer << QStringLiteral("--");
        // --heute fixes the program's idea of today. extra appends further options such as
        // --starten.
        args << Beside("zandivo-erinnerung") << QStringLiteral("--heute") << today << QStringLiteral("--warten")
             << QStringLiteral("20") << extra;

        QProcess process;
        process.setProcessEnvironment(Environment());
        process.start(QStringLiteral("dbus-run-session"), args);
        TRun run;
        // A run still going after 60 s is killed and returned with ExitCode -1 and no calls.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return run;
        }
        run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        run.Errors = QString::fromUtf8(process.readAllStandardError());
        QFile file(log);
        if (file.open(QIODevice::ReadOnly)) {
            // The log holds one JSON object per line. Empty lines are skipped, including the one
            // after the final newline.
            for (const QByteArray &line : file.readAll().split('\n')) {
                if (!line.isEmpty())
                    run.Calls.push_back(QJsonDocument::fromJson(line).object());
            }
        }
        return run;
    }

    QTemporaryDir m_dir;
    QString m_data;
    QString m_state;
    QString m_config;
    int m_runs = 0;
};

// Notification actions are a flat list of identifier and label pairs, so a label sits right after
// its identifier.
QStringList ActionsOf(const QJsonObject &call)
{
    QStringList actions;
    for (const QJsonValue &v : call.value(QStringLiteral("actions")).toArray())
        actions << v.toString();
    return actions;
}

TEST_F(ReminderProgram, NotifiesOncePerFileAndDayAndAgainTheNextDay)
{
    // Snapshot taken before any run, to prove afterwards that the runs only read the data folder.
    const auto before = FolderPrint(m_data);

    const TRun first = Run(QStringLiteral("2026-03-10"));
    EXPECT_EQ(first.ExitCode, 0) << first.Errors.toStdString();
    // Auto's only term lies outside the three-day window, so it yields no call.
    ASSERT_EQ(first.Calls.size(), 1u) << "only Haus has due or overdue terms";
    const QJsonObject &call = first.Calls[0];
    EXPECT_EQ(call.value(QStringLiteral("app_name")).toString(), QStringLiteral("Zandivo"));
    EXPECT_EQ(call.value(QStringLiteral("summary")).toString(), QStringLiteral("Zandivo: Haus"));
    EXPECT_EQ(call.value(QStringLiteral("body")).toString(),
              QStringLiteral("Strom – 62,00 € – seit 5 Tagen überfällig\nMiete – 750,00 € – morgen fällig"));
    const QStringList actions = ActionsOf(call);
    const qsizetype open = actions.indexOf(QStringLiteral("open"));
    ASSERT_GE(open, 0);
    ASSERT_LT(open + 1, actions.size());
    EXPECT_EQ(actions[open + 1], QStringLiteral("Öffnen"));
    EXPECT_EQ(call.value(QStringLiteral("hints")).toObject().value(QStringLiteral("desktop-entry")).toString(),
              QStringLiteral("zandivo"));

    // A second run on the same day must announce nothing. The next day's run announces again, with
    // the overdue count up by one and tomorrow turned into today.
    const TRun again = Run(QStringLiteral("2026-03-10"));
    EXPECT_EQ(again.ExitCode, 0) << again.Errors.toStdString();
    EXPECT_TRUE(again.Calls.empty()) << "the same day: nothing new";

    const TRun nextDay = Run(QStringLiteral("2026-03-11"));
    EXPECT_EQ(nextDay.ExitCode, 0) << nextDay.Errors.toStdString();
    ASSERT_EQ(nextDay.Calls.size(), 1u);
    EXPECT_EQ(nextDay.Calls[0].value(QStringLiteral("body")).toString(),
              QStringLiteral("Strom – 62,00 € – seit 6 Tagen überfällig\nMiete – 750,00 € – heute fällig"));

    EXPECT_EQ(FolderPrint(m_data), before) << "the data directory is only read";
}

TEST_F(ReminderProgram, DamagedAndHalfWrittenFilesAreSkippedWithALine)
{
    QFile whole(m_data + QStringLiteral("/Haus.rcc"));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    const auto put = [this](const char *name, const QByteArray &content) {
        QFile file(m_data + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    // A 40000-byte prefix of a valid file stands for a half-written one.
    put("Halb.rcc", bytes.left(40000));
    QByteArray broken = bytes;
    broken[0] = char(77);   // the first invoice number claims 77 of 3 characters
    put("Kaputt.rcc", broken);
    // What a killed save left beside a file; only the main program clears it.
    put("Haus.rcc.QwErTy", bytes.left(10));
    const auto before = FolderPrint(m_data);

    const TRun run = Run(QStringLiteral("2026-03-10"));
    EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("Übersprungen: Halb.rcc: Die Datei ist unvollständig")))
        << run.Errors.toStdString();
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("Übersprungen: Kaputt.rcc: Die Datei ist beschädigt")))
        << run.Errors.toStdString();
    // Damaged files each get a line on stderr and no notification. The run still exits 0 and
    // reports Haus alone.
    ASSERT_EQ(run.Calls.size(), 1u);
    EXPECT_EQ(run.Calls[0].value(QStringLiteral("summary")).toString(), QStringLiteral("Zandivo: Haus"));
    EXPECT_EQ(FolderPrint(m_data), before);
}

TEST_F(ReminderProgram, WithoutServiceSaysSoAndExitsZeroAndAnnouncesLater)
{
    // No process owns the notification name here, so the program must report that and still exit
    // 0.
    const TRun alone = Run(QStringLiteral("2026-03-10"), false);
    EXPECT_EQ(alone.ExitCode, 0);
    EXPECT_TRUE(alone.Errors.contains(QStringLiteral("Keine Benachrichtigung möglich: kein Benachrichtigungsdienst")))
        << alone.Errors.toStdString();

    // Nothing counted as announced: once a service is there, it hears all.
    const TRun later = Run(QStringLiteral("2026-03-10"));
    EXPECT_EQ(later.ExitCode, 0) << later.Errors.toStdString();
    EXPECT_EQ(later.Calls.size(), 1u);
}

TEST_F(ReminderProgram, SwitchedOffItNotifiesNothing)
{
    // Settings are rewritten with reminders off before the run, so the program must make no call
    // and say on stderr that it is switched off.
    WriteSettings(false, 3);
    const TRun run = Run(QStringLiteral("2026-03-10"));
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_TRUE(run.Calls.empty());
    EXPECT_TRUE(run.Errors.contains(QStringLiteral("ausgeschaltet"))) << run.Errors.toStdString();
}

TEST_F(ReminderProgram, DaysAheadComeFromTheSettings)
{
    // With ten days ahead, Auto's term is included as well, giving two calls, and Auto's is logged
    // first.
    WriteSettings(true, 10);
    const TRun run = Run(QStringLiteral("2026-03-10"));
    ASSERT_EQ(run.Calls.size(), 2u) << run.Errors.toStdString();
    EXPECT_EQ(run.Calls[0].value(QStringLiteral("summary")).toString(), QStringLiteral("Zandivo: Auto"));
    EXPECT_EQ(run.Calls[0].value(QStringLiteral("body")).toString(),
              QStringLiteral("Versicherung – 300,00 € – in 10 Tagen fällig"));
}

TEST_F(ReminderProgram, OpenStartsZandivo)
{
    // A stand-in for Zandivo that leaves a mark when started.
    const QString mark = m_dir.filePath(QStringLiteral("started"));
    // A shell script that touches mark when run. It is passed with --starten as the program to
    // launch.
    const QString program = m_dir.filePath(QStringLiteral("zandivo"));
    {
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch '" + mark.toUtf8() + "'\n");
    }
    // Owner execute permission lets the script be started as a program.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // With "close", the recording service answers as if the notification was dismissed without
    // choosing an action.
    const TRun closed = Run(QStringLiteral("2026-03-10"), true, QStringLiteral("close"),
                            {QStringLiteral("--starten"), program});
    EXPECT_EQ(closed.ExitCode, 0) << closed.Errors.toStdString();
    // A short wait gives a wrongly started script time to leave its mark before the check.
    QThread::msleep(300);
    EXPECT_FALSE(QFileInfo::exists(mark)) << "closed without a choice: nothing starts";

    // The next day is used because a same-day run would announce nothing. "open" makes the service
    // answer with the open action.
    const TRun opened = Run(QStringLiteral("2026-03-11"), true, QStringLiteral("open"),
                            {QStringLiteral("--starten"), program});
    EXPECT_EQ(opened.ExitCode, 0) << opened.Errors.toStdString();
    ASSERT_EQ(opened.Calls.size(), 1u);
    // Polls for up to 100 × 50 ms = 5 s, since the mark may appear only after the reminder has
    // exited.
    for (int k = 0; k < 100 && !QFileInfo::exists(mark); ++k)
        QThread::msleep(50);
    EXPECT_TRUE(QFileInfo::exists(mark));
}

// A restore into the data directory that a kill cut before its cut-th
// rename, from a backup whose Haus holds one gas term due tomorrow. False
// where the kill cannot be arranged.
bool CutRestore(const QString &data, const QString &backup, int cut)
{
    // The backup's Haus holds only the Gas term, so a notification that names Gas shows the
    // restore was completed.
    QDir().mkpath(backup);
    TAccTable table;
    ClearAccTable(table);
    SetTerm(table[static_cast<std::size_t>(AddAccRecord(table, QStringLiteral("Gas"), {}))], 0,
            {QStringLiteral("11.03.2026"), QStringLiteral("40"), {}, {}, false});
    WriteAccFile(backup + QStringLiteral("/Haus.rcc"), table);
    // RunInChild runs the lambda in a separate process. KillAtRename makes the cut-th rename end
    // that process, and its failure reports ChildSkipped.
    const QString child = RunInChild([&] {
        if (!KillAtRename(cut))
            return ChildSkipped;
        RestoreData(backup, data);
        return QStringLiteral("<restore got through>");
    });
    // True only when the child died, meaning the restore was cut at the chosen rename.
    return child == QStringLiteral("<child died>");
}

bool HasStagingFolder(const QString &folder)
{
    // Hidden directories are included, since a staging folder's name is judged only by
    // IsStagingFolderName.
    const QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    return std::any_of(names.cbegin(), names.cend(), IsStagingFolderName);
}

TEST_F(ReminderProgram, AnInterruptedRestoreIsFinishedFirstAndNeverReadHalfDone)
{
    const QString gas = QStringLiteral("Gas – 40,00 € – morgen fällig");
    const QString old = QStringLiteral("Strom – 62,00 € – seit 5 Tagen überfällig\nMiete – 750,00 € – morgen fällig");
    // Cut is the rename the kill lands on, Line the expected stderr message, and Body the expected
    // notification: the old data when the restore is discarded, the backup's when it is finished.
    struct TCase
    {
        int Cut;
        const char *Why;
        const char *Line;
        QString Body;
    };
    const TCase cases[] = {
        {1, "cut before its journal: nothing was switched",
         "Eine abgebrochene Wiederherstellung wurde verworfen, die Daten sind unverändert.", old},
        // Haus moved aside, Auto not yet: read as it stands, the folder
        // would hold neither set.
        {3, "cut inside the switch", "Eine unterbrochene Wiederherstellung der Daten wurde abgeschlossen.", gas},
    };
    for (const TCase &c : cases) {
        // SetUp rewrites the settings and data files. The state folder is removed so an earlier
        // case's announcement cannot suppress this case's notification, and each case restores
        // from its own backup folder.
        SetUp();
        QDir(m_state).removeRecursively();
        if (!CutRestore(m_data, m_dir.filePath(QStringLiteral("Sicherung%1").arg(c.Cut)), c.Cut))
            GTEST_SKIP() << "no seccomp filter here";
        // Both cuts must leave a staging folder behind, which is what the reminder has to deal
        // with.
        ASSERT_TRUE(HasStagingFolder(m_data)) << c.Why;
        const auto cut = FolderPrint(m_data);

        // While Zandivo runs, the restore is its own: nothing is read or touched.
        {
            // Holds the single-instance lock as the main program would. While it is held, the
            // reminder must skip, notify nothing and leave the folder exactly as the cut left it.
            const TSingleInstance zandivo;
            ASSERT_TRUE(zandivo.IsFirst());
            const TRun skipped = Run(QStringLiteral("2026-03-10"));
            EXPECT_EQ(skipped.ExitCode, 0) << skipped.Errors.toStdString();
            EXPECT_TRUE(skipped.Calls.empty()) << c.Why;
            EXPECT_TRUE(skipped.Errors.contains(QStringLiteral("diese Erinnerung wird übersprungen")))
                << skipped.Errors.toStdString();
            EXPECT_EQ(FolderPrint(m_data), cut) << c.Why;
        }

        // Without Zandivo, the run finishes the restore as Zandivo's start would.
        const TRun run = Run(QStringLiteral("2026-03-10"));
        EXPECT_EQ(run.ExitCode, 0) << run.Errors.toStdString();
        EXPECT_TRUE(run.Errors.contains(QString::fromUtf8(c.Line))) << c.Why << ": " << run.Errors.toStdString();
        EXPECT_FALSE(HasStagingFolder(m_data)) << c.Why;
        ASSERT_EQ(run.Calls.size(), 1u) << c.Why << ": " << run.Errors.toStdString();
        EXPECT_EQ(run.Calls[0].value(QStringLiteral("body")).toString(), c.Body) << c.Why;
    }
}

} // namespace
