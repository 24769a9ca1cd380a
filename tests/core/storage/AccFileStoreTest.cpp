/*
 * Checks the storage helpers for invoice files against real temporary folders. The tests cover
 * listing the names in a data directory, building the three paths that belong to a name, checking
 * and comparing names, renaming and deleting a name's files together, and creating a fresh invoice
 * file. Each test makes its own QTemporaryDir, so files left by one test never reach another. Two
 * local helpers write and read file contents as raw bytes.
 */
#include "core/storage/AccFileStore.h"
#include "core/storage/AccFile.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes content into a new or emptied file; if the open fails, the ASSERT inside ends only this
// helper, not the calling test, though the test is still marked failed.
void Touch(const QString &path, const QByteArray &content = "x")
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

QString Read(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives a marker text, so a missing file fails an EXPECT_EQ with
    // a readable value instead of an empty string.
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<missing>");
}

TEST(AccFileStore, ListsInvoiceFilesSortedWithoutRegardToCase)
{
    QTemporaryDir dir;
    // Only regular files ending in lower-case .rcc with a non-empty base name may be listed: the
    // .rcp and .rcd companions, the text file, X.RCC, the bare .rcc and the folder made below must
    // all stay out.
    for (const char *file : {"b.rcc", "C.rcc", "a.rcc", "a.rcp", "a.rcd", "notiz.txt", "X.RCC", ".rcc", "Haus 2027.rcc"})
        Touch(dir.filePath(QString::fromLatin1(file)));
    QDir().mkdir(dir.filePath(QStringLiteral("ordner.rcc")));
    // The order ignores case, so C comes after a and b rather than before them; a folder that does
    // not exist gives an empty list rather than an error.
    EXPECT_EQ(ListAccFiles(dir.path()), (QStringList{"a", "b", "C", "Haus 2027"}));
    EXPECT_EQ(ListAccFiles(dir.filePath(QStringLiteral("fehlt"))), QStringList());
}

TEST(AccFileStore, PathsOfANameAndOfAFile)
{
    // A trailing slash on the folder is not doubled, and the next call shows that a folder without
    // one gets one added.
    const TAccFilePaths p = AccFilePaths(QStringLiteral("/daten/Zandivo/"), QStringLiteral("Haus"));
    EXPECT_EQ(p.Invoices, QStringLiteral("/daten/Zandivo/Haus.rcc"));
    EXPECT_EQ(p.Notes, QStringLiteral("/daten/Zandivo/Haus.rcp"));
    EXPECT_EQ(p.Documents, QStringLiteral("/daten/Zandivo/Haus.rcd"));
    EXPECT_EQ(AccFilePaths(QStringLiteral("/daten"), QStringLiteral("Haus")).Invoices, QStringLiteral("/daten/Haus.rcc"));
    // CompanionPaths derives the same three paths from the invoice file's path, and AccFileNameOf
    // strips both folder and extension to give back the bare name.
    EXPECT_EQ(CompanionPaths(p.Invoices).Documents, p.Documents);
    EXPECT_EQ(AccFileNameOf(p.Invoices), QStringLiteral("Haus"));
}

TEST(AccFileStore, NamesMustStayInsideTheDataDirectory)
{
    // Each name is paired with whether it must be accepted: a name that starts with .. or has a
    // dot in the middle is fine, but any slash, the names . and .., and .. padded with spaces are
    // refused.
    const std::pair<const char *, bool> cases[] = {
        {"Rechnungen 2027", true}, {"Haus & Hof", true},  {"..Haus", true}, {"a.b", true},
        {"../Haus", false},        {"Haus/2027", false},  {"/etc/x", false}, {".", false},
        {"..", false},             {" .. ", false},
    };
    for (const auto &[name, fine] : cases)
        EXPECT_EQ(AccFileNameProblem(QString::fromLatin1(name)).isEmpty(), fine) << name;
    // A name of 61 characters is refused, although each of its characters is allowed on its own.
    EXPECT_FALSE(AccFileNameProblem(QString(61, u'x')).isEmpty());
}

