/*
 * Builds the CompatDrawing for the compatibility window from a view request and a date. It takes
 * the three cycle ratings and the overall rating from COMPATRATING and turns each into a
 * percentage text and a bar fill width. Each bar is paired with its caption and colours. The bar
 * lambda reads captions already stored in the drawing, so the captions must be filled in before
 * the bars are built.
 */
#include "views/compat_data.h"

#include "bio/calc.h"
#include "platform/base/cp1251.h"
#include "values/text.h"
#include "views/view_names.h"

namespace qvkt {

using platform::cp1251;

std::string ratingText(const Number& rating) { return plainText(rating) + "%"; }

int fillWidth(const Number& rating) {
    // Cut toward zero as it reaches the bar, not by the whole-part rule,
    // which would take 240.99999999999997 up to 241.
    return static_cast<int>((rating * Number::constant("2.5")).toInt());
}

std::string dateLine(const Date& birth, const Date& today, const std::array<std::string, 7>& ADAY) {
    // ADAY is indexed by weekday() - 1, so weekday must lie in 1..7; the days lived are today
    // minus birth.
    return ADAY[static_cast<std::size_t>(birth.weekday() - 1)] + " " + dateText(birth) +
           cp1251(" г. (Число прожитых дней =") + wholeText(today - birth) + ")";
}

std::string personLine(int row, const std::string& name, const Date& birth) {
    return std::to_string(row) + ". " + name + " (" + ZODIAKNAME(birth) + ")";
}

namespace {

// The captions of the cycles' bars.
constexpr CycleArray<std::string_view> kCycleCaptions = {
    "Эмоциональная совместимость ", "Интеллектуальная совместимость", "Физическая совместимость"};

} // namespace

std::string compatMissingNameText() { return cp1251("Расчет производится для 2-х лиц"); }

CompatDrawing compatDrawing(const ViewRequest& r, const Date& today) {
    const ViewTexts& t = r.texts;
    const CompatRatings rating = COMPATRATING(r.BDATE1, r.BDATE2, r.periods);
    CompatDrawing d;
    d.title = t.CNAMEAPP + cp1251(" Расчет совместимости");
    d.personLines = {personLine(1, r.CNAME1, r.BDATE1), personLine(2, r.CNAME2, r.BDATE2)};
    d.dateLines = {dateLine(r.BDATE1, today, t.ADAY), dateLine(r.BDATE2, today, t.ADAY)};
    // The three cycle captions fill indices 0 to 2 in cycle order; index 3 is the overall bar that
    // follows them.
    for (Cycle c : kAllCycles) d.captions[cycleIndex(c)] = cp1251(kCycleCaptions[c]);
    d.captions[3] = cp1251("Общая совместимость");
    const auto bar = [&d](int k, int y, platform::Colour light, platform::Colour dark,
                          const Number& value) {
        const compat_names::BarNames& names = compat_names::kBars[k];
        CompatBar b{names.back, names.fill, names.label, y, light, dark,
                    ratingText(value), fillWidth(value), {}};
        // trim drops trailing blanks such as the one in the first caption, so the spoken text
        // reads caption, colon and then the rating text.
        b.spoken = trim(d.captions[k]) + ": " + b.text;
        return b;
    };
    for (Cycle c : kAllCycles) {
        const int k = cycleIndex(c);
        // Cycle bars stack 35 pixels apart from y 150, at 150, 185 and 220; the overall bar sits
        // lower, at 270.
        d.bars[k] = bar(k, 150 + 35 * k, t.lightColours[c], t.darkColours[c], rating.cycles[c]);
    }
    // The overall bar uses fixed greys instead of the request's cycle colours.
    d.bars[3] = bar(3, 270, platform::rgb(196, 196, 196), platform::rgb(128, 128, 128),
                    rating.overall);
    return d;
}

} // namespace qvkt
