/*
 * Checks the HTML help file that ProgramPaths finds beside the program. The fixture reads the file
 * and parses it into a QTextDocument. It then indexes the sections that HelpSections finds, keyed
 * by anchor. Some tests search the raw HTML with regular expressions; others use the parsed
 * sections. The checks cover: the file matches the source tree copy; every number in HelpTopics.h
 * has a heading with text; numbered topics give 60 words and a "Beispiel:"; internal links
 * resolve; pictures exist in three places; the first-steps section names its steps.
 */
#include "core/system/AppPaths.h"
#include "ui/common/HelpSections.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The result is an empty string when the file cannot be opened, so a missing file fails the
// emptiness check or the comparison in the caller.
QString ReadText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString SourceRoot()
{
    // The trailing slash lets callers append relative paths such as "resources/help/VekRech.html"
    // directly.
    return QDir(QStringLiteral(ZANDIVO_TEST_SOURCE_DIR "/..")).absolutePath() + u'/';
}

// The help as the program finds it beside itself.
class HelpFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // An ASSERT inside SetUp ends the test before its body runs, so no test works on empty
        // HTML.
        Html = ReadText(ProgramPaths().HelpFile);
        ASSERT_FALSE(Html.isEmpty()) << ProgramPaths().HelpFile.toStdString();
        Document.setHtml(Html);
        // emplace leaves the first section in place when two sections share an anchor.
        for (const THelpSection &section : HelpSections(Document))
            Sections.emplace(section.Anchor, section);
    }

    // Every match of the pattern's first group.
    QStringList Matches(const QString &pattern) const
    {
        QStringList found;
        // The search runs over the raw HTML text, not over the parsed document.
        auto it = QRegularExpression(pattern).globalMatch(Html);
        while (it.hasNext())
            found << it.next().captured(1);
        return found;
    }

    QString Html;
    QTextDocument Document;
    std::map<QString, THelpSection> Sections;
};

TEST_F(HelpFile, IsTheOneOfTheSourceTree)
{
    EXPECT_EQ(Html, ReadText(SourceRoot() + QStringLiteral("resources/help/VekRech.html")));
}

TEST_F(HelpFile, EveryTopicNumberHasItsHeading)
{
    // The numbers as the program's topic table declares them, so that a
    // topic added there without its help text fails here.
    const QString topics = ReadText(SourceRoot() + QStringLiteral("src/ui/common/HelpTopics.h"));
    // Only lines of the form "constexpr int Name = digits;" are counted. Checking for 1000 shows
    // that the parse found the table at all.
    auto it = QRegularExpression(QStringLiteral("constexpr int \\w+ = (\\d+);")).globalMatch(topics);
    QSet<QString> numbers;
    while (it.hasNext())
        numbers.insert(it.next().captured(1));
    ASSERT_TRUE(numbers.contains(QStringLiteral("1000")));
    for (const QString &number : numbers) {
        const auto section = Sections.find(number);
        ASSERT_NE(section, Sections.end()) << number.toStdString();
        EXPECT_LE(section->second.Level, 2) << number.toStdString();
        EXPECT_FALSE(section->second.Title.isEmpty()) << number.toStdString();
        // A heading alone helps nobody.
        EXPECT_GT(section->second.Text.size(), section->second.Title.size() + 80) << number.toStdString();
    }
}

// Each topic a window opens explains it: what the window is for, its
// controls and one worked example, in at least 60 words (its parts under
// level-3 headings count with it).
TEST_F(HelpFile, EveryTopicExplainsItsWindowWithAWorkedExample)
{
    const std::vector<THelpSection> ordered = HelpSections(Document);
    const QRegularExpression number(QStringLiteral("^\\d+$"));
    int topics = 0;
    // Only sections whose anchor consists of digits alone count as topics; named anchors are
    // skipped.
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (!number.match(ordered[i].Anchor).hasMatch())
            continue;
        ++topics;
        // The title at the start of the text is cut off, so heading words do not count toward the
        // 60.
        QString text = ordered[i].Text.mid(ordered[i].Title.size());
        // The title page stands alone; a topic takes its parts along.
        for (std::size_t j = i + 1; ordered[i].Level > 1 && j < ordered.size() && ordered[j].Level > ordered[i].Level;
             ++j)
            text += u' ' + ordered[j].Text;
        // Words are the non-empty pieces between runs of whitespace.
        const qsizetype words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
        EXPECT_GE(words, 60) << ordered[i].Anchor.toStdString() << " " << ordered[i].Title.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Beispiel:")))
            << ordered[i].Anchor.toStdString() << " " << ordered[i].Title.toStdString() << " has no worked example";
    }
    EXPECT_GT(topics, 1);
}

