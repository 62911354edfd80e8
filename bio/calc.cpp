/*
 * Computes the three biorhythm values declared in calc.h by step-by-step Number arithmetic: a
 * cycle's sine value, compatibility ratings read from a phase table, and the zodiac text found by
 * testing a date against each sign's day range in its own year. The rating table is a constant
 * array. The zodiac rows are built and converted to Windows-1251 on the first call of zodiac() and
 * shared read-only after that.
 */
#include "bio/calc.h"

#include <vector>

#include "platform/base/cp1251.h"

namespace qvkt {

namespace {

struct RatingRow {
    int threshold; // a phase up to and including this percentage
    const char* rating;
};

// Ratings fall from 100 at phase 0 to 0 at phase 50 and rise again.
constexpr RatingRow kRatings[] = {
    {0, "100"}, {3, "99"},  {4, "98"},  {6, "96"},  {7, "95"},  {9, "92"},
    {11, "88"}, {12, "85"}, {13, "83"}, {14, "80"}, {15, "78"}, {18, "70"},
    {21, "60"}, {22, "57"}, {25, "50"}, {27, "43"}, {28, "40"}, {29, "36"},
    {31, "30"}, {33, "25"}, {34, "22"}, {36, "17"}, {37, "15"}, {40, "8"},
    {43, "4"},  {44, "3"},  {45, "2"},  {46, "1"},  {48, "0.5"}, {50, "0"},
    {51, "0.5"}, {53, "1"}, {54, "2"},  {55, "3"},  {56, "4"},  {59, "8"},
    {62, "15"}, {63, "17"}, {65, "22"}, {66, "25"}, {68, "30"}, {70, "36"},
    {71, "40"}, {72, "43"}, {74, "48"}, {75, "50"}, {77, "57"}, {78, "60"},
    {81, "70"}, {84, "78"}, {85, "80"}, {86, "83"}, {87, "85"}, {88, "88"},
    {90, "92"}, {92, "95"}, {93, "96"}, {95, "98"}, {96, "99"},
};
// cycleRating takes the first row whose threshold covers the phase, so the rows must stay in
// rising threshold order.
static_assert(std::size(kRatings) == 59);

// The phase is the fractional part of d / period, in percent. With d 30 and period 23, q is
// 1.304…, the phase 30.43… passes threshold 29 and stops at 31, rating "30".
Number cycleRating(const Number& d, const Number& period) {
    Number q = d / period;
    Number w = wholePart(q);
    Number phase = (q - w) * 100;
    for (const RatingRow& row : kRatings)
        if (phase <= row.threshold) return Number::constant(row.rating);
    return phase; // above 96: the phase itself, with its fraction
}

// first and last are day.month texts that ZODIAKNAME completes with the date's year.
struct ZodiacRow {
    std::string name; // sign + " знак " + element
    const char* first; // "dd.mm"
    const char* last;
};

const std::vector<ZodiacRow>& zodiac() {
    static const std::vector<ZodiacRow> rows = [] {
        const char* table[][4] = {
            {"Козерог", "Земли", "22.12", "20.01"},
            {"Водолей", "Воздуха", "21.01", "19.02"},
            {"Рыбы", "Воды", "20.02", "20.03"},
            {"Овен", "Огня", "21.03", "20.04"},
            {"Телец", "Земли", "21.04", "21.05"},
            {"Близнецы", "Воздуха", "22.05", "21.06"},
            {"Рак", "Воды", "22.06", "23.07"},
            {"Лев", "Огня", "24.07", "23.08"},
            {"Дева", "Земли", "24.08", "23.09"},
            {"Весы", "Воздуха", "24.09", "23.10"},
            {"Скорпион", "Воды", "24.10", "22.11"},
            {"Стрелец", "Огня", "23.11", "21.12"},
        };
        std::vector<ZodiacRow> out;
        for (const auto& r : table)
            out.push_back({platform::cp1251(std::string(r[0]) + " знак " + r[1]), r[2], r[3]});
        return out;
    }();
    return rows;
}

} // namespace

// The remainder keeps the sine argument small. With d 10 and P 23 the angle is 2π·10/23 ≈ 2.732,
// the sine ≈ 0.398, and the result rounds to 40.
Number CYCLEVALUE(const Number& d, const Number& P) {
    Number r = d % P;
    Number a = ((Number(2) * pi()) / P) * r;
    Number v = Number(100) * sine(a);
    return rounded(v, 0);
}

// The day distance is taken without sign, so the order of the two dates does not matter. Ratings
// 100, 92 and 70 give an overall of 262 / 3 = 87.33, cut to 87.
CompatRatings COMPATRATING(const Date& bdate1, const Date& bdate2, const CyclePeriods& periods) {
    const Number d = absValue(bdate1 - bdate2);
    CompatRatings r;
    for (Cycle c : kAllCycles) r.cycles[c] = cycleRating(d, periods[c]);
    const CycleArray<Number>& c = r.cycles;
    r.overall =
        wholePart((c[Cycle::Emotional] + c[Cycle::Intellectual] + c[Cycle::Physical]) / 3);
    return r;
}

std::string ZODIAKNAME(const Date& date) {
    // Both days of a row are placed in the date's own year, so the
    // Capricorn row, which spans the new year, is reached only through the
    // fallback below.
    std::string y = wholeText(yearOf(date));
    const auto& rows = zodiac();
    for (const ZodiacRow& row : rows) {
        Date first = toDate(std::string(row.first) + "." + y);
        Date last = toDate(std::string(row.last) + "." + y);
        if (first <= date && date <= last) return row.name;
    }
    return rows.front().name;
}

} // namespace qvkt
