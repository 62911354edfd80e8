#include "persons/list_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "values/text.h"
#include "persons/container.h"
#include "platform/base/cp1251.h"
#include "tests/support/heap_count.h"
#include "tests/support/mount_namespace.h"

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
    return plainText(p[Cycle::Emotional]) + "^" + plainText(p[Cycle::Intellectual]) + "^" +
           plainText(p[Cycle::Physical]);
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
        NPERPSY = c.current[Cycle::Emotional];
        NPERINT = c.current[Cycle::Intellectual];
        NPERPHY = c.current[Cycle::Physical];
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
        for (Cycle k : kAllCycles) {
            EXPECT_EQ(again.periods[k].value(), first.periods[k].value()) << cycleIndex(k);
            EXPECT_EQ(again.periods[k].decimals(), first.periods[k].decimals()) << cycleIndex(k);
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
    const bool replaced = static_cast<bool>(replaceFile(file, std::string(100000, 'x')));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(replaced);
    EXPECT_EQ(get(file), old);
    EXPECT_EQ(entries(), std::set<std::string>{"Quorvel.lst"});
}

// Something that is no regular file at the list's path, or behind a link
// there: the read neither blocks nor reads it, the save leaves it as it is.
TEST_F(ListFileTest, OnlyARegularFileIsReadOrReplaced) {
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string dir = (folder / "dir").string();
    fs::create_directory(dir);
    struct Case {
        const char* name;
        std::string target;  // what the list's path is, or links to
        bool link;
    };
    const Case cases[] = {
        {"fifo_at_the_path", fifo, false},
        {"link_to_a_fifo", fifo, true},
        {"link_to_a_folder", dir, true},
        {"link_to_nothing", (folder / "missing").string(), true},
        {"link_to_a_device", "/dev/null", true},
    };
    ::alarm(20);  // a blocking open would hang here: end the test instead
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (folder / (std::string(c.name) + ".lst")).string();
        if (c.link) fs::create_symlink(c.target, path);
        else ASSERT_EQ(::rename(fifo.c_str(), path.c_str()), 0);

        const ListRead read = readList(path);
        // A folder stands for no list; anything else is an unreadable one.
        EXPECT_EQ(static_cast<bool>(read.outcome), c.target == dir);
        EXPECT_TRUE(read.contents.persons.empty());
        EXPECT_FALSE(placeTakesList(path));
        EXPECT_EQ(replaceFile(path, "new").fault, FileFault::NotRegular);

        struct stat info {};
        ASSERT_EQ(::lstat(path.c_str(), &info), 0);
        EXPECT_EQ(c.link, S_ISLNK(info.st_mode));
        if (!c.link) {
            EXPECT_TRUE(S_ISFIFO(info.st_mode));
            ASSERT_EQ(::rename(path.c_str(), fifo.c_str()), 0);
        }
    }
    ::alarm(0);
    struct stat info {};
    ASSERT_EQ(::stat(fifo.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_directory(dir));
}

// An unreadable regular file reads as the empty text and is not replaced by
// the list of a run that could not see it.
TEST_F(ListFileTest, AFileThatCannotBeReadIsNotOverwritten) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads any file";
    put(file, SX_STRCOMPRESS(kTwoPersonsText));
    ::chmod(file.c_str(), 0200);
    const ListRead read = readList(file);
    EXPECT_EQ(read.outcome.fault, FileFault::System);
    EXPECT_EQ(periodLine(read.contents.periods), "0^0^0");
    EXPECT_FALSE(placeTakesList(file));
    const ListPlaces places{file, (folder / "data" / "Quorvel.lst").string()};
    const ListSave save = SAVENAME({}, places);
    EXPECT_EQ(save.path, places.fallback);
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(get(file), SX_STRCOMPRESS(kTwoPersonsText));
}

