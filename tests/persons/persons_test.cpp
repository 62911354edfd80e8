/*
 * Exercises the person-list operations ADDNAME, DELNAME and VALIDNAME12, which read and change the
 * globals ANAMEDATE (the stored entries) and NAMEN (the active row as text). FakeRows plays the
 * window's two name rows: it keeps their lists, selections, edit texts and pickers, records each
 * question and returns a preset answer, so a test can check both the stored entries and what each
 * row shows. The fixture resets both globals around every test, since the operations use them
 * directly. VALIDNAME12 is tested apart, with a callback that gathers every message it would show.
 */
#include "persons/persons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/cp1251.h"

namespace qvkt {
namespace {

// Expected questions and messages are compared as CP1251 bytes, so UTF-8 literals pass through
// here first.
std::string w(const char* utf8) { return platform::cp1251(utf8); }

// Cases read day, month, year; the arguments are handed to fromYmd in reverse order.
Date d(int day, int month, int year) { return Date::fromYmd(year, month, day); }

// The two person rows as the main window keeps them: both name lists hold
// the same items, each row has its own selection, edit text and picker, and
// a change of selection puts that entry's date into the row's picker. Every
// question is recorded and answered from `answer`.
struct FakeRows : PersonRows {
    std::vector<std::string> items;  // of both lists
    // Rows are indexed by their own numbers 1 and 2, so the arrays hold three slots.
    int selected[3] = {0, 0, 0};     // by row; 0 is unused
    std::string text[3];
    Date picker[3];
    std::vector<std::string> questions;
    // Returned by every ask; in these tests 1 accepts, while 2 and 0 both decline.
    int answer = 1;

    std::string editText(int row) override { return text[row]; }
    int entryNumber(int row) override { return selected[row]; }
    void setEntryNumber(int row, int k) override {
        // A repeated selection or a number outside 1..items.size() changes nothing, so selecting
        // the current entry again keeps the edit text and picker as they are.
        if (k == selected[row] || k < 1 || k > static_cast<int>(items.size())) return;
        selected[row] = k;
        text[row] = items[k - 1];
        // k is one-based, so the entry's date sits at ANAMEDATE[k - 1]; this relies on items and
        // ANAMEDATE staying in the same order. An empty date leaves the picker unchanged.
        if (!ANAMEDATE[k - 1].birth.isEmpty()) picker[row] = ANAMEDATE[k - 1].birth;
    }
    Date pickerDate(int row) override { return picker[row]; }
    void setPickerDate(int row, const Date& date) override {
        // An empty date is ignored, so the picker keeps its last value.
        if (!date.isEmpty()) picker[row] = date;
    }
    void appendName(const std::string& name) override { items.push_back(name); }
    void removeName(int k) override {
        items.erase(items.begin() + (k - 1));
        // Both rows lose their selection and text, so DELNAME itself must reselect if a row is to
        // show an entry afterwards.
        selected[1] = selected[2] = 0;
        text[1].clear();
        text[2].clear();
    }
    int ask(const std::string& question) override {
        questions.push_back(question);
        return answer;
    }

    // Types a name into a row's field: the selection is gone.
    void type(int row, const std::string& name, const Date& birth) {
        text[row] = name;
        selected[row] = 0;
        // The picker is set directly, bypassing the empty-date check in setPickerDate.
        picker[row] = birth;
    }
};

class PersonsTest : public testing::Test {
protected:
    // Both globals are shared by every test, so each test starts with an empty list and row 1
    // active.
    void SetUp() override {
        ANAMEDATE.clear();
        NAMEN = "1";
    }
    void TearDown() override {
        ANAMEDATE.clear();
        NAMEN = "1";
    }

    // Adds through row 1 with the answer "Да".
    void add(const std::string& name, const Date& birth) {
        rows.type(1, name, birth);
        rows.answer = 1;
        // NAMEN tells ADDNAME which row to read the name from and which row to select the new
        // entry in.
        NAMEN = "1";
        ADDNAME(rows);
    }

