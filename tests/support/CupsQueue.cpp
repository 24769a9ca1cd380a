/*
 * Runs a private CUPS scheduler for printing tests. The constructor checks that cupsd, lpadmin,
 * lpstat, the cups-pdf backend and a PPD are present and that the process runs as root. It then
 * writes scheduler settings into a temporary folder and backend settings into the system folder,
 * starts cupsd on a socket in the temporary folder, waits until lpstat reports it running, and
 * adds a default queue. A failed step is recorded in Unavailable or Error, and Stop undoes what
 * was done; the destructor calls Stop as well. While the queue is up, CUPS_SERVER points at the
 * socket, and WaitForPdf polls both the output folder and the job list.
 */
#include "support/CupsQueue.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <csignal>
#include <thread>

#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The backend is a program of the printing system; it looks for its
// settings in this folder whatever the scheduler's own settings say.
const QString BackendFolder = QStringLiteral("/usr/lib/cups/backend");
// BackendConfigFor puts cups-pdf-NAME.conf here; NAME is the queue name that also ends the device
// URI given in AddQueue.
const QString BackendConfigFolder = QStringLiteral("/etc/cups");
// The first of these that exists is used.
const QStringList PpdCandidates = {QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd"),
                                   QStringLiteral("/usr/share/cups/model/CUPS-PDF_noopt.ppd")};

// A Unix socket's path must fit into sockaddr_un.
constexpr qsizetype MaxSocketPath = 100;

// ToolTimeout bounds each client program, StartTimeout the whole wait for the scheduler to answer,
// and StopTimeout the grace after SIGTERM before SIGKILL; PollInterval is the pause between
// checks.
constexpr std::chrono::milliseconds ToolTimeout{15000};
constexpr std::chrono::milliseconds StartTimeout{15000};
constexpr std::chrono::milliseconds StopTimeout{10000};
constexpr std::chrono::milliseconds PollInterval{50};

// Finished is false when the tool was killed at ToolTimeout; ExitCode is -1 when it crashed or was
// killed.
struct TToolResult
{
    bool Finished = false;
    int ExitCode = -1;
    QString Output;
};

// Runs a client program of the printing system against our scheduler only.
TToolResult RunTool(const QString &program, const QStringList &arguments, const QString &server)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // CUPS_SERVER steers the tool to our socket. LC_ALL=C keeps its messages in English, so
    // StartScheduler can compare "scheduler is running" literally.
    environment.insert(QStringLiteral("CUPS_SERVER"), server);
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    // Error messages land in Output, which the failure texts quote.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    TToolResult result;
    result.Finished = process.waitForFinished(static_cast<int>(ToolTimeout.count()));
    // A hung tool is killed and reaped so no process is left behind.
    if (!result.Finished) {
        process.kill();
        process.waitForFinished();
    }
    result.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Trimming drops the trailing newline, so lpstat's one-line answer compares exactly and
    // PendingJobs sees an empty Output when no jobs are listed.
    result.Output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return result;
}

QString FindProgram(const QString &name)
{
    // PATH is searched first; the fixed folders also find programs kept in sbin folders that PATH
    // lacks.
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty())
        return found;
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                                 QStringLiteral("/usr/bin")});
}

bool WriteText(const QString &path, const QString &text)
{
    // QSaveFile writes to a temporary file and renames it on commit, so the target never holds
    // half the text; a short write makes the result false.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    return file.write(bytes) == bytes.size() && file.commit();
}

// Reads the whole file and keeps its last chars characters; an unreadable file gives an empty
// string, which LogTail leaves out.
QString FileTail(const QString &path, qsizetype chars)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromLocal8Bit(file.readAll());
    return text.right(chars);
}

QString BackendConfigFor(const QString &name)
{
    return BackendConfigFolder + QStringLiteral("/cups-pdf-") + name + QStringLiteral(".conf");
}

// A test killed before its destructor ran leaves the backend settings of its
// queue behind; they are removed once their process is gone.
void RemoveOrphanedBackendConfigs(const QString &baseName)
{
    // The part after the prefix, minus ".conf" (5 characters), is the pid the queue name was built
    // with: with base "print", cups-pdf-print1234.conf gives 1234.
    const QString prefix = QStringLiteral("cups-pdf-") + baseName;
    const QStringList files = QDir(BackendConfigFolder).entryList({prefix + QStringLiteral("*.conf")}, QDir::Files);
    for (const QString &file : files) {
        bool ok = false;
        const qint64 pid = file.mid(prefix.size()).chopped(5).toLongLong(&ok);
        // Signal 0 only tests whether the process exists. Only ESRCH removes the file; EPERM
        // (alive, owned by another user) keeps it, as does a name whose rest is not a number.
        if (ok && pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            QFile::remove(BackendConfigFolder + QLatin1Char('/') + file);
    }
}

// The name of our own group, which the backend gives the files it spools.
QString OwnGroup()
{
    // getgrgid gives null for a gid without a group entry, and "root" is then written as the
    // group.
    const group *entry = ::getgrgid(::getegid());
    return entry ? QString::fromLocal8Bit(entry->gr_name) : QStringLiteral("root");
}

} // namespace

