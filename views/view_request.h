#pragma once
// What a view reads when its button is pressed, as one value: the two
// person rows, the calculation date and the period fields of the main
// window, the main window's position, and the program-wide texts, colours,
// folder and image formats it shows or uses. The main window builds it
// (app/main_window.h); a view never reaches into the main window's controls.

#include "persons/persons.h"
#include "platform/base/colour.h"
#include "values/date.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace qvkt {

// The program-wide state that the views and their export read, as the
// program holds it (app/state.h) when the request is made.
struct ViewTexts {
    std::string CNAMEAPP;                // the product title
    std::string CVER;                    // the version text
    std::string CHINT;                   // the key hint at the foot of a view
    std::array<std::string, 12> AMS;     // month names, AMS[month - 1]
    std::array<std::string, 7> ADAY;     // weekday names, ADAY[weekday - 1], 1 = Sunday
    CycleArray<platform::Colour> darkColours;   // CLRPSY1, CLRINT1, CLRPHY1
    CycleArray<platform::Colour> lightColours;  // CLRPSY2, CLRINT2, CLRPHY2
    std::string PATHBIO;                 // the output folder, with its trailing "/"
    std::vector<std::string> AMIMETYPE;  // the image formats (export)
    std::vector<std::string> AMIMEITEM;
};

struct ViewRequest {
    std::string CNAME1, CNAME2;  // the trimmed display texts of the name lists; empty: no person
    Date BDATE1, BDATE2;         // the birth-date pickers
    Date DATEBIO;                // the calculation-date picker
    CyclePeriods periods;        // the period fields txtPsy, txtInt, txtPhy, 8 decimals each
    int mainX = 0, mainY = 0;    // WinMain's screen position
    int mimeIndex = 1;           // cboMime's value: 1-based into AMIMETYPE / AMIMEITEM
    ViewTexts texts;
    // The program's message box MSGMY with the title CNAMEAPP, style 2 and one
    // "Ok" button; returns when the user has closed it.
    std::function<void(const std::string& message)> tell;
};

} // namespace qvkt
