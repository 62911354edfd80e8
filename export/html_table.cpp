/*
 * Builds the year table as one Windows-1251 HTML text and writes it to a file. yearTableText fills
 * the placeholders of a fixed header, then appends a title row, a names row and one TRDATA row per
 * day, putting each named person's cycle values in their own block of columns. BIOY2HTML writes
 * that text under a name made from both persons and reports the outcome through the optional tell
 * callback.
 */
#include "export/html_table.h"

#include "export/image_save.h"
#include "platform/base/cp1251.h"
#include "platform/base/file_replace.h"
#include "platform/os/data_folder.h"
#include "platform/qt/qtext.h"
#include "values/text.h"


namespace qvkt {
namespace {

// The header, lines ending in LF. The encoding is declared by its
// registered name, which browsers understand.
std::string headerTemplate() {
    // Converted once and kept; the $ words are placeholders that yearTableText replaces.
    static const std::string text = platform::cp1251(
        "<HTML><HEAD><TITLE>Quorvel-KT</TITLE>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\n"
        "<STYLE>\n"
        ".tbl  {background: #fff; FONT-SIZE: 10pt; border: 1px solid #ccc ;}\n"
        ".tblh {background: #eee; color: #000; FONT-SIZE: 11pt;  height: 30px; }\n"
        ".tblr0 {background: #fff; }\n"
        ".tblr1 {background: #f6f6f6; }\n"
        "</STYLE></HEAD> \n"
        "<BODY>\n"
        "<TABLE cellspacing=0 cellpadding=10 width=700 border=0>\n"
        "<TR><TD>\n"
        "<P ALIGN=\"right\"><FONT SIZE=1> $RASCHET </FONT></P> \n"
        "<P ALIGN=\"center\"><FONT SIZE=4> <B>Расчет биоритмов за период $YEAR год</B></FONT></P>\n"
        "<FONT SIZE=2>\n"
        "Периоды биоритмов:<BR>\n"
        " - Эмоциональный -   $PSY<BR> \n"
        " - Интеллектуальный -   $INT<BR> \n"
        " - Физический - $PHY<BR>\n"
        "</FONT>\n"
        "</TD></TR></TABLE>\n"
        "<TABLE class=\"tbl\" cellspacing=0 cellpadding=0 width=700 border=0><TBODY>\n");
    return text;
}

// The date column, then a block per person row starting at cells 1 and 4. The align values carry
// their own quotes because TRDATA writes them after align= as they are.
const std::vector<int> kWidths = {80, 100, 100, 100, 100, 100, 100};
const std::vector<std::string> kAligns(7, "\"center\"");

// The date, then each cycle's short name once per person row.
const std::vector<std::string>& columnTitles() {
    static const std::vector<std::string> titles = [] {
        std::vector<std::string> t = {platform::cp1251("Дата")};
        for (int row = 0; row < 2; ++row)
            for (Cycle c : kAllCycles) t.push_back(platform::cp1251(kCycleTable[c].shortName));
        return t;
    }();
    return titles;
}

// The colour word of each cycle's values, and the header's placeholder of
// its period.
constexpr CycleArray<const char*> kValueColours = {"GREEN", "BLUE", "RED"};
constexpr CycleArray<const char*> kPeriodPlaceholders = {"$PSY", "$INT", "$PHY"};

std::string periodText(const Number& period) {
    return plainText(Number::fractional(period.value(), 8));
}

std::string nameText(const std::string& name, const Date& birth) {
    // An empty name leaves that person's heading cell empty.
    if (name.empty()) return "";
    return htmlEscaped(name) + " " + dateText(birth) + platform::cp1251(" года");
}

void valueCells(std::vector<std::string>& cells, std::size_t first, std::size_t day,
                const CycleArray<std::vector<int>>& series) {
    for (Cycle c : kAllCycles) {
        const std::vector<int>& s = series[c];
        // A series shorter than the day list gives 0 for the missing days instead of reading past
        // its end.
        const int v = day < s.size() ? s[day] : 0;
        cells[first + cycleIndex(c)] = std::string("<FONT COLOR=\"") + kValueColours[c] + "\">" +
                                       std::to_string(v) + "</FONT>";
    }
}

} // namespace

std::string TRDATA(const std::vector<int>& widths, const std::vector<std::string>& cells,
                   const std::vector<std::string>& aligns, const std::string& cls) {
    std::string row = "<tr class=\"" + cls + "\" >";
    // The widths decide the cell count: a missing cell or alignment becomes empty, extra cells are
    // dropped, and cells go in as they are, so any escaping is the caller's.
    for (std::size_t i = 0; i < widths.size(); ++i) {
        row += "<td  width=\"";
        row += std::to_string(widths[i]);
        row += "\" align=";
        row += i < aligns.size() ? aligns[i] : std::string();
        row += '>';
        row += i < cells.size() ? cells[i] : std::string();
        row += "</td>";
    }
    row += "</tr>\r\n";
    return row;
}

std::string htmlEscaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // One pass over the input: text already escaped is escaped again, so "&lt;" becomes
    // "&amp;lt;".
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

namespace {

std::string yearTableNameIn(const std::string& folder, const YearTableInputs& in) {
    // The folder is joined without a separator, so it has to end with one.
    return folder + "BioY" + datePart(in.CNAME1, in.BDATE1) + datePart(in.CNAME2, in.BDATE2) +
           ".html";
}

} // namespace

// Uses PATHBIO as given; BIOY2HTML uses the folder outputFolderFor returns for it instead.
std::string yearTableFileName(const YearTableInputs& in) { return yearTableNameIn(in.PATHBIO, in); }

std::string yearTableText(const YearTableInputs& in) {
    std::string text = headerTemplate();
    text = replaceAll(text, "$RASCHET",
                      platform::cp1251("Расчет произведен ") + dateText(in.today) +
                          platform::cp1251(" г. ") + in.CNAMEAPP + " v" + in.CVER);
    text = replaceAll(text, "$YEAR", zeroPadded(Number(in.DATEBIO.year()), 4));
    for (Cycle c : kAllCycles)
        text = replaceAll(text, kPeriodPlaceholders[c], periodText(in.periods[c]));

    // Room for the days plus four rows of about 420 bytes each: 365 days reserve 369 × 420 =
    // 154,980 more bytes; longer text still grows the string.
    text.reserve(text.size() + (in.AYEAR.size() + 4) * 420);
    text += TRDATA(kWidths,
                   columnTitles(),
                   kAligns, "tblh");
    text += "<TR><TD COLSPAN=7> &nbsp;</TD></TR>\r\n";
    text += "<TR><TD> &nbsp; </TD><TD COLSPAN=3 ALIGN=\"center\"><FONT SIZE=3><U>" +
            nameText(in.CNAME1, in.BDATE1) +
            "</U></FONT></TD><TD COLSPAN=3 ALIGN=\"center\"><FONT SIZE=3><U>" +
            nameText(in.CNAME2, in.BDATE2) + "</U></FONT></TD></TR>\r\n";

    std::vector<std::string> cells(7);
    for (std::size_t i = 0; i < in.AYEAR.size(); ++i) {
        // Refilled for every day, so a person without a name shows "-" in their columns and no
        // value carries over from the previous day.
        cells.assign(7, "-");
        cells[0] = in.AYEAR[i];
        if (!in.CNAME1.empty()) valueCells(cells, 1, i, in.series[0]);
        if (!in.CNAME2.empty()) valueCells(cells, 4, i, in.series[1]);
        // The first day (i = 0) gets tblr1, the shaded row, the second tblr0, and so on
        // alternately.
        text += TRDATA(kWidths, cells, kAligns, (i + 1) % 2 == 0 ? "tblr0" : "tblr1");
    }
    text += "</TBODY></TABLE></BODY></HTML>";
    return text;
}

bool writeWholeFile(const std::string& path, const std::string& bytes) {
    return static_cast<bool>(platform::replaceFile(platform::fileSystemPath(path), bytes));
}

void BIOY2HTML(const YearTableInputs& in) {
    // The folder as the start makes it: one that has gone since is made again.
    const std::string name = yearTableNameIn(platform::outputFolderFor(in.PATHBIO), in);
    const bool written = writeWholeFile(name, yearTableText(in));
    // Without a tell callback the outcome, failure included, is not reported; the message carries
    // the full path either way.
    if (!in.tell) return;
    if (written)
        in.tell(platform::cp1251("Таблица биоритмов в файле - ") + name);
    else
        in.tell(platform::cp1251("Не удалось записать таблицу биоритмов в файл - ") + name);
}

} // namespace qvkt
