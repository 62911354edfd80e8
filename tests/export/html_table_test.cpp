/*
 * Checks the year table export: the HTML text that yearTableText builds from a YearTableInputs,
 * the name yearTableFileName gives it, and how BIOY2HTML and writeWholeFile put it on disk. A
 * helper fills a whole year of inputs whose values differ by series and day. The expected text is
 * assembled from the header template, the column row, the spacer row and the names row, so the
 * output can be compared byte for byte. The file tests run in a temporary folder with private user
 * folders and collect messages through the inputs' tell callback. They use a file-size limit, the
 * umask, forked writers that are killed and a read-only folder to reach the failure paths.
 */
#include "export/html_table.h"

#include "platform/base/cp1251.h"
#include "tests/support/user_folders.h"
#include "values/text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <random>
#include <thread>

namespace qvkt {
namespace {

using platform::cp1251;

// The header as it must be written, placeholders still in; the byte count
// of each line (LF left out) is checked below.
const char* const kHeaderLines[] = {
    "<HTML><HEAD><TITLE>Quorvel-KT</TITLE>",
    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">",
    "<STYLE>",
    ".tbl  {background: #fff; FONT-SIZE: 10pt; border: 1px solid #ccc ;}",
    ".tblh {background: #eee; color: #000; FONT-SIZE: 11pt;  height: 30px; }",
    ".tblr0 {background: #fff; }",
    ".tblr1 {background: #f6f6f6; }",
    "</STYLE></HEAD> ",
    "<BODY>",
    "<TABLE cellspacing=0 cellpadding=10 width=700 border=0>",
    "<TR><TD>",
    "<P ALIGN=\"right\"><FONT SIZE=1> $RASCHET </FONT></P> ",
    "<P ALIGN=\"center\"><FONT SIZE=4> <B>Расчет биоритмов за период $YEAR год</B></FONT></P>",
    "<FONT SIZE=2>",
    "Периоды биоритмов:<BR>",
    " - Эмоциональный -   $PSY<BR> ",
    " - Интеллектуальный -   $INT<BR> ",
    " - Физический - $PHY<BR>",
    "</FONT>",
    "</TD></TR></TABLE>",
    "<TABLE class=\"tbl\" cellspacing=0 cellpadding=0 width=700 border=0><TBODY>",
};
// Line 2 declares the encoding by its registered name ("windows-1251", 8
// bytes more than "1251"), so the template is 777 bytes instead of 769.
const std::size_t kLineBytes[] = {37, 74, 7, 67, 71, 27, 30, 16, 6, 55, 8,
                                  52, 86, 13, 22, 30, 33, 24, 7, 18, 73};

// Joins the lines converted to cp1251, each ending in a lone LF, with the placeholders such as
// $YEAR left in. The size is therefore the sum of kLineBytes plus 21 line ends, which is 777.
std::string headerTemplate() {
    std::string t;
    for (const char* line : kHeaderLines) t += cp1251(line) + "\n";
    return t;
}

// The heading row is converted to cp1251 and ends in CR LF, like every table row. The date column
// is 80 wide and each of the six value columns is 100 wide.
const std::string kColumnRow =
    cp1251("<tr class=\"tblh\" ><td  width=\"80\" align=\"center\">Дата</td><td  width=\"100\" "
           "align=\"center\">Эмоциональн.</td><td  width=\"100\" align=\"center\">Интеллектуал."
           "</td><td  width=\"100\" align=\"center\">Физический</td><td  width=\"100\" "
           "align=\"center\">Эмоциональн.</td><td  width=\"100\" align=\"center\">Интеллектуал."
           "</td><td  width=\"100\" align=\"center\">Физический</td></tr>\r\n");
// Plain ASCII, so no conversion is needed. It spans seven columns: the date plus three for each
// person.
const std::string kSpacerRow = "<TR><TD COLSPAN=7> &nbsp;</TD></TR>\r\n";

// a and b are expected to be already encoded and already escaped. An absent person is passed as
// the empty string, which leaves an empty underlined cell.
std::string namesRow(const std::string& a, const std::string& b) {
    return "<TR><TD> &nbsp; </TD><TD COLSPAN=3 ALIGN=\"center\"><FONT SIZE=3><U>" + a +
           "</U></FONT></TD><TD COLSPAN=3 ALIGN=\"center\"><FONT SIZE=3><U>" + b +
           "</U></FONT></TD></TR>\r\n";
}

// A year of days with values that differ per series and day.
YearTableInputs year(int y, std::string name1, std::string name2) {
    YearTableInputs in;
    in.CNAME1 = std::move(name1);
    in.CNAME2 = std::move(name2);
    in.BDATE1 = Date::fromYmd(1980, 3, 15);
    in.BDATE2 = Date::fromYmd(2000, 1, 1);
    in.DATEBIO = Date::fromYmd(y, 6, 10);
    const Date first = Date::fromYmd(y, 1, 1);
    // The row count follows the leap rule, so 2024 and 2000 give 366 rows while 2023 and 1900 give
    // 365. AYEAR gets one date text per day, starting on 1 January.
    const int days = isLeapYear(y) ? 366 : 365;
    CycleArray<std::vector<int>>& row1 = in.series[0];
    CycleArray<std::vector<int>>& row2 = in.series[1];
    for (int i = 0; i < days; ++i) {
        in.AYEAR.push_back(dateText(first + i));
        // Each series uses a different modulus, and row 2 mirrors row 1's emotional values. For
        // example, on day 0 row 1 holds -100, 0, 0 and row 2 holds 100, 0, 0, so a cell taken from
        // the wrong series or day shows up.
        row1[Cycle::Emotional].push_back(i % 201 - 100);
        row1[Cycle::Intellectual].push_back(-(i % 50));
        row1[Cycle::Physical].push_back(i % 7);
        row2[Cycle::Emotional].push_back(100 - i % 201);
        row2[Cycle::Intellectual].push_back(i % 33);
        row2[Cycle::Physical].push_back(-(i % 9));
    }
    // The header prints these periods with eight decimals; for example, 28.426125 appears as
    // 28.42612500 in the header test.
    in.periods = {fieldNumber("28.426125"), fieldNumber("33.163812"), fieldNumber("23.688437")};
    // The folder ends in a slash because the file name is appended directly, giving
    // /tmp/BIO/BioY_15031980.html.
    in.PATHBIO = "/tmp/BIO/";
    in.CNAMEAPP = "Quorvel-KT";
    in.CVER = "5.3";
    // A fixed date keeps the $RASCHET line known: 14.12.2024.
    in.today = Date::fromYmd(2024, 12, 14);
    return in;
}

TEST(YearTable, HeaderTemplateBytesAndPlaceholders) {
    ASSERT_EQ(std::size(kHeaderLines), 21u);
    std::size_t total = 0;
    // Each line's length is counted in cp1251 bytes, where every Cyrillic letter is one byte. Each
    // line also adds one byte for its LF.
    for (std::size_t i = 0; i < 21; ++i) {
        EXPECT_EQ(cp1251(kHeaderLines[i]).size(), kLineBytes[i]) << "line " << i + 1;
        total += kLineBytes[i] + 1;
    }
    EXPECT_EQ(total, 777u);

    // The placeholders get what yearTableText fills in for the inputs of year(2023, "A", ""):
    // today, the version and the three periods.
    std::string header = headerTemplate();
    header = replaceAll(header, "$RASCHET", cp1251("Расчет произведен 14.12.2024 г. Quorvel-KT v5.3"));
    header = replaceAll(header, "$YEAR", "2023");
    header = replaceAll(header, "$PSY", "28.42612500");
    header = replaceAll(header, "$INT", "33.16381200");
    header = replaceAll(header, "$PHY", "23.68843700");
    const std::string text = yearTableText(year(2023, "A", ""));
    ASSERT_GE(text.size(), header.size());
    EXPECT_EQ(text.substr(0, header.size()), header);
    // The header's lines end in LF alone, the rows in CR LF, the end in none.
    EXPECT_EQ(text.substr(0, header.size()).find('\r'), std::string::npos);
    // The closing tags end the text with no line end after them.
    const std::string tail = "</TBODY></TABLE></BODY></HTML>";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // The column row and then the spacer row follow the header directly.
    EXPECT_EQ(text.substr(header.size(), kColumnRow.size() + kSpacerRow.size()),
              kColumnRow + kSpacerRow);
}

TEST(YearTable, ExampleRowByteForByte) {
    // Day 0 of 2024 has class tblr1. Row 1's cells are coloured GREEN, BLUE and RED for the
    // emotional, intellectual and physical values, and the absent second person gets a dash in
    // each of its three cells.
    const std::string expected =
        "<tr class=\"tblr1\" ><td  width=\"80\" align=\"center\">01.01.2024</td><td  width=\"100\" "
        "align=\"center\"><FONT COLOR=\"GREEN\">57</FONT></td><td  width=\"100\" "
        "align=\"center\"><FONT COLOR=\"BLUE\">-7</FONT></td><td  width=\"100\" "
        "align=\"center\"><FONT COLOR=\"RED\">0</FONT></td><td  width=\"100\" "
        "align=\"center\">-</td><td  width=\"100\" align=\"center\">-</td><td  width=\"100\" "
        "align=\"center\">-</td></tr>\r\n";
    YearTableInputs in = year(2024, "Anna", "");
    // These overrides put known values on day 0. The 0 shows that a zero is still written in a
    // coloured cell rather than as a dash.
    in.series[0][Cycle::Emotional][0] = 57;
    in.series[0][Cycle::Intellectual][0] = -7;
    in.series[0][Cycle::Physical][0] = 0;
    const std::string text = yearTableText(in);
    // The names cell is the name, the birth date from BDATE1 as dd.mm.yyyy, and a cp1251 suffix.
    EXPECT_NE(text.find(kColumnRow + kSpacerRow + namesRow("Anna 15.03.1980" + cp1251(" года"), "") +
                        expected),
              std::string::npos);
}

TEST(YearTable, RowBuilderTakesAsManyCellsAsWidths) {
    // The cell count comes from the widths: with two widths, the third text "c" and its align "z"
    // are dropped. The align value is written as given, so x gives align=x and the quoted "y"
    // gives align="y".
    EXPECT_EQ(TRDATA({5, 12}, {"a", "b", "c"}, {"x", "\"y\"", "z"}, "k"),
              "<tr class=\"k\" ><td  width=\"5\" align=x>a</td><td  width=\"12\" "
              "align=\"y\">b</td></tr>\r\n");
    // No widths give a row with no cells, and the class attribute is still written.
    EXPECT_EQ(TRDATA({}, {}, {}, ""), "<tr class=\"\" ></tr>\r\n");
}

// days is the expected row count. lastClass is the class of the 31 December row, and fileName is
// the expected save path.
struct YearCase {
    const char* what;
    int year;
    std::string name1, name2;
    std::size_t days;
    const char* lastClass;
    const char* fileName;
};

TEST(YearTable, RowsNamesAndFileNames) {
    // The file name is BioY_ followed by the ddmmyyyy birth date of each named person, joined by
    // an underscore, or BioY alone when no one is named. The last row is row index days - 1, so
    // 365 days give index 364 (even, tblr1) and 366 give index 365 (odd, tblr0).
    const YearCase cases[] = {
        {"leap year, row 1", 2024, "Anna", "", 366, "tblr0", "/tmp/BIO/BioY_15031980.html"},
        {"common year, row 1", 2023, "Anna", "", 365, "tblr1", "/tmp/BIO/BioY_15031980.html"},
        {"only row 2", 2023, "", "Boris", 365, "tblr1", "/tmp/BIO/BioY_01012000.html"},
        {"both rows", 2000, "Anna", "Boris", 366, "tblr0",
         "/tmp/BIO/BioY_15031980_01012000.html"},
        {"nobody", 1900, "", "", 365, "tblr1", "/tmp/BIO/BioY.html"},
    };
    for (const YearCase& c : cases) {
        SCOPED_TRACE(c.what);
        const YearTableInputs in = year(c.year, c.name1, c.name2);
        EXPECT_EQ(yearTableFileName(in), c.fileName);
        const std::string text = yearTableText(in);
        const std::string name1 = c.name1.empty() ? "" : c.name1 + " 15.03.1980" + cp1251(" года");
        const std::string name2 = c.name2.empty() ? "" : c.name2 + " 01.01.2000" + cp1251(" года");
        const std::string start = kColumnRow + kSpacerRow + namesRow(name1, name2);
        const std::size_t at = text.find(start);
        ASSERT_NE(at, std::string::npos);
        // Every day's row ends in CR LF, so splitting on CR LF leaves the closing tags as one
        // extra piece after the last row.
        std::vector<std::string> rows = split(text.substr(at + start.size()), "\r\n");
        ASSERT_EQ(rows.size(), c.days + 1);  // the closing text follows the last CR LF
        EXPECT_EQ(rows.back(), "</TBODY></TABLE></BODY></HTML>");
        for (std::size_t i = 0; i < c.days; ++i) {
            const std::string& row = rows[i];
            // The classes alternate starting at tblr1 on index 0.
            const std::string cls = i % 2 == 0 ? "tblr1" : "tblr0";
            ASSERT_EQ(row.rfind("<tr class=\"" + cls + "\" >", 0), 0u) << i;
            ASSERT_NE(row.find(">" + in.AYEAR[i] + "</td>"), std::string::npos) << i;
            // These are the three coloured value cells expected for a named person on day i.
            const auto cells = [&](const CycleArray<std::vector<int>>& s) {
                return "<FONT COLOR=\"GREEN\">" + std::to_string(s[Cycle::Emotional][i]) +
                       "</FONT></td><td  width=\"100\" align=\"center\"><FONT COLOR=\"BLUE\">" +
                       std::to_string(s[Cycle::Intellectual][i]) +
                       "</FONT></td><td  width=\"100\" align=\"center\"><FONT COLOR=\"RED\">" +
                       std::to_string(s[Cycle::Physical][i]) + "</FONT>";
            };
            // These are the three dash cells expected for an absent person; the cells around them
            // come from the expected string.
            const std::string dash = "-</td><td  width=\"100\" align=\"center\">-</td><td  "
                                     "width=\"100\" align=\"center\">-";
            const std::string expected =
                "<tr class=\"" + cls + "\" ><td  width=\"80\" align=\"center\">" + in.AYEAR[i] +
                "</td><td  width=\"100\" align=\"center\">" +
                (c.name1.empty() ? dash : cells(in.series[0])) +
                "</td><td  width=\"100\" align=\"center\">" +
                (c.name2.empty() ? dash : cells(in.series[1])) + "</td></tr>";
            ASSERT_EQ(row, expected) << i;
        }
        // This confirms that the last row is 31 December of the case's year and carries the class
        // worked out in the case table.
        EXPECT_EQ(rows[c.days - 1].rfind(std::string("<tr class=\"") + c.lastClass, 0), 0u);
        EXPECT_NE(rows[c.days - 1].find(">31.12." + std::to_string(c.year) + "<"),
                  std::string::npos);
    }
}

// The characters &, <, > and " in a name are written as entities, so the script tag never appears
// as markup. The birth date still follows the escaped name.
TEST(YearTable, NamesAreShownAsTypedNotRunAsMarkup) {
    const std::string typed = "<script>alert(\"x&y\")</script>";
    const std::string text = yearTableText(year(2023, typed, "a>b"));
    EXPECT_EQ(text.find("<script>"), std::string::npos);
    EXPECT_NE(text.find("<U>&lt;script&gt;alert(&quot;x&amp;y&quot;)&lt;/script&gt; 15.03.1980"),
              std::string::npos);
    EXPECT_NE(text.find("<U>a&gt;b 01.01.2000"), std::string::npos);
}

// Today's date as dd.mm.yyyy and the version go into the small right-aligned line. The year in the
// title comes from DATEBIO, so here it is 1999 while today is in 2031.
TEST(YearTable, RaschetCarriesTodayAndYearTheCalculationDate) {
    YearTableInputs in = year(1999, "A", "");
    in.today = Date::fromYmd(2031, 2, 3);
    in.CVER = "9.1";
    const std::string text = yearTableText(in);
    EXPECT_NE(text.find(cp1251("<FONT SIZE=1> Расчет произведен 03.02.2031 г. Quorvel-KT v9.1 </FONT>")),
              std::string::npos);
    EXPECT_NE(text.find(cp1251("за период 1999 год")), std::string::npos);
}

// ---- Writing the file ------------------------------------------------------

class YearTableFile : public ::testing::Test {
protected:
    // The BIO/ folder inside the temporary directory ends in a slash like PATHBIO. Each message
    // passed to tell is collected in told, in order.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        bio = dir.path().toStdString() + "/BIO/";
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(bio)));
        in = year(2024, "Anna", "");
        in.PATHBIO = bio;
        in.tell = [this](const std::string& m) { told.push_back(m); };
    }
    // A file that cannot be opened reads as "<missing>", so it fails the comparison instead of
    // matching an empty expected text.
    static std::string read(const std::string& path) {
        QFile f(QString::fromStdString(path));
        if (!f.open(QIODevice::ReadOnly)) return "<missing>";
        return f.readAll().toStdString();
    }
    std::string written(const std::string& path) const {
        return cp1251("Таблица биоритмов в файле - ") + path;
    }
    std::string notWritten(const std::string& path) const {
        return cp1251("Не удалось записать таблицу биоритмов в файл - ") + path;
    }
    // The data folder's BIO/, where saves go when the output folder cannot
    // take them, and a data folder that cannot be made.
    std::string dataBio() const { return user.data().string() + "/quorvel-kt/BIO/"; }
    // Points XDG_DATA_HOME below bio/x. In the tests that call this, bio is either a plain file or
    // a read-only folder, so the data folder cannot be made under it.
    void blockTheDataFolder() const {
        ::setenv("XDG_DATA_HOME", (dir.path().toStdString() + "/BIO/x/data").c_str(), 1);
    }
    qvkt_test::PrivateUserFolders user;
    QTemporaryDir dir;
    std::string bio;
    YearTableInputs in;
    std::vector<std::string> told;
};

