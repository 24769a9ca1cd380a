/*
 * Checks the message helpers: MessageDlg chooses a German caption for each symbol and German
 * button texts, ErrorReportText adds a full stop to an error text, and RunCommand catches an
 * exception from a command and reports it. TModalAnswerer records each message box shown while it
 * lives and answers it, so no test waits on a dialog; it is made anew for each case so that Seen()
 * holds only that case's box.
 */
#include "ui/common/CommandGuard.h"
#include "ui/common/MessageDialogs.h"
#include "core/storage/IoError.h"

#include "support/ModalAnswerer.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(MessageDialogs, CaptionsFollowTheSymbol)
{
    const std::pair<TMsgSymbol, const char16_t *> cases[] = {
        {TMsgSymbol::Error, u"Fehlermeldung"},
        {TMsgSymbol::Question, u"Bestätigung"},
        {TMsgSymbol::Warning, u"Hinweis"},
        {TMsgSymbol::Information, u"Information"},
    };
    for (const auto &[symbol, caption] : cases) {
        TModalAnswerer answerer;
        MessageDlg(nullptr, QStringLiteral("Text"), symbol);
        ASSERT_EQ(answerer.Seen().size(), 1);
        EXPECT_EQ(answerer.Seen()[0].Title, QString::fromUtf16(caption));
    }
}

TEST(MessageDialogs, QuestionsAnswerInGerman)
{
    TModalAnswerer answerer([](const TSeenMessage &) { return QMessageBox::No; });
    EXPECT_EQ(MessageDlg(nullptr, QStringLiteral("Löschen?"), TMsgSymbol::Question,
                         QMessageBox::Yes | QMessageBox::No),
              QMessageBox::No);
    ASSERT_EQ(answerer.Seen().size(), 1);
    EXPECT_EQ(answerer.Seen()[0].Buttons, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
}

// The stop is added only when the last character's code is above the full stop's: "5", "t" and "?"
// get one, while "!" and ")" lie below it and "." is the stop itself. Empty text stays empty.
TEST(ErrorReport, AddsAFullStopOnlyAfterCharactersThatSortAfterIt)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"E/A-Fehler 5", u"E/A-Fehler 5."},
        {u"Dateizugriff verweigert", u"Dateizugriff verweigert."},
        {u"Fertig.", u"Fertig."},
        {u"Achtung!", u"Achtung!"},
        {u"Wirklich?", u"Wirklich?."},
        {u"Ende)", u"Ende)"},
        {u"", u""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(ErrorReportText(QString::fromUtf16(in)), QString::fromUtf16(out));
}

TEST(ErrorReport, CommandFailuresReachTheReportAndTheProgramGoesOn)
{
    TModalAnswerer answerer;
    // The thrown error ends the command; RunCommand returns false and shows it as a critical box
    // titled with the program's name.
    const bool done = RunCommand(nullptr, [] { throw EInOutError::FromErrno(EIO); });
    EXPECT_FALSE(done);
    ASSERT_EQ(answerer.Seen().size(), 1);
    EXPECT_EQ(answerer.Seen()[0].Title, QStringLiteral("Zandivo"));
    EXPECT_EQ(answerer.Seen()[0].Text, QStringLiteral("E/A-Fehler 5."));
    EXPECT_EQ(answerer.Seen()[0].Icon, QMessageBox::Critical);
    // After the failure, the next command still runs and reports success.
    EXPECT_TRUE(RunCommand(nullptr, [] {}));
}

} // namespace
