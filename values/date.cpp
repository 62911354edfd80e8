/*
 * Date's calendar arithmetic is built on one day number counted from 1 January of year 0, with day
 * 0 as the empty date. fromYmd sums the days of earlier years and months, and split turns a day
 * number back into its parts by estimating the year from the 400-year cycle and correcting it.
 * Text conversion, the weekday and the parts all go through split. Any result outside the years 0
 * to 9999 becomes the empty date.
 */
#include "values/date.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace qvkt {

namespace {

// February is stored as 28; daysInMonth adds the leap day.
constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Days of all the years before `year`; year 0 has 365 days.
constexpr std::int64_t daysBeforeYear(int year) {
    if (year <= 0) return 0;
    std::int64_t y = year - 1;
    // 365 days for each of the years 0 to year-1, plus one day per leap year among 1 to year-1:
    // year 2000 gives 730000 + 499 - 19 + 4 = 730484.
    return 365LL * year + y / 4 - y / 100 + y / 400;
}

// Month 1 gives 0; March 2000 gives 31 + 29 = 60.
int daysBeforeMonth(int year, int month) {
    int days = 0;
    for (int m = 1; m < month; ++m) days += daysInMonth(year, m);
    return days;
}

constexpr std::int64_t kLastDay = daysBeforeYear(10000); // 31 December 9999

struct Ymd {
    int year = 0, month = 0, day = 0;
};

Ymd split(std::int64_t dayNumber) {
    // Day 0 and below give all parts 0, which year(), month() and day() report for the empty date.
    if (dayNumber <= 0) return {};
    std::int64_t index = dayNumber - 1; // 0 is 1 January 0000
    // The estimate may be one low, and the loops correct it. Day 730485 gives index 730484,
    // estimate 1999, raised to 2000 because daysBeforeYear(2000) = 730484 is not above the index,
    // rest 0, so 1 January 2000.
    int year = static_cast<int>(index * 400 / 146097); // 146097 days in 400 years
    while (year > 0 && daysBeforeYear(year) > index) --year;
    while (daysBeforeYear(year + 1) <= index) ++year;
    int rest = static_cast<int>(index - daysBeforeYear(year));
    int month = 1;
    while (rest >= daysInMonth(year, month)) rest -= daysInMonth(year, month++);
    return {year, month, rest + 1};
}

// localtime_r fills the caller's tm instead of the shared static buffer of localtime.
std::tm localNow(std::chrono::system_clock::time_point now) {
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

} // namespace

bool isLeapYear(int year) {
    // Year 0 would pass the 400 rule; excluding it keeps this in step with daysBeforeYear, which
    // gives year 0 365 days.
    if (year == 0) return false;
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kMonthDays[month - 1];
}

int daysInMonth(const Date& date) {
    return date.isEmpty() ? 0 : daysInMonth(date.year(), date.month());
}

Date Date::fromYmd(int year, int month, int day) {
    // daysInMonth gives 0 for a month outside 1 to 12, so the day check also rejects a bad month:
    // 30 February 2001 and month 13 both give the empty date.
    if (year < 0 || year > 9999 || day < 1 || day > daysInMonth(year, month)) return {};
    return Date(daysBeforeYear(year) + daysBeforeMonth(year, month) + day);
}

// Each part runs split anew.
int Date::year() const { return split(day_).year; }
int Date::month() const { return split(day_).month; }
int Date::day() const { return split(day_).day; }

int Date::weekday() const {
    if (isEmpty()) return 0;
    // Day numbers step through the week from 1 January 2000, a Saturday
    // with a day number divisible by 7.
    return static_cast<int>((day_ + 6) % 7) + 1;
}

int Date::dayOfYear() const {
    if (isEmpty()) return 0;
    // 1 January 2000: 730485 - 730484 = 1.
    return static_cast<int>(day_ - daysBeforeYear(year()));
}

Date Date::operator+(std::int64_t days) const {
    // Rejecting offsets beyond kLastDay either way before adding keeps day_ + days far from int64
    // overflow.
    if (isEmpty() || days > kLastDay || days < -kLastDay) return {};
    std::int64_t result = day_ + days;
    return result >= 1 && result <= kLastDay ? Date(result) : Date();
}

Date Date::operator-(std::int64_t days) const {
    // The bound is checked before negating, so -days cannot overflow at the int64 minimum.
    if (days < -kLastDay || days > kLastDay) return {};
    return *this + (-days);
}

Number Date::operator-(const Date& other) const {
    // Two empty dates give 0; an empty date against a real one gives the real day number or its
    // negative.
    return Number::whole(day_ - other.day_);
}

std::string dateText(const Date& date) {
    if (date.isEmpty()) return "  .  .    ";
    Ymd p = split(date.dayNumber());
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", p.day, p.month, p.year);
    return buf;
}

Date toDate(std::string_view text) {
    int fields[3] = {0, 0, 0};
    std::size_t i = 0;
    for (int f = 0; f < 3; ++f) {
        while (i < text.size() && (text[i] < '0' || text[i] > '9')) ++i;
        if (i == text.size()) break;
        int value = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            if (value < 100000) value = value * 10 + (text[i] - '0'); // larger is invalid anyway
        fields[f] = value;
    }
    int year = fields[2];
    // "5.3.0090" reads year 90 and so also gives 1990; years 100 to 9999 stay as written.
    if (year <= 99) year += 1900;
    return Date::fromYmd(year, fields[1], fields[0]);
}

// The empty date gives 0 in each part.
Number yearOf(const Date& date) { return Number::whole(date.year(), 5); }
Number monthOf(const Date& date) { return Number::whole(date.month(), 3); }
Number dayOf(const Date& date) { return Number::whole(date.day(), 3); }
Number weekdayOf(const Date& date) { return Number::whole(date.weekday(), 3); }

Date today() {
    std::tm local = localNow(std::chrono::system_clock::now());
    // tm_year counts from 1900 and tm_mon from 0.
    return Date::fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

Number secondsOfDay() {
    auto now = std::chrono::system_clock::now();
    std::tm local = localNow(now);
    // tm holds whole seconds only, so the milliseconds come from the epoch count modulo 1000.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    double seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec + ms / 1000.0;
    // The value keeps its milliseconds; the 2 decimals decide only how it is written.
    return Number::fractional(seconds, 2);
}

} // namespace qvkt