// The old file is 100000 bytes, longer than the table. A read equal to the new text therefore
// shows that no old tail was left, and the single directory entry shows that nothing else was left
// beside it.
TEST_F(YearTableFile, WritesExactBytesReplacesOldFileAndNamesIt) {
    const std::string path = bio + "BioY_15031980.html";
    {
        QFile old(QString::fromStdString(path));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(std::string(100000, 'x').c_str());
    }
    BIOY2HTML(in);
    EXPECT_EQ(read(path), yearTableText(in));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], cp1251("Таблица биоритмов в файле - ") + path);
    EXPECT_EQ(QDir(QString::fromStdString(bio)).entryList(QDir::Files).size(), 1);
}

// A write that stops half-way, as on a full disk: a lowered file-size limit
// makes it fail even for root.
TEST_F(YearTableFile, AWriteThatFailsHalfWayLeavesTheOldFileAndNoRest) {
    const QString path = QString::fromStdString(bio + "BioY_15031980.html");
    ASSERT_TRUE(writeWholeFile(path.toStdString(), "old table"));
    // The limits are saved so they can be restored before any assertion on the result. SIGXFSZ is
    // ignored so that going over the limit makes the write fail instead of ending the test
    // process.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit low = saved;
    // 4096 bytes is well below the 70000 being written, so the write stops part-way.
    low.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
    const bool written = writeWholeFile(path.toStdString(), std::string(70000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(read(path.toStdString()), "old table");
    // Hidden files are counted too, so a leftover temporary whose name starts with a dot would
    // show. The old file also keeps its owner-write and other-read bits.
    EXPECT_EQ(QDir(QString::fromStdString(bio)).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(QFile(path).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOwner),
              QFileDevice::ReadOther | QFileDevice::WriteOwner);
}

// Year tables are the user's to share: a new one takes the umask. A save
// killed on the way leaves the old table or the new one whole, and what it
// left beside them goes at the next save.
TEST_F(YearTableFile, ANewTableTakesTheUmaskAndKilledSavesLeaveNothingBehind) {
    const std::string path = bio + "BioY_15031980.html";
    // With umask 077 a new file must come out as 0600, which shows the mode follows the umask.
    const mode_t mask = ::umask(077);
    BIOY2HTML(in);
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // a and b differ in length and in content, so a cut-off or mixed file matches none of first, a
    // and b.
    const std::string first = read(path), a(3'000'000, 'a'), b(3'100'000, 'b');
    // A fixed seed makes the kill delays the same on every run.
    std::mt19937 rng(11);
    for (int k = 0; k < 12; ++k) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child writes until it is killed, alternating between a and b by k.
        if (child == 0)
            for (;;) writeWholeFile(path, k % 2 ? b : a);
        // The child is killed after 1 to about 21 ms, so the kills land at different points of a
        // write.
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + rng() % 20000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string now = read(path);
        ASSERT_TRUE(now == first || now == a || now == b) << "kill " << k << ": " << now.size();
    }
    // This save must clear whatever the killed writers left behind, so only the table is listed
    // afterwards, hidden files included.
    ASSERT_TRUE(writeWholeFile(path, "final"));
    EXPECT_EQ(read(path), "final");
    EXPECT_EQ(QDir(QString::fromStdString(bio)).entryList(QDir::Files | QDir::Hidden),
              QStringList{"BioY_15031980.html"});
}

// The output folder gone since the start is made again where the start
// would make it; where no folder can be made, nothing is written and the
// user is told so.
TEST_F(YearTableFile, AFolderGoneSinceTheStartIsMadeAgainAsTheStartMakesIt) {
    const std::string path = bio + "BioY_15031980.html";
    ASSERT_TRUE(QDir(QString::fromStdString(bio)).removeRecursively());
    // The folder was removed after SetUp, so this save must make it again at the same path.
    BIOY2HTML(in);
    EXPECT_EQ(read(path), yearTableText(in));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], written(path));

    // A file in its place: the data folder's BIO/ takes the table.
    ASSERT_TRUE(QDir(QString::fromStdString(bio)).removeRecursively());
    // A plain file now holds the folder's name, so no folder can be made there and the save falls
    // back to the data folder's BIO/.
    QFile inItsPlace(QString::fromStdString(dir.path().toStdString() + "/BIO"));
    ASSERT_TRUE(inItsPlace.open(QIODevice::WriteOnly));
    BIOY2HTML(in);
    EXPECT_EQ(read(dataBio() + "BioY_15031980.html"), yearTableText(in));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], written(dataBio() + "BioY_15031980.html"));

    // And no data folder either.
    blockTheDataFolder();
    // With the data folder blocked as well, nothing is written, and the message names the original
    // path.
    BIOY2HTML(in);
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[2], notWritten(path));
}

