#pragma once
// The names of the message box WinMsg and of its controls, for the code
// that makes a control and the code that reads it alike: a name written
// wrong fails to compile. The tests spell the names out.

#include <string_view>

namespace qvkt::box_names {

inline constexpr std::string_view kWindow = "WinMsg";
inline constexpr std::string_view kLblTit = "lblTit";    // the title bar, style 1
inline constexpr std::string_view kLine1 = "Line1";      // the line below it
inline constexpr std::string_view kLblMess = "lblMess";  // the message
inline constexpr std::string_view kBut1 = "But1";        // "Ok", or the first of two buttons
inline constexpr std::string_view kBut2 = "But2";        // the second of two
inline constexpr std::string_view kLblW = "lblW";        // the frame: kLblW + "1" .. "4"

} // namespace qvkt::box_names