// A working folder that takes no new file: read-only for an ordinary user,
// a read-only bind mount of it for root, in a mount namespace of this test
// process's own.
class ReadOnlyFolderTest : public ListFileTest {
protected:
    void SetUp() override {
        ListFileTest::SetUp();
        work = folder / "work";
        fs::create_directory(work);
        data = folder / "data";
    }
    void TearDown() override {
        if (mounted) ::umount2(work.c_str(), MNT_DETACH);
        ::chmod(work.c_str(), 0700);
        ListFileTest::TearDown();
    }
    void makeReadOnly() {
        if (::geteuid() != 0) {
            ASSERT_EQ(::chmod(work.c_str(), 0555), 0);
            return;
        }
        if (!qvkt_test::privateMountNamespace() ||
            ::mount(work.c_str(), work.c_str(), nullptr, MS_BIND, nullptr) != 0)
            GTEST_SKIP() << "no read-only mount here";
        mounted = true;
        ASSERT_EQ(::mount(nullptr, work.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr), 0);
    }
    ListPlaces places() const {
        return {(work / "Quorvel.lst").string(), (data / "quorvel-kt" / "Quorvel.lst").string()};
    }

    fs::path work, data;
    bool mounted = false;
};

TEST_F(ReadOnlyFolderTest, TheListLivesInTheDataFolderAndComesBackFromThere) {
    makeReadOnly();
    if (IsSkipped()) return;
    const ListPlaces p = places();
    ANAMEDATE = kTwoPersons;
    NPERPSY = NPERINT = NPERPHY = toNumber("1.5");
    const ListSave save = SAVENAME({}, p);
    EXPECT_EQ(save.path, p.fallback);
    EXPECT_FALSE(fs::exists(p.file));
    EXPECT_EQ(saveNotice(save, p), "");  // where the list belongs now, nothing to tell

    resetState();
    const ListLoad load = LOADNAMES(p);
    EXPECT_EQ(load.path, p.fallback);
    EXPECT_EQ(ANAMEDATE, kTwoPersons);
    EXPECT_EQ(periodLine(currentPeriods()), "1.5^1.5^1.5");
}

TEST_F(ReadOnlyFolderTest, AFileThereIsNeverTruncatedAndTheDataFolderWinsAtTheNextStart) {
    ListPlaces p = places();
    const std::string old = SX_STRCOMPRESS("1^2^3\r\nOld^01.01.1950");
    put(p.file, old);
    makeReadOnly();
    if (IsSkipped()) return;

    p.base = LOADNAMES(p).base;  // no data folder yet: the working folder's file
    ASSERT_EQ(ANAMEDATE.size(), 1u);
    EXPECT_EQ(replaceFile(p.file, "new").fault, FileFault::System);
    ANAMEDATE.push_back({"New", d(2, 2, 2002)});
    const ListSave save = SAVENAME({}, p);
    EXPECT_EQ(save.path, p.fallback);
    EXPECT_EQ(get(p.file), old);

    resetState();
    const ListLoad load = LOADNAMES(p);
    EXPECT_EQ(load.path, p.fallback);
    ASSERT_EQ(ANAMEDATE.size(), 2u);
    EXPECT_EQ(ANAMEDATE[1].name, "New");
}

TEST_F(ReadOnlyFolderTest, WhenNoPlaceTakesTheListTheNoticeNamesBothFilesAndWhy) {
    makeReadOnly();
    if (IsSkipped()) return;
    put(data.string(), "a file where the data folder should be");
    const ListPlaces p = places();
    ANAMEDATE = kTwoPersons;
    const ListSave save = SAVENAME({}, p);
    EXPECT_EQ(save.path, "");
    const std::string notice = saveNotice(save, p);
    EXPECT_EQ(notice.rfind(platform::cp1251("Список не сохранен."), 0), 0u) << notice;
    EXPECT_NE(notice.find("\"" + p.file + "\""), std::string::npos);
    EXPECT_NE(notice.find("\"" + p.fallback + "\""), std::string::npos);
    EXPECT_NE(notice.find(faultText(save.file)), std::string::npos);
    EXPECT_NE(notice.find(faultText(save.fallback)), std::string::npos);
    EXPECT_FALSE(faultText(save.file).empty());
}

