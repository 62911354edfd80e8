#pragma once
// The three window-free computations of the biorhythm views: the cycle
// value of a day, the compatibility rating of two birth dates and the
// zodiac text of a date. All are pure functions, computed step by step
// through the number rules so that their rounding matches what the views
// show and write.

#include <string>

#include "values/cycle.h"
#include "values/date.h"
#include "values/number.h"

namespace qvkt {

// The value from -100 to 100 of a cycle of period P (days) on the day
// d days after the birth date (d < 0 before it): round(100 sin(2 pi d / P)).
// A period of 0 gives 0.
Number CYCLEVALUE(const Number& d, const Number& P);

// The compatibility ratings of two birth dates for the given periods. A
// cycle's rating comes from the phase-to-rating table, or is the raw phase
// (two decimals) above 96; the overall rating is the mean of the three cut
// toward zero.
struct CompatRatings {
    CycleArray<Number> cycles;
    Number overall;
};
CompatRatings COMPATRATING(const Date& bdate1, const Date& bdate2, const CyclePeriods& periods);

// The zodiac sign and element of a date in Windows-1251, such as
// "Овен знак Огня".
std::string ZODIAKNAME(const Date& date);

} // namespace qvkt
