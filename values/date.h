#pragma once
// The program's date: a day of the Gregorian calendar from year 0 to 9999
// (year 0 counted as a common year), or the empty date. It is held as a day
// number, so dates subtract to whole days and compare by their order in
// time; the empty date comes before every other date.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "values/number.h"

namespace qvkt {

class Date {
public:
    // The empty date.
    Date() = default;

    // The date, or the empty date when it does not exist.
    static Date fromYmd(int year, int month, int day);

    bool isEmpty() const { return day_ == 0; }

    // 0 for the empty date.
    int year() const;
    int month() const;
    int day() const;
    // 1 for Sunday, 2 for Monday ... 7 for Saturday.
    int weekday() const;
    // 1 January is day 1.
    int dayOfYear() const;
    // 1 January 0000 is day 1; the empty date is day 0.
    std::int64_t dayNumber() const { return day_; }

    // n days later or earlier. The empty date stays empty, and so does a
    // result outside the years 0 to 9999.
    Date operator+(std::int64_t days) const;
    Date operator-(std::int64_t days) const;
    // Whole days from `other` to this date (default width), negative when
    // this date is earlier. The empty date counts as day 0.
    Number operator-(const Date& other) const;

    friend auto operator<=>(const Date&, const Date&) = default;

private:
    explicit Date(std::int64_t dayNumber) : day_(dayNumber) {}
    std::int64_t day_ = 0;
};

// "dd.mm.yyyy"; the empty date gives "  .  .    ".
std::string dateText(const Date& date);

// Day, month and year fields in that order, separated by any non-digits;
// years 0 to 99 mean 1900 to 1999; a date that does not exist gives the
// empty date. "5.3.90" is 5 March 1990, "22.12" 22 December 1900.
Date toDate(std::string_view text);

// The parts as whole numbers: the year in width 5, the others in width 3.
Number yearOf(const Date& date);
Number monthOf(const Date& date);
Number dayOf(const Date& date);
Number weekdayOf(const Date& date);

// Divisible by 4 and not by 100, or by 400; year 0 is not a leap year.
bool isLeapYear(int year);
// 0 for a month outside 1 to 12.
int daysInMonth(int year, int month);
// 0 for the empty date.
int daysInMonth(const Date& date);

// The date of the machine's local clock.
Date today();
// Local time of day in seconds since midnight, milliseconds as the
// fraction; fractional with 2 decimals.
Number secondsOfDay();

} // namespace qvkt