// The pid suffix is what RemoveOrphanedBackendConfigs later parses back out of the file name.
TCupsQueue::TCupsQueue(const QString &baseName)
    : m_name(baseName + QString::number(QCoreApplication::applicationPid()))
{
    // Missing prerequisites only set m_unavailable and leave nothing behind to undo.
    if (!FindPrograms())
        return;
    // Runs before this run's file is written; the current pid's file is kept anyway because this
    // process is alive.
    RemoveOrphanedBackendConfigs(baseName);
    // Each step needs the one before it: the folder and settings, then the running scheduler. Stop
    // removes whatever part already exists.
    if (!WriteSettings() || !StartScheduler() || !AddQueue())
        Stop();
}

TCupsQueue::~TCupsQueue()
{
    Stop();
}

bool TCupsQueue::FindPrograms()
{
    m_cupsd = FindProgram(QStringLiteral("cupsd"));
    m_lpadmin = FindProgram(QStringLiteral("lpadmin"));
    m_lpstat = FindProgram(QStringLiteral("lpstat"));
    if (m_cupsd.isEmpty() || m_lpadmin.isEmpty() || m_lpstat.isEmpty()) {
        m_unavailable = QStringLiteral("the print scheduler or its client programs are not installed (cups, cups-client)");
        return false;
    }
    const QString backend = BackendFolder + QStringLiteral("/cups-pdf");
    for (const QString &ppd : PpdCandidates) {
        if (QFileInfo::exists(ppd)) {
            m_ppd = ppd;
            break;
        }
    }
    if (!QFileInfo::exists(backend) || m_ppd.isEmpty()) {
        m_unavailable = QStringLiteral("the PDF printer driver is not installed (printer-driver-cups-pdf)");
        return false;
    }
    // The scheduler runs the backend as root only when it runs as root
    // itself, and the backend's settings live in a folder only root writes.
    if (::geteuid() != 0 || !QFileInfo(BackendConfigFolder).isWritable()) {
        m_unavailable = QStringLiteral("a PDF queue of our own needs root: its backend runs only as root and reads its "
                                       "settings from ")
            + BackendConfigFolder;
        return false;
    }
    return true;
}

QString TCupsQueue::OutputFolder() const
{
    // Empty before WriteSettings and after Stop.
    return m_dir ? m_dir->filePath(QStringLiteral("out")) : QString();
}

QString TCupsQueue::BackendConfigPath() const
{
    return BackendConfigFor(m_name);
}

qint64 TCupsQueue::SchedulerPid() const
{
    // 0 both before the start and after the scheduler ended, so a caller can tell whether it is
    // still alive.
    return m_scheduler && m_scheduler->state() != QProcess::NotRunning ? m_scheduler->processId() : 0;
}

