/*
 * Checks the byte-string helpers: trimming, emptiness, 1-based search, replacement, padding,
 * slicing with part, left and right, prefix and exact comparison, list lookup, splitting at a
 * delimiter, and tokens. Texts are handled as bytes, so embedded zero bytes count like any other.
 * The Cyrillic row goes through platform::cp1251 so that the input and the expectations share one
 * encoding.
 */
#include "values/text.h"

#include <gtest/gtest.h>

#include "platform/base/cp1251.h"

namespace qvkt {
namespace {

using namespace std::string_literals;

struct TrimCase {
    const char* name;
    std::string text;
    std::string trimmed;
    std::string trimmedLeft;
};

class TrimTest : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimTest, RemovesBlanksAndLeadingControls) {
    EXPECT_EQ(trim(GetParam().text), GetParam().trimmed);
    EXPECT_EQ(trimLeft(GetParam().text), GetParam().trimmedLeft);
}

// trim removes blanks at both ends but controls only at the start. A trailing tab stays, and of
// "Ann \t " only the final blank goes, because the tab stops the scan.
INSTANTIATE_TEST_SUITE_P(Cases, TrimTest, testing::Values(
    TrimCase{"CyrillicName", platform::cp1251("  Имя  "), platform::cp1251("Имя"), platform::cp1251("Имя  ")},
    TrimCase{"TrailingTabStays", "Ann\t", "Ann\t", "Ann\t"},
    TrimCase{"TrailingBlankBeforeTab", "Ann \t ", "Ann \t", "Ann \t "},
    TrimCase{"LeadingControls", "\r\n\t x", "x", "x"},
    TrimCase{"BlanksOnly", "   ", "", ""},
    TrimCase{"ZeroByteIsKept", " \0a "s, "\0a"s, "\0a "s},
    TrimCase{"Empty", "", "", ""}),
    [](const auto& info) { return info.param.name; });

TEST(TextTest, EmptinessCountsBlanksAndControlsOnly) {
    EXPECT_TRUE(isEmptyText(""));
    EXPECT_TRUE(isEmptyText(" \t\r\n "));
    // A zero byte is neither a blank nor a control, so this text is not empty.
    EXPECT_FALSE(isEmptyText(" \0 "s));
    EXPECT_FALSE(isEmptyText(" a"));
}

TEST(TextTest, PositionCountsFromOne) {
    // Positions count from 1. A result of 0 means no match, an empty needle, or a needle longer
    // than the text.
    EXPECT_EQ(position("05.03.1990", "."), 3);
    EXPECT_EQ(position("abcabc", "ca"), 3);
    EXPECT_EQ(position("jpeg", "bmp"), 0);
    EXPECT_EQ(position("jpeg", ""), 0);
    EXPECT_EQ(position("bm", "bmp"), 0);
    EXPECT_EQ(position("a\0b"s, "b"), 3);
}

TEST(TextTest, ReplaceAllScansWithoutOverlap) {
    // Matches are replaced left to right without overlap, so "aaa" gets one replacement followed
    // by the leftover a. An empty needle leaves the text unchanged.
    EXPECT_EQ(replaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(replaceAll("05.03.1990", ".", ""), "05031990");
    EXPECT_EQ(replaceAll("a.b", "", "x"), "a.b");
    EXPECT_EQ(replaceAll("aXa", "a", "aa"), "aaXaa"); // the replacement is not rescanned
}

TEST(TextTest, PadLeftFillsOrCuts) {
    EXPECT_EQ(padLeft("7", 2), " 7");
    EXPECT_EQ(padLeft("123", 2), "12");
    // Only the first byte of the fill text is used, a text longer than the width keeps its left
    // part, and widths of 0 or less give an empty result.
    EXPECT_EQ(padLeft("5", 3, "0x"), "005");
    EXPECT_EQ(padLeft("5", 0), "");
    EXPECT_EQ(padLeft("5", -3), "");
}

TEST(TextTest, Repeat) {
    EXPECT_EQ(repeat("ab", 3), "ababab");
    EXPECT_EQ(repeat("ab", 0), "");
    EXPECT_EQ(repeat("", 5), "");
}

struct PartCase {
    const char* name;
    std::int64_t start;
    std::int64_t count; // -1000: no count
    std::string expected;
};

class PartTest : public testing::TestWithParam<PartCase> {};

TEST_P(PartTest, OfHello) {
    const PartCase& c = GetParam();
    // The -1000 sentinel picks the overload that takes no count.
    std::string got = c.count == -1000 ? part("hello", c.start) : part("hello", c.start, c.count);
    EXPECT_EQ(got, c.expected);
}

// Start counts from 1, with 0 treated as 1. A negative start counts back from the end: -2 on the
// five bytes gives position 4, "lo", and a start before the first byte is clamped to 1. A start
// past the end, or a count of 0 or less, yields empty text.
INSTANTIATE_TEST_SUITE_P(Cases, PartTest, testing::Values(
    PartCase{"FromStart", 1, 2, "he"},
    PartCase{"StartZeroCountsAsOne", 0, 2, "he"},
    PartCase{"ToTheEnd", 2, -1000, "ello"},
    PartCase{"CountBeyondEnd", 4, 10, "lo"},
    PartCase{"NegativeStartFromEnd", -2, -1000, "lo"},
    PartCase{"NegativeStartWithCount", -3, 1, "l"},
    PartCase{"NegativeStartBeforeFirstByte", -9, 2, "he"},
    PartCase{"StartAtLastByte", 5, -1000, "o"},
    PartCase{"StartBeyondEnd", 6, -1000, ""},
    PartCase{"ZeroCount", 1, 0, ""},
    PartCase{"NegativeCount", 1, -1, ""}),
    [](const auto& info) { return info.param.name; });

TEST(TextTest, LeftAndRight) {
    EXPECT_EQ(left("hello", 2), "he");
    EXPECT_EQ(left("hello", 9), "hello");
    EXPECT_EQ(left("hello", 0), "");
    EXPECT_EQ(right("hello", 2), "lo");
    EXPECT_EQ(right("hello", 9), "hello");
    EXPECT_EQ(right("hello", -1), "");
}

TEST(TextTest, PrefixEqualityIsOneSided) {
    // prefixEquals is true when the second text starts the first, so an empty second text matches
    // anything.
    EXPECT_TRUE(prefixEquals("debug", "d"));
    EXPECT_FALSE(prefixEquals("d", "debug"));
    EXPECT_TRUE(prefixEquals("", ""));
    EXPECT_TRUE(prefixEquals("anything", ""));
    EXPECT_FALSE(prefixEquals("", "a"));
    EXPECT_FALSE(exactEquals("debug", "d"));
    EXPECT_TRUE(exactEquals("a\0b"s, "a\0b"s));
    EXPECT_FALSE(exactEquals("a\0b"s, "a\0c"s));
}

TEST(TextTest, FindTextTakesTheFirstPrefixMatch) {
    std::vector<std::string> list{"Anna", "Boris", "Bob"};
    // findText returns the 1-based index of the first entry that begins with the key, or 0 when
    // none does. "Bo" hits Boris before Bob, and the empty key hits the first entry.
    EXPECT_EQ(findText(list, "Bo"), 2);
    EXPECT_EQ(findText(list, "Bob"), 3);
    EXPECT_EQ(findText(list, "C"), 0);
    EXPECT_EQ(findText(list, ""), 1);
}

struct SplitCase {
    const char* name;
    std::string text;
    std::vector<std::string> fields;
};

class SplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, AtCrLf) {
    EXPECT_EQ(split(GetParam().text, "\r\n"), GetParam().fields);
}

// split cuts only at the full two-byte delimiter and gives one empty field for empty text. Empty
// fields between and after delimiters are kept.
INSTANTIATE_TEST_SUITE_P(Cases, SplitTest, testing::Values(
    SplitCase{"Empty", "", {""}},
    SplitCase{"NoDelimiter", "a\rb\n", {"a\rb\n"}},
    SplitCase{"TrailingDelimiter", "a\r\nb\r\n", {"a", "b", ""}},
    SplitCase{"DoubleDelimiter", "a\r\n\r\nb", {"a", "", "b"}},
    SplitCase{"QuotesAreBytes", "\"a\r\nb\"", {"\"a", "b\""}}),
    [](const auto& info) { return info.param.name; });

TEST(TextTest, TokensSkipRunsOfSeparators) {
    EXPECT_EQ(tokenCount("a^^b", "^"), 2);
    EXPECT_EQ(token("a^^b", "^", 1), "a");
    EXPECT_EQ(token("a^^b", "^", 2), "b");
    EXPECT_EQ(token("a^^b", "^", 3), "");
    EXPECT_EQ(token("a^^b", "^", 0), "");
    EXPECT_EQ(tokenCount("^a^", "^"), 1);
    EXPECT_EQ(token("^a", "^", 1), "a");
    EXPECT_EQ(tokenCount("", "^"), 0);
    EXPECT_EQ(tokenCount("^^", "^"), 0);
    // Empty lines of a message are not tokens.
    EXPECT_EQ(tokenCount("one\r\n\r\ntwo\n", "\r\n"), 2);
    // Unlike split, each separator byte acts on its own, so the lone \n after two also ends a
    // token and "two" comes back without it.
    EXPECT_EQ(token("one\r\n\r\ntwo\n", "\r\n", 2), "two");
}

} // namespace
} // namespace qvkt