// A working folder on a disk that is full for a moment (a small tmpfs of
// this test's own, filled up): the list goes to the data folder's copy and
// the user is told; the next start reads that copy, newer than the working
// folder's file, and once the disk has room again the working folder takes
// the list and the copy goes.
TEST_F(ListFileTest, AListTheWorkingFolderCannotTakeForAMomentIsNotLost) {
    const fs::path work = folder / "work";
    fs::create_directory(work);
    if (!qvkt_test::privateMountNamespace() ||
        ::mount("tmpfs", work.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0)
        GTEST_SKIP() << "no disk of the test's own here (root mounts one)";
    struct Unmount {
        const fs::path& at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{work};
    ListPlaces p{(work / "Quorvel.lst").string(), (folder / "data" / "copy.lst").string()};
    put(p.file, SX_STRCOMPRESS("1^2^3\r\nOld^01.01.1950"));
    p.base = LOADNAMES(p).base;
    {
        std::ofstream filler((work / "filler").string(), std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size())) {}
    }
    ANAMEDATE.assign(2000, {"Anna Ivanova Petrovna", d(5, 3, 1990)});
    const ListSave save = SAVENAME({}, p);
    EXPECT_EQ(save.file.error, ENOSPC);
    EXPECT_EQ(save.path, p.fallback);
    EXPECT_NE(saveNotice(save, p).find(faultText(save.file)), std::string::npos);

    const std::vector<PersonEntry> added = ANAMEDATE;
    resetState();
    EXPECT_EQ(LOADNAMES(p).path, p.fallback);
    EXPECT_EQ(ANAMEDATE, added);

    fs::remove(work / "filler");
    EXPECT_EQ(SAVENAME({}, p).path, p.file);
    EXPECT_FALSE(fs::exists(p.fallback));
    resetState();
    EXPECT_EQ(LOADNAMES(p).path, p.file);
    EXPECT_EQ(ANAMEDATE, added);
}

TEST_F(ListFileTest, AFolderAtTheListsPathSendsTheListToTheDataFolder) {
    fs::create_directory(file);
    const ListPlaces p{file, (folder / "data" / "Quorvel.lst").string()};
    ANAMEDATE = kTwoPersons;
    const ListSave save = SAVENAME({}, p);
    EXPECT_EQ(save.path, p.fallback);
    EXPECT_TRUE(fs::is_directory(file));
    resetState();
    EXPECT_EQ(LOADNAMES(p).path, p.fallback);
    EXPECT_EQ(ANAMEDATE, kTwoPersons);
}

// A save into a folder that takes the list but fails on the way (a full
// disk: here a lowered file-size limit) goes to the data folder and says so.
TEST_F(ListFileTest, ASaveThatFailsInTheWorkingFolderIsKeptAndTold) {
    const ListPlaces p{file, (folder / "data" / "Quorvel.lst").string()};
    put(file, "old");
    ANAMEDATE.assign(20000, {"Anna Ivanova Petrovna", d(5, 3, 1990)});
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit low = saved;
    low.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
    const ListSave save = SAVENAME({}, p);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(save.path, "");
    EXPECT_EQ(save.file.error, EFBIG);
    EXPECT_EQ(get(file), "old");
    EXPECT_NE(saveNotice(save, p).find(faultText(save.file)), std::string::npos);

    const ListSave second = SAVENAME({}, {file, p.fallback});
    EXPECT_EQ(second.path, file);  // the limit gone, the working folder takes it again
}

// The start reads the newer of the working folder's file and its copy in
// the data folder, the working folder's when both are as new.
TEST_F(ListFileTest, TheNewerOfTheFileAndItsCopyIsRead) {
    const ListPlaces p{file, (folder / "data" / "copy.lst").string()};
    fs::create_directory(folder / "data");
    struct Case {
        const char* name;
        int fileAge, copyAge;  // seconds ago; -1: none
        const char* read;      // "file", "copy" or "" for none
    };
    const Case cases[] = {
        {"no_list", -1, -1, ""},        {"file_alone", 5, -1, "file"},
        {"copy_alone", -1, 5, "copy"},  {"copy_newer", 60, 5, "copy"},
        {"file_newer", 5, 60, "file"},  {"as_new", 5, 5, "file"},
    };
    const auto place = [](const std::string& path, int age, const char* who) {
        std::error_code ec;
        fs::remove(path, ec);
        if (age < 0) return;
        std::ofstream(path, std::ios::binary)
            << SX_STRCOMPRESS(std::string("1^2^3\r\n") + who + "^01.01.1950");
        const timespec when[2] = {{::time(nullptr) - age, 0}, {::time(nullptr) - age, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), when, 0), 0);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(p.file, c.fileAge, "file");
        place(p.fallback, c.copyAge, "copy");
        resetState();
        const ListLoad load = LOADNAMES(p);
        const std::string expected = c.read;
        EXPECT_EQ(load.path, expected.empty() ? "" : expected == "file" ? p.file : p.fallback);
        if (expected.empty()) {
            EXPECT_TRUE(ANAMEDATE.empty());
            EXPECT_EQ(periodLine(currentPeriods()), kDefaultLine);
        } else {
            ASSERT_EQ(ANAMEDATE.size(), 1u);
            EXPECT_EQ(ANAMEDATE[0].name, expected);
        }
    }
}

