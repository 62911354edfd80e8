#pragma once
// The year table: the values of the year view's days as an HTML file in
// Windows-1251 in the output folder.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "values/cycle.h"
#include "values/date.h"
#include "values/number.h"

namespace qvkt {

struct YearTableInputs {
    std::string CNAME1, CNAME2; Date BDATE1, BDATE2, DATEBIO;
    std::vector<std::string> AYEAR;                 // dd.mm.yyyy of each day of the year
    // Per person row (row 1 first) and cycle, the value of each day:
    // series[0] holds APSY1, AINT1, APHY1, series[1] APSY2, AINT2, APHY2.
    std::array<CycleArray<std::vector<int>>, 2> series;
    CyclePeriods periods;                           // the period fields, 8 decimals
    std::string PATHBIO, CNAMEAPP, CVER;
    Date today;                                     // for "$RASCHET"
    std::function<void(const std::string&)> tell;
};

// One table row: "<tr class="cls" >", one cell per width, "</tr>" CR LF.
std::string TRDATA(const std::vector<int>& widths, const std::vector<std::string>& cells,
                   const std::vector<std::string>& aligns, const std::string& cls);

// The text shown for user input inside the table: "&", "<", ">" and the
// quotation mark as character references, everything else as it is.
std::string htmlEscaped(const std::string& text);

std::string yearTableText(const YearTableInputs& in);   // the whole file's bytes, pure
std::string yearTableFileName(const YearTableInputs& in);

// Creates or replaces the file with exactly these bytes, through a
// temporary file in the same folder: a failed write leaves the old file as
// it was and no half-written one. True when the file was written.
bool writeWholeFile(const std::string& path, const std::string& bytes);

// Alt+S of the year view: build, write (through a temporary file in the same
// folder, renamed over the old one), then tell the user the result. The
// output folder is made again when it has gone since the start.
void BIOY2HTML(const YearTableInputs& in);

} // namespace qvkt
