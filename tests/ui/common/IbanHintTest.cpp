/*
 * Checks TIbanHint, a widget tied to a line edit that holds a short text about the IBAN typed into
 * it. The tests expect it to be named after the edit with "_Hint" appended, to stay empty for an
 * empty field or a well-formed IBAN, and to copy its text into the edit's accessible description.
 * It follows the edit's signals as the user types; Refresh reads text that was set while signals
 * were blocked. Once the edit is gone, Refresh keeps the last hint.
 */
#include "ui/common/IbanHint.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(IbanHintLabel, FollowsTypingAndStaysQuietForSoundOrEmptyFields)
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    edit->setObjectName(QStringLiteral("Edit_IBAN"));
    auto *hint = new TIbanHint(edit, &window);
    EXPECT_EQ(hint->objectName(), QStringLiteral("Edit_IBAN_Hint"));
    EXPECT_TRUE(hint->Hint().isEmpty());

    // Twenty-one characters once spaces are left out, one short of the 22 a German IBAN needs;
    // lower case is accepted.
    QTest::keyClicks(edit, "de89 3704 0044 0532 0130 0");
    EXPECT_EQ(hint->Hint(), QStringLiteral("Deutsche IBAN: 22 Stellen, hier 21."));
    EXPECT_EQ(edit->accessibleDescription(), hint->Hint());

    // The 22nd digit completes the number, and the hint and the description are both cleared.
    QTest::keyClick(edit, Qt::Key_0);
    EXPECT_TRUE(hint->Hint().isEmpty());
    EXPECT_TRUE(edit->accessibleDescription().isEmpty());

    QTest::keyClick(edit, Qt::Key_Backspace);
    // Replacing the last digit keeps the length right but breaks the check digits.
    QTest::keyClick(edit, Qt::Key_1);
    EXPECT_EQ(hint->Hint(), QStringLiteral("Die Prüfziffern der IBAN stimmen nicht."));

    edit->clear();
    EXPECT_TRUE(hint->Hint().isEmpty());
}

TEST(IbanHintLabel, RefreshCatchesTextSetWithSignalsBlocked)
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *hint = new TIbanHint(edit, &window);
    {
        const QSignalBlocker block(edit);
        edit->setText(QStringLiteral("GB82 WEST 1234 5698 7654 33"));
    }
    EXPECT_TRUE(hint->Hint().isEmpty());
    hint->Refresh();
    EXPECT_FALSE(hint->Hint().isEmpty());
}

TEST(IbanHintLabel, OutlivesItsEdit)
{
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *hint = new TIbanHint(edit, &window);
    edit->setText(QStringLiteral("XX"));
    const QString before = hint->Hint();
    delete edit;
    hint->Refresh();
    EXPECT_EQ(hint->Hint(), before);
    EXPECT_FALSE(before.isEmpty());
}

} // namespace
