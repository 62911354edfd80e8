#pragma once
// The one crossing between the program's dates and the date pickers'
// calendar dates.

#include "platform/gui/gui_types.h"
#include "values/date.h"

namespace qvkt {

// The empty date gives no calendar date ({0, 0, 0}).
inline platform::CalendarDate calendarDate(const Date& date) {
    return date.isEmpty() ? platform::CalendarDate{}
                          : platform::CalendarDate{date.year(), date.month(), date.day()};
}

// No calendar date gives the empty date.
inline Date dateOf(const platform::CalendarDate& date) {
    return Date::fromYmd(date.year, date.month, date.day);
}

} // namespace qvkt