// A run that read the working folder's file and, unable to write there,
// left its list in the copy: the next start reads the copy while that file
// is still the one the run found, whatever its time says, and the file once
// it has really changed. A copy without its record is decided by time, where
// a time still to come counts for nothing.
TEST_F(ListFileTest, TheCopyHoldsOverTheFileItWasMadeOverUntilThatFileChanges) {
    const ListPlaces p{file, (folder / "data" / "copy.lst").string()};
    const std::string record = baseRecordPath(p.fallback);
    const std::string old = SX_STRCOMPRESS("1^2^3\r\nfile^01.01.1950");
    const auto setTime = [](const std::string& path, long fromNow) {
        const timespec when[2] = {{::time(nullptr) + fromNow, 0}, {::time(nullptr) + fromNow, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), when, 0), 0);
    };
    constexpr long kDay = 86400;
    struct Case {
        const char* name;
        bool fileAtLoad;
        std::function<void()> after;  // what happens between the runs
        const char* read;             // "copy" or "file"
    };
    const Case cases[] = {
        {"file_dated_in_the_future", true, [&] { setTime(file, kDay); }, "copy"},
        {"file_touched", true, [&] { setTime(file, 0); }, "copy"},
        {"file_edited", true,
         [&] {
             put(file, SX_STRCOMPRESS("1^2^3\r\nfile^02.01.1950"));  // one digit other
             setTime(file, -kDay);
         },
         "file"},
        {"file_removed", true, [&] { fs::remove(file); }, "copy"},
        {"file_put_where_none_was", false, [&] { put(file, old); }, "file"},
        {"no_record_file_in_the_future", true,
         [&] {
             fs::remove(record);
             setTime(p.fallback, -60);
             setTime(file, kDay);
         },
         "copy"},
        {"no_record_file_newer", true,
         [&] {
             fs::remove(record);
             setTime(p.fallback, -60);
             setTime(file, -5);
         },
         "file"},
        {"record_of_other_bytes_copy_newer", true,
         [&] {
             put(p.fallback, SX_STRCOMPRESS("1^2^3\r\ncopy^01.01.1950\r\nmore^01.01.1950"));
             setTime(file, -60);
         },
         "copy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ec;
        for (const std::string& path : {p.file, p.fallback, record}) fs::remove(path, ec);
        if (c.fileAtLoad) put(file, old);
        resetState();
        const ListLoad first = LOADNAMES(p);
        ASSERT_EQ(first.path, c.fileAtLoad ? p.file : "");
        ANAMEDATE = {{"copy", d(1, 1, 1950)}};
        // The run's end, where the working folder takes no list: its folder
        // is gone, so the copy gets it.
        const ListPlaces end{(folder / "gone" / "Quorvel.lst").string(), p.fallback, first.base};
        ASSERT_EQ(SAVENAME({}, end).path, p.fallback);
        c.after();

        resetState();
        const ListLoad next = LOADNAMES(p);
        const std::string expected = c.read;
        EXPECT_EQ(next.path, expected == "copy" ? p.fallback : p.file);
        ASSERT_FALSE(ANAMEDATE.empty());
        EXPECT_EQ(ANAMEDATE[0].name, expected);
    }
}