bool TCupsQueue::WriteSettings()
{
    // QTemporaryDir replaces XXXXXX with a unique suffix; the folder and all it holds are deleted
    // when m_dir is reset.
    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zandivo-cups-XXXXXX"));
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("no temporary folder: ") + m_dir->errorString();
        return false;
    }
    const QString root = m_dir->path();
    const QString socket = root + QStringLiteral("/cups.sock");
    // A path that is too long is refused here, before anything is started.
    if (socket.size() > MaxSocketPath) {
        m_error = QStringLiteral("the temporary folder's path is too long for a socket: ") + socket;
        return false;
    }
    // Filters run under the scheduler's unprivileged user and must reach the
    // spool and the printer's description inside this folder.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // "out" receives the PDFs, "backend-spool" is the backend's spool, and "log" holds the logs
    // LogTail reads.
    for (const char *sub : {"conf", "state", "cache", "spool/tmp", "log", "out", "backend-spool"}) {
        if (!QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub))) {
            m_error = QStringLiteral("cannot create ") + root + QLatin1Char('/') + QLatin1String(sub);
            return false;
        }
    }

    // The scheduler listens only on the socket. Both Location blocks allow every client, and the
    // default policy's Limit All has no Deny line, so lpadmin's changes need no authentication.
    const QString schedulerSettings = QStringLiteral("Listen %1\n"
                                                     "LogLevel info\n"
                                                     "Browsing No\n"
                                                     "WebInterface No\n"
                                                     "DefaultAuthType None\n"
                                                     "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                     "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                     "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                                     "  </Limit>\n</Policy>\n")
                                          .arg(socket);
    // Every path the scheduler writes to points into the temporary folder; FileDevice No refuses
    // file: device URIs.
    const QString fileSettings = QStringLiteral("ServerRoot %1/conf\n"
                                                "StateDir %1/state\n"
                                                "CacheDir %1/cache\n"
                                                "RequestRoot %1/spool\n"
                                                "TempDir %1/spool/tmp\n"
                                                "AccessLog %1/log/access_log\n"
                                                "ErrorLog %1/log/error_log\n"
                                                "PageLog %1/log/page_log\n"
                                                "FileDevice No\n")
                                     .arg(root);
    // Out and AnonDirName both point at "out", so jobs with and without a known user land in the
    // one folder WaitForPdf watches.
    const QString backendSettings = QStringLiteral("Out %1/out\n"
                                                   "AnonDirName %1/out\n"
                                                   "Spool %1/backend-spool\n"
                                                   "Log %1/log\n"
                                                   "LogType 3\n"
                                                   "Grp %2\n")
                                        .arg(root, OwnGroup());
    if (!WriteText(root + QStringLiteral("/conf/cupsd.conf"), schedulerSettings)
        || !WriteText(root + QStringLiteral("/conf/cups-files.conf"), fileSettings)) {
        m_error = QStringLiteral("cannot write the scheduler's settings into ") + root;
        return false;
    }
    m_wroteBackendConfig = true;   // a half-written file is removed as well
    if (!WriteText(BackendConfigPath(), backendSettings)) {
        m_error = QStringLiteral("cannot write ") + BackendConfigPath();
        return false;
    }
    return true;
}

bool TCupsQueue::StartScheduler()
{
    const QString root = m_dir->path();
    const QString socket = root + QStringLiteral("/cups.sock");
    m_scheduler = std::make_unique<QProcess>();
    m_scheduler->setProgram(m_cupsd);
    // -f keeps cupsd in the foreground, so QProcess owns it and sees it exit; -c and -s name the
    // two files WriteSettings wrote.
    m_scheduler->setArguments({QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/conf/cupsd.conf"),
                               QStringLiteral("-s"), root + QStringLiteral("/conf/cups-files.conf")});
    // Standard output truncates cupsd.out and standard error appends to it, so both streams end up
    // in one file under log.
    m_scheduler->setStandardOutputFile(root + QStringLiteral("/log/cupsd.out"));
    m_scheduler->setStandardErrorFile(root + QStringLiteral("/log/cupsd.out"), QIODevice::Append);
    // A test process that dies without its destructors takes the scheduler
    // along.
    m_scheduler->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_scheduler->start();
    // A program that cannot be executed fails here.
    if (!m_scheduler->waitForStarted()) {
        m_error = QStringLiteral("cupsd did not start: ") + m_scheduler->errorString();
        return false;
    }

    const QDeadlineTimer deadline(StartTimeout);
    for (;;) {
        // A scheduler that has already exited is reported at once with its logs instead of after
        // StartTimeout.
        if (m_scheduler->state() == QProcess::NotRunning) {
            m_error = QStringLiteral("cupsd ended at once:\n") + LogTail();
            return false;
        }
        // -r asks only whether the scheduler runs.
        const TToolResult answer = RunTool(m_lpstat, {QStringLiteral("-h"), socket, QStringLiteral("-r")}, socket);
        if (answer.ExitCode == 0 && answer.Output == QStringLiteral("scheduler is running"))
            break;
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("cupsd did not answer on ") + socket + QStringLiteral(":\n") + LogTail();
            return false;
        }
        std::this_thread::sleep_for(PollInterval);
    }

    // The old value is kept only if one was set, so Stop either restores it or unsets the
    // variable; m_serverSet marks that Stop has to do one of the two.
    if (qEnvironmentVariableIsSet("CUPS_SERVER"))
        m_previousServer = qgetenv("CUPS_SERVER");
    m_serverSet = true;
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    return true;
}

