/*
 * Checks the Number value, which is either whole or fractional and carries a width and a count of
 * decimals that decide its default text. The tables cover text output with numberText, plainText,
 * wholeText and zeroPadded, including asterisks when a value does not fit. They also cover reading
 * with toNumber and fieldNumber, the attributes each arithmetic result takes, and division and
 * remainders by zero. The last tests check rounding half away from zero and cutting toward zero
 * with wholePart and toInt. Across the tables the default layout is the integer part right-aligned
 * in 10 places, then a point and the decimals, and division always yields two decimals.
 */
#include "values/number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace qvkt {

// Readable failure messages for table rows holding numbers.
void PrintTo(const Number& n, std::ostream* os) {
    *os << (n.isWhole() ? "whole " : "fractional ") << n.value() << " (" << n.width() << ", "
        << n.decimals() << ")";
}

namespace {

Number frac(double v, int decimals) { return Number::fractional(v, decimals); }

struct TextCase {
    const char* name;
    Number number;
    std::string text; // default text
};

// Values too wide for their field fill all of it with asterisks. Width 2 with one decimal is 2 + 1
// + 1 = 4 places for -10.5. At width 1, -0.5 needs two integer places for the sign and the zero,
// so it shows three asterisks. NaN at width 4 with two decimals shows seven.
class NumberTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(NumberTextTest, DefaultText) {
    // Rounding cases: -2.5 goes to -3, away from zero. 0.45 goes to 0 because only a 4 followed by
    // 9s up to the 16th significant digit rounds up. -0.004 at two decimals shows 0.00 without a
    // sign. The product 1/3 × fractional(1, 18) has 2 + 18 = 20 decimals, and the digits past the
    // 16th significant one show as 0.
    EXPECT_EQ(numberText(GetParam().number), GetParam().text);
}

// 0.5 takes 10 + 1 + 1 = 12 places. 10 / 2 shows 5.00 in 13 places because a quotient carries two
// decimals. (8 + 98 + 43) / 3 = 149 / 3 = 49.666…, which shows as 49.67.
INSTANTIATE_TEST_SUITE_P(Cases, NumberTextTest, testing::Values(
    TextCase{"WholeConstant", Number(57), "        57"},
    TextCase{"NegativeWhole", Number(-7), "        -7"},
    TextCase{"HalfConstant", Number::constant("0.5"), "         0.5"},
    TextCase{"NegativeHalf", Number::constant("-0.5"), "        -0.5"},
    TextCase{"QuotientOfExactDivision", Number(10) / Number(2), "         5.00"},
    TextCase{"RatingMean", (Number(8) + 98 + 43) / 3, "        49.67"},
    TextCase{"SumWithHalf", Number(100) + Number::constant("0.5"), "       100.5"},
    // Held a hair below the half, still rounded up.
    TextCase{"OnePointOhOhFive", frac(1.005, 2), "         1.01"},
    TextCase{"EightPointNineNineFive", frac(8.995, 2), "         9.00"},
    TextCase{"QuotientCarriesIntoNewDigit", Number(19999) / Number(200), "       100.00"},
    TextCase{"HalfAwayFromZero", frac(-2.5, 0), "        -3"},
    // A 4 and then 9s up to the 16th significant digit: 2 there counts, 1 not.
    TextCase{"SixteenthDigitTwoCounts", frac(4.499999999999992, 0), "         5"},
    TextCase{"SixteenthDigitOneDoesNot", frac(4.499999999999991, 0), "         4"},
    TextCase{"FourFollowedByOtherDigit", frac(0.45, 0), "         0"},
    TextCase{"NegativeRoundingToZeroHasNoSign", frac(-0.004, 2), "         0.00"},
    TextCase{"LaterDigitsShowAsZero", Number(1) / Number(3) * Number::fractional(1, 18),
             "         0.33333333333333330000"},
    TextCase{"WideWholeWidthTwenty", Number::whole(12345678901LL), "         12345678901"},
    TextCase{"TooWideShowsAsterisks", Number::whole(123, 2), "**"},
    TextCase{"TooWideWithDecimals", Number::fractional(-10.5, 1, 2), "****"},
    TextCase{"SignNeedsAPlace", Number::fractional(-0.5, 1, 1), "***"},
    TextCase{"SingleWidthFraction", Number::fractional(0.5, 1, 1), "0.5"},
    TextCase{"ZeroWithEightDecimals", Number::fractional(0, 8, 3), "  0.00000000"},
    TextCase{"NotANumber", Number::fractional(std::nan(""), 2, 4), "*******"}),
    [](const auto& info) { return info.param.name; });

// Rows for numberText with an explicit width, where the value is first rounded half away from zero
// to a whole number. 99.5 becomes 100, and -0.4 becomes 0 without a sign. 9999.5 becomes 10000,
// which no longer fits four places. A width below 1 falls back to 10.
struct WidthCase {
    const char* name;
    Number number;
    int width;
    std::string text;
};

class WidthTextTest : public testing::TestWithParam<WidthCase> {};

TEST_P(WidthTextTest, RoundedToWhole) {
    EXPECT_EQ(numberText(GetParam().number, GetParam().width), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, WidthTextTest, testing::Values(
    WidthCase{"Positive", Number(88), 4, "  88"},
    WidthCase{"Negative", Number(-74), 4, " -74"},
    WidthCase{"FullWidthNegative", Number(-100), 4, "-100"},
    WidthCase{"Hundred", Number(100), 4, " 100"},
    WidthCase{"HalfUp", Number::constant("2.5"), 4, "   3"},
    WidthCase{"NegativeHalf", Number::constant("-2.5"), 4, "  -3"},
    WidthCase{"NearHundred", Number::constant("99.5"), 4, " 100"},
    WidthCase{"SmallNegative", Number::constant("-0.4"), 4, "   0"},
    WidthCase{"TooWide", Number(12345), 4, "****"},
    WidthCase{"RoundsTooWide", Number::constant("9999.5"), 4, "****"},
    WidthCase{"NegativeTooWide", Number(-1000), 4, "****"},
    WidthCase{"WidthBelowOneIsTen", Number(7), 0, "         7"}),
    [](const auto& info) { return info.param.name; });

TEST(NumberTest, PlainWholeAndZeroPaddedTexts) {
    EXPECT_EQ(plainText(Number(57)), "57");
    EXPECT_EQ(plainText(Number::constant("0.5")), "0.5");
    EXPECT_EQ(plainText(Number(-7)), "-7");
    EXPECT_EQ(plainText(Number::whole(123, 2)), "**");
    EXPECT_EQ(wholeText(Number(1980)), "1980");
    EXPECT_EQ(wholeText(Number(0)), "0");
    EXPECT_EQ(wholeText(Number(-12)), "-12");
    // wholeText rounds half away from zero, so 2.5 held with two decimals gives 3.
    EXPECT_EQ(wholeText(frac(2.5, 2)), "3");
    EXPECT_EQ(zeroPadded(Number(7), 2), "07");
    // zeroPadded fills with zeros after the sign, and the sign counts inside the width: -5 in
    // width 4 is -005, and with two decimals -5.5 becomes -005.50. A width below 1 counts as 10,
    // so -5.5 with one decimal gives the ten places -000000005 and then .5.
    EXPECT_EQ(zeroPadded(Number(-5), 4), "-005");
    EXPECT_EQ(zeroPadded(frac(-5.5, 1), 4, 2), "-005.50");
    EXPECT_EQ(zeroPadded(Number(123), 2), "**");
    EXPECT_EQ(zeroPadded(Number(42), 0), "0000000042") << "width below 1 counts as 10";
    EXPECT_EQ(zeroPadded(frac(-5.5, 1), -1, 1), "-000000005.5");
}

// Expected result of toNumber for one text: the value, whether it is whole, the width and decimals
// it takes, and its plainText.
struct ReadCase {
    const char* name;
    std::string text;
    double value;
    bool whole;
    int width;
    int decimals;
    std::string plain;
};

class ToNumberTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ToNumberTest, ValueAndAttributes) {
    const ReadCase& c = GetParam();
    Number n = toNumber(c.text);
    EXPECT_EQ(n.value(), c.value);
    EXPECT_EQ(n.isWhole(), c.whole);
    EXPECT_EQ(n.width(), c.width);
    EXPECT_EQ(n.decimals(), c.decimals);
    EXPECT_EQ(plainText(n), c.plain);
}

// Width counts the text before the point, leading blanks and controls included. It is at least 1
// (for "" and ".5") and falls back to 10 when longer, as with the 13 bytes of "            1".
// Without a point the number is whole and its width is the whole text length, so "12ab" has width
// 4 even though reading stops at the a. Decimals count the bytes after the first point, so "1.2.3"
// reads as 1.2 with 3 decimals.
INSTANTIATE_TEST_SUITE_P(Cases, ToNumberTest, testing::Values(
    ReadCase{"DefaultPeriod", "28.4261250", 28.426125, false, 2, 7, "28.4261250"},
    ReadCase{"FieldLayout", "  28.42612500", 28.426125, false, 4, 8, "28.42612500"},
    ReadCase{"WholeTakesTextLength", "365", 365, true, 3, 0, "365"},
    ReadCase{"TrailingBytesEndTheNumber", "12ab", 12, true, 4, 0, "12"},
    ReadCase{"LeadingControlsAndPlus", "\t\r\n +7", 7, true, 6, 0, "7"},
    ReadCase{"NoDigits", "abc", 0, true, 3, 0, "0"},
    ReadCase{"EmptyTextWidthOne", "", 0, true, 1, 0, "0"},
    ReadCase{"PointWithoutLeadingDigits", ".5", 0.5, false, 1, 1, "0.5"},
    ReadCase{"NegativeSingleByteBeforePoint", "-.5", -0.5, false, 2, 1, "-0.5"},
    ReadCase{"NegativeFraction", "-1.25", -1.25, false, 2, 2, "-1.25"},
    ReadCase{"WideTextTakesDefaultWidth", "            1", 1, true, 10, 0, "1"},
    ReadCase{"SecondPointEndsTheNumber", "1.2.3", 1.2, false, 1, 3, "1.200"},
    ReadCase{"BeyondInt64IsNearestDouble", "12345678901234567890", 12345678901234567890.0, false, 20, 0,
             "12345678901234560000"}),
    [](const auto& info) { return info.param.name; });

TEST(NumberTest, ReadingIsCorrectlyRounded) {
    // digits / 10^k must be the double nearest to the exact quotient.
    EXPECT_EQ(toNumber("0.1").value(), 0.1);
    EXPECT_EQ(toNumber("33.1638120").value(), 33.163812);
    // 9007199254740993 is 2^53 + 1, which no double holds. The nearest doubles are …992 and …994,
    // and the tie goes to the even one, …992.
    EXPECT_EQ(toNumber("9007199254740993").value(), 9007199254740992.0);
    EXPECT_EQ(toNumber("9007199254740993").wholeValue(), 9007199254740993LL); // whole stays exact
}

TEST(NumberTest, FieldNumberAlwaysShowsEightDecimals) {
    struct Case {
        const char* text;
        const char* plain;
    } cases[] = {
        {"28.42612500", "28.42612500"},
        {"28.4261250", "28.42612500"},
        {"", "0.00000000"},
        {" 2_8.4x", "28.40000000"},
        {"-5", "-5.00000000"},
        {"1.123456789", "1.12345679"}, // rounded through the mask
        {"1234", "0.00000000"},        // too wide for the mask
    };
    // fieldNumber without a mask uses width 3 and 8 decimals. The value is rounded to 8 decimals,
    // and a text needing more than three integer places, such as 1234, becomes 0. The " 2_8.4x"
    // row expects the digits on both sides of the underscore to be read together as 28.
    for (const Case& c : cases) {
        Number n = fieldNumber(c.text);
        EXPECT_EQ(plainText(n), c.plain) << c.text;
        EXPECT_EQ(n.width(), 3) << c.text;
        EXPECT_EQ(n.decimals(), 8) << c.text;
    }
}

TEST(NumberTest, FieldNumberTakesTheLayoutOfItsMask) {
    struct Case {
        const char* text;
        int width, decimals;
        const char* shown;
    } cases[] = {
        {"1234.56", 4, 2, "1234.56"},
        {"  12.5 ", 4, 2, "  12.50"},
        {"  12", 4, 0, "  12"},
        {"-7.125", 3, 2, " -7.13"},  // rounded through the mask
        {"12345", 4, 2, "   0.00"},  // too wide for the mask
        {"", 2, 0, " 0"},
    };
    for (const Case& c : cases) {
        // With a mask, the result is whole exactly when the mask has no decimals. -7.125 at two
        // decimals rounds away from zero to -7.13, and 12345 in width 4 becomes 0.
        Number n = fieldNumber(c.text, c.width, c.decimals);
        EXPECT_EQ(numberText(n), c.shown) << c.text;
        EXPECT_EQ(n.width(), c.width) << c.text;
        EXPECT_EQ(n.decimals(), c.decimals) << c.text;
        EXPECT_EQ(n.isWhole(), c.decimals == 0) << c.text;
    }
}

TEST(NumberTest, ResultAttributes) {
    Number half = Number::constant("0.5");
    Number quarter = Number::constant("0.25");
    struct Case {
        const char* name;
        Number n;
        bool whole;
        int width;
        int decimals;
    } cases[] = {
        {"WholeSum", Number(2) + 3, true, 10, 0},
        {"MixedSumTakesMoreDecimals", half + quarter, false, 10, 2},
        {"ProductAddsDecimals", half * quarter, false, 10, 3},
        {"WholeProductExact", Number::whole(3037000499LL) * Number::whole(3037000499LL), true, 20, 0},
        {"QuotientAlwaysFractional", Number(10) / 2, false, 10, 2},
        {"RemainderFractional", Number(7) % 3, false, 10, 2},
        {"ConstantWidthTen", Number::constant("100"), true, 10, 0},
        {"WholePartKeepsWidth", wholePart(Number::fractional(2.7, 3, 4)), true, 4, 0},
        {"WholePartOfWholeUnchanged", wholePart(Number::whole(5, 3)), true, 3, 0},
        {"RoundToZeroIsWhole", rounded(Number::fractional(2.5, 1, 3), 0), true, 10, 0},
        {"RoundToDecimals", rounded(Number(2), 3), false, 10, 3},
        {"AbsKeepsNonNegativeWholeWidth", absValue(Number::whole(5, 3)), true, 3, 0},
        {"AbsOfNegativeWholeDefaultWidth", absValue(Number::whole(-5, 3)), true, 10, 0},
        {"AbsOfFractionKeepsDecimals", absValue(Number::fractional(-1.5, 4, 2)), false, 10, 4},
        {"SineTwoDecimals", sine(Number(1)), false, 10, 2},
        {"PiTwoDecimals", pi(), false, 10, 2},
        {"ModuloTwoDecimals", modulo(Number(7), 3), false, 10, 2},
        {"ModuloByZeroIsDividend", modulo(Number::fractional(7, 4, 3), 0), false, 3, 4},
    };
    // Whole sums get width 10. A mixed sum takes the larger decimal count (1 and 2 give 2), while
    // a product adds them (1 + 2 = 3). 3037000499² = 9223372030926249001 stays whole and exact,
    // just below INT64_MAX, with width 20. Quotients, remainders, sine, pi and modulo carry two
    // decimals, and wholePart keeps the width. absValue keeps the width only for a non-negative
    // whole number. Modulo by zero returns the dividend with its own width 3 and 4 decimals.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.n.isWhole(), c.whole);
        EXPECT_EQ(c.n.width(), c.width);
        EXPECT_EQ(c.n.decimals(), c.decimals);
    }
    EXPECT_EQ(plainText(pi()), "3.14");
    EXPECT_EQ((Number::whole(3037000499LL) * Number::whole(3037000499LL)).wholeValue(), 9223372030926249001LL);
}

