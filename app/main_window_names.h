#pragma once
// The names of the main window WinMain and of its controls, in Tab order,
// for the code that makes a control and the code that reads it alike: a
// name written wrong fails to compile. The tests spell the names out, as
// the user's tools see them.

#include "values/cycle.h"

#include <string_view>

namespace qvkt::main_names {

inline constexpr std::string_view kWindow = "WinMain";

inline constexpr std::string_view kBtnHelp = "BTNHELP";    // opens the help
inline constexpr std::string_view kBtnClose = "BTNCLOSE";  // releases the window: the end

// The left panel.
inline constexpr std::string_view kLblVL = "LblVL";          // its grey ground
inline constexpr std::string_view kImgTop = "ImgTop";        // the yin-yang picture
inline constexpr std::string_view kLblPName1 = "LblPName1";  // the title
inline constexpr std::string_view kLblPName2 = "LblPName2";  // its shadow
inline constexpr std::string_view kLblTit1 = "lblTit1";      // the description
inline constexpr std::string_view kLblVer = "lblVer";        // the version
inline constexpr std::string_view kLblC = "lblC";            // the notice

inline constexpr std::string_view kLblProg = "LblProg";  // the heading

// The persons group, framed by the labels kLblB1 + "1" .. "4".
inline constexpr std::string_view kLblB1 = "lblB1";
inline constexpr std::string_view kLblName = "LblName";    // "Имя"
inline constexpr std::string_view kLblname1 = "Lblname1";  // row numbers, red in the active row
inline constexpr std::string_view kLblname2 = "Lblname2";
inline constexpr std::string_view kCboName1 = "cboName1";  // name lists
inline constexpr std::string_view kCboName2 = "cboName2";
inline constexpr std::string_view kLblDR = "LblDR";        // "Дата рождения"
inline constexpr std::string_view kDateDR1 = "DateDR1";    // birth-date pickers
inline constexpr std::string_view kDateDR2 = "DateDR2";
inline constexpr std::string_view kButAdd = "ButAdd";      // "Занести"
inline constexpr std::string_view kButDel = "ButDel";      // "Удалить"
inline constexpr std::string_view kButSovm = "ButSovm";    // "Совместимость"

// The calculation date and the chart buttons, framed by kLblB2 + "1" .. "4".
inline constexpr std::string_view kLblB2 = "lblB2";
inline constexpr std::string_view kLblDB = "LblDB";    // "Расчетная дата"
inline constexpr std::string_view kDateB = "DateB";    // the calculation date
inline constexpr std::string_view kButDay = "But2";    // But2, "На день": the day chart
inline constexpr std::string_view kButMonth = "But3";  // But3, "На месяц": the month chart
inline constexpr std::string_view kButYear = "But4";   // But4, "На год": the year chart

// The periods and the image format, framed by kLblB3 + "1" .. "4".
inline constexpr std::string_view kLblB3 = "lblB3";
inline constexpr std::string_view kLblPB = "LblPB";  // "Значения периодов биоритмов"
inline constexpr std::string_view kLbl1 = "Lbl1";    // the period fields' labels
inline constexpr std::string_view kLbl2 = "Lbl2";
inline constexpr std::string_view kLbl3 = "Lbl3";
inline constexpr std::string_view kTxtPsy = "txtPsy";  // the period fields
inline constexpr std::string_view kTxtInt = "txtInt";
inline constexpr std::string_view kTxtPhy = "txtPhy";
// The same by cycle.
inline constexpr CycleArray<std::string_view> kPeriodLabels = {kLbl1, kLbl2, kLbl3};
inline constexpr CycleArray<std::string_view> kPeriodFields = {kTxtPsy, kTxtInt, kTxtPhy};
inline constexpr std::string_view kLblF = "LblF";        // "Формат файлов"
inline constexpr std::string_view kCboMime = "cboMime";  // the image format list
inline constexpr std::string_view kButStorePeriods = "But_3";  // But_3, the periods' "Занести"
inline constexpr std::string_view kButResetPeriods = "But_4";  // But_4, "Сброс"

inline constexpr std::string_view kLblWWW = "lblWWW";  // the link to the maker's page

} // namespace qvkt::main_names
