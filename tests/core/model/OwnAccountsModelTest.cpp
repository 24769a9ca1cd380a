/*
 * Checks TOwnAccountsModel, the fixed slots of own bank accounts. Used accounts fill the first
 * UsedCount slots, and Add, Delete, Rename and SetDetails change them and emit the matching
 * signals. A modified flag decides whether SaveIfModified writes. Names and details are cut to
 * their field length before they are stored or compared. LoadOwnAccounts reads the file back
 * directly for the checks.
 */
#include "core/model/OwnAccountsModel.h"

#include "core/storage/IoError.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class OwnAccountsModel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        // Each test starts from a file that does not exist yet, in a fresh folder.
        Model.Load(File());
    }

    QString File() const { return Dir.filePath(QStringLiteral("bankdata.own")); }

    // Names of the used slots, which lie at the front.
    QStringList Names() const
    {
        QStringList names;
        for (int slot = 0; slot < Model.UsedCount(); ++slot)
            names << Model.Record(slot).OwnName.Text();
        return names;
    }

    QTemporaryDir Dir;
    TOwnAccountsModel Model;
};

TEST_F(OwnAccountsModel, AddsUpToTenAndTellsTheSlot)
{
    QSignalSpy added(&Model, &TOwnAccountsModel::AccountAdded);
    // Add returns the slot it filled, counting up from 0.
    for (int i = 0; i < MaxOwnAccounts; ++i)
        EXPECT_EQ(Model.Add(QString::number(i)), i);
    EXPECT_TRUE(Model.IsFull());
    EXPECT_EQ(Model.Add(QStringLiteral("elf")), -1);
    EXPECT_EQ(added.count(), MaxOwnAccounts);
    EXPECT_EQ(added.last().at(0).toInt(), 9);
    // The eleventh slot stays empty on disk, as the file form wants it.
    Model.SaveIfModified();
    TOwnAccounts disk{};
    LoadOwnAccounts(File(), disk);
    EXPECT_FALSE(disk[10].IsUsed());
    EXPECT_EQ(disk[9].OwnName.Text(), QStringLiteral("9"));
}

TEST_F(OwnAccountsModel, DeletingMovesTheLaterAccountsUpAndEmptiesTheLastSlot)
{
    for (const char *name : {"Giro", "Spar", "Depot"})
        Model.Add(QString::fromLatin1(name));
    TOwnBankRecord depot = Model.Record(2);
    depot.OwnIBAN.SetText(QStringLiteral("DE02120300000000202051"));
    // Depot gets an IBAN so that the move after the delete can be checked on a detail as well as
    // on the name.
    Model.SetDetails(2, depot);
    QSignalSpy deleted(&Model, &TOwnAccountsModel::AccountDeleted);

    // Deleting slot 1 moves Depot from slot 2 to slot 1 with its IBAN and clears slot 2 whole; the
    // out-of-range delete emits nothing, so there is one signal in all.
    Model.Delete(1);
    Model.Delete(5);   // no such account: nothing happens
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Giro"), QStringLiteral("Depot")}));
    EXPECT_EQ(Model.Record(1).OwnIBAN.Text(), QStringLiteral("DE02120300000000202051"));
    EXPECT_FALSE(Model.Record(2).IsUsed());
    EXPECT_TRUE(Model.Record(2).OwnIBAN.IsEmpty());
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.first().at(0).toInt(), 1);
}

TEST_F(OwnAccountsModel, NamesCompareInTheirStoredFormWithoutCase)
{
    // 58 letters K plus three umlauts make 61 characters, and the stored name keeps the first 60.
    const QString longName = QString(58, u'K') + QStringLiteral("ÄÖÜ");
    const int slot = Model.Add(longName);
    EXPECT_EQ(Model.Record(slot).OwnName.Text(), longName.left(60));
    // HoldsName cuts the given name the same way and ignores case, so text beyond 60 characters is
    // not compared.
    EXPECT_TRUE(Model.HoldsName(longName.left(60) + QStringLiteral("anders")));
    EXPECT_TRUE(Model.HoldsName(longName.toLower()));
    EXPECT_FALSE(Model.HoldsName(QStringLiteral("Giro")));

    QSignalSpy renamed(&Model, &TOwnAccountsModel::AccountRenamed);
    Model.Rename(slot, QStringLiteral("Giro"));
    EXPECT_TRUE(Model.HoldsName(QStringLiteral("GIRO")));
    EXPECT_EQ(renamed.count(), 1);
}

TEST_F(OwnAccountsModel, DetailsChangeOnlyWhatDiffersAndNeverTheName)
{
    Model.Add(QStringLiteral("Giro"));
    Model.SaveIfModified();
    ASSERT_FALSE(Model.Modified());

    TOwnBankRecord same = Model.Record(0);
    same.OwnName.SetText(QStringLiteral("anderer Name"));
    // SetDetails ignores the name in the record it is given, so changing only the name is no
    // change.
    Model.SetDetails(0, same);
    EXPECT_FALSE(Model.Modified()) << "the name is no detail";
    EXPECT_EQ(Model.Record(0).OwnName.Text(), QStringLiteral("Giro"));

    TOwnBankRecord changed = Model.Record(0);
    // 130 characters for a holder field that keeps 120.
    changed.OwnHolder.SetText(QString(130, u'H'));
    Model.SetDetails(0, changed);
    EXPECT_TRUE(Model.Modified());
    EXPECT_EQ(Model.Record(0).OwnHolder.Text(), QString(120, u'H')) << "cut to the field";

    Model.SetDetails(3, changed);   // an unused slot takes nothing
    EXPECT_FALSE(Model.Record(3).IsUsed());
}

TEST_F(OwnAccountsModel, SavesOnlyWhatChangedAndKeepsTheFlagWhenTheWriteFails)
{
    Model.SaveIfModified();
    EXPECT_FALSE(QFile::exists(File())) << "nothing changed, nothing written";

    // The folder in this path does not exist, so the first save fails.
    const QString blocked = Dir.filePath(QStringLiteral("kein Ordner/bankdata.own"));
    TOwnAccountsModel model;
    model.Load(blocked);
    model.Add(QStringLiteral("Giro"));
    EXPECT_THROW(model.SaveIfModified(), EInOutError);
    // After the failed write the flag stays set, so the save after the folder is created still
    // writes.
    EXPECT_TRUE(model.Modified());

    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("kein Ordner")));
    model.SaveIfModified();
    EXPECT_FALSE(model.Modified());
    TOwnAccountsModel reread;
    reread.Load(blocked);
    EXPECT_EQ(reread.UsedCount(), 1);
    EXPECT_EQ(reread.Record(0).OwnName.Text(), QStringLiteral("Giro"));
    EXPECT_FALSE(reread.Modified());
}

} // namespace