TEST_F(HelpFile, EveryLinkInsideTheHelpLeadsToAHeading)
{
    // Only links within the same document ("#anchor") are collected; external links are not
    // checked.
    const QStringList targets = Matches(QStringLiteral("href=\"#([^\"]+)\""));
    ASSERT_FALSE(targets.isEmpty());
    for (const QString &target : targets)
        EXPECT_TRUE(Sections.count(target) == 1) << target.toStdString();
}

// The picture names the screenshot tool writes.
QSet<QString> ScreenshotNames()
{
    // Every matching QStringLiteral in the tool's sources is collected, with ".png" added. Such a
    // literal uses lowercase letters, digits and dashes, with or without ".png", so "chart-1" and
    // "chart-1.png" give the same name.
    QSet<QString> names;
    const QDir tool(SourceRoot() + QStringLiteral("tools/screenshots"));
    for (const QString &source : tool.entryList({QStringLiteral("*.cpp")}, QDir::Files)) {
        auto it = QRegularExpression(QStringLiteral("QStringLiteral\\(\"([a-z0-9-]+)(?:\\.png)?\"\\)"))
                      .globalMatch(ReadText(tool.filePath(source)));
        while (it.hasNext())
            names.insert(it.next().captured(1) + QStringLiteral(".png"));
    }
    return names;
}

TEST_F(HelpFile, EveryPictureItNamesIsMadeAndLiesBesideIt)
{
    const QString shots = SourceRoot() + QStringLiteral("docs/screenshots/");
    const QSet<QString> made = ScreenshotNames();
    const QDir beside = QFileInfo(ProgramPaths().HelpFile).absoluteDir();
    const QStringList pictures = Matches(QStringLiteral("<img[^>]*src=\"([^\"]+)\""));
    ASSERT_FALSE(pictures.isEmpty());
    for (const QString &picture : pictures) {
        // Only pictures of the program, made by scripts/screenshots.
        ASSERT_TRUE(picture.startsWith(QStringLiteral("bilder/"))) << picture.toStdString();
        // "bilder/" has seven characters, so this leaves the bare file name.
        const QString name = picture.mid(7);
        // A picture must pass three checks: its name is in the tool's sources, it is in
        // docs/screenshots, and it lies beside the installed help under the same relative path.
        EXPECT_TRUE(made.contains(name)) << name.toStdString() << " is not written by tools/screenshots";
        EXPECT_TRUE(QFileInfo::exists(shots + name))
            << name.toStdString() << " is named by the help but not made by scripts/screenshots";
        EXPECT_TRUE(QFileInfo::exists(beside.filePath(picture)))
            << picture.toStdString() << " is not beside the help file";
    }
}

TEST_F(HelpFile, TheFirstStepsWalkThroughAFirstInvoiceFile)
{
    // 1001 is the anchor under which the test expects the first-steps section.
    const auto steps = Sections.find(QStringLiteral("1001"));
    ASSERT_NE(steps, Sections.end());
    EXPECT_TRUE(steps->second.Title.startsWith(QStringLiteral("Erste Schritte")));
    // The literals are read as UTF-8, so that the umlauts compare equal to the text decoded from
    // the help.
    for (const char *step : {"Neu", "Öffnen", "Hinzufügen", "Speichern", "Erledigungsvermerk"})
        EXPECT_TRUE(steps->second.Text.contains(QString::fromUtf8(step))) << step;
}

} // namespace
