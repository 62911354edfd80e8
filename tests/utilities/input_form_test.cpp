// The data-entry form as a window: the layout reaching its controls, the
// values read back from every field kind, the checks and their error box,
// cancel, the calendar drop-down and the text field's button. The buttons
// and the error box are the program's (its painter and MSGMY), as a caller
// in the program would have them.

#include "utilities/input_form.h"

#include "tests/support/gui_fixture.h"

#include "app/button_painter.h"
#include "app/button_style.h"
#include "app/message_box.h"
#include "platform/base/cp1251.h"
#include "platform/extras/form_fields.h"

#include <QLineEdit>
#include <QTimer>

#include <functional>

using namespace platform;
using namespace qvkt;
using qvkt_test::GuiTest;

namespace {

// The window name every helper below queries, so the form under test must be the one INPUTREC
// opens under it.
const char* const kForm = "WinInPut";

// The program's message box as the form takes it, style and answer by their
// numbers.
int programBox(const std::string& title, const std::string& message,
               const std::optional<std::vector<std::string>>& buttons, int style, bool flag) {
    // Adapts MSGMY to the int-based callback INPUTREC takes: the numeric style becomes a MsgStyle
    // and the answer goes back as an int.
    return static_cast<int>(MSGMY(title, message, buttons, MsgStyle{style}, flag));
}

class InputFormTest : public GuiTest {
protected:
    // Button styles and the painter are set after the base setup and before any test opens a form,
    // so the form's buttons are built with them.
    void SetUp() override {
        GuiTest::SetUp();
        initButtonStyles();
        setButtonPainter(OWNBUTTONPAINT);
    }

    // Runs `inside` once the form is shown; a form still open afterwards is
    // released.
    static void whileShown(std::function<void()> inside) {
        // Queued with zero delay, this runs from the event loop INPUTREC enters while the form is
        // up, so whileShown must be called before INPUTREC. Releasing a form that is still open
        // lets INPUTREC return even when an expectation failed midway.
        QTimer::singleShot(0, qApp, [inside = std::move(inside)] {
            GuiTest::pump();
            inside();
            if (windowExists(kForm)) releaseWindow(kForm);
        });
    }

    static void click(const char* button) {
        QWidget* w = controlWidget(kForm, button);
        // A point well inside the 110-by-25 button. Both press and release are sent, because a
        // press alone does not make a click.
        const QPoint at(10, 10);
        mouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
        mouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton);
    }

    // Returns Col, Row, Width and Height in that order, to compare against array literals.
    static std::array<int, 4> placeOf(const char* control) {
        return {getInt(kForm, control, "Col"), getInt(kForm, control, "Row"),
                getInt(kForm, control, "Width"), getInt(kForm, control, "Height")};
    }
};

// In style 1 the window matches the layout test: height 125 and buttons at row 85, plus a title
// label and a separator line across the top. Pressing the second button closes the form and
// discards what was typed.
TEST_F(InputFormTest, StyleOneLayoutAndCancel) {
    bool ran = false;
    whileShown([&] {
        ran = true;
        EXPECT_EQ(getInt(kForm, "Width"), 330);
        EXPECT_EQ(getInt(kForm, "Height"), 125);
        EXPECT_EQ(placeOf("lblTit"), (std::array<int, 4>{0, 2, 330, 20}));
        EXPECT_EQ(placeOf("Line1"), (std::array<int, 4>{0, 23, 330, 1}));
        EXPECT_EQ(placeOf("Label_1"), (std::array<int, 4>{20, 40, 110, 30}));
        EXPECT_EQ(getInt(kForm, "Control_01", "Col"), 130);
        EXPECT_EQ(getInt(kForm, "Control_01", "Row"), 40);
        EXPECT_EQ(getInt(kForm, "Control_01", "Width"), 180);
        EXPECT_EQ(placeOf("BUTTON_1"), (std::array<int, 4>{90, 85, 110, 25}));
        EXPECT_EQ(placeOf("BUTTON_2"), (std::array<int, 4>{205, 85, 110, 25}));
        EXPECT_TRUE(controlExists(kForm, "lblW1"));
        // When the form opens, the focus is on the first row's label rather than its field.
        EXPECT_EQ(focusedControl(kForm), "Label_1");
        setProperty(kForm, "Control_01", "Text", std::string("typed"));
        click("BUTTON_2");
        EXPECT_FALSE(windowExists(kForm));
    });
    // The eighth argument, 1, is the style. The Number(30) option makes the row a one-line text
    // field.
    const auto r = INPUTREC("T", {"Name"}, {std::string()}, {Number(30)}, std::nullopt, {},
                            std::nullopt, 1);
    EXPECT_TRUE(ran);
    ASSERT_EQ(r.size(), 1u);
    // A cancelled form returns an empty alternative for every row, whatever was typed.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r[0]));
}

