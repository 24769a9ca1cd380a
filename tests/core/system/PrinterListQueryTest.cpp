/*
 * Checks how the printer list is read from a separate helper program. ParsePrinterList turns the
 * helper's NUL-terminated fields into a default printer and a list of names. TPrinterListQuery
 * runs the helper at a given path, takes its output only after a clean exit, and keeps the answer
 * for later calls. Shell scripts written to a temporary folder play the helper for exit codes,
 * crashes and hangs. The last test runs the built helper with CUPS_SERVER pointed at a socket path
 * that does not exist.
 */
#include "core/system/PrinterListQuery.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <chrono>

// Readable failure messages.
void PrintTo(const TPrinterList &list, std::ostream *out)
{
    *out << "default ";
    // Prints the default name and the name list through the printers in scope, so a failed
    // comparison shows both fields.
    PrintTo(list.Default, out);
    *out << ", printers ";
    PrintTo(list.Names, out);
}

namespace {

using namespace std::chrono_literals;

TEST(PrinterList, ReadsTheHelpersOutput)
{
    struct TCase
    {
        const char *Why;
        QByteArray Output;
        std::optional<TPrinterList> Expected;
    };
    // The first field is the default, empty for none, and each later field is one printer name.
    // Empty output, output not ending in NUL, or an empty printer name gives no list at all. In
    // the second case the default Labor is also one of the names.
    const TCase cases[] = {
        {"no printers", QByteArray("\0", 1), TPrinterList{}},
        {"the default among two", QByteArray("Labor\0Buero\0Labor\0", 18),
         TPrinterList{{QStringLiteral("Buero"), QStringLiteral("Labor")}, QStringLiteral("Labor")}},
        {"printers without a default", QByteArray("\0Buero\0", 7), TPrinterList{{QStringLiteral("Buero")}, {}}},
        {"an instance and a name beyond ASCII", QByteArray("\0B\xc3\xbcro/Entwurf\0", 15),
         TPrinterList{{QString::fromUtf8("Büro/Entwurf")}, {}}},
        {"nothing at all", QByteArray(), std::nullopt},
        {"cut off inside a name", QByteArray("\0Buero\0Lab", 10), std::nullopt},
        {"an empty name", QByteArray("\0\0", 2), std::nullopt},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Why);
        EXPECT_EQ(ParsePrinterList(c.Output), c.Expected);
    }
}

// A stand-in for the helper: a shell script with the given body.
QString StandIn(const QTemporaryDir &dir, const QByteArray &body)
{
    const QString path = dir.filePath(QStringLiteral("druckerliste"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The body follows a shell interpreter line, and the owner's execute bit lets the file be
    // started directly.
    file.write("#!/bin/sh\n" + body + '\n');
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

TEST(PrinterListQuery, TakesWhatTheHelperSaidAndNothingElse)
{
    struct TCase
    {
        const char *Why;
        QByteArray Script;
        std::optional<TPrinterList> Expected;
    };
    // The printf escapes write NUL bytes. A nonzero exit or a signal throws away even a
    // well-formed answer, and echo's text with no NUL fails to parse.
    const TCase cases[] = {
        {"a whole answer", "printf 'Labor\\000Labor\\000'", TPrinterList{{QStringLiteral("Labor")}, QStringLiteral("Labor")}},
        {"no printers", "printf '\\000'", TPrinterList{}},
        {"a failure after part of the answer", "printf 'Labor\\000Labor\\000'; exit 1", std::nullopt},
        {"a crash", "printf '\\000'; kill -SEGV $$", std::nullopt},
        {"output that is no list", "echo Labor", std::nullopt},
    };
    const QTemporaryDir dir;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Why);
        // A fresh query for each case, since an answer is kept per object.
        TPrinterListQuery query(StandIn(dir, c.Script));
        EXPECT_EQ(query.Answer(), c.Expected);
        // The answer is kept, not asked for again.
        EXPECT_EQ(query.Answer(), c.Expected);
    }
}

TEST(PrinterListQuery, AMissingHelperGivesNoAnswer)
{
    const QTemporaryDir dir;
    TPrinterListQuery query(dir.filePath(QStringLiteral("nicht-da")));
    EXPECT_EQ(query.Answer(), std::nullopt);
}

// A print server that never answers: the start goes on as without one.
TEST(PrinterListQuery, AHelperThatHangsIsStoppedAndMeansNoPrinters)
{
    const QTemporaryDir dir;
    // The second argument is the time limit. After it the sleeping script is stopped, and the
    // result is an empty list, unlike a failure or crash, which give no answer.
    TPrinterListQuery query(StandIn(dir, "exec sleep 60"), 100ms);
    EXPECT_EQ(query.Answer(), TPrinterList{});
}

// The real helper against a print server that is not there.
TEST(PrinterListQuery, TheHelperFindsNoPrinterWithoutAPrintServer)
{
    const QTemporaryDir dir;
    // The old value is kept so it can be put back afterwards; a null value means the variable was
    // unset and is removed again.
    const QByteArray previous = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(dir.filePath(QStringLiteral("kein-server.sock"))));
    // The helper is looked for in the folder of the running test executable.
    TPrinterListQuery query(QCoreApplication::applicationDirPath() + QStringLiteral("/zandivo-druckerliste"));
    const std::optional<TPrinterList> answer = query.Answer();
    if (previous.isNull())
        qunsetenv("CUPS_SERVER");
    else
        qputenv("CUPS_SERVER", previous);
    EXPECT_EQ(answer, TPrinterList{});
}

} // namespace