// A save the working folder takes during the run (a session's save
// request) tells the mark of what it wrote: a copy made at the end, when
// the folder takes no list any more, is made over that file and holds.
TEST_F(ListFileTest, ACopyMadeAfterASaveOfTheRunHoldsOverWhatThatSaveWrote) {
    ListPlaces p{file, (folder / "data" / "copy.lst").string()};
    ANAMEDATE = kTwoPersons;
    const ListSave session = SAVENAME({}, p);
    ASSERT_EQ(session.path, p.file);
    EXPECT_EQ(session.written, markOfFile(p.file));
    p.base = session.written;

    ANAMEDATE.push_back({"Olga", d(1, 2, 2003)});
    const ListPlaces end{(folder / "gone" / "Quorvel.lst").string(), p.fallback, p.base};
    ASSERT_EQ(SAVENAME({}, end).path, p.fallback);
    resetState();
    EXPECT_EQ(LOADNAMES(p).path, p.fallback);
    EXPECT_EQ(ANAMEDATE.size(), 3u);
}

// The working folder removed or renamed while the program runs: the list
// goes to the copy of the folder the run started in, and the end says where.
TEST_F(ListFileTest, AWorkingFolderGoneDuringTheRunLeavesTheListInItsCopy) {
    const fs::path work = folder / "work";
    fs::create_directory(work);
    const ListPlaces p{(work / "Quorvel.lst").string(), (folder / "data" / "copy.lst").string()};
    for (const char* how : {"removed", "renamed"}) {
        SCOPED_TRACE(how);
        fs::create_directory(work);
        put(p.file, SX_STRCOMPRESS("1^2^3\r\nOld^01.01.1950"));
        resetState();
        ListPlaces run = p;
        run.base = LOADNAMES(run).base;
        ANAMEDATE.push_back({"New", d(2, 2, 2002)});
        if (std::string(how) == "removed") fs::remove_all(work);
        else fs::rename(work, folder / "work-renamed");

        const ListSave save = SAVENAME({}, run);
        EXPECT_EQ(save.path, p.fallback);
        EXPECT_TRUE(save.folderGone);
        EXPECT_EQ(readListFile(p.fallback).persons,
                  (std::vector<PersonEntry>{{"Old", d(1, 1, 1950)}, {"New", d(2, 2, 2002)}}));
        const std::string notice = saveNotice(save, run);
        EXPECT_NE(notice.find("\"" + work.string() + "\""), std::string::npos) << notice;
        EXPECT_NE(notice.find("\"" + p.fallback + "\""), std::string::npos) << notice;
        fs::remove_all(folder / "work-renamed");
        fs::remove(p.fallback);
    }
}

