// The compatibility window's data without a window: the worked example,
// equal birth dates, rating texts and fill widths, and the date lines.

#include "views/compat_data.h"

#include "tests/support/view_request_sample.h"

#include <gtest/gtest.h>

using namespace qvkt;
using platform::cp1251;
using qvkt_test::sampleRequest;
using qvkt_test::ymd;

namespace {

// Birth dates 1 and 24 January 2000, seen from 1 February 2000, give 31 and 8 days lived. Each
// bar's fill is 250 pixels times its rating over 100, cut toward zero: 70% gives 175, and 67%
// gives 167.5 and so 167.
TEST(CompatDrawing, TheWorkedExample) {
    ViewRequest r = sampleRequest();
    r.BDATE1 = ymd(2000, 1, 1);
    r.BDATE2 = ymd(2000, 1, 24);
    const CompatDrawing d = compatDrawing(r, ymd(2000, 2, 1));
    EXPECT_EQ(d.title, cp1251("Quorvel-KT Расчет совместимости"));
    EXPECT_EQ(d.personLines[0], cp1251("1. Anna (Козерог знак Земли)"));
    EXPECT_EQ(d.personLines[1], cp1251("2. Ivan (Водолей знак Воздуха)"));
    EXPECT_EQ(d.dateLines[0], cp1251("Суббота 01.01.2000 г. (Число прожитых дней =31)"));
    EXPECT_EQ(d.dateLines[1], cp1251("Понедельник 24.01.2000 г. (Число прожитых дней =8)"));
    // The physical rating is shown with two decimals and the other three as whole numbers.
    const char* texts[4] = {"70%", "36%", "97.09%", "67%"};
    const int fills[4] = {175, 90, 242, 167};
    const char* backs[4] = {"imgPR", "imgPF", "imgPO", "imgIt"};
    const int ys[4] = {150, 185, 220, 270};
    // A screen reader hears each rating with its caption.
    const char* spoken[4] = {"Эмоциональная совместимость: 70%",
                             "Интеллектуальная совместимость: 36%",
                             "Физическая совместимость: 97.09%", "Общая совместимость: 67%"};
    EXPECT_EQ(d.captions[0], cp1251("Эмоциональная совместимость "));  // shown with its blank
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(d.bars[k].text, texts[k]);
        EXPECT_EQ(d.bars[k].spoken, cp1251(spoken[k]));
        EXPECT_EQ(d.bars[k].fillWidth, fills[k]);
        EXPECT_EQ(d.bars[k].back, backs[k]);
        EXPECT_EQ(d.bars[k].y, ys[k]);
    }
    // The physical bar takes its cycle's dark and light colours from the request's texts, while
    // the overall bar, which belongs to no cycle, is drawn in fixed greys.
    EXPECT_EQ(d.bars[2].dark, r.texts.darkColours[Cycle::Physical]);
    EXPECT_EQ(d.bars[2].light, r.texts.lightColours[Cycle::Physical]);
    EXPECT_EQ(d.bars[3].dark, platform::rgb(128, 128, 128));
    EXPECT_EQ(d.bars[3].light, platform::rgb(196, 196, 196));
}

// With both births on the same day every rating is 100%, which fills the whole 250-pixel strip.
TEST(CompatDrawing, EqualBirthDatesFillEveryStrip) {
    ViewRequest r = sampleRequest();
    r.BDATE2 = r.BDATE1;
    const CompatDrawing d = compatDrawing(r, ymd(2024, 1, 1));
    for (const CompatBar& b : d.bars) {
        EXPECT_EQ(b.text, "100%");
        EXPECT_EQ(b.fillWidth, 250);
    }
}

// Fill widths come from the unrounded rating, not from its text: 99.996 reads 100.00% yet fills
// 249 pixels, and 96.3999… gives 240.99… pixels, cut to 240, although its text reads 96.40%.
TEST(CompatRating, TextsAndFillWidths) {
    struct Row {
        const char* name;
        Number rating;
        const char* text;
        int fill;
    } rows[] = {
        {"whole 100", Number(100), "100%", 250},
        {"whole 57", Number(57), "57%", 142},
        {"half", Number::constant("0.5"), "0.5%", 1},
        {"zero", Number(0), "0%", 0},
        {"raw phase", Number::fractional(97.0937, 2), "97.09%", 242},
        {"raw phase rounding up", Number::fractional(99.996, 2), "100.00%", 249},
        {"a hair below a whole pixel", Number::fractional(96.39999999999999, 2), "96.40%", 240},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ratingText(r.rating), r.text);
        EXPECT_EQ(fillWidth(r.rating), r.fill);
    }
}

// The first date is the birth and the second the day counted to, so days lived are their
// difference: a birth three days after that day gives -3. The weekday named is the birth's.
TEST(CompatDateLine, CountsDaysLivedAndShowsAFutureBirthAsNegative) {
    const ViewTexts t = qvkt_test::sampleTexts();
    EXPECT_EQ(dateLine(ymd(2024, 6, 1), ymd(2024, 6, 1), t.ADAY),
              cp1251("Суббота 01.06.2024 г. (Число прожитых дней =0)"));
    EXPECT_EQ(dateLine(ymd(2024, 6, 4), ymd(2024, 6, 1), t.ADAY),
              cp1251("Вторник 04.06.2024 г. (Число прожитых дней =-3)"));
}

} // namespace
