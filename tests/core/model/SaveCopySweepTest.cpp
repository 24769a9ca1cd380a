// The sweep of temporary copies that every reader of a data file runs: it
// takes the copies a killed save left and never a file of the user's.
#include "core/documents/DocuContainer.h"
#include "core/model/Settings.h"
#include "core/storage/AccFile.h"
#include "core/storage/FileIo.h"
#include "core/storage/OwnBankRecord.h"
#include "core/storage/PinBoardFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

void Touch(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
}

QStringList FilesIn(const QString &folder)
{
    QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    files.sort();
    return files;
}

struct TReaderCase
{
    const char *File;
    // Files of the user's that look like copies of the data file.
    QStringList UserFiles;
    std::function<void(const QString &)> Read;
};

TEST(SaveCopySweep, EveryReaderRemovesItsCopiesAndLeavesTheUsersFiles)
{
    const TReaderCase cases[] = {
        {"Haushalt.rcc",
         {"Haushalt.rcc.backup", "Haushalt.rcc.AbCdEf", "Haushalt.rcc.zandivo-save-AbCd1234"},
         [](const QString &path) { ReadAccFile(path); }},
        {"Haushalt.rcp", {"Haushalt.rcp.sicher", "Haushalt.rcp.QwErTz"}, [](const QString &path) {
             ReadPinBoardFile(path);
         }},
        {"Haushalt.rcd", {"Haushalt.rcd.Export", "Haushalt.rcd.kTzWqa"}, [](const QString &path) {
             LoadDocu(path, u"001", TJpegScale::Half);
         }},
        {"bankdata.own", {"bankdata.own.backup", "bankdata.own.ZZZZZZ"}, [](const QString &path) {
             TOwnAccounts accounts;
             LoadOwnAccounts(path, accounts);
         }},
        {"VekRech.ini", {"VekRech.ini.backup", "VekRech.ini.AltAlt"}, [](const QString &path) {
             ReadSettings(path, TPrinterDefaults{});
         }},
    };
    for (const TReaderCase &c : cases) {
        QTemporaryDir dir;
        const QString name = QString::fromLatin1(c.File);
        for (const QString &file : c.UserFiles)
            Touch(dir.filePath(file));
        const QStringList before = FilesIn(dir.path());
        // Two copies a killed save may have left, whether the file itself
        // is there or not.
        Touch(dir.filePath(SaveCopyName(name, QStringLiteral("k3Tz9QaB"))));
        Touch(dir.filePath(SaveCopyName(name, QStringLiteral("00000000"))));

        c.Read(dir.filePath(name));

        EXPECT_EQ(FilesIn(dir.path()), before) << c.File;
    }
}

} // namespace
