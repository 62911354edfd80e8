/*
 * Checks the numbers behind the cycle values, the two-person compatibility ratings and the zodiac
 * names. A day count d, which is the later date minus the earlier, is taken modulo each period.
 * Per the loop at the end of the range test, CYCLEVALUE is 100·sin(2π·d/period) rounded to a whole
 * number, and a zero period gives 0. COMPATRATING turns each cycle's phase into a rating through
 * threshold rows and averages the three into an overall value. The expected figures are written
 * out here rather than computed by the code under test.
 */
#include "bio/calc.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/cp1251.h"

namespace qvkt {
namespace {

Number psy() { return toNumber("28.4261250"); }
Number intl() { return toNumber("33.1638120"); }
Number phy() { return toNumber("23.6884370"); }

struct CycleCase {
    const char* name;
    const char* birth;
    const char* date;
    std::int64_t d;
    // The remainders of d modulo the three default periods, in the order emotional, intellectual,
    // physical, which the loop below compares with a tolerance of 5e-7.
    double r[3]; // remainders to six decimals
    int value[3];
};

class CycleValueTest : public testing::TestWithParam<CycleCase> {};

TEST_P(CycleValueTest, DefaultPeriods) {
    const CycleCase& c = GetParam();
    Number d = toDate(c.date) - toDate(c.birth);
    // For example, 15.03.1980 to 01.03.2024 is 16057 days, and 01.01.2000 to 02.01.2000 is 1.
    ASSERT_EQ(d.wholeValue(), c.d);
    Number periods[] = {psy(), intl(), phy()};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The remainder keeps the sign of d, so BeforeBirth's d of -5 leaves -5 for all three
        // periods rather than wrapping to a positive value.
        EXPECT_NEAR((d % periods[i]).value(), c.r[i], 5e-7);
        Number v = CYCLEVALUE(d, periods[i]);
        EXPECT_TRUE(v.isWhole());
        // The value must be whole and print with no fraction. For example, d = 1 against the first
        // period gives 100·sin(2π/28.426125) ≈ 21.93, which shows as "22".
        EXPECT_EQ(plainText(v), std::to_string(c.value[i]));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CycleValueTest, testing::Values(
    CycleCase{"LongLife", "15.03.1980", "01.03.2024", 16057, {24.6655, 5.714992, 19.928151}, {-74, 88, -84}},
    CycleCase{"OneYearOn", "01.01.2000", "02.01.2001", 367, {25.8865, 2.198068, 11.673445}, {-53, 40, 5}},
    CycleCase{"DayAfterBirth", "01.01.2000", "02.01.2000", 1, {1, 1, 1}, {22, 19, 26}},
    CycleCase{"BirthDate", "01.01.2000", "01.01.2000", 0, {0, 0, 0}, {0, 0, 0}},
    CycleCase{"BeforeBirth", "10.06.1990", "05.06.1990", -5, {-5, -5, -5}, {-89, -81, -97}}),
    [](const auto& info) { return info.param.name; });

TEST(CycleValueTest, HalvesRoundAwayFromZero) {
    // sin(pi/6) = 0.5 lies a hair below the half in double precision; the
    // rounding still takes it as 50 and its mirror as -50.
    EXPECT_EQ(CYCLEVALUE(Number(1), Number(12)).wholeValue(), 50);
    // These are the quarter and three-quarter points of the period: 3/12 gives sin(π/2) = 1, so
    // 100, and 9/12 gives sin(3π/2) = -1, so -100.
    EXPECT_EQ(CYCLEVALUE(Number(-1), Number(12)).wholeValue(), -50);
    EXPECT_EQ(CYCLEVALUE(Number(3), Number(12)).wholeValue(), 100);
    EXPECT_EQ(CYCLEVALUE(Number(9), Number(12)).wholeValue(), -100);
}

// The day count makes no difference here: negative, zero and large values of d all give 0.
TEST(CycleValueTest, PeriodZeroGivesZero) {
    for (int d : {-3, 0, 1, 16057})
        EXPECT_EQ(CYCLEVALUE(Number(d), Number::constant("0.0")), Number(0)) << d;
}

TEST(CycleValueTest, StaysInRangeOverAYear) {
    for (int d = -400; d <= 400; ++d) {
        Number v = CYCLEVALUE(Number(d), psy());
        ASSERT_GE(v, Number(-100));
        ASSERT_LE(v, Number(100));
        // std::lround rounds halves away from zero, so this checks every d from -400 to 400
        // against the plain double formula, not only the sign and range.
        ASSERT_EQ(v.wholeValue(), std::lround(100 * std::sin(2 * M_PI * d / psy().value()))) << d;
    }
}

struct CompatCase {
    const char* name;
    const char* birth1;
    const char* birth2;
    const char* ratings[4]; // plain texts
};

class CompatRatingTest : public testing::TestWithParam<CompatCase> {};

// The first period feeds Cycle::Emotional, the second Cycle::Intellectual and the third
// Cycle::Physical; ratingFor swaps out only the first of them.
const CyclePeriods kDefaults = {psy(), intl(), phy()};

// The plain texts of the emotional, intellectual, physical and overall rating.
std::array<std::string, 4> texts(const CompatRatings& r) {
    return {plainText(r.cycles[Cycle::Emotional]), plainText(r.cycles[Cycle::Intellectual]),
            plainText(r.cycles[Cycle::Physical]), plainText(r.overall)};
}

TEST_P(CompatRatingTest, DefaultPeriods) {
    const CompatCase& c = GetParam();
    const std::array<std::string, 4> expected = {c.ratings[0], c.ratings[1], c.ratings[2],
                                                 c.ratings[3]};
    // The overall value is the mean of the three ratings with its fraction cut off. For
    // TwentyYears, (8 + 98 + 43) / 3 = 49.67 gives 49, and for OneDay, (98 + 98 + 96) / 3 = 97.33
    // gives 97.
    auto ratings = COMPATRATING(toDate(c.birth1), toDate(c.birth2), kDefaults);
    EXPECT_EQ(texts(ratings), expected);
    EXPECT_TRUE(ratings.overall.isWhole());
    // The calculation is symmetric in the two persons.
    EXPECT_EQ(texts(COMPATRATING(toDate(c.birth2), toDate(c.birth1), kDefaults)), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CompatRatingTest, testing::Values(
    CompatCase{"SameDay", "01.01.2000", "01.01.2000", {"100", "100", "100", "100"}},
    CompatCase{"OneDay", "01.01.2000", "02.01.2000", {"98", "98", "96", "97"}},
    CompatCase{"HalfPointRating", "01.01.2000", "12.01.2000", {"8", "22", "0.5", "10"}},
    CompatCase{"RawPhase", "01.01.2000", "24.01.2000", {"70", "36", "97.09", "67"}},
    CompatCase{"TwentyYears", "15.03.1980", "01.01.2000", {"8", "98", "43", "49"}}),
    [](const auto& info) { return info.param.name; });

// The rating of one cycle when the two birth dates are d days apart; the
// other cycles use the default periods.
Number ratingFor(std::int64_t d, const Number& period) {
    Date a = Date::fromYmd(2000, 1, 1);
    // The phase is the remainder as a percent of the period, so d = 24 with a period of 25 is
    // phase 96, and d = 12 with a period of 25 is phase 48.
    return COMPATRATING(a, a + d, {period, intl(), phy()}).cycles[Cycle::Emotional];
}

TEST(CompatRatingTest, PhaseOnAThresholdTakesThatRow) {
    EXPECT_EQ(plainText(ratingFor(1, Number(2))), "0");     // phase 50
    EXPECT_EQ(plainText(ratingFor(24, Number(25))), "99");  // phase 96
    EXPECT_EQ(plainText(ratingFor(12, Number(25))), "0.5"); // phase 48
    EXPECT_EQ(plainText(ratingFor(3, Number(100))), "99");  // phase 3
    EXPECT_EQ(plainText(ratingFor(4, Number(100))), "98");  // phase 4
    EXPECT_EQ(plainText(ratingFor(5, Number(100))), "96");  // phase 5 lies in (4, 6]
}

TEST(CompatRatingTest, PhaseAboveNinetySixIsTheRating) {
    // A period of 1/0.960001 puts d = 1 at phase 96.0001, just past 96, and from there the rating
    // is the phase itself, shown to two decimals.
    Number period = Number::fractional(1 / 0.960001, 8);
    Number r = ratingFor(1, period);
    EXPECT_NEAR(r.value(), 96.0001, 1e-9);
    EXPECT_EQ(plainText(r), "96.00");
    // 19999/20000 is phase 99.995. The text rounds it to "100.00" while the stored value stays
    // below 100.
    Number nearFull = ratingFor(19999, Number(20000)); // phase 99.995
    EXPECT_EQ(plainText(nearFull), "100.00");
    EXPECT_LT(nearFull, Number(100));
}

TEST(CompatRatingTest, PeriodZeroRatesHundred) {
    Date a = Date::fromYmd(2000, 1, 1);
    // An 11-day gap is the same as in the HalfPointRating case, so the intellectual and physical
    // ratings are again 22 and 0.5, and only the emotional one changes with the zero period.
    auto ratings = COMPATRATING(a, a + 11, {Number::constant("0.0"), intl(), phy()});
    EXPECT_EQ(plainText(ratings.cycles[Cycle::Emotional]), "100");
    EXPECT_EQ(plainText(ratings.overall), "40"); // (100 + 22 + 0.5) / 3 = 40.83
}

TEST(CompatRatingTest, TheMeanIsCutNotRounded) {
    // 70 + 36 + 97.0938 = 203.0938; / 3 = 67.70 gives 67.
    auto ratings = COMPATRATING(toDate("01.01.2000"), toDate("24.01.2000"), kDefaults);
    // 23 days against the period 23.688437 is 0.970938 of a turn, so the phase is 97.0938. That is
    // above 96, so it becomes the rating unchanged.
    EXPECT_NEAR(ratings.cycles[Cycle::Physical].value(), 97.0938, 5e-5);
    EXPECT_EQ(ratings.overall.wholeValue(), 67);
}

TEST(ZodiacTest, Boundaries) {
    struct Case {
        const char* date;
        const char* name;
    } cases[] = {
        {"01.01.2023", "Козерог знак Земли"},  {"20.01.2023", "Козерог знак Земли"},
        {"21.01.2023", "Водолей знак Воздуха"}, {"19.02.2023", "Водолей знак Воздуха"},
        {"20.02.2023", "Рыбы знак Воды"},       {"29.02.2024", "Рыбы знак Воды"},
        {"20.03.2024", "Рыбы знак Воды"},       {"21.03.2024", "Овен знак Огня"},
        {"20.04.1980", "Овен знак Огня"},       {"21.04.1980", "Телец знак Земли"},
        {"21.05.1980", "Телец знак Земли"},     {"22.05.1980", "Близнецы знак Воздуха"},
        {"22.06.1980", "Рак знак Воды"},        {"23.07.1980", "Рак знак Воды"},
        {"24.07.1980", "Лев знак Огня"},        {"24.08.1980", "Дева знак Земли"},
        {"24.09.1980", "Весы знак Воздуха"},    {"23.10.1980", "Весы знак Воздуха"},
        {"24.10.1980", "Скорпион знак Воды"},   {"22.11.1980", "Скорпион знак Воды"},
        {"23.11.1980", "Стрелец знак Огня"},    {"21.12.2024", "Стрелец знак Огня"},
        {"22.12.2024", "Козерог знак Земли"},   {"31.12.2024", "Козерог знак Земли"},
        {"01.01.9999", "Козерог знак Земли"},   {"25.12.9999", "Козерог знак Земли"},
    };
    // The cases pair the last day of each sign with the first day of the next. They also include a
    // leap day and dates in year 9999 near the year's end.
    for (const Case& c : cases)
        EXPECT_EQ(ZODIAKNAME(toDate(c.date)), platform::cp1251(c.name)) << c.date;
}

} // namespace
} // namespace qvkt