// Runs in style 0 with one row of each kind and reads them all back with the first button. Rows
// left untouched return their starting values.
TEST_F(InputFormTest, SaveReadsEveryFieldKind) {
    whileShown([] {
        EXPECT_FALSE(controlExists(kForm, "lblTit"));  // style 0: caption bar
        setProperty(kForm, "Control_02", "Value", false);
        setProperty(kForm, "Control_03", "Text", std::string("31.02.2020"));  // no such day
        setProperty(kForm, "Control_04", "Text", std::string("07.05.1990"));
        setProperty(kForm, "Control_05", "Value", 2);
        setProperty(kForm, "Control_07", "Text", std::string("secret"));
        click("BUTTON_1");
        EXPECT_FALSE(windowExists(kForm));
    });
    const std::vector<std::string> items = {"a", "b", "c"};
    // Each row's kind comes from its value and option, as in the layout tests: bool, Date, a
    // Number with items, a Number with a "999" mask, "*", a time format, MemoText and a character
    // mask.
    const auto r = INPUTREC(
        "T", {"Head", "Flag", "Bad date", "Date", "List", "Amount", "Pass", "Time", "Memo", "Mask"},
        {InputValue{}, true, Date::fromYmd(2000, 1, 1), Date(), Number(1), Number(12),
         std::string("x"), std::string("09:05:30"), MemoText{"m1\nm2"}, std::string("12-AB")},
        {InputOption{}, InputOption{}, InputOption{}, InputOption{}, items, std::string("999"),
         std::string("*"), std::string("hh:mm AP"), InputOption{}, std::string("99-AA")});
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(std::get<std::string>(r[0]), "");
    EXPECT_EQ(std::get<bool>(r[1]), false);
    // The date that does not exist reads back as an empty Date, not as an error.
    EXPECT_TRUE(std::get<Date>(r[2]).isEmpty());
    EXPECT_EQ(std::get<Date>(r[3]), Date::fromYmd(1990, 5, 7));
    // The list row set to 2 returns the Number 2.
    EXPECT_EQ(std::get<Number>(r[4]).value(), 2);
    EXPECT_EQ(std::get<Number>(r[5]).value(), 12);
    EXPECT_EQ(std::get<std::string>(r[6]), "secret");
    EXPECT_EQ(std::get<std::string>(r[7]), "09:05:30");  // 24-hour, whatever the format
    EXPECT_EQ(std::get<std::string>(r[8]), "m1\nm2");
    EXPECT_EQ(std::get<std::string>(r[9]), "12-AB");
}

// The mask "999.99999999" has 3 integer places and 8 decimals. The shown text therefore pads 28 to
// three places with a leading space and writes eight decimals, and the Number read back carries
// width 3 and 8 decimals.
TEST_F(InputFormTest, NumberFieldReadsTheWidthOfItsMask) {
    whileShown([] {
        EXPECT_EQ(getString(kForm, "Control_01", "Text"), " 28.42612500");
        click("BUTTON_1");
    });
    const auto r =
        INPUTREC("T", {"Period"}, {toNumber("28.4261250")}, {std::string("999.99999999")});
    ASSERT_EQ(r.size(), 1u);
    const Number& period = std::get<Number>(r[0]);
    EXPECT_EQ(numberText(period), " 28.42612500");
    EXPECT_EQ(period.width(), 3);
    EXPECT_EQ(period.decimals(), 8);
}

// With the mask "9,999.99" the field shows a group separator. The value read back has no separator
// and a width of 4, which counts only the digit places.
TEST_F(InputFormTest, NumberFieldShowsGroupSeparatorsAndReadsWithoutThem) {
    whileShown([] {
        EXPECT_EQ(getString(kForm, "Control_01", "Text"), "1,234.50");
        click("BUTTON_1");
    });
    const auto r = INPUTREC("T", {"Sum"}, {toNumber("1234.5")}, {std::string("9,999.99")});
    ASSERT_EQ(r.size(), 1u);
    const Number& sum = std::get<Number>(r[0]);
    EXPECT_EQ(numberText(sum), "1234.50");
    EXPECT_EQ(sum.width(), 4);
}

// On save the checks run in order, after the named variables have been given the row values. The
// first failing check stops the rest. A name that was not already in the map is removed again
// after the press. A name that was in it keeps the new value, and a later cancel does not undo
// that.
TEST_F(InputFormTest, FailingCheckKeepsFormAndFillsVariables) {
    InputVariables vars{{"kept", InputValue{std::string("old")}}};
    std::optional<InputValue> seenTemp;
    int secondRuns = 0;
    const std::vector<InputCheck> checks = {
        [&] {
            // The check captures "temp" while it runs, because the variable no longer exists once
            // the press is over.
            seenTemp = vars.count("temp") ? std::optional<InputValue>(vars["temp"]) : std::nullopt;
            return false;
        },
        [&] { return ++secondRuns, true; },
    };
    whileShown([&] {
        setProperty(kForm, "Control_01", "Text", std::string("abc"));
        setProperty(kForm, "Control_02", "Text", std::string("new"));
        // No error text for row 1: no box, the focus on the field, text selected.
        click("BUTTON_1");
        ASSERT_TRUE(windowExists(kForm));
        EXPECT_EQ(focusedControl(kForm), "Control_01");
        EXPECT_TRUE(static_cast<QLineEdit*>(controlWidget(kForm, "Control_01"))->hasSelectedText());
        EXPECT_EQ(secondRuns, 0);  // later checks do not run
        click("BUTTON_2");
    });
    // The errors hold one entry per check. The first is nullopt, so its failure shows no box. The
    // second is never reached.
    const auto r = INPUTREC("T", {"A", "B"}, {std::string(), std::string()},
                            {Number(10), Number(10)}, checks, {"temp", "kept"},
                            InputErrors{std::nullopt, std::string("unused")}, 0, {}, 1, &vars,
                            programBox);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r[0]));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(r[1]));
    ASSERT_TRUE(seenTemp);
    EXPECT_EQ(std::get<std::string>(*seenTemp), "abc");
    EXPECT_FALSE(vars.count("temp"));  // gone after the press
    EXPECT_EQ(std::get<std::string>(vars["kept"]), "new");  // cancel does not undo it
}

