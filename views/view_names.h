#pragma once
// The names of the views' windows and of their controls, for the code that
// makes a control and the code that reads it alike: a name written wrong
// fails to compile. The tests spell the names out.

#include "values/cycle.h"

#include <array>
#include <string_view>

namespace qvkt {

// Alt+S saves a view (with kModAlt; letters are their upper-case codes).
inline constexpr int kSaveKey = 'S';

// The day and month chart window.
namespace day_month_names {
inline constexpr std::string_view kWindow = "FormBio";
inline constexpr std::string_view kLblTop1 = "LblTop1";  // the title
inline constexpr std::string_view kLbl1 = "lbl1";        // "Периоды биоритмов"
inline constexpr CycleArray<std::string_view> kPeriodLabels = {"lbl2", "lbl3", "lbl4"};
inline constexpr std::string_view kLblName1 = "lblName1";  // the name captions
inline constexpr std::string_view kLblName2 = "lblName2";
inline constexpr std::string_view kLblHint = "lblHint";  // the key hint, left out of a save
inline constexpr std::string_view kLblW = "lblW";       // the outline: kLblW + "1" .. "4"
// The day chart's values, [person 1 or 2 - 1][cycle].
inline constexpr std::array<CycleArray<std::string_view>, 2> kValueLabels = {{
    {"LblPsy1", "LblInt1", "LblPhy1"},
    {"LblPsy2", "LblInt2", "LblPhy2"},
}};
} // namespace day_month_names

// The year chart window.
namespace year_names {
inline constexpr std::string_view kWindow = "FormBioY";
inline constexpr std::string_view kLblTit = "LblTit";      // the title
inline constexpr std::string_view kLblName1 = "lblName1";  // the name captions
inline constexpr std::string_view kLblName2 = "lblName2";
// The legend, by cycle.
inline constexpr CycleArray<std::string_view> kLegendLabels = {"lblPsy", "lblInt", "lblPhy"};
inline constexpr std::string_view kLblHint = "lblHint";    // the key hint
inline constexpr std::string_view kSldWin = "sldWin";      // the slider that scrolls the window
inline constexpr std::string_view kLblmStem = "Lblm_";     // month names: kLblmStem + 1 .. 12
} // namespace year_names

// The compatibility window.
namespace compat_names {
inline constexpr std::string_view kWindow = "FormBio";
inline constexpr std::string_view kLblTop1 = "LblTop1";  // the title
inline constexpr std::array<std::string_view, 2> kPersonLines = {"lblName11", "lblName21"};
inline constexpr std::array<std::string_view, 2> kDateLines = {"lblName12", "lblName22"};
inline constexpr std::string_view kLblB1 = "lblB1";  // the frame: kLblB1 + "1" .. "4"
// The captions of the four bars: emotional, intellectual, physical, overall.
inline constexpr std::array<std::string_view, 4> kBarCaptions = {"lbl1", "lbl2", "lbl3", "lbl4"};
// The bars themselves: the back strip, the fill and the rating text of each.
struct BarNames {
    std::string_view back, fill, label;
};
inline constexpr std::array<BarNames, 4> kBars = {{
    {"imgPR", "progQwRF", "lblQwR"},
    {"imgPF", "progQwNF", "lblQwN"},
    {"imgPO", "progQwOF", "lblQwO"},
    {"imgIt", "progIt", "lblIt"},
}};
inline constexpr std::string_view kLblHint = "lblHint";  // the key hint, left out of a save
inline constexpr std::string_view kLblW = "lblW";       // the outline: kLblW + "1" .. "4"
} // namespace compat_names

} // namespace qvkt
