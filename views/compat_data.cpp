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
    return ADAY[static_cast<std::size_t>(birth.weekday() - 1)] + " " + dateText(birth) +
           cp1251(" г. (Число прожитых дней =") + wholeText(today - birth) + ")";
}

std::string personLine(int row, const std::string& name, const Date& birth) {
    return std::to_string(row) + ". " + name + " (" + ZODIAKNAME(birth) + ")";
}

std::string compatMissingNameText() { return cp1251("Расчет производится для 2-х лиц"); }

CompatDrawing compatDrawing(const ViewRequest& r, const Date& today) {
    const ViewTexts& t = r.texts;
    const std::array<Number, 4> rating =
        COMPATRATING(r.BDATE1, r.BDATE2, r.periods[0], r.periods[1], r.periods[2]);
    CompatDrawing d;
    d.title = t.CNAMEAPP + cp1251(" Расчет совместимости");
    d.personLines = {personLine(1, r.CNAME1, r.BDATE1), personLine(2, r.CNAME2, r.BDATE2)};
    d.dateLines = {dateLine(r.BDATE1, today, t.ADAY), dateLine(r.BDATE2, today, t.ADAY)};
    d.captions = {cp1251("Эмоциональная совместимость "), cp1251("Интеллектуальная совместимость"),
                  cp1251("Физическая совместимость"), cp1251("Общая совместимость")};
    const platform::Colour grey = platform::rgb(128, 128, 128);
    const platform::Colour lightGrey = platform::rgb(196, 196, 196);
    struct Look {
        int y;
        platform::Colour light, dark;
    };
    const Look looks[4] = {{150, t.CLRPSY2, t.CLRPSY1},
                           {185, t.CLRINT2, t.CLRINT1},
                           {220, t.CLRPHY2, t.CLRPHY1},
                           {270, lightGrey, grey}};
    for (std::size_t k = 0; k < 4; ++k) {
        const compat_names::BarNames& names = compat_names::kBars[k];
        d.bars[k] = {names.back, names.fill, names.label, looks[k].y, looks[k].light, looks[k].dark,
                     {}, 0};
        d.bars[k].text = ratingText(rating[k]);
        d.bars[k].fillWidth = fillWidth(rating[k]);
        d.bars[k].spoken = trim(d.captions[k]) + ": " + d.bars[k].text;
    }
    return d;
}

} // namespace qvkt
