/*
 * Checks the German format settings built by InitFormatSettings: day and month names, money
 * amounts, long dates and times. Several tests install an English, French or Japanese default
 * locale through the TDefaultLocale guard and still expect German text, so the settings must not
 * follow the locale. Parameterised suites pair one input with its expected text, and each case
 * struct has a PrintTo so a failing case is reported by its value. Other tests change single
 * fields on a copy of the settings, such as separators, currency string, decimals, layout codes or
 * patterns, to show that the formatting methods read those fields each time they are called.
 */
#include "core/calendar/FormatSettings.h"

#include <QLocale>
#include <QString>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <ostream>

namespace {

// Switches the default locale for one test and puts the previous one back.
class TDefaultLocale
{
public:
    // Previous is a member initialiser, so it is taken from the default-constructed QLocale, which
    // is the current default, before the body calls setDefault.
    explicit TDefaultLocale(const QLocale &locale) : Previous(QLocale())
    {
        QLocale::setDefault(locale);
    }
    // Restoring in the destructor also runs when an ASSERT leaves the test early, so later tests
    // never run under the locale set here.
    ~TDefaultLocale() { QLocale::setDefault(Previous); }
    // Copies are forbidden so that only one object restores the saved locale; two copies would
    // each call setDefault on destruction.
    TDefaultLocale(const TDefaultLocale &) = delete;
    TDefaultLocale &operator=(const TDefaultLocale &) = delete;

private:
    QLocale Previous;
};

// ------------------------------------------------------------------ names

TEST(FormatSettingsNames, AreGermanWhateverTheDefaultLocale)
{
    // The three locales have their own day and month names, and Japanese a different script, so a
    // name taken from the default locale would differ from the German text expected below.
    const std::array<QLocale, 3> locales = {QLocale(QLocale::English, QLocale::UnitedStates),
                                            QLocale(QLocale::French, QLocale::France),
                                            QLocale(QLocale::Japanese, QLocale::Japan)};
    const std::array<const char16_t *, 7> shortDays = {u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa", u"So"};
    const std::array<const char16_t *, 7> longDays = {u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag",
                                                      u"Freitag", u"Samstag", u"Sonntag"};
    const std::array<const char16_t *, 12> longMonths = {
        u"Januar", u"Februar", u"März", u"April", u"Mai", u"Juni",
        u"Juli", u"August", u"September", u"Oktober", u"November", u"Dezember"};

    for (const QLocale &locale : locales) {
        // The guard lives for one loop pass, so each locale is in force only while its settings
        // are built and checked, and the default is restored before the next one.
        const TDefaultLocale guard(locale);
        // The settings are built inside the guard's scope, so any dependency on the default locale
        // at construction time would show in the names.
        const TFormatSettings format = InitFormatSettings();
        // The locale name is streamed into every failure message to tell which default locale was
        // active.
        const std::string where = locale.name().toStdString();
        // The arrays start at Monday: index 0 is Mo/Montag and index 6 is So/Sonntag.
        for (std::size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(format.ShortDayNames[i], QString::fromUtf16(shortDays[i])) << where;
            EXPECT_EQ(format.LongDayNames[i], QString::fromUtf16(longDays[i])) << where;
        }
        for (std::size_t i = 0; i < 12; ++i) {
            EXPECT_EQ(format.LongMonthNames[i], QString::fromUtf16(longMonths[i])) << where;
            // Short month names are not pinned to exact text; they must be non-empty, carry no
            // trailing period and share their first three characters with the long name. "Mär"
            // passes against "März", while "Mrz" would fail the last check.
            EXPECT_FALSE(format.ShortMonthNames[i].isEmpty()) << where;
            EXPECT_FALSE(format.ShortMonthNames[i].endsWith(u'.')) << where;
            EXPECT_TRUE(format.LongMonthNames[i].startsWith(format.ShortMonthNames[i].left(3))) << where;
        }
    }
}

TEST(FormatSettingsNames, FollowTheWeekdayOfTheDate)
{
    const TFormatSettings format = InitFormatSettings();
    // 6 March 2017 was a Monday.
    const std::array<const char16_t *, 7> shortDays = {u"Mo", u"Di", u"Mi", u"Do", u"Fr", u"Sa", u"So"};
    // Fourteen days cover each weekday twice, so offset % 7 wraps: offset 8 is Tuesday 14 March
    // 2017 and maps to index 1, "Di".
    for (int offset = 0; offset < 14; ++offset) {
        const QDate day = QDate(2017, 3, 6).addDays(offset);
        EXPECT_EQ(format.ShortDayName(day), QString::fromUtf16(shortDays[static_cast<std::size_t>(offset % 7)]));
        EXPECT_EQ(format.LongDayName(day), format.LongDayNames[static_cast<std::size_t>(offset % 7)]);
    }
    // A null QDate has no weekday, and both lookups are expected to give an empty string for it.
    EXPECT_TRUE(format.ShortDayName(QDate()).isEmpty());
    EXPECT_TRUE(format.LongDayName(QDate()).isEmpty());
}

TEST(FormatSettingsNames, MonthNameIsEmptyOutsideTheYear)
{
    const TFormatSettings format = InitFormatSettings();
    EXPECT_EQ(format.LongMonthName(1), QStringLiteral("Januar"));
    EXPECT_EQ(format.LongMonthName(12), QStringLiteral("Dezember"));
    // 0 and 13 lie one past each end of the year and -1 tests a negative month, so both bounds of
    // LongMonthName are covered.
    for (int month : {0, 13, -1})
        EXPECT_TRUE(format.LongMonthName(month).isEmpty()) << month;
}

// ------------------------------------------------------------------ money

struct TMoneyCase
{
    double Value;
    const char16_t *Text;
};

// gtest finds this PrintTo by argument-dependent lookup in the same namespace and uses it to name
// a failing parameter by its amount.
void PrintTo(const TMoneyCase &c, std::ostream *os)
{
    *os << c.Value;
}

class FormatMoneyTest : public ::testing::TestWithParam<TMoneyCase> {};

TEST_P(FormatMoneyTest, WritesGermanAmount)
{
    // In the US English locale a period is the decimal sign and a comma groups thousands, so the
    // German result shows that FormatMoney ignores the default locale.
    const TDefaultLocale guard(QLocale(QLocale::English, QLocale::UnitedStates));
    // The settings are built fresh inside the guard's scope for each case.
    EXPECT_EQ(InitFormatSettings().FormatMoney(GetParam().Value), QString::fromUtf16(GetParam().Text));
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, FormatMoneyTest,
    ::testing::Values(TMoneyCase{1234.5, u"1.234,50 €"}, TMoneyCase{-1234.5, u"-1.234,50 €"},
                      TMoneyCase{0.0, u"0,00 €"}, TMoneyCase{-0.0, u"0,00 €"},
                      TMoneyCase{1234567.891, u"1.234.567,89 €"}, TMoneyCase{0.005, u"0,01 €"},
                      TMoneyCase{-0.005, u"-0,01 €"}, TMoneyCase{0.0049, u"0,00 €"},
                      TMoneyCase{-0.001, u"0,00 €"}, TMoneyCase{-1e-12, u"0,00 €"},
                      TMoneyCase{1.005, u"1,01 €"}, TMoneyCase{2.675, u"2,68 €"},
                      TMoneyCase{0.285, u"0,29 €"}, TMoneyCase{999.995, u"1.000,00 €"},
                      TMoneyCase{999999.999, u"1.000.000,00 €"}, TMoneyCase{12.0, u"12,00 €"},
                      TMoneyCase{123.0, u"123,00 €"}, TMoneyCase{1000.0, u"1.000,00 €"},
                      TMoneyCase{0.1, u"0,10 €"}, TMoneyCase{0.07, u"0,07 €"},
                      TMoneyCase{1e15, u"1.000.000.000.000.000,00 €"},
                      TMoneyCase{-98765432.1, u"-98.765.432,10 €"}));

// Changing CurrencyString and both separators on the copy must change the output, so FormatMoney
// reads these fields on every call.
TEST(FormatMoney, UsesTheSettingsSymbolAndSeparators)
{
    TFormatSettings format = InitFormatSettings();
    format.CurrencyString = QStringLiteral("EUR");
    EXPECT_EQ(format.FormatMoney(1234.5), QStringLiteral("1.234,50 EUR"));
    EXPECT_EQ(format.FormatMoney(-1234.5), QStringLiteral("-1.234,50 EUR"));

    format.ThousandSeparator = u'\'';
    format.DecimalSeparator = u'.';
    EXPECT_EQ(format.FormatMoney(1234567.891), QStringLiteral("1'234'567.89 EUR"));

    // A null QChar as thousand separator is expected to drop grouping completely, not to insert
    // some character.
    format.ThousandSeparator = QChar();
    EXPECT_EQ(format.FormatMoney(1234567.891), QStringLiteral("1234567.89 EUR"));
}

struct TDecimalsCase
{
    int Decimals;
    double Value;
    const char16_t *Text;
};

void PrintTo(const TDecimalsCase &c, std::ostream *os)
{
    *os << c.Value << " with " << c.Decimals << " decimals";
}

class CurrencyDecimalsTest : public ::testing::TestWithParam<TDecimalsCase> {};

TEST_P(CurrencyDecimalsTest, RoundsToTheDecimals)
{
    TFormatSettings format = InitFormatSettings();
    // Each case sets only CurrencyDecimals; symbol, separators and layout stay German.
    format.CurrencyDecimals = GetParam().Decimals;
    EXPECT_EQ(format.FormatMoney(GetParam().Value), QString::fromUtf16(GetParam().Text));
}

INSTANTIATE_TEST_SUITE_P(
    Decimals, CurrencyDecimalsTest,
    ::testing::Values(TDecimalsCase{0, 1234.5, u"1.235 €"}, TDecimalsCase{0, -1234.5, u"-1.235 €"},
                      TDecimalsCase{0, 0.4, u"0 €"}, TDecimalsCase{0, -0.4, u"0 €"},
                      TDecimalsCase{0, 999.5, u"1.000 €"}, TDecimalsCase{3, 1.0005, u"1,001 €"},
                      TDecimalsCase{3, 1234.5, u"1.234,500 €"}, TDecimalsCase{1, 0.05, u"0,1 €"},
                      TDecimalsCase{-2, 12.5, u"13 €"}));

struct TLayoutCase
{
    int Positive;
    int Negative;
    const char16_t *PositiveText;
    const char16_t *NegativeText;
};

void PrintTo(const TLayoutCase &c, std::ostream *os)
{
    *os << "layouts " << c.Positive << '/' << c.Negative;
}

class CurrencyLayoutTest : public ::testing::TestWithParam<TLayoutCase> {};

// Each case checks 12.5 and -12.5, so the positive layout code and the negative layout code are
// pinned together.
TEST_P(CurrencyLayoutTest, PlacesSymbolAndSign)
{
    TFormatSettings format = InitFormatSettings();
    // Per the cases, positive code 0 puts the symbol in front without a space, 1 behind without a
    // space, 2 in front with a space and 3 behind with a space; code 4 and -1 give the German
    // "12,50 €".
    format.CurrencyFormat = GetParam().Positive;
    // Per the cases, negative code 0 and 15 wrap the amount in parentheses, 1 puts the minus
    // before the symbol, 10 puts the minus at the very end, 12 puts it between symbol and digits,
    // and 16 and -1 give "-12,50 €".
    format.NegCurrFormat = GetParam().Negative;
    EXPECT_EQ(format.FormatMoney(12.5), QString::fromUtf16(GetParam().PositiveText));
    EXPECT_EQ(format.FormatMoney(-12.5), QString::fromUtf16(GetParam().NegativeText));
}

// Codes outside the known ones fall back to the German layout.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CurrencyLayoutTest,
    ::testing::Values(TLayoutCase{0, 0, u"€12,50", u"(€12,50)"}, TLayoutCase{1, 1, u"12,50€", u"-€12,50"},
                      TLayoutCase{2, 5, u"€ 12,50", u"-12,50€"}, TLayoutCase{3, 8, u"12,50 €", u"-12,50 €"},
                      TLayoutCase{3, 10, u"12,50 €", u"12,50 €-"}, TLayoutCase{2, 12, u"€ 12,50", u"€ -12,50"},
                      TLayoutCase{3, 15, u"12,50 €", u"(12,50 €)"}, TLayoutCase{4, 16, u"12,50 €", u"-12,50 €"},
                      TLayoutCase{-1, -1, u"12,50 €", u"-12,50 €"}));

TEST(FormatMoney, LeavesValuesThatAreNoNumberEmpty)
{
    const TFormatSettings format = InitFormatSettings();
    // NaN and both infinities have no amount to show, and each is expected to give an empty
    // string.
    EXPECT_TRUE(format.FormatMoney(std::numeric_limits<double>::quiet_NaN()).isEmpty());
    EXPECT_TRUE(format.FormatMoney(std::numeric_limits<double>::infinity()).isEmpty());
    EXPECT_TRUE(format.FormatMoney(-std::numeric_limits<double>::infinity()).isEmpty());
}

// Every whole cent up to 100 € must come back unchanged, whatever binary
// fraction the double holds.
TEST(FormatMoney, KeepsEveryCentExact)
{
    TFormatSettings format = InitFormatSettings();
    // Grouping is off so the expected text can be built with QString::arg alone, without
    // separators for amounts above 999.
    format.ThousandSeparator = QChar();
    // 10001 passes cover 0,00 € up to 100,00 €; most of these values, such as 0.07, have no exact
    // binary double.
    for (int cents = 0; cents <= 10000; ++cents) {
        // For cents = 7 this yields "0,07 €": the remainder is padded to two digits with '0'.
        const QString expected = QStringLiteral("%1,%2 €").arg(cents / 100).arg(cents % 100, 2, 10, QLatin1Char('0'));
        // ASSERT stops at the first wrong cent instead of reporting thousands of failures.
        ASSERT_EQ(format.FormatMoney(cents / 100.0), expected);
        // Zero is skipped for the negative check because -0.0 is expected without a minus sign.
        if (cents > 0) {
            ASSERT_EQ(format.FormatMoney(-cents / 100.0), u'-' + expected);
        }
    }
}

// ------------------------------------------------------------ dates and times

struct TDateCase
{
    QDate Date;
    const char16_t *Long;
};

void PrintTo(const TDateCase &c, std::ostream *os)
{
    *os << c.Date.toString(Qt::ISODate).toStdString();
}

class FormatDateTest : public ::testing::TestWithParam<TDateCase> {};

TEST_P(FormatDateTest, WritesTheLongForm)
{
    // Under the US English default, German weekday and month names in the result must come from
    // the settings.
    const TDefaultLocale guard(QLocale(QLocale::English, QLocale::UnitedStates));
    const TFormatSettings format = InitFormatSettings();
    EXPECT_EQ(format.FormatLongDate(GetParam().Date), QString::fromUtf16(GetParam().Long));
}

// The year 999 is expected with four digits as "0999", and a null date yields an empty string.
INSTANTIATE_TEST_SUITE_P(
    Dates, FormatDateTest,
    ::testing::Values(TDateCase{QDate(2017, 3, 5), u"Sonntag, 5. März 2017"},
                      TDateCase{QDate(2017, 3, 6), u"Montag, 6. März 2017"},
                      TDateCase{QDate(2024, 12, 31), u"Dienstag, 31. Dezember 2024"},
                      TDateCase{QDate(2000, 2, 29), u"Dienstag, 29. Februar 2000"},
                      TDateCase{QDate(999, 1, 1), u"Dienstag, 1. Januar 0999"},
                      TDateCase{QDate(), u""}));

TEST(FormatDate, FollowsChangedPatternsAndSeparators)
{
    TFormatSettings format = InitFormatSettings();
    const QDate day(2017, 3, 5);

    // With DateSeparator '-' the '/' in the pattern is expected as '-': d and M stay unpadded and
    // yy keeps two digits, so 5 March 2017 gives "5-3-17".
    format.LongDateFormat = QStringLiteral("d/M/yy");
    format.DateSeparator = u'-';
    EXPECT_EQ(format.FormatLongDate(day), QStringLiteral("5-3-17"));

    // ddd takes the short day name, dd pads the day to two digits and MMM takes the short month
    // name; that name is not pinned, so the expected text uses ShortMonthNames[2], March at
    // zero-based index 2.
    format.LongDateFormat = QStringLiteral("ddd, dd. MMM yyyy");
    EXPECT_EQ(format.FormatLongDate(day), QStringLiteral("So, 05. ") + format.ShortMonthNames[2]
                                              + QStringLiteral(" 2017"));

    // Quoted text is no field, and '' is a quote.
    format.LongDateFormat = QStringLiteral("'day' d 'of' MMMM, 'yy''s' yyyy");
    // Traced: 'day' is copied as text, d gives 5, 'of' is text, MMMM gives März, 'yy''s' gives
    // yy's with the doubled quote as one quote, and yyyy gives 2017.
    EXPECT_EQ(format.FormatLongDate(day), QStringLiteral("day 5 of März, yy's 2017"));
}

struct TTimeCase
{
    QTime Time;
    const char16_t *Short;
    const char16_t *Long;
};

void PrintTo(const TTimeCase &c, std::ostream *os)
{
    *os << c.Time.toString(Qt::ISODate).toStdString();
}

class FormatTimeTest : public ::testing::TestWithParam<TTimeCase> {};

TEST_P(FormatTimeTest, WritesTwentyFourHourClock)
{
    const TDefaultLocale guard(QLocale(QLocale::English, QLocale::UnitedStates));
    const TFormatSettings format = InitFormatSettings();
    // false asks for hours and minutes, true adds seconds, both zero-padded on a 24-hour clock.
    EXPECT_EQ(format.FormatTime(GetParam().Time, false), QString::fromUtf16(GetParam().Short));
    EXPECT_EQ(format.FormatTime(GetParam().Time, true), QString::fromUtf16(GetParam().Long));
}

// 23:59:59.999 is expected as 23:59 and 23:59:59, so seconds and milliseconds are cut off, not
// rounded up; a null QTime yields empty strings.
INSTANTIATE_TEST_SUITE_P(Times, FormatTimeTest,
                         ::testing::Values(TTimeCase{QTime(14, 5, 9), u"14:05", u"14:05:09"},
                                           TTimeCase{QTime(0, 0, 0), u"00:00", u"00:00:00"},
                                           TTimeCase{QTime(23, 59, 59, 999), u"23:59", u"23:59:59"},
                                           TTimeCase{QTime(9, 30, 0), u"09:30", u"09:30:00"},
                                           TTimeCase{QTime(12, 0, 1), u"12:00", u"12:00:01"},
                                           TTimeCase{QTime(), u"", u""}));

TEST(FormatTime, UsesTheTimeSeparator)
{
    TFormatSettings format = InitFormatSettings();
    format.TimeSeparator = u'.';
    // The TimeSeparator is expected in both places, between hours and minutes and between minutes
    // and seconds.
    EXPECT_EQ(format.FormatTime(QTime(7, 8, 9), true), QStringLiteral("07.08.09"));
}

} // namespace
