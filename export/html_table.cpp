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

const std::vector<int> kWidths = {80, 100, 100, 100, 100, 100, 100};
const std::vector<std::string> kAligns(7, "\"center\"");

const std::vector<std::string>& columnTitles() {
    static const std::vector<std::string> titles = {
        platform::cp1251("Дата"),          platform::cp1251("Эмоциональн."),
        platform::cp1251("Интеллектуал."), platform::cp1251("Физический"),
        platform::cp1251("Эмоциональн."),  platform::cp1251("Интеллектуал."),
        platform::cp1251("Физический")};
    return titles;
}

std::string periodText(const Number& period) {
    return plainText(Number::fractional(period.value(), 8));
}

std::string nameText(const std::string& name, const Date& birth) {
    if (name.empty()) return "";
    return htmlEscaped(name) + " " + dateText(birth) + platform::cp1251(" года");
}

void valueCells(std::vector<std::string>& cells, std::size_t first, std::size_t day,
                const std::vector<int>& psy, const std::vector<int>& intl,
                const std::vector<int>& phy) {
    auto cell = [day](const char* colour, const std::vector<int>& series) {
        const int v = day < series.size() ? series[day] : 0;
        return std::string("<FONT COLOR=\"") + colour + "\">" + std::to_string(v) + "</FONT>";
    };
    cells[first] = cell("GREEN", psy);
    cells[first + 1] = cell("BLUE", intl);
    cells[first + 2] = cell("RED", phy);
}

} // namespace

std::string TRDATA(const std::vector<int>& widths, const std::vector<std::string>& cells,
                   const std::vector<std::string>& aligns, const std::string& cls) {
    std::string row = "<tr class=\"" + cls + "\" >";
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
    return folder + "BioY" + datePart(in.CNAME1, in.BDATE1) + datePart(in.CNAME2, in.BDATE2) +
           ".html";
}

} // namespace

std::string yearTableFileName(const YearTableInputs& in) { return yearTableNameIn(in.PATHBIO, in); }

std::string yearTableText(const YearTableInputs& in) {
    std::string text = headerTemplate();
    text = replaceAll(text, "$RASCHET",
                      platform::cp1251("Расчет произведен ") + dateText(in.today) +
                          platform::cp1251(" г. ") + in.CNAMEAPP + " v" + in.CVER);
    text = replaceAll(text, "$YEAR", zeroPadded(Number(in.DATEBIO.year()), 4));
    text = replaceAll(text, "$PSY", periodText(in.periods[0]));
    text = replaceAll(text, "$INT", periodText(in.periods[1]));
    text = replaceAll(text, "$PHY", periodText(in.periods[2]));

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
        cells.assign(7, "-");
        cells[0] = in.AYEAR[i];
        if (!in.CNAME1.empty()) valueCells(cells, 1, i, in.APSY1, in.AINT1, in.APHY1);
        if (!in.CNAME2.empty()) valueCells(cells, 4, i, in.APSY2, in.AINT2, in.APHY2);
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
    if (!in.tell) return;
    if (written)
        in.tell(platform::cp1251("Таблица биоритмов в файле - ") + name);
    else
        in.tell(platform::cp1251("Не удалось записать таблицу биоритмов в файл - ") + name);
}

} // namespace qvkt