// Root started in a sticky folder that everyone may write into (like
// /tmp): another user's link named Quorvel.lst is not followed, so the file
// it leads to stays as it is and the list goes to root's copy; another
// user's list there is replaced and stays that user's.
TEST_F(ListFileTest, RootInASharedFolderLeavesOtherUsersFilesTheirs) {
    if (::geteuid() != 0) GTEST_SKIP() << "files of another user need root to make";
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const fs::path shared = folder / "tmp";
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const ListPlaces p{(shared / "Quorvel.lst").string(), (folder / "data" / "copy.lst").string()};
    ANAMEDATE = kTwoPersons;

    const std::string target = (folder / "precious").string();
    put(target, "precious");
    ASSERT_EQ(::chown(target.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    fs::create_symlink(target, p.file);
    ASSERT_EQ(::lchown(p.file.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    const ListSave linked = SAVENAME({}, p);
    EXPECT_EQ(linked.path, p.fallback);
    EXPECT_EQ(linked.file.error, EACCES);
    EXPECT_EQ(get(target), "precious");
    EXPECT_TRUE(fs::is_symlink(p.file));

    fs::remove(p.file);
    put(p.file, "old list");
    ASSERT_EQ(::chown(p.file.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chmod(p.file.c_str(), 0666), 0);
    const ListSave owned = SAVENAME({}, p);
    EXPECT_EQ(owned.path, p.file);
    struct stat info {};
    ASSERT_EQ(::stat(p.file.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, nobody->pw_uid);
    EXPECT_EQ(info.st_gid, nobody->pw_gid);
    EXPECT_EQ(info.st_mode & 07777, 0666u);
    EXPECT_EQ(readListFile(p.file).persons, kTwoPersons);
}

// Saves killed at random moments leave the old list or the new one, and
// the temporaries of dead saves go at the next save.
TEST_F(ListFileTest, AKilledSaveLeavesAWholeListAndNoTemporaryBehind) {
    const std::string oldBytes(3'000'000, 'o'), newBytes(3'100'000, 'n');
    put(file, oldBytes);
    std::mt19937 rng(7);
    for (int k = 0; k < 25; ++k) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) replaceFile(file, (k % 2) ? newBytes : oldBytes);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + rng() % 20000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string now = get(file);
        ASSERT_TRUE(now == oldBytes || now == newBytes) << "kill " << k << ": " << now.size();
    }
    // A temporary of a live process (ours, named as another's) stays.
    const std::string live = file + ".tmp-" + std::to_string(::getppid()) + "-0";
    put(live, "x");
    ASSERT_TRUE(replaceFile(file, "final"));
    EXPECT_EQ(get(file), "final");
    std::set<std::string> expected{"Quorvel.lst", fs::path(live).filename()};
    if (::getppid() == 1) expected.erase(fs::path(live).filename());
    EXPECT_EQ(entries(), expected);
}

TEST_F(ListFileTest, AListLongerThanTheNameListsHoldIsRefusedAndKept) {
    struct Case {
        const char* name;
        std::size_t persons;
        bool refused;
    };
    const Case cases[] = {{"at_the_bound", kMaxPersons, false},
                          {"one_more", kMaxPersons + 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetState();
        std::string text = "1^2^3";
        for (std::size_t i = 0; i < c.persons; ++i) text += "\r\n";
        put(file, text);
        const ListLoad load = LOADNAMES(ListPlaces{file, ""});
        EXPECT_EQ(load.refused(), c.refused);
        EXPECT_EQ(load.read.lines, c.persons);
        EXPECT_EQ(ANAMEDATE.size(), c.refused ? 0 : c.persons);
        const std::string notice = loadNotice(load);
        EXPECT_EQ(notice.empty(), !c.refused);
        if (c.refused) {
            EXPECT_NE(notice.find("\"" + file + "\""), std::string::npos);
            EXPECT_NE(notice.find(std::to_string(c.persons)), std::string::npos);
            EXPECT_EQ(periodLine(currentPeriods()), kDefaultLine);
        }
        EXPECT_EQ(get(file), text);
    }
}

// The load holds the text and one entry per person, nothing per line
// beside it: a name of up to 15 bytes lives inside its entry. The list
// has room to grow.
TEST_F(ListFileTest, ALoadTakesLittleMoreThanItsEntries) {
    constexpr std::size_t n = 200000;
    std::string text = "1^2^3";
    for (std::size_t i = 0; i < n; ++i) text += "\r\nAnna^05.03.1990";
    const std::size_t before = qvkt_test::markHeapPeak();
    ListContents contents = readListText(text);
    const std::size_t used = qvkt_test::heapPeak - before;
    ASSERT_EQ(contents.persons.size(), n);
    // The entries, and room for half as many again to be added into.
    EXPECT_LE(used, n * sizeof(PersonEntry) * 3 / 2 + 4096) << used / n << " bytes per person";
    // A person added after the load moves none of those read.
    const PersonEntry* first = contents.persons.data();
    contents.persons.push_back({"Ivan", Date::fromYmd(1985, 11, 17)});
    EXPECT_EQ(contents.persons.data(), first);
}

} // namespace
} // namespace qvkt
