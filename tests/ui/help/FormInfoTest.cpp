/*
 * Tests the window that shows the program's name, version, licence, libraries and links. The
 * version it shows is checked against the version in the project's CMakeLists, read directly from
 * the source tree. Each library from LibraryVersions must appear as a label that carries that
 * library's version. The web and mail labels are given a recording opener, so activating them only
 * collects their URLs. Before each test the fixture switches SANE to the test devices, because the
 * dialog asks SANE for its version.
 */
#include "ui/controls/VekMailLabel.h"
#include "ui/controls/VekUrlLabel.h"
#include "ui/help/FormInfo.h"
#include "ui/help/LibraryVersions.h"

#include "support/SaneTestBackend.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The version the build files give the project, read from them directly.
QString ProjectVersion()
{
    // The macro names the tests' source directory, and its parent holds the project's CMakeLists.
    // If the file cannot be read, the result is an empty string, which the first test rejects with
    // an assertion.
    QFile lists(QStringLiteral(ZANDIVO_TEST_SOURCE_DIR "/../CMakeLists.txt"));
    if (!lists.open(QIODevice::ReadOnly))
        return QString();
    // The pattern captures the run of digits and dots after "project(Zandivo VERSION". If it does
    // not match, captured(1) returns an empty string.
    const auto match = QRegularExpression(QStringLiteral("project\\(Zandivo\\s+VERSION\\s+([0-9.]+)"))
                           .match(QString::fromUtf8(lists.readAll()));
    return match.captured(1);
}

// The dialog asks SANE for its version. SANE reads where its backends are
// configured once per process, so the tests' scanner is set up before.
class FormInfo : public ::testing::Test
{
protected:
    // This runs before every test, because each one builds a TFormInfo and so reaches SANE.
    void SetUp() override { SaneTestBackend::UseTestDevices(); }
};

TEST_F(FormInfo, ShowsTheVersionOfTheBuild)
{
    const QString version = ProjectVersion();
    ASSERT_FALSE(version.isEmpty());
    TFormInfo info;
    // The static Version() and the label below must both equal the number in the build files.
    EXPECT_EQ(TFormInfo::Version(), version);
    // The label adds the word "Version " before the bare number.
    EXPECT_EQ(info.findChild<QLabel *>(QStringLiteral("LabelVersion"))->text(), QStringLiteral("Version ") + version);
    EXPECT_EQ(info.findChild<QLabel *>(QStringLiteral("LabelName"))->text(), QStringLiteral("Zandivo"));
    EXPECT_FALSE(info.findChild<QLabel *>(QStringLiteral("LabelLicence"))->text().isEmpty());
}

TEST_F(FormInfo, NamesTheLibrariesWithTheirVersions)
{
    TFormInfo info;
    const std::vector<TLibraryVersion> libraries = LibraryVersions();
    QStringList names;
    for (const TLibraryVersion &library : libraries) {
        names << library.Name;
        // Each library has its own label, found by the object name "LabelLibrary_" followed by the
        // library's Name.
        const auto *label = info.findChild<QLabel *>(QStringLiteral("LabelLibrary_") + library.Name);
        ASSERT_NE(label, nullptr) << library.Name.toStdString();
        EXPECT_EQ(label->text(), library.Version);
        // A version is numbers with dots, never an empty or a raw macro name.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+(\\.\\d+)+")).match(library.Version).hasMatch())
            << library.Name.toStdString() << ' ' << library.Version.toStdString();
    }
    // The first entry must be Qt, at the version qVersion() reports while the tests run.
    EXPECT_EQ(libraries.front().Version, QString::fromLatin1(qVersion()));
    for (const char *wanted : {"Qt", "libjpeg-turbo", "libqrencode", "SANE"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(wanted))) << wanted;
}

TEST_F(FormInfo, LinkLabelsOpenTheWebPageAndAMail)
{
    TFormInfo info;
    QList<QUrl> opened;
    // The opener records the URL and returns true, so no browser or mail program is started.
    const auto record = [&opened](const QUrl &url) {
        opened << url;
        return true;
    };
    auto *web = info.findChild<TVekUrlLabel *>(QStringLiteral("UrlLabel"));
    auto *mail = info.findChild<TVekMailLabel *>(QStringLiteral("MailLabel"));
    ASSERT_NE(web, nullptr);
    ASSERT_NE(mail, nullptr);
    web->SetOpener(record);
    mail->SetOpener(record);
    web->Activate();
    mail->Activate();
    // Both labels must call the opener, web first and then mail, in the order they were activated.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(opened[1].scheme(), QStringLiteral("mailto"));
}

} // namespace
