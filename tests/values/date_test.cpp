/*
 * Checks the date value: reading dates from text with toDate, writing them with dateText,
 * weekdays, day arithmetic, ordering, leap-year rules and the clock readings. The parameterised
 * table gives toDate a text and expects either a year, month and day or the empty date. The other
 * tests show that the empty date also comes from arithmetic past 31.12.9999 or before 01.01.0000,
 * and that it sorts before every real date. A walk over the whole calendar then ties together the
 * day step, the weekday cycle and the text round trip.
 */
#include "values/date.h"

#include <gtest/gtest.h>

namespace qvkt {
namespace {

struct ToDateCase {
    const char* name;
    const char* text;
    int year, month, day; // 0, 0, 0: the empty date
};

class ToDateTest : public testing::TestWithParam<ToDateCase> {};

TEST_P(ToDateTest, Reads) {
    const ToDateCase& c = GetParam();
    Date d = toDate(c.text);
    EXPECT_EQ(d.year(), c.year);
    EXPECT_EQ(d.month(), c.month);
    EXPECT_EQ(d.day(), c.day);
    EXPECT_EQ(d.isEmpty(), c.year == 0);
}

// The cases expect runs of digits to be read in order as day, month and year, whatever bytes lie
// between them. Years below 100 move into the 1900s: 90 becomes 1990, 0050 becomes 1950 and a
// missing year becomes 1900. Any impossible day, month or year gives the empty date. The lambda
// names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Cases, ToDateTest, testing::Values(
    ToDateCase{"Full", "05.03.2024", 2024, 3, 5},
    ToDateCase{"SingleDigits", "5.3.2024", 2024, 3, 5},
    ToDateCase{"Slashes", "05/03/2024", 2024, 3, 5},
    ToDateCase{"TwoDigitYear", "5.3.90", 1990, 3, 5},
    ToDateCase{"NoYear", "22.12", 1900, 12, 22},
    ToDateCase{"FourDigitSmallYear", "01.01.0050", 1950, 1, 1},
    ToDateCase{"JunkAroundFields", "x 1 -- 2 ..2000 rest 9", 2000, 2, 1},
    ToDateCase{"LeapDay", "29.02.2024", 2024, 2, 29},
    ToDateCase{"LeapDayOf2000", "29.02.2000", 2000, 2, 29},
    ToDateCase{"LastDay", "31.12.9999", 9999, 12, 31},
    ToDateCase{"NoLeapDayIn2023", "29.02.2023", 0, 0, 0},
    ToDateCase{"NoLeapDayIn1900", "29.02.1900", 0, 0, 0},
    ToDateCase{"February31", "31.02.2024", 0, 0, 0},
    ToDateCase{"Day32", "32.01.2024", 0, 0, 0},
    ToDateCase{"DayZero", "00.01.2024", 0, 0, 0},
    ToDateCase{"Month13", "01.13.2024", 0, 0, 0},
    ToDateCase{"YearTooLarge", "01.01.10000", 0, 0, 0},
    ToDateCase{"HugeField", "99999999999999999999.1.2000", 0, 0, 0},
    ToDateCase{"Empty", "", 0, 0, 0},
    ToDateCase{"EmptyDateText", "  .  .    ", 0, 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST(DateTest, Text) {
    EXPECT_EQ(dateText(Date::fromYmd(2000, 1, 1)), "01.01.2000");
    EXPECT_EQ(dateText(Date::fromYmd(1990, 3, 5)), "05.03.1990");
    EXPECT_EQ(dateText(Date::fromYmd(0, 1, 1)), "01.01.0000");
    EXPECT_EQ(dateText(Date()), "  .  .    ");
}

TEST(DateTest, Weekday) {
    // Weekdays run from 1 for Sunday to 7 for Saturday: 01.01.2000 was a Saturday, so 7, and the
    // next day is 1. The empty date gives 0.
    EXPECT_EQ(Date::fromYmd(2000, 1, 1).weekday(), 7);
    EXPECT_EQ(Date::fromYmd(2000, 1, 2).weekday(), 1);
    EXPECT_EQ(Date::fromYmd(2024, 3, 1).weekday(), 6);
    EXPECT_EQ(Date::fromYmd(1900, 1, 1).weekday(), 2);
    EXPECT_EQ(Date().weekday(), 0);
    EXPECT_EQ(plainText(weekdayOf(Date::fromYmd(2000, 1, 1))), "7");
}

TEST(DateTest, Arithmetic) {
    Date feb28 = Date::fromYmd(2024, 2, 28);
    EXPECT_EQ(plainText(Date::fromYmd(2024, 3, 1) - feb28), "2");
    EXPECT_EQ(plainText(Date::fromYmd(2023, 3, 1) - Date::fromYmd(2023, 2, 28)), "1");
    EXPECT_EQ(plainText(feb28 - Date::fromYmd(2024, 3, 1)), "-2");
    // Worked: 15.03.1980 to 15.03.2024 is 44 × 365 + 11 leap days = 16071 days, and going back 14
    // days to 01.03.2024 leaves 16057.
    EXPECT_EQ(plainText(Date::fromYmd(2024, 3, 1) - Date::fromYmd(1980, 3, 15)), "16057");
    EXPECT_EQ(feb28 + 2, Date::fromYmd(2024, 3, 1));
    EXPECT_EQ(feb28 - 365, Date::fromYmd(2023, 2, 28));
    // Stepping out of the range 01.01.0000 to 31.12.9999 gives the empty date, and the empty date
    // stays empty under arithmetic.
    EXPECT_EQ(Date::fromYmd(9999, 12, 31) + 1, Date());
    EXPECT_EQ(Date::fromYmd(0, 1, 1) - 1, Date());
    EXPECT_EQ(Date() + 1, Date());
    EXPECT_TRUE((Date::fromYmd(2024, 1, 1) - Date::fromYmd(2024, 1, 1)).isWhole());
}

TEST(DateTest, EmptyDateComesFirst) {
    EXPECT_LT(Date(), Date::fromYmd(0, 1, 1));
    EXPECT_LT(Date::fromYmd(1999, 12, 31), Date::fromYmd(2000, 1, 1));
    EXPECT_EQ(Date(), toDate("junk"));
}

TEST(DateTest, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(isLeapYear(2024));
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_FALSE(isLeapYear(2023));
    EXPECT_FALSE(isLeapYear(0));
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    EXPECT_EQ(daysInMonth(2023, 2), 28);
    EXPECT_EQ(daysInMonth(2023, 4), 30);
    EXPECT_EQ(daysInMonth(2023, 12), 31);
    EXPECT_EQ(daysInMonth(Date()), 0);
    // Year 0 is not a leap year here, so 29.02.0000 is the empty date and year 0 has 365 days.
    EXPECT_EQ(Date::fromYmd(0, 2, 29), Date());
    EXPECT_EQ(Date::fromYmd(0, 12, 31).dayOfYear(), 365);
}

TEST(DateTest, PartsAsNumbers) {
    Date d = Date::fromYmd(1990, 3, 5);
    EXPECT_EQ(numberText(yearOf(d)), " 1990");
    EXPECT_EQ(numberText(monthOf(d)), "  3");
    EXPECT_EQ(numberText(dayOf(d)), "  5");
    EXPECT_EQ(numberText(yearOf(Date())), "    0");
    EXPECT_EQ(d.dayOfYear(), 31 + 28 + 5);
    EXPECT_EQ(Date::fromYmd(2024, 12, 31).dayOfYear(), 366);
}

// Walks every day of the calendar: each step is the next calendar day and
// survives the date text and back.
TEST(DateTest, EveryDayFollowsTheCalendar) {
    Date d = Date::fromYmd(0, 1, 1);
    // The walk starts from whatever weekday year 0 begins on, then only checks that each day moves
    // it on by one, with weekday % 7 + 1 wrapping 7 to 1.
    int weekday = d.weekday();
    // The loop ends when adding a day yields the empty date, and the check after the loop requires
    // that this happens right after 31.12.9999.
    for (Date next = d + 1; !next.isEmpty(); d = next, next = next + 1) {
        bool sameMonth = next.day() == d.day() + 1 && next.month() == d.month() && next.year() == d.year();
        bool newMonth = next.day() == 1 && d.day() == daysInMonth(d) &&
                        (next.month() == d.month() + 1 ? next.year() == d.year()
                                                       : next.month() == 1 && d.month() == 12 &&
                                                             next.year() == d.year() + 1);
        ASSERT_TRUE(sameMonth || newMonth) << dateText(d) << " -> " << dateText(next);
        weekday = weekday % 7 + 1;
        ASSERT_EQ(next.weekday(), weekday) << dateText(next);
        // Years below 100 are skipped because toDate moves them into the 1900s, so 01.01.0050
        // would read back as 01.01.1950.
        if (next.year() >= 100) {
            ASSERT_EQ(toDate(dateText(next)), next) << dateText(next);
        }
    }
    EXPECT_EQ(d, Date::fromYmd(9999, 12, 31));
}

TEST(DateTest, ClockReadings) {
    EXPECT_GE(today(), Date::fromYmd(2024, 1, 1));
    Number s = secondsOfDay();
    // secondsOfDay is expected to be a fractional value with two decimals in the range [0, 86401).
    EXPECT_FALSE(s.isWhole());
    EXPECT_EQ(s.decimals(), 2);
    EXPECT_GE(s.value(), 0);
    EXPECT_LT(s.value(), 86401);
}

} // namespace
} // namespace qvkt
