// A reminder run over a data directory of 100 full invoice files (31
// invoices of 16 terms each): the scan inside one process, and the whole
// zandivo-erinnerung process with its peak memory.
#include "core/model/AnnouncedTerms.h"
#include "core/model/ReminderScan.h"
#include "core/model/ReminderSettings.h"
#include "core/storage/AccFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

const QDate Today(2027, 3, 10);
constexpr int FileCount = 100;

// Every term open and a third of them due or overdue, so every file gives a
// long notification: the most work a run can have.
TAccTable FullTable(int file)
{
    TAccTable table;
    ClearAccTable(table);
    for (int slot = 0; slot < MaxAccSlots; ++slot) {
        TAccRecord &r = table[static_cast<std::size_t>(slot)];
        r.AccId.SetText(QString::number(slot + 1).rightJustified(3, u'0'));
        r.AccName.SetText(QStringLiteral("Rechnung %1/%2 für Müller & Söhne").arg(file).arg(slot));
        r.AccLegend.SetText(QStringLiteral("Kurzbeschreibung der Rechnung mit Umlauten äöü"));
        for (int t = 0; t < MaxTerms; ++t) {
            const auto i = static_cast<std::size_t>(t);
            r.TermPayable[i].SetText(Today.addDays((t + slot) % 48 - 16).toString(QStringLiteral("dd.MM.yyyy")));
            r.TermAmount[i].SetText(QStringLiteral("1234.50 €"));
            r.TermDescript[i].SetText(QStringLiteral("Abschlag %1 laut Vertrag").arg(t));
        }
        r.BankIBAN.SetText(QStringLiteral("DE02120300000000202051"));
        r.AccNote.SetText(QString(240, u'n'));
    }
    return table;
}

class TDataFolder
{
public:
    TDataFolder()
    {
        QDir().mkpath(Data());
        for (int k = 0; k < FileCount; ++k)
            WriteAccFile(Data() + QStringLiteral("Rechnungen %1.rcc").arg(k, 3, 10, QChar(u'0')), FullTable(k));
        QDir().mkpath(Config() + QStringLiteral("Zandivo"));
        QFile ini(Config() + QStringLiteral("Zandivo/VekRech.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[DATAPATH]\nDefault=0\nOther=" + Data().toUtf8() + "\n");
        ini.close();
        WriteReminderSettings(ini.fileName(), {true, 3});
    }
    QString Data() const { return m_dir.path() + QStringLiteral("/data/"); }
    QString Config() const { return m_dir.path() + QStringLiteral("/config/"); }
    QString State() const { return m_dir.path() + QStringLiteral("/state/"); }

private:
    QTemporaryDir m_dir;
};

void BM_ReminderScan(benchmark::State &state)
{
    const TDataFolder folder;
    const TFormatSettings format = InitFormatSettings();
    std::size_t lines = 0;
    for (auto _ : state) {
        const TReminderScan scan = ScanForReminders(folder.Data(), Today, 3, format);
        const auto notes = NotYetAnnounced(scan.Notes, TAnnouncedTerms{}, Today);
        lines = 0;
        for (const TReminderNote &note : notes)
            lines += static_cast<std::size_t>(note.Lines.size());
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_ReminderScan)->Unit(benchmark::kMillisecond);

// The whole program as the timer starts it, up to where it would reach for
// the session bus (which is switched off here, so it ends there).
void BM_ReminderProcess(benchmark::State &state)
{
    const TDataFolder folder;
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/zandivo-erinnerung");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.Config());
    env.insert(QStringLiteral("XDG_STATE_HOME"), folder.State());
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    for (auto _ : state) {
        QProcess run;
        run.setProcessEnvironment(env);
        run.start(program, {QStringLiteral("--heute"), Today.toString(Qt::ISODate), QStringLiteral("--warten"),
                            QStringLiteral("0")});
        if (!run.waitForFinished(30000) || run.exitCode() != 0) {
            state.SkipWithError("zandivo-erinnerung did not run");
            break;
        }
    }
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    state.counters["peak_rss_MiB"] = static_cast<double>(children.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_ReminderProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The process benchmark starts a child, which wants an application object.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
