#pragma once
// Program-wide state: plain global data that lives for the whole run, set
// to its initial values with the program and changed only by the routines
// named beside each item.

#include "chart/chart_settings.h"
#include "ui/greys.h"
#include "platform/base/colour.h"
#include "values/cycle.h"

#include <array>
#include <string>
#include <vector>

namespace qvkt {

// The left panel's background of the main window, {147,147,147}.
extern platform::Colour ACLRFON;

// The program's texts (Windows-1251): the product title "Quorvel-KT", the
// version "5.3", the address of the maker's web page, and the key hint at
// the foot of every view.
extern std::string CNAMEAPP;
extern std::string CVER;
extern std::string CWWW;
extern std::string CHINT;

// Month names, AMS[month - 1] for the months 1 to 12 ("Январь" first), and
// weekday names, ADAY[weekday - 1] for the weekdays 1 (Sunday) to 7.
extern std::array<std::string, 12> AMS;
extern std::array<std::string, 7> ADAY;

// The cycle colours, dark and light, by cycle, as the cycle table gives
// them. CLRPSY1, CLRINT1 and CLRPHY1 are the dark ones' entries, CLRPSY2,
// CLRINT2 and CLRPHY2 the light ones'.
extern CycleArray<platform::Colour> darkCycleColours;
extern CycleArray<platform::Colour> lightCycleColours;
extern platform::Colour& CLRPSY1;
extern platform::Colour& CLRINT1;
extern platform::Colour& CLRPHY1;
extern platform::Colour& CLRPSY2;
extern platform::Colour& CLRINT2;
extern platform::Colour& CLRPHY2;

// The program's folder, without a trailing "/" (empty for the root folder),
// and its subfolder BIO with the trailing "/", where saved files go. Both
// are Windows-1251 text like every other text of the program; the platform's
// file operations convert them (platform/os/shell.h).
extern std::string PATHAPP;
extern std::string PATHBIO;

// The image formats: the MIME types of the platform's image encoders in its
// order, and the format word of each ("png" of "image/png"), or the single
// word "bmp" when there is no encoder. cboMime's entry number indexes both.
extern std::vector<std::string> AMIMETYPE;
extern std::vector<std::string> AMIMEITEM;

// The start-up's assignments of the values above, in its order (each also is
// the value the item has before the start-up runs):
// the greys and chart settings (ui/greys.h, chart/chart_settings.h), then
// the button styles;
void setGreysAndChartSettings();
// the texts and lists, the empty persons list, NAMEN "1" and LSAVEP false;
void setTextsAndLists();
// the light cycle colours, then the dark ones.
void setCycleColours();

} // namespace qvkt
