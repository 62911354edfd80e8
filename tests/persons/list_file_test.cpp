#include "persons/list_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/text.h"
#include "persons/container.h"
#include "platform/cp1251.h"

namespace qvkt {
namespace {

namespace fs = std::filesystem;

// "02 00 00 00 03 61 62" -> those bytes.
std::string hex(const std::string& text) {
    std::istringstream in(text);
    std::string out;
    unsigned v;
    while (in >> std::hex >> v) out.push_back(static_cast<char>(v));
    return out;
}

Date d(int day, int month, int year) { return Date::fromYmd(year, month, day); }

std::string periodLine(const CyclePeriods& p) {
    return plainText(p[0]) + "^" + plainText(p[1]) + "^" + plainText(p[2]);
}

CyclePeriods fields(const char* a, const char* b, const char* c) {
    return {fieldNumber(a), fieldNumber(b), fieldNumber(c)};
}

const std::string kDefaultLine = "28.4261250^33.1638120^23.6884370";
const std::string kDefaultContainer =
    "20 00 00 00 FF 32 38 2E 34 32 36 31 32 FF 35 30 5E 33 33 2E 31 36 FF 33 38 31 32 30 5E "
    "32 33 FF 2E 36 38 38 34 33 37 30";
const std::string kTwoPersonsText =
    "28.42612500^33.16381200^23.68843700\r\nAnna^05.03.1990\r\nIvan^17.11.1985";
const std::string kTwoPersonsContainer =
    "45 00 00 00 FF 32 38 2E 34 32 36 31 32 FF 35 30 30 5E 33 33 2E 31 DF 36 33 38 31 32 F7 "
    "70 32 33 FF 2E 36 38 38 34 33 37 30 FF 30 0D 0A 41 6E 6E 61 5E 6F 30 35 2E 30 FB 70 39 "
    "39 10 00 FF 49 76 61 6E 5E 31 37 2E 1B 31 31 1D 00 38 35";
const std::vector<PersonEntry> kTwoPersons = {{"Anna", d(5, 3, 1990)}, {"Ivan", d(17, 11, 1985)}};

// A fresh folder per test, removed afterwards; the program-wide state is
// reset around each test.
class ListFileTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "qvkt-list-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = (folder / "Quorvel.lst").string();
        resetState();
    }
    void TearDown() override {
        resetState();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    static void resetState() {
        ANAMEDATE.clear();
        NPERPSY = NPERINT = NPERPHY = Number();
        LSAVEP = false;
    }

    void put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::set<std::string> entries() {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename());
        return names;
    }

    fs::path folder;
    std::string file;
};

TEST_F(ListFileTest, DefaultPeriodsAloneGiveThe32ByteLineAndItsContainer) {
    const std::string text = listText(defaultPeriods(), {});
    EXPECT_EQ(text, kDefaultLine);
    EXPECT_EQ(text.size(), 32u);
    EXPECT_EQ(SX_STRCOMPRESS(text), hex(kDefaultContainer));
}

TEST_F(ListFileTest, FieldPeriodsAndTwoPersonsGiveThe69ByteTextAndItsContainer) {
    const std::string text = listText(fields("28.42612500", "33.16381200", "23.68843700"), kTwoPersons);
    EXPECT_EQ(text, kTwoPersonsText);
    EXPECT_EQ(text.size(), 69u);
    EXPECT_EQ(SX_STRCOMPRESS(text), hex(kTwoPersonsContainer));
}

TEST_F(ListFileTest, ListTextWritesEmptyDatesAsBlanksAndEmptyEntriesAsEmptyLines) {
    const CyclePeriods zero = {toNumber(""), toNumber(""), toNumber("")};
    EXPECT_EQ(listText(zero, {}), "0^0^0");
    EXPECT_EQ(listText(zero, {{"Anna", Date()}}), "0^0^0\r\nAnna^  .  .    ");
    EXPECT_EQ(listText(zero, {{"", Date()}, {"Anna", d(5, 3, 1990)}, {"", Date()}}),
              "0^0^0\r\n\r\nAnna^05.03.1990\r\n");
    const std::string anna = platform::cp1251("Анна");
    EXPECT_EQ(listText(zero, {{anna, d(1, 2, 2003)}}), "0^0^0\r\n" + anna + "^01.02.2003");
    EXPECT_EQ(anna.size(), 4u);
}