// A folder that does not take files keeps the old table whole; the new one
// goes where the start would put it, the data folder's BIO/.
TEST_F(YearTableFile, ReadOnlyFolderKeepsTheOldFileWhole) {
    const std::string path = bio + "BioY_15031980.html";
    {
        QFile old(QString::fromStdString(path));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old table");
    }
    ASSERT_EQ(chmod(bio.c_str(), 0555), 0);
    // If the probe file can be opened, the rights in use ignore the folder mode; the mode is
    // restored and the test is skipped.
    QFile probe(QString::fromStdString(bio + "probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        chmod(bio.c_str(), 0755);
        GTEST_SKIP() << "running with rights that ignore a read-only folder";
    }
    // The first save falls back to the data folder. The second save runs after the data folder is
    // blocked, so it writes nothing and reports the original path.
    BIOY2HTML(in);
    blockTheDataFolder();
    BIOY2HTML(in);
    // The folder's mode is restored before the checks, so the temporary directory can still be
    // removed.
    chmod(bio.c_str(), 0755);
    EXPECT_EQ(read(path), "old table");
    EXPECT_EQ(QDir(QString::fromStdString(bio)).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(read(dataBio() + "BioY_15031980.html"), yearTableText(in));
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0], written(dataBio() + "BioY_15031980.html"));
    EXPECT_EQ(told[1], notWritten(path));
}

} // namespace
} // namespace qvkt