TEST(AccFileStore, ContainsComparesWithoutCase)
{
    // The stored names differ in the case of their first letter, and the lookups change case
    // again, so a match only works if ContainsAccFileName compares without case.
    const QStringList names{"Rechnungen 2017", "rechnungen 2018"};
    EXPECT_TRUE(ContainsAccFileName(names, QStringLiteral("Rechnungen 2018")));
    EXPECT_TRUE(ContainsAccFileName(names, QStringLiteral("RECHNUNGEN 2017")));
    EXPECT_FALSE(ContainsAccFileName(names, QStringLiteral("Rechnungen 2019")));
}

TEST(AccFileStore, RenameTakesTheCompanionsAlong)
{
    QTemporaryDir dir;
    const TAccFilePaths from = AccFilePaths(dir.path(), QStringLiteral("Alt"));
    const TAccFilePaths to = AccFilePaths(dir.path(), QStringLiteral("Neu"));
    Touch(from.Invoices, "rcc");
    Touch(from.Notes, "rcp");
    // No .rcd companion exists at the start: the rename must still succeed, and it must not create
    // one.
    ASSERT_TRUE(RenameAccFile(from, to));
    EXPECT_EQ(Read(to.Invoices), QStringLiteral("rcc"));
    EXPECT_EQ(Read(to.Notes), QStringLiteral("rcp"));
    EXPECT_FALSE(QFile::exists(to.Documents));
    EXPECT_FALSE(QFile::exists(from.Invoices));
    EXPECT_FALSE(QFile::exists(from.Notes));
}

TEST(AccFileStore, RenameOntoAnExistingFileChangesNothing)
{
    QTemporaryDir dir;
    const TAccFilePaths from = AccFilePaths(dir.path(), QStringLiteral("Alt"));
    const TAccFilePaths to = AccFilePaths(dir.path(), QStringLiteral("Neu"));
    Touch(from.Invoices, "alt");
    Touch(from.Notes, "alte notizen");
    Touch(to.Invoices, "neu");
    // A single existing target file is enough to refuse the rename; both source files and the
    // target keep their contents.
    EXPECT_FALSE(RenameAccFile(from, to));
    EXPECT_EQ(Read(from.Invoices), QStringLiteral("alt"));
    EXPECT_EQ(Read(from.Notes), QStringLiteral("alte notizen"));
    EXPECT_EQ(Read(to.Invoices), QStringLiteral("neu"));
}

TEST(AccFileStore, DeleteRemovesAllThreeOrNothing)
{
    QTemporaryDir dir;
    const TAccFilePaths paths = AccFilePaths(dir.path(), QStringLiteral("Haus"));
    Touch(paths.Invoices);
    Touch(paths.Notes);
    Touch(paths.Documents);
    // All three files exist here, so the delete succeeds and each of them is gone afterwards.
    ASSERT_TRUE(DeleteAccFile(paths));
    for (const QString &p : {paths.Invoices, paths.Notes, paths.Documents})
        EXPECT_FALSE(QFile::exists(p)) << p.toStdString();

    // Without the invoice file the companions stay.
    Touch(paths.Notes);
    EXPECT_FALSE(DeleteAccFile(paths));
    EXPECT_TRUE(QFile::exists(paths.Notes));
}

TEST(AccFileStore, CreatedFileHoldsEmptyRecords)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Neu.rcc"));
    // A new file has the full fixed size, its first slot is unused, and even slot 30, the last
    // one, carries the empty id 000.
    CreateAccFile(path);
    const TAccTable table = ReadAccFile(path);
    EXPECT_EQ(QFile(path).size(), AccFileSize);
    EXPECT_FALSE(table[0].IsUsed());
    EXPECT_EQ(table[30].AccId.Text(), QStringLiteral("000"));
}

} // namespace