TEST_F(ListFileTest, SavenameWritesTheFieldsOnlyAfterTheirButtonWasPressed) {
    const CyclePeriods edited = fields("28.42612500", "33.16381200", "23.68843700");
    struct Case {
        const char* name;
        bool savePeriods;
        CyclePeriods current;
        std::vector<PersonEntry> persons;
        std::string container;
    };
    const Case cases[] = {
        {"first_run_defaults", false, defaultPeriods(), {}, hex(kDefaultContainer)},
        {"button_pressed_fields", true, defaultPeriods(), kTwoPersons, hex(kTwoPersonsContainer)},
        {"view_copied_fields", false, edited, kTwoPersons, hex(kTwoPersonsContainer)},
        {"button_pressed_defaults_in_fields", true, defaultPeriods(), {},
         SX_STRCOMPRESS("28.42612500^33.16381200^23.68843700")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LSAVEP = c.savePeriods;
        NPERPSY = c.current[0];
        NPERINT = c.current[1];
        NPERPHY = c.current[2];
        ANAMEDATE = c.persons;
        ASSERT_TRUE(SAVENAME(edited, file));
        EXPECT_EQ(get(file), c.container);
    }
}

TEST_F(ListFileTest, ReadsLinesAtCrLfAndTokensAtRunsOfCarets) {
    struct Case {
        const char* name;
        std::string text;
        std::string periods;  // as they write back
        std::vector<PersonEntry> persons;
    };
    const Case cases[] = {
        {"empty_text", "", "0^0^0", {}},
        {"two_persons", kTwoPersonsText, "28.42612500^33.16381200^23.68843700", kTwoPersons},
        {"short_period_line", "28.5^33", "28.5^33^0", {}},
        {"runs_of_carets_and_extra_tokens", "^^28.5^^33^23.10^7", "28.5^33^23.10", {}},
        {"period_without_number", "x^33.1^", "0^33.1^0", {}},
        {"person_between_carets", "1^2^3\r\n^^Anna^^05.03.1990", "1^2^3", {{"Anna", d(5, 3, 1990)}}},
        {"name_not_trimmed_date_short", "1^2^3\r\n Anna ^5.3.90^x", "1^2^3", {{" Anna ", d(5, 3, 1990)}}},
        {"line_without_caret", "1^2^3\r\nAnna", "1^2^3", {{"Anna", Date()}}},
        {"invalid_date", "1^2^3\r\nAnna^31.02.1990", "1^2^3", {{"Anna", Date()}}},
        {"empty_lines", "1^2^3\r\n\r\nAnna^05.03.1990\r\n", "1^2^3",
         {{"", Date()}, {"Anna", d(5, 3, 1990)}, {"", Date()}}},
        {"lone_cr_lf_stay_in_line", "1^2^3\r\nA\rn\nna^05.03.1990\r", "1^2^3",
         {{"A\rn\nna", d(5, 3, 1990)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListContents got = readListText(c.text);
        EXPECT_EQ(periodLine(got.periods), c.periods);
        EXPECT_EQ(got.persons, c.persons);
    }
}

TEST_F(ListFileTest, DamagedFilesReadWithoutComplaint) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string periods;
        std::size_t persons;
    };
    const Case cases[] = {
        {"empty_file", "", "0^0^0", 0},
        {"four_zero_bytes", hex("00 00 00 00"), "0^0^0", 0},
        {"zero_header_and_flag", hex("00 00 00 00 FF"), "0^0^0", 0},
        {"short_bytes", "28", "28^0^0", 0},
        {"raw_text_no_container", "28.5^33.25^23.125\r\nAnna^05.03.1990", "28.5^33.25^23.125", 1},
        {"stored_form", hex("FF FF FF FF") + "1^2^3\r\nAnna", "1^2^3", 1},
        {"binary_junk", hex("9C 01 00 00 FF 0D 0A 5E 00 01 02"), "0^0^0", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(file, c.bytes);
        const ListContents got = readListFile(file);
        EXPECT_EQ(periodLine(got.periods), c.periods);
        EXPECT_EQ(got.persons.size(), c.persons);
    }
}

TEST_F(ListFileTest, NoFileOrAFolderOfThatNameGivesTheDefaults) {
    for (bool asFolder : {false, true}) {
        SCOPED_TRACE(asFolder);
        if (asFolder) fs::create_directory(file);
        const ListContents got = readListFile(file);
        EXPECT_EQ(periodLine(got.periods), kDefaultLine);
        for (const Number& p : got.periods) EXPECT_EQ(p.decimals(), 7);
        EXPECT_TRUE(got.persons.empty());
    }
}

TEST_F(ListFileTest, LoadnamesSetsThePeriodsAndAppendsThePersons) {
    put(file, SX_STRCOMPRESS(kTwoPersonsText));
    LOADNAMES(file);
    EXPECT_EQ(periodLine(currentPeriods()), "28.42612500^33.16381200^23.68843700");
    EXPECT_EQ(ANAMEDATE, kTwoPersons);
}

TEST_F(ListFileTest, AnEmptyFileComesBackAsZeroPeriods) {
    put(file, "");
    LOADNAMES(file);
    ASSERT_TRUE(SAVENAME(defaultPeriods(), file));
    EXPECT_EQ(SX_STRDECOMPRESS(get(file)), "0^0^0");
}

TEST_F(ListFileTest, TheDefaultFileIsQuorvelLstInTheWorkingFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    LOADNAMES();
    ANAMEDATE.push_back({"Anna", d(5, 3, 1990)});
    const bool saved = SAVENAME(defaultPeriods());
    fs::current_path(before);
    ASSERT_TRUE(saved);
    EXPECT_EQ(get(file), SX_STRCOMPRESS(kDefaultLine + "\r\nAnna^05.03.1990"));
    EXPECT_EQ(entries(), std::set<std::string>{"Quorvel.lst"});
}

// Whatever our save writes reads back as the same periods and persons, and
// writing that again gives the same bytes.
TEST_F(ListFileTest, WriteReadWriteIsByteIdentical) {
    const std::string anna = platform::cp1251("Анна Петровна");
    struct Case {
        const char* name;
        std::string text;  // what a file holds, possibly damaged
    };
    const Case cases[] = {
        {"defaults", kDefaultLine},
        {"two_persons", kTwoPersonsText},
        {"cyrillic_and_blanks", "1.5^2.25^3\r\n" + anna + "^01.02.2003\r\n  ^31.12.1999"},
        {"lone_cr_lf_in_names", "1^2^3\r\nA\rB^01.01.2000\r\n\nC\r^02.01.2000"},
        {"empty_lines", "1^2^3\r\n\r\n\r\nAnna^05.03.1990\r\n"},
        {"carets_only_line", "1^2^3\r\n^^^\r\nIvan^17.11.1985"},
        {"date_first", "1^2^3\r\n^05.03.1990"},
        {"no_caret_and_bad_date", "1^2^3\r\nAnna\r\nIvan^99.99.9999"},
        {"runs_of_carets", "^28.5^^33^23.125^^9\r\n^^Anna^^05.03.1990^x"},
        {"no_period_line", "\r\nAnna^05.03.1990"},
        {"junk_periods", "abc^-5^+7.\r\nAnna^5.3.90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListContents first = readListText(c.text);
        const std::string written = listText(first.periods, first.persons);
        const ListContents again = readListText(written);
        EXPECT_EQ(again.persons, first.persons);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(again.periods[k].value(), first.periods[k].value()) << k;
            EXPECT_EQ(again.periods[k].decimals(), first.periods[k].decimals()) << k;
        }
        EXPECT_EQ(listText(again.periods, again.persons), written);
    }
    // What our own save wrote comes back as the very same text.
    for (const std::string& text : {kDefaultLine, kTwoPersonsText}) {
        const ListContents c = readListText(text);
        EXPECT_EQ(listText(c.periods, c.persons), text);
    }
}

TEST_F(ListFileTest, SavedFileReadsBackAndSavesToTheSameBytes) {
    NPERPSY = toNumber("28.42612500");
    NPERINT = toNumber("33.1638120");
    NPERPHY = toNumber("23.68");
    ANAMEDATE = {{storableName("An^na\r\n"), d(5, 3, 1990)}, {"", Date()}, {"Ivan", Date()}};
    ASSERT_TRUE(SAVENAME({}, file));
    const std::string bytes = get(file);

    const std::vector<PersonEntry> saved = ANAMEDATE;
    resetState();
    LOADNAMES(file);
    EXPECT_EQ(ANAMEDATE, saved);
    ASSERT_TRUE(SAVENAME({}, file));
    EXPECT_EQ(get(file), bytes);
}

TEST_F(ListFileTest, ReplaceFileWritesTheBytesAndLeavesNothingElse) {
    const std::string bytes = std::string("a\0b\r\n", 5) + std::string(100000, 'x');
    put(file, "old content");
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(replaceFile(file, bytes));
    EXPECT_EQ(get(file), bytes);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    ASSERT_TRUE(replaceFile(file, ""));
    EXPECT_EQ(get(file), "");
    EXPECT_EQ(entries(), std::set<std::string>{"Quorvel.lst"});
}

TEST_F(ListFileTest, ReplaceFileWritesThroughASymbolicLink) {
    const std::string target = (folder / "real.lst").string();
    put(target, "old");
    fs::create_symlink("real.lst", file);
    ASSERT_TRUE(replaceFile(file, "new"));
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(get(target), "new");
}

TEST_F(ListFileTest, AFailedReplaceKeepsWhatWasThere) {
    // No folder to write into.
    EXPECT_FALSE(replaceFile((folder / "missing" / "Quorvel.lst").string(), "new"));
    EXPECT_EQ(entries(), std::set<std::string>{});

    // The name is taken by a folder, which a file cannot replace.
    fs::create_directory(file);
    put((folder / "Quorvel.lst" / "inside").string(), "kept");
    EXPECT_FALSE(replaceFile(file, "new"));
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(get((folder / "Quorvel.lst" / "inside").string()), "kept");
    EXPECT_EQ(entries(), std::set<std::string>{"Quorvel.lst"});
    ANAMEDATE = kTwoPersons;
    EXPECT_FALSE(SAVENAME({}, file));
}

// A write that stops half-way, as on a full disk; a lowered file-size limit
// makes it fail even for root.
TEST_F(ListFileTest, AWriteThatStopsHalfWayKeepsTheOldFile) {
    const std::string old = SX_STRCOMPRESS(kTwoPersonsText);
    put(file, old);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit low = saved;
    low.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
    const bool replaced = replaceFile(file, std::string(100000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(get(file), old);
    EXPECT_EQ(entries(), std::set<std::string>{"Quorvel.lst"});
}

} // namespace
} // namespace qvkt