// An empty InputCheck lets the press go on to the next check. The second check fails with an empty
// error text, which still opens the box and moves the focus to the second row's field. Once it
// passes, the form closes with the starting values.
TEST_F(InputFormTest, ErrorTextShowsBoxAndPassingChecksClose) {
    bool boxShown = false, failNow = true;
    std::string boxMessage;
    const std::vector<InputCheck> checks = {InputCheck{}, [&] { return !failNow; }};
    whileShown([&] {
        // Queued before the press, so it fires from the event loop that runs while the box is up
        // during the press. Releasing the box lets the press return before the next expectation.
        QTimer::singleShot(0, qApp, [&] {
            GuiTest::pump();
            boxShown = windowExists("WinMsg");
            if (boxShown) {
                boxMessage = getString("WinMsg", "lblMess", "Text");
                releaseWindow("WinMsg");
            }
        });
        click("BUTTON_1");
        EXPECT_TRUE(boxShown);
        EXPECT_TRUE(windowExists(kForm));
        EXPECT_EQ(focusedControl(kForm), "Control_02");
        failNow = false;
        click("BUTTON_1");
        EXPECT_FALSE(windowExists(kForm));
    });
    const auto r = INPUTREC("T", {"A", "B"}, {std::string("a"), std::string("b")},
                            {Number(10), Number(10)}, checks, {"x", "y"},
                            InputErrors{std::nullopt, std::string("")}, 2, {}, 1, nullptr, programBox);
    EXPECT_EQ(boxMessage, "");  // an empty text still shows the box
    EXPECT_EQ(std::get<std::string>(r[0]), "a");
    EXPECT_EQ(std::get<std::string>(r[1]), "b");
}

// At scale 2 the date row matches the layout test's numbers. Picking a day writes it as
// day.month.year, focuses the field and puts the cursor at its start. The text field's button
// writes back whatever text its action returns; when the action returns nothing, the field is left
// alone.
TEST_F(InputFormTest, CalendarPickAndFieldButton) {
    int calls = 0;
    // Gives text only on the first call, so the second press tests the nothing-returned path.
    const InputButtonAction action = [&]() -> std::optional<std::string> {
        if (++calls == 1) return std::string("chosen");
        return std::nullopt;
    };
    whileShown([&] {
        EXPECT_EQ(getInt(kForm, "Control_01D", "Col"), 600);  // scale 2
        EXPECT_EQ(getInt(kForm, "Control_01", "Col"), 420);
        EXPECT_EQ(getInt(kForm, "Control_01", "Width"), 180);
        auto* drop = dynamic_cast<CalendarDrop*>(controlWidget(kForm, "Control_01D"));
        ASSERT_NE(drop, nullptr);
        drop->pick({2021, 3, 4});
        EXPECT_EQ(getString(kForm, "Control_01", "Text"), "04.03.2021");
        EXPECT_EQ(focusedControl(kForm), "Control_01");
        EXPECT_EQ(static_cast<QLineEdit*>(controlWidget(kForm, "Control_01"))->cursorPosition(), 0);
        auto* field = dynamic_cast<TextField*>(controlWidget(kForm, "Control_02"));
        ASSERT_NE(field, nullptr);
        field->pressButton();
        EXPECT_EQ(getString(kForm, "Control_02", "Text"), "chosen");
        EXPECT_EQ(focusedControl(kForm), "Control_02");
        field->pressButton();  // nothing back: the field stays
        EXPECT_EQ(getString(kForm, "Control_02", "Text"), "chosen");
        click("BUTTON_1");
    });
    // The action as the second row's option adds the field button. The tenth argument, 2, is the
    // scale checked above.
    const auto r = INPUTREC("T", {"Date", "Pick"}, {Date::fromYmd(2000, 1, 1), std::string("v")},
                            {InputOption{}, action}, std::nullopt, {}, std::nullopt, 0, {}, 2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(std::get<Date>(r[0]), Date::fromYmd(2021, 3, 4));
    EXPECT_EQ(std::get<std::string>(r[1]), "chosen");
}

} // namespace