bool TCupsQueue::AddQueue()
{
    // The backend takes PostScript. Made from a PDF by ghostscript (the
    // filter's usual choice) the text's glyphs lose their characters and
    // the arriving PDF cannot be read back; made by cairo they keep them.
    const QString socket = m_dir->path() + QStringLiteral("/cups.sock");
    // -E enables the queue and lets it accept jobs. The device URI cups-pdf:/NAME ties jobs to the
    // backend file named after the same queue name.
    const TToolResult added = RunTool(m_lpadmin,
                                      {QStringLiteral("-h"), socket, QStringLiteral("-p"), m_name, QStringLiteral("-E"),
                                       QStringLiteral("-v"), QStringLiteral("cups-pdf:/") + m_name, QStringLiteral("-P"),
                                       m_ppd, QStringLiteral("-o"), QStringLiteral("printer-is-shared=false"), QStringLiteral("-o"),
                                       QStringLiteral("pdftops-renderer-default=pdftocairo")},
                                      socket);
    if (added.ExitCode != 0) {
        m_error = QStringLiteral("lpadmin could not add the queue: ") + added.Output;
        return false;
    }
    // Made the default so that printing to the default printer reaches this queue.
    const TToolResult madeDefault =
        RunTool(m_lpadmin, {QStringLiteral("-h"), socket, QStringLiteral("-d"), m_name}, socket);
    if (madeDefault.ExitCode != 0) {
        m_error = QStringLiteral("lpadmin could not make the queue the default: ") + madeDefault.Output;
        return false;
    }
    return true;
}

// lpstat -o lists one line per unfinished job of the queue.
bool TCupsQueue::PendingJobs() const
{
    const QString socket = m_dir->path() + QStringLiteral("/cups.sock");
    const TToolResult jobs = RunTool(m_lpstat, {QStringLiteral("-h"), socket, QStringLiteral("-o"), m_name}, socket);
    // An unanswered question counts as pending: the caller's deadline ends it.
    return jobs.ExitCode != 0 || !jobs.Output.isEmpty();
}

void TCupsQueue::ClearOutput() const
{
    // Does nothing before the folder exists or after Stop.
    if (!m_dir)
        return;
    QDir out(OutputFolder());
    for (const QString &file : out.entryList(QDir::Files))
        out.remove(file);
}

// Returns nullopt at once for a queue that is not up.
std::optional<QString> TCupsQueue::WaitForPdf(std::chrono::milliseconds deadline) const
{
    if (!IsUp())
        return std::nullopt;
    const QDeadlineTimer timer(deadline);
    const QDir out(OutputFolder());
    for (;;) {
        // The backend writes the file while the job runs; it is whole once
        // the scheduler counts the job as done.
        const QStringList pdfs = out.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        // QDir::Time sorts newest first, so with several PDFs the most recent is returned. Calling
        // ClearOutput before printing keeps older files from ending the wait.
        if (!pdfs.isEmpty() && !PendingJobs())
            return out.filePath(pdfs.first());
        // The deadline is checked after one look, so even a zero deadline checks once.
        if (timer.hasExpired())
            return std::nullopt;
        std::this_thread::sleep_for(PollInterval);
    }
}

// Each log file in name order contributes its last 1500 characters under a header line with its
// name; empty files are left out.
QString TCupsQueue::LogTail() const
{
    if (!m_dir)
        return QString();
    const QString log = m_dir->filePath(QStringLiteral("log"));
    QString text;
    const QStringList files = QDir(log).entryList(QDir::Files, QDir::Name);
    for (const QString &file : files) {
        const QString tail = FileTail(log + QLatin1Char('/') + file, 1500);
        if (!tail.isEmpty())
            text += QStringLiteral("---- ") + file + QStringLiteral(" ----\n") + tail + QLatin1Char('\n');
    }
    return text;
}

void TCupsQueue::Stop()
{
    // terminate sends SIGTERM and gives the scheduler StopTimeout to end before SIGKILL follows.
    if (m_scheduler && m_scheduler->state() != QProcess::NotRunning) {
        // The scheduler stops its jobs' filters and backends on the way out.
        m_scheduler->terminate();
        if (!m_scheduler->waitForFinished(static_cast<int>(StopTimeout.count()))) {
            m_scheduler->kill();
            m_scheduler->waitForFinished();
        }
    }
    // Dropping the QProcess here means SchedulerPid reports 0 from now on.
    m_scheduler.reset();
    // The flag is set before writing, so even a half-written file is removed, and only once.
    if (m_wroteBackendConfig) {
        QFile::remove(BackendConfigPath());
        m_wroteBackendConfig = false;
    }
    // Undone only when StartScheduler changed the variable, so Stop after an early failure leaves
    // it alone.
    if (m_serverSet) {
        if (m_previousServer)
            qputenv("CUPS_SERVER", *m_previousServer);
        else
            qunsetenv("CUPS_SERVER");
        m_serverSet = false;
        m_previousServer.reset();
    }
    // Last, so the folder is deleted only after the scheduler no longer uses it.
    m_dir.reset();
}
