#pragma once
// What the compatibility window FormBio shows, computed from the view
// request and today's date alone: the title, the two person lines with
// their zodiac signs, the two date lines, and the four bars with their
// rating texts and fill widths. The window (compat_view.h) only places it.

#include "views/view_request.h"

#include <array>
#include <string>
#include <string_view>

namespace qvkt {

// "<rating>%": the plain number text of the rating, «70%», «0.5%», «97.09%».
std::string ratingText(const Number& rating);

// The fill of a bar in pixels: rating x 2.5 cut toward zero (100 gives the
// whole 250-pixel strip).
int fillWidth(const Number& rating);

// Weekday name + " " + dd.mm.yyyy + " г. (Число прожитых дней =" + days
// lived + ")". A birth date after today shows the days as a negative
// number ("=-3)"), so the line stays truthful about the dates given.
std::string dateLine(const Date& birth, const Date& today, const std::array<std::string, 7>& ADAY);

// "1. " + name + " (" + zodiac + ")" for row 1, "2. ..." for row 2.
std::string personLine(int row, const std::string& name, const Date& birth);

// One of the four bars: its three labels at x 300, the back strip at
// `y` (250 x 30), the fill at y + 2 (fill x 26), the text at y + 5.
struct CompatBar {
    std::string_view back;   // the back strip's name (views/view_names.h)
    std::string_view fill;   // the fill strip's name
    std::string_view label;  // the text label's name
    int y = 0;
    platform::Colour light, dark;
    std::string text;   // ratingText of the rating
    int fillWidth = 0;
    std::string spoken;  // what a screen reader hears of the text: its caption and the text
};

struct CompatDrawing {
    std::string title;                        // CNAMEAPP + " Расчет совместимости"
    std::array<std::string, 2> personLines;   // lblName11, lblName21
    std::array<std::string, 2> dateLines;     // lblName12, lblName22
    std::array<std::string, 4> captions;      // the bars' captions lbl1 .. lbl4
    std::array<CompatBar, 4> bars;            // each cycle's in their order, then the overall
};

// Both names must be given (SOVMESTIM checks them first).
CompatDrawing compatDrawing(const ViewRequest& r, const Date& today);

// The message of a missing name.
std::string compatMissingNameText();

} // namespace qvkt
