// The control kinds of data-entry forms, by name: the values they give back
// and the limits they keep.

#include "platform/extras/form_fields.h"

#include "tests/support/gui_fixture.h"

#include "platform/gui/gui.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

using namespace platform;
using qvkt_test::GuiTest;

namespace {

// Each test gets a 300 x 200 window named WinF to add its controls to.
class FormFieldsTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        WindowSpec w;
        w.name = "WinF";
        w.width = 300;
        w.height = 200;
        defineWindow(w);
    }
};

// Height is not set in the spec, so the control takes the platform's own height; Value takes only
// a boolean, and an int throws.
TEST_F(FormFieldsTest, CheckBoxValue) {
    CheckBoxSpec c;
    c.name = "c";
    c.width = 20;
    c.value = true;
    addCheckBox("WinF", c);
    EXPECT_TRUE(getBool("WinF", "c", "Value"));
    setProperty("WinF", "c", "Value", false);
    EXPECT_FALSE(getBool("WinF", "c", "Value"));
    EXPECT_GT(getInt("WinF", "c", "Height"), 0);  // the platform's height
    EXPECT_THROW(setProperty("WinF", "c", "Value", 3), std::exception);
}

TEST_F(FormFieldsTest, TextFieldsKeepTheirKindAndMask) {
    const auto field = [](const char* name, std::string text, TextEcho echo, const char* mask) {
        TextFieldSpec t;
        t.name = name;
        t.width = 100;
        t.text = std::move(text);
        t.echo = echo;
        t.mask = mask;
        addTextField("WinF", t);
    };
    field("p", "pw", TextEcho::Hidden, "");
    field("m", "1234", TextEcho::Normal, "99-99");
    // A 300-character text is cut to 255 characters.
    field("l", std::string(300, 'x'), TextEcho::Normal, "");
    auto* p = static_cast<QLineEdit*>(controlWidget("WinF", "p"));
    EXPECT_EQ(p->echoMode(), QLineEdit::Password);
    EXPECT_EQ(getString("WinF", "p", "Text"), "pw");
    // The mask 99-99 puts a fixed dash between the digit pairs, and Text gives it back with the
    // digits.
    EXPECT_EQ(getString("WinF", "m", "Text"), "12-34");  // fixed characters included
    EXPECT_EQ(getString("WinF", "l", "Text").size(), 255u);
    setProperty("WinF", "p", "Text", std::string("abcdef"));
    // After Text is set to six characters, selecting all selects all six.
    selectAllText("WinF", "p");
    EXPECT_EQ(p->selectedText().size(), 6);
    // Moving the caret to the start also drops the selection.
    caretToStart("WinF", "p");
    EXPECT_FALSE(p->hasSelectedText());
    EXPECT_EQ(p->cursorPosition(), 0);
}

TEST_F(FormFieldsTest, ButtonOfTextFieldRunsItsAction) {
    int runs = 0;
    TextFieldSpec t;
    t.name = "plain";
    t.width = 150;
    addTextField("WinF", t);
    // The same spec is reused with an action added, so the two fields differ only in onButton, and
    // only that one gets a button.
    t.name = "b";
    t.onButton = [&] { ++runs; };
    addTextField("WinF", t);
    auto* b = dynamic_cast<TextField*>(controlWidget("WinF", "b"));
    ASSERT_NE(b, nullptr);
    ASSERT_NE(b->button(), nullptr);
    EXPECT_EQ(dynamic_cast<TextField*>(controlWidget("WinF", "plain"))->button(), nullptr);
    b->button()->click();
    EXPECT_EQ(runs, 1);
}

TEST_F(FormFieldsTest, EditBoxCutsAtItsMaximumLength) {
    EditBoxSpec spec;
    spec.name = "e";
    spec.width = 200;
    spec.height = 90;
    spec.text = "abcdefgh";
    spec.maxLength = 5;
    // The initial text is cut to maxLength, and the insertion below shows that typed text is held
    // to it too.
    addEditBox("WinF", spec);
    EXPECT_EQ(getString("WinF", "e", "Text"), "abcde");
    auto* e = static_cast<QPlainTextEdit*>(controlWidget("WinF", "e"));
    e->moveCursor(QTextCursor::End);
    e->insertPlainText("xyz");
    EXPECT_EQ(getString("WinF", "e", "Text"), "abcde");
    // Reused with empty text and no vertical scrolling, the second box has its scroll bar always
    // off.
    spec.name = "w";
    spec.text.clear();
    spec.vScroll = false;
    addEditBox("WinF", spec);
    EXPECT_EQ(static_cast<QPlainTextEdit*>(controlWidget("WinF", "w"))->verticalScrollBarPolicy(),
              Qt::ScrollBarAlwaysOff);
}

TEST_F(FormFieldsTest, TimePickerGivesTwentyFourHourText) {
    TimePickerSpec t;
    t.name = "t";
    t.width = 100;
    // The 12-hour display format does not change timeText, which gives 24-hour hh:mm:ss.
    t.format = "hh:mm AP";  // a 12-hour display
    t.hour = 21, t.minute = 7, t.second = 9;
    addTimePicker("WinF", t);
    EXPECT_EQ(timeText("WinF", "t"), "21:07:09");
    setProperty("WinF", "t", "Text", std::string("05:06:07"));
    EXPECT_EQ(timeText("WinF", "t"), "05:06:07");
    // Text that is no time is ignored and the previous time kept; an unknown control name throws.
    setProperty("WinF", "t", "Text", std::string("nonsense"));  // left as it was
    EXPECT_EQ(timeText("WinF", "t"), "05:06:07");
    EXPECT_THROW(timeText("WinF", "nope"), std::exception);
}

TEST_F(FormFieldsTest, CalendarDropRunsItsActionOnlyForAPick) {
    int picks = 0;
    CalendarDropSpec c;
    c.name = "d";
    c.width = 20;
    c.date = CalendarDate{2000, 1, 2};
    c.onPick = [&] { ++picks; };
    addCalendarDrop("WinF", c);
    EXPECT_EQ(pickedDate("WinF", "d"), (CalendarDate{2000, 1, 2}));
    auto* d = dynamic_cast<CalendarDrop*>(controlWidget("WinF", "d"));
    // 30 February is no date, so the pick is refused and onPick does not run.
    d->pick({2001, 2, 30});  // no such day
    EXPECT_EQ(picks, 0);
    d->pick({2001, 2, 3});
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(pickedDate("WinF", "d"), (CalendarDate{2001, 2, 3}));
}

} // namespace