// Division and % by zero, including by -0.0, give 0 with the quotient's two decimals rather than
// failing.
TEST(NumberTest, DivisionAndRemainderByZeroGiveZero) {
    EXPECT_EQ(plainText(Number(5) / 0), "0.00");
    EXPECT_EQ(plainText(Number::constant("2.5") / Number::constant("0.0")), "0.00");
    EXPECT_EQ(plainText(Number(5) % 0), "0.00");
    EXPECT_EQ(plainText(Number::constant("5.5") % Number::constant("-0.0")), "0.00");
}

TEST(NumberTest, Remainders) {
    struct Case {
        const char* name;
        Number a, b;
        double remainder, mod;
    } cases[] = {
        {"NegativeDividend", Number(-7), Number(3), -1, 2},
        {"NegativeDivisor", Number(7), Number(-3), 1, -2},
        {"BothNegative", Number(-7), Number(-3), -1, -1},
        {"Exact", Number(6), Number(3), 0, 0},
        {"ZeroDividend", Number(0), Number(-3), 0, 0},
        {"Fractional", Number::constant("16057"), Number::constant("28.5"), 11.5, 11.5},
        {"FractionalNegative", Number::constant("-5.5"), Number::constant("2.0"), -1.5, 0.5},
        {"MinByMinusOne", Number::whole(INT64_MIN), Number(-1), 0, 0},
    };
    // % keeps the sign of the dividend and modulo the sign of the divisor, so -7 % 3 is -1 while
    // modulo gives 2. For 16057 and 28.5, 28.5 × 563 = 16045.5, which leaves 11.5. INT64_MIN
    // divided by -1 has a quotient outside int64, and both operations are expected to give 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((c.a % c.b).value(), c.remainder);
        EXPECT_EQ(modulo(c.a, c.b).value(), c.mod);
    }
}

