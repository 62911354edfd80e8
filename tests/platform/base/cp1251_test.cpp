/*
 * Checks the text and font helpers. cp1251 converts UTF-8 to the single-byte code page and writes
 * '?' for anything it cannot map; utf8 and the Qt conversions turn those bytes back. The font
 * helpers turn point sizes into pixels and replace font families with installed ones.
 */
#include "platform/base/cp1251.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qtext.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1251, RussianLettersAndSignsMapToTheirBytes) {
    EXPECT_EQ(platform::cp1251("Ёж"), "\xA8\xE6");
    EXPECT_EQ(platform::cp1251("Январь"), "\xDF\xED\xE2\xE0\xF0\xFC");
    EXPECT_EQ(platform::cp1251("№ €"), "\xB9 \x88");
    EXPECT_EQ(platform::cp1251("plain ASCII"), "plain ASCII");
}

TEST(Cp1251, CharactersTheCodePageLacksBecomeQuestionMarks) {
    EXPECT_EQ(platform::cp1251("a中b😀c"), "a?b?c");
    EXPECT_EQ(platform::cp1251("x\xC3"), "x?");        // cut sequence
    EXPECT_EQ(platform::cp1251("\xFF" "y"), "?y");      // not UTF-8 at all
}

TEST(Cp1251, EveryByteSurvivesTheRoundTripThroughUtf8AndQt) {
    std::string all;
    // 0x98 is the one byte CP1251 leaves unassigned, so it cannot survive the round trip.
    for (int b = 0; b < 256; ++b)
        if (b != 0x98) all += static_cast<char>(b);
    EXPECT_EQ(platform::cp1251(platform::utf8(all)), all);
    EXPECT_EQ(platform::fromQt(platform::toQt(all)), all);
    // A character outside the code page comes back from Qt as '?'.
    EXPECT_EQ(platform::fromQt(QString::fromUtf8("Иван 中")), platform::cp1251("Иван ?"));
}

TEST(Fonts, PointsBecomePixelsAt96Dpi) {
    // At 96 dpi a point is 4/3 pixel, rounded to the nearest pixel: 10 pt is 13.33 → 13, 8 is
    // 10.67 → 11, and 14 is 18.67 → 19.
    EXPECT_EQ(platform::pointsToPixels(10), 13);
    EXPECT_EQ(platform::pointsToPixels(8), 11);
    EXPECT_EQ(platform::pointsToPixels(6), 8);
    EXPECT_EQ(platform::pointsToPixels(14), 19);
    // Family names match regardless of case.
    EXPECT_EQ(platform::mappedFamily("ARIAL"), "Liberation Sans");
    EXPECT_EQ(platform::mappedFamily("Times"), "Liberation Serif");
    EXPECT_EQ(platform::mappedFamily("Courier"), "Liberation Mono");
    EXPECT_EQ(platform::mappedFamily("lucida console"), "DejaVu Sans Mono");
}

} // namespace
