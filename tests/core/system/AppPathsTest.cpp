/*
 * Checks where the program finds its folders and files. The fixed folders sit under the user's
 * home and always end in a slash. The help file and the printer-list helper are taken from beside
 * the program folder, or else from an installed prefix's data or helper folder. The data directory
 * comes from the settings, and share paths are told apart from local ones and turned into smb
 * URLs. Each lookup case gets a fresh temporary prefix holding only its listed files, so no case
 * sees another's files.
 */
#include "core/system/AppPaths.h"
#include "core/system/NetworkPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(AppPaths, FoldersEndWithASlashAndSitWhereTheDesktopKeepsThem)
{
    // Every folder compared here ends in a slash, so the file paths below are formed by plain
    // concatenation with no separator added.
    const TAppPaths paths = ProgramPaths();
    const QString home = QDir::homePath();
    EXPECT_EQ(paths.ProgramDataFolder, home + QStringLiteral("/.config/Zandivo/"));
    EXPECT_EQ(paths.SettingsFile, paths.ProgramDataFolder + QStringLiteral("VekRech.ini"));
    EXPECT_EQ(paths.OwnBankFile, paths.ProgramDataFolder + QStringLiteral("bankdata.own"));
    EXPECT_TRUE(paths.ProgramFolder.endsWith(u'/'));
    EXPECT_EQ(paths.HelpFile, paths.ProgramFolder + QStringLiteral("VekRech.html"));
    EXPECT_EQ(DefaultDataDirectory(), home + QStringLiteral("/Documents/Zandivo/"));
    EXPECT_EQ(paths.SnapshotFolder, home + QStringLiteral("/.local/share/Zandivo/Sicherungen/"));
}

TEST(AppPaths, HelpFileBesideTheProgramOrInTheInstalledDataFolder)
{
    struct TCase
    {
        const char *Why;
        QStringList Present;   // files made under the prefix
        const char *Expected;  // relative to the prefix
    };
    // Each case lists the files that exist under the prefix. When none of them qualifies, the
    // lookup still returns the path beside the program rather than an empty string.
    const TCase cases[] = {
        {"build tree: beside the program", {"bin/VekRech.html"}, "bin/VekRech.html"},
        {"installed: in the prefix's data folder", {"share/zandivo/VekRech.html"}, "share/zandivo/VekRech.html"},
        {"beside the program wins", {"bin/VekRech.html", "share/zandivo/VekRech.html"}, "bin/VekRech.html"},
        {"a folder of that name is no help file", {"share/zandivo/VekRech.html/x"}, "bin/VekRech.html"},
        {"none: the path beside, reported missing at the start", {}, "bin/VekRech.html"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Why);
        QTemporaryDir prefix;
        const QString root = prefix.path() + u'/';
        // The bin folder is always made because it is the program folder passed in; the help file
        // itself exists only in the cases that list it.
        QDir().mkpath(root + QStringLiteral("bin"));
        for (const QString &file : c.Present) {
            // Parent folders are made first; in the case with a trailing "/x" this makes
            // VekRech.html a folder, which the lookup must not take for the help file.
            QDir().mkpath(QFileInfo(root + file).path());
            QFile f(root + file);
            // Opening for writing creates an empty file; only its existence as a regular file
            // matters, not its content.
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(HelpFileFor(root + QStringLiteral("bin/")), root + QString::fromLatin1(c.Expected));
        // The same result is expected without the trailing slash, so the lookup has to supply the
        // separator itself.
        EXPECT_EQ(HelpFileFor(root + QStringLiteral("bin")), root + QString::fromLatin1(c.Expected));
    }
}

TEST(AppPaths, PrinterHelperBesideTheProgramOrInTheInstalledHelperFolder)
{
    struct TCase
    {
        const char *Why;
        QStringList Executable;   // made under the prefix
        QStringList Plain;        // made under the prefix, not executable
        const char *Expected;     // relative to the prefix
    };
    const TCase cases[] = {
        {"build tree: beside the program", {"bin/zandivo-druckerliste"}, {}, "bin/zandivo-druckerliste"},
        {"installed", {"libexec/zandivo/zandivo-druckerliste"}, {}, "libexec/zandivo/zandivo-druckerliste"},
        {"beside the program wins", {"bin/zandivo-druckerliste", "libexec/zandivo/zandivo-druckerliste"}, {},
         "bin/zandivo-druckerliste"},
        {"a file that cannot run is passed over", {"libexec/zandivo/zandivo-druckerliste"},
         {"bin/zandivo-druckerliste"}, "libexec/zandivo/zandivo-druckerliste"},
        {"none: the path beside, which then fails to start", {}, {}, "bin/zandivo-druckerliste"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Why);
        QTemporaryDir prefix;
        const QString root = prefix.path() + u'/';
        QDir().mkpath(root + QStringLiteral("bin"));
        for (const QStringList *files : {&c.Executable, &c.Plain}) {
            for (const QString &file : *files) {
                QDir().mkpath(QFileInfo(root + file).path());
                QFile f(root + file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                const QFile::Permissions read = QFile::ReadOwner | QFile::WriteOwner;
                // Owner read and write for every file, and the execute bit only for the Executable
                // list; a plain file beside the program is then passed over for the installed one.
                f.setPermissions(files == &c.Executable ? read | QFile::ExeOwner : read);
            }
        }
        EXPECT_EQ(PrinterListHelperFor(root + QStringLiteral("bin")), root + QString::fromLatin1(c.Expected));
    }
}

TEST(AppPaths, DataDirectoryFollowsTheSettings)
{
    // With true, the given folder is ignored and the default returned; with false, the given
    // folder is used, a missing trailing slash is added, and a blank folder falls back to the
    // default.
    EXPECT_EQ(DataDirectoryFor(true, QStringLiteral("/srv/x")), DefaultDataDirectory());
    EXPECT_EQ(DataDirectoryFor(false, QStringLiteral("/srv/x")), QStringLiteral("/srv/x/"));
    EXPECT_EQ(DataDirectoryFor(false, QStringLiteral("/srv/x/")), QStringLiteral("/srv/x/"));
    // No other folder named: the default is the only sensible one.
    EXPECT_EQ(DataDirectoryFor(false, QStringLiteral("  ")), DefaultDataDirectory());
}

TEST(AppPaths, NetworkPaths)
{
    // Double-slash paths and smb URLs in either letter case count as network paths; a double slash
    // later inside a local path does not.
    const std::pair<const char *, bool> cases[] = {
        {"//server/share/Zandivo/", true},
        {"smb://server/share", true},
        {"SMB://server/share", true},
        {"/home/anna/Zandivo/", false},
        {"/net//x", false},
    };
    for (const auto &[path, network] : cases)
        EXPECT_EQ(IsNetworkPath(QString::fromLatin1(path)), network) << path;

    // The double-slash form becomes an smb URL without the trailing slash, while an smb URL is
    // returned as it is.
    EXPECT_EQ(NetworkUrl(QStringLiteral("//server/share/Zandivo/")), QStringLiteral("smb://server/share/Zandivo"));
    EXPECT_EQ(NetworkUrl(QStringLiteral("smb://server/share")), QStringLiteral("smb://server/share"));
}

TEST(AppPaths, UnreachableShareIsNotConnected)
{
    // The .invalid top-level domain never resolves, so the connection must fail within the given
    // limit and report no local path.
    const TNetworkConnection c = ConnectNetworkPath(QStringLiteral("//zandivo-test.invalid/share/"), 5000);
    EXPECT_FALSE(c.Connected);
    EXPECT_TRUE(c.LocalPath.isEmpty());
}

} // namespace
