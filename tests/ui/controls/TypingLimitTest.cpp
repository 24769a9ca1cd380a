// The typing limit: what an edit from one text to another leaves.
#include "ui/controls/TypingLimit.h"

#include "support/QtPrinters.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(TypingLimit, EditsAreCutToTheLimitOrToALongerStoredText)
{
    struct TCase
    {
        const char *Before;
        const char *After;
        int Limit;
        const char *Expected;
        const char *Why;
    };
    // Limited keeps the unchanged start and end and trims only the inserted part, so the result is
    // at most the larger of the limit and the old length. For example, "abc" to "abXYZWc" with
    // limit 5 keeps "ab" and "c", leaving room for two of the four inserted letters: "abXYc". Over
    // "abcdefgh", the cap is 8.
    const TCase cases[] = {
        {"abc", "abcd", 5, "abcd", "within the limit"},
        {"abcde", "abcdef", 5, "abcde", "typing at the limit adds nothing"},
        {"abc", "abXYZWc", 5, "abXYc", "a paste in the middle is cut to fit"},
        {"abcdefgh", "abcdefg", 5, "abcdefg", "a longer stored text may shrink"},
        {"abcdefgh", "abcdefghi", 5, "abcdefgh", "but never grow"},
        {"abcdefgh", "abXYZgh", 5, "abXYZgh", "replacing a selection by less is taken"},
        {"abcdefgh", "aXYZWVUTSh", 5, "aXYZWVUh", "a paste over a selection keeps the old length"},
        {"", "", 5, "", "nothing"},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(TTypingLimit::Limited(QString::fromLatin1(c.Before), QString::fromLatin1(c.After), c.Limit),
                  QString::fromLatin1(c.Expected))
            << c.Why;
    }
}

TEST(TypingLimit, StoredTextShowsWholeAndTypingStopsAtTheLimit)
{
    QLineEdit edit;
    // A stored text longer than the limit shows whole, and typing at its end is refused. After
    // three backspaces leave "123", only one of "xyz" fits the limit of 4.
    LimitTyping(&edit, 4);
    ShowStoredText(&edit, QStringLiteral("123456"));
    EXPECT_EQ(edit.text(), QStringLiteral("123456"));
    edit.end(false);
    QTest::keyClick(&edit, Qt::Key_7);
    EXPECT_EQ(edit.text(), QStringLiteral("123456"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QStringLiteral("123"));
    QTest::keyClicks(&edit, "xyz");
    EXPECT_EQ(edit.text(), QStringLiteral("123x"));
}

} // namespace