TEST(NumberTest, RoundHalfAwayFromZero) {
    struct Case {
        const char* name;
        double x;
        int n;
        double expected;
    } cases[] = {
        {"Half", 0.5, 0, 1},
        {"NegativeHalf", -0.5, 0, -1},
        {"FiftyTwoAndHalf", 52.5, 0, 53},
        {"NegativeFiftyTwoAndHalf", -52.5, 0, -53},
        {"BelowHalf", 2.4999, 0, 2},
        {"AHairBelowHalfCountsAsHalf", 1.005, 2, 1.01},
        {"TwoPointSixSevenFive", 2.675, 2, 2.68},
        {"Tens", 1234.5, -1, 1230},
        {"TensHalf", 1235, -1, 1240},
        {"NegativeHundreds", -1250, -2, -1300},
        {"Zero", 0.0, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A negative place count rounds to the left of the point: 1234.5 at -1 is 1230, 1235 is
        // 1240, and -1250 at -2 is -1300. 2.675, like 1.005, is stored just below the half and
        // still goes up.
        EXPECT_EQ(rounded(frac(c.x, 4), c.n).value(), c.expected);
    }
    EXPECT_EQ(rounded(Number::whole(INT64_MAX), 0).wholeValue(), INT64_MAX); // whole stays exact
    // rounded works from the held value, not the shown decimals, so 1.23456 held with 2 decimals
    // rounds to 1.235 at 3.
    EXPECT_EQ(plainText(rounded(frac(1.23456, 2), 3)), "1.235");
}

TEST(NumberTest, WholePartCutsTowardZero) {
    EXPECT_EQ(wholePart(frac(-2.7, 1)).wholeValue(), -2);
    EXPECT_EQ(wholePart(frac(-0.9, 1)).wholeValue(), 0);
    // 2.9999999999999996 differs from 3 only past the 16th significant digit and is cut as 3,
    // while 2.999999999999999 is cut as 2.
    EXPECT_EQ(wholePart(frac(2.9999999999999996, 2)).wholeValue(), 3);
    EXPECT_EQ(wholePart(frac(2.999999999999999, 2)).wholeValue(), 2);
    EXPECT_EQ(plainText(wholePart((Number(8) + 98 + 43) / 3)), "49");
}

TEST(NumberTest, LargerAndSmallerReturnAnArgument) {
    Number a = Number::fractional(5, 3, 4);
    Number b = Number::whole(5, 7);
    // larger and smaller return a reference to one of their arguments, and on equal values the
    // first one; a and b are both 5.
    EXPECT_EQ(&larger(a, b), &a); // tie: the first
    EXPECT_EQ(&smaller(b, a), &b);
    Number c = Number::constant("5.5");
    EXPECT_EQ(&larger(a, c), &c);
    EXPECT_EQ(&smaller(a, c), &a);
}

TEST(NumberTest, CompareByValueAcrossKinds) {
    EXPECT_EQ(Number(5), Number::fractional(5.0, 2));
    EXPECT_LT(Number::constant("0.5"), Number(1));
    // As doubles both values are 9007199254740992, so the whole one only compares larger if its
    // exact value takes part in the comparison.
    EXPECT_GT(Number::whole(9007199254740993LL), Number::fractional(9007199254740992.0, 0));
    EXPECT_TRUE(Number(0).isEmpty());
    // -0.0 counts as empty, just like 0.
    EXPECT_TRUE(Number::fractional(-0.0, 2).isEmpty());
    EXPECT_FALSE(Number::constant("0.01").isEmpty());
}

TEST(NumberTest, HandOverCutsTowardZero) {
    // 97.09 × 2.5 = 242.725 is cut to 242. Values out of range saturate at INT64_MAX, and NaN
    // gives 0.
    EXPECT_EQ((Number::constant("97.09") * Number::constant("2.5")).toInt(), 242);
    EXPECT_EQ(frac(-242.7, 1).toInt(), -242);
    EXPECT_EQ(frac(1e300, 0).toInt(), INT64_MAX);
    EXPECT_EQ(frac(std::nan(""), 0).toInt(), 0);
}

} // namespace
} // namespace qvkt