    FakeRows rows;
};

TEST_F(PersonsTest, AddingAsksThenAppendsToBothListsAndSelectsInTheActiveRow) {
    // Outer blanks are trimmed before the question is asked and before the entry is stored.
    rows.type(1, w("  Анна "), d(5, 3, 1990));
    ADDNAME(rows);

    ASSERT_EQ(rows.questions.size(), 1u);
    EXPECT_EQ(rows.questions[0], w("Занести в список Анна"));
    ASSERT_EQ(ANAMEDATE.size(), 1u);
    EXPECT_EQ(ANAMEDATE[0], (PersonEntry{w("Анна"), d(5, 3, 1990)}));
    EXPECT_EQ(rows.items, std::vector<std::string>{w("Анна")});
    EXPECT_EQ(rows.selected[1], 1);
    EXPECT_EQ(rows.text[1], w("Анна"));
}

TEST_F(PersonsTest, AddingTheSameNameTwiceGivesTwoEntries) {
    add("Anna", d(5, 3, 1990));
    add("Anna", d(1, 1, 2030));  // a future date is not checked either

    ASSERT_EQ(ANAMEDATE.size(), 2u);
    EXPECT_EQ(ANAMEDATE[1], (PersonEntry{"Anna", d(1, 1, 2030)}));
    EXPECT_EQ(rows.items, (std::vector<std::string>{"Anna", "Anna"}));
    // The duplicate is selected as entry 2, its own position, not as the first entry with a
    // matching name.
    EXPECT_EQ(rows.selected[1], 2);
}

TEST_F(PersonsTest, AddingFromRowTwoSelectsInRowTwoOnly) {
    add("Anna", d(5, 3, 1990));
    rows.type(2, "Ivan", d(17, 11, 1985));
    // Row 2 becomes the active row, so ADDNAME reads row 2 and selects the new entry there.
    NAMEN = "2";
    ADDNAME(rows);

    EXPECT_EQ(ANAMEDATE.back(), (PersonEntry{"Ivan", d(17, 11, 1985)}));
    EXPECT_EQ(rows.selected[2], 2);
    EXPECT_EQ(rows.selected[1], 1);
    EXPECT_EQ(rows.text[1], "Anna");
    EXPECT_EQ(rows.picker[1], d(5, 3, 1990));
}

TEST_F(PersonsTest, AddingDoesNothingForAnEmptyNameOrTheAnswerNo) {
    struct Case {
        const char* name;
        std::string typed;
        int answer;
        // 0 when the name is empty after cleaning, so no question is asked at all.
        std::size_t questions;
    };
    const Case cases[] = {
        {"empty", "", 1, 0},
        {"blanks_tabs_crlf", " \t\r\n  ", 1, 0},
        {"carets_only", " ^^ ", 1, 0},
        {"answer_no", "Anna", 2, 1},
        {"box_closed_otherwise", "Anna", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh FakeRows for each case; ANAMEDATE stays empty in every case, so it needs no
        // clearing.
        FakeRows fresh;
        fresh.type(1, c.typed, d(5, 3, 1990));
        fresh.answer = c.answer;
        ADDNAME(fresh);
        EXPECT_EQ(fresh.questions.size(), c.questions);
        EXPECT_TRUE(ANAMEDATE.empty());
        EXPECT_TRUE(fresh.items.empty());
        EXPECT_EQ(fresh.selected[1], 0);
    }
}

// The list file separates names from dates by "^" and persons by CR LF, so
// an added name never holds them.
TEST_F(PersonsTest, AddedNamesHoldNoCaretCrOrLf) {
    struct Case {
        const char* name;
        std::string typed;
        std::string stored;
    };
    const Case cases[] = {
        {"caret_inside", "An^na", "An na"},
        {"carets_around", "^Anna^", "Anna"},
        {"crlf_inside", "  Anna\r\nIvan ", "Anna  Ivan"},
        {"lone_cr_and_lf", "A\rB\nC", "A B C"},
        {"trailing_lf", "Anna\n", "Anna"},
        {"trailing_tab_kept", "Anna\t", "Anna\t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case appends one entry, and the size check expects exactly one.
        ANAMEDATE.clear();
        FakeRows fresh;
        fresh.type(1, c.typed, d(5, 3, 1990));
        ADDNAME(fresh);
        ASSERT_EQ(ANAMEDATE.size(), 1u);
        EXPECT_EQ(ANAMEDATE[0].name, c.stored);
        EXPECT_EQ(fresh.items.back(), c.stored);
        // The question shows the cleaned name.
        EXPECT_EQ(fresh.questions.at(0), w("Занести в список ") + c.stored);
    }
}

TEST_F(PersonsTest, DeletingTheMiddleEntryKeepsTheOrderAndShowsEntryOneInBothRows) {
    add("Anna", d(5, 3, 1990));
    add("Ivan", d(17, 11, 1985));
    add("Olga", d(2, 2, 1970));
    NAMEN = "2";
    // Row 2 selects entry 2 and row 1 selects entry 3; with NAMEN "2", DELNAME deletes row 2's
    // choice, so the question names the second entry.
    rows.setEntryNumber(2, 2);
    rows.setEntryNumber(1, 3);
    // Drops the three questions asked by the adds.
    rows.questions.clear();

    DELNAME(rows);

    EXPECT_EQ(rows.questions, std::vector<std::string>{w("Удалить из списка Ivan")});
    ASSERT_EQ(ANAMEDATE.size(), 2u);
    EXPECT_EQ(ANAMEDATE[0].name, "Anna");
    EXPECT_EQ(ANAMEDATE[1].name, "Olga");
    EXPECT_EQ(rows.items, (std::vector<std::string>{"Anna", "Olga"}));
    // removeName clears both rows, and DELNAME then selects entry 1 in each, so entry 1's birth
    // date fills both pickers.
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(rows.selected[row], 1);
        EXPECT_EQ(rows.text[row], "Anna");
        EXPECT_EQ(rows.picker[row], d(5, 3, 1990));
    }
}

TEST_F(PersonsTest, DeletingAsksWithTheStoredName) {
    ANAMEDATE = {{" Anna ", d(5, 3, 1990)}};  // as a list file may hold it
    rows.items = {" Anna "};
    rows.selected[1] = 1;
    DELNAME(rows);
    // The question quotes the stored name exactly as it is, with its blanks kept; row 1 is active
    // from SetUp.
    EXPECT_EQ(rows.questions, std::vector<std::string>{w("Удалить из списка  Anna ")});
    EXPECT_TRUE(ANAMEDATE.empty());
}

TEST_F(PersonsTest, DeletingTheLastPersonEmptiesBothRowsAndKeepsThePickers) {
    add("Anna", d(5, 3, 1990));
    rows.setEntryNumber(2, 1);
    // A date unlike the entry's shows that this picker is left alone once no entry remains.
    rows.picker[2] = d(9, 9, 1999);

    DELNAME(rows);

    EXPECT_TRUE(ANAMEDATE.empty());
    EXPECT_TRUE(rows.items.empty());
    for (int row : {1, 2}) {
        // With no entries left, neither row has a selection.
        EXPECT_EQ(rows.selected[row], 0);
        EXPECT_EQ(rows.text[row], "");
    }
    EXPECT_EQ(rows.picker[1], d(5, 3, 1990));
    EXPECT_EQ(rows.picker[2], d(9, 9, 1999));
}

TEST_F(PersonsTest, DeletingDoesNothingWithoutSelectionOrWithTheAnswerNo) {
    add("Anna", d(5, 3, 1990));
    add("Ivan", d(17, 11, 1985));
    const std::vector<PersonEntry> before = ANAMEDATE;

    rows.questions.clear();
    // Typing leaves selection 0, so DELNAME asks no question.
    rows.type(1, "typed", d(1, 1, 2000));  // typing clears the selection
    DELNAME(rows);
    EXPECT_TRUE(rows.questions.empty());

    rows.setEntryNumber(1, 2);
    // Answer 2 declines, so the question is asked but nothing is removed.
    rows.answer = 2;
    DELNAME(rows);
    EXPECT_EQ(rows.questions.size(), 1u);
    EXPECT_EQ(ANAMEDATE, before);
    EXPECT_EQ(rows.items, (std::vector<std::string>{"Anna", "Ivan"}));
    EXPECT_EQ(rows.selected[1], 2);
}

TEST(ValidNameTest, ChecksRowOneThenRowTwoThenThatOneIsNamed) {
    const std::string mismatch = w("Несоответствие даты рождения у ");
    const Date born = d(1, 1, 2000);
    struct Case {
        const char* name;
        std::string name1, name2;
        Date birth1, birth2, on;
        std::string told;  // empty: passes
    };
    // A birth date passes only when it lies at least 366 days before `on`: from 1.1.2000 to
    // 31.12.2000 is 365 days in the leap year 2000, so that fails, while 1.1.2001 is 366 days away
    // and passes.
    const Case cases[] = {
        {"365_days_fails", "Anna", "", born, born, d(31, 12, 2000), mismatch + "Anna"},
        {"366_days_passes", "Anna", "", born, born, d(1, 1, 2001), ""},
        {"same_day_fails", "Anna", "", born, born, born, mismatch + "Anna"},
        {"born_after_fails", "Anna", "", d(2, 1, 2000), born, born, mismatch + "Anna"},
        {"row_two_alone_passes", "", "Ivan", born, born, d(1, 1, 2001), ""},
        {"row_two_fails", "Anna", "Ivan", born, d(1, 6, 2000), d(1, 1, 2001), mismatch + "Ivan"},
        {"both_fail_row_one_told", "Anna", "Ivan", born, born, born, mismatch + "Anna"},
        {"unnamed_row_unchecked", "Anna", "", born, d(1, 1, 2030), d(1, 1, 2001), ""},
        {"both_empty", "", "", born, born, d(1, 1, 2001), w("Отсутствует имя")},
        {"blank_names_are_empty", " \t", "\r\n", born, born, d(1, 1, 2001), w("Отсутствует имя")},
        {"unnamed_rows_not_checked", "", "", d(1, 1, 2030), d(1, 1, 2030), born,
         w("Отсутствует имя")},
        // 365 days after a birth date in year 9999 lie past the calendar's
        // end; the birth still counts as too recent.
        {"late_year_9999_fails", "Anna", "", d(1, 6, 9999), born, d(31, 12, 9999),
         mismatch + "Anna"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> told;
        // At most one message is shown; ok is true exactly when nothing is told. Row 1 is checked
        // first, an unnamed row's date is ignored, and two blank names produce the missing-name
        // message.
        const bool ok = VALIDNAME12(c.name1, c.name2, c.birth1, c.birth2, c.on,
                                    [&](const std::string& text) { told.push_back(text); });
        EXPECT_EQ(ok, c.told.empty());
        EXPECT_EQ(told, c.told.empty() ? std::vector<std::string>{}
                                       : std::vector<std::string>{c.told});
    }
}

} // namespace
} // namespace qvkt
