/*
 * Checks the pure layout computation that turns a list of row shapes, a style number and an
 * optional scale into label, control and button positions for the data-entry form. The checks
 * cover four things. The first is how the style moves the first row and decides whether there is a
 * title bar and a frame. The second is how each row's value and option kinds pick a field kind,
 * its size and how far it pushes later rows down. The third is how the special rows (heading, date
 * drop and scrolled text) are finished. The fourth is how controls are named.
 */
#include "utilities/input_form_layout.h"

#include <gtest/gtest.h>

namespace {

using namespace qvkt;
using K = InputValueKind;
using O = InputOptionKind;

// Builds a text row whose option number is the value the tests vary to move the field between one
// line beside the label, a full-width line under it, and a multi-line edit box.
InputRowShape textRow(double n) { return {K::Text, O::Number, n, {}, {}}; }

TEST(InputFormLayout, OneTextRowInEachStyle) {
    // Style 0 starts the first row at 15 with no title bar or frame. Styles 1, 2 and 7 start it at
    // 40 and differ only in the frame, which only style 1 has.
    struct Case { int style; int row, last, height, buttonRow; bool title, frame; };
    for (const Case c : {Case{0, 15, 45, 130, 60, false, false},
                         Case{1, 40, 70, 125, 85, true, true},
                         Case{2, 40, 70, 125, 85, true, false},
                         Case{7, 40, 70, 125, 85, true, false}}) {
        SCOPED_TRACE(c.style);
        const InputFormLayout f = inputFormLayout({textRow(30)}, c.style);
        EXPECT_EQ(f.width, 330);
        ASSERT_EQ(f.rows.size(), 1u);
        const InputRowLayout& r = f.rows[0];
        EXPECT_EQ(r.field, InputFieldKind::TextLine);
        EXPECT_EQ(r.label.x, 20);
        EXPECT_EQ(r.label.y, c.row);
        EXPECT_EQ(r.label.width, 110);
        EXPECT_EQ(r.label.height, 30);
        EXPECT_EQ(r.control.x, 130);
        EXPECT_EQ(r.control.y, c.row);
        EXPECT_EQ(r.control.width, 180);
        // The worked numbers show a 30-high row, then 15 to the buttons, then 70 below them in
        // style 0 and 40 in the others. For style 0 that is 15+30=45, 45+15=60 and 60+70=130; for
        // style 1 it is 40+30=70, 70+15=85 and 85+40=125.
        EXPECT_EQ(f.lastRow, c.last);
        EXPECT_EQ(f.height, c.height);
        EXPECT_EQ(f.buttonRow, c.buttonRow);
        // The buttons stay 115 apart and the second sits 125 from the right edge: 330-125=205
        // here, and 660-125=535 at scale 2 below.
        EXPECT_EQ(f.button1X, 90);
        EXPECT_EQ(f.button2X, 205);
        EXPECT_EQ(f.titleBar, c.title);
        EXPECT_EQ(f.frame, c.frame);
    }
}

// One row under test: its label size, where the field lands (yOff is relative to the row's top),
// and grows, the amount the row moves lastRow down.
struct RowCase {
    const char* name;
    InputRowShape shape;
    double scale;
    InputFieldKind field;
    double labelW, labelH;
    double x, yOff, w, h;  // the field, its row relative to r
    int grows;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class InputRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(InputRowTest, FieldPositionAndGrowth) {
    const RowCase& c = GetParam();
    // A heading row first puts the row under test at r = 40 in style 0.
    const InputFormLayout f = inputFormLayout({{}, c.shape}, 0, c.scale);
    ASSERT_EQ(f.rows.size(), 2u);
    const InputRowLayout& r = f.rows[1];
    EXPECT_EQ(r.field, c.field);
    EXPECT_EQ(r.label.y, 40);
    EXPECT_DOUBLE_EQ(r.label.width, c.labelW);
    EXPECT_EQ(r.label.height, c.labelH);
    // A NoField row places no control, so its rectangle is not checked.
    if (c.field != InputFieldKind::NoField) {
        EXPECT_DOUBLE_EQ(r.control.x, c.x);
        EXPECT_EQ(r.control.y, 40 + c.yOff);
        EXPECT_DOUBLE_EQ(r.control.width, c.w);
        EXPECT_EQ(r.control.height, c.h);
    }
    EXPECT_EQ(r.grows, c.grows);
    // The row under test is the last one, so lastRow is its top plus its own growth.
    EXPECT_EQ(f.lastRow, 40 + c.grows);
}

// List rows are sized by the length of their item text. At 24 characters the list stays beside the
// label (x 130, width 180). At 25 it drops under a 20-high label to x 20 and width 290, and grows
// 50. At 26 the label also widens to 200.
const std::string k24(24, 'a'), k25(25, 'a'), k26(26, 'a');

// The table shows several rules. Text up to 50 sits beside the label. From 51 to 100 it moves
// under the label at full width. From 101 to 200 it is a 40-high edit box (grows 70), and above
// that a 90-high one (grows 114). A "*" in the text option gives a password field even when a
// colon makes it look like a time. Logical and date fields scale their x with the scale factor. A
// number or text row whose option does not fit its kind gets no field.
INSTANTIATE_TEST_SUITE_P(
    Rows, InputRowTest,
    ::testing::Values(
        RowCase{"logical", {K::Logical}, 1, InputFieldKind::CheckBox, 250, 30, 295, -5, 20, 0, 30},
        RowCase{"logical_s2", {K::Logical}, 2, InputFieldKind::CheckBox, 250, 30, 590, -5, 20, 0, 30},
        RowCase{"date", {K::Date}, 1, InputFieldKind::DateField, 190, 30, 210, 0, 80, 0, 30},
        RowCase{"date_s2", {K::Date}, 2, InputFieldKind::DateField, 380, 30, 420, 0, 180, 0, 30},
        RowCase{"list_24", {K::Number, O::List, 0, {}, k24}, 1, InputFieldKind::List, 110, 30, 130, 0, 180, 0, 30},
        RowCase{"list_25", {K::Number, O::List, 0, {}, k25}, 1, InputFieldKind::List, 110, 20, 20, 20, 290, 0, 50},
        RowCase{"list_26", {K::Number, O::List, 0, {}, k26}, 1, InputFieldKind::List, 200, 20, 20, 20, 290, 0, 50},
        RowCase{"number_mask", {K::Number, O::Text, 0, "999.99"}, 1, InputFieldKind::NumberField, 190, 30, 210, 0, 100, 0, 30},
        RowCase{"number_no_option", {K::Number}, 1, InputFieldKind::NoField, 110, 30, 0, 0, 0, 0, 30},
        RowCase{"text_50", textRow(50), 1, InputFieldKind::TextLine, 110, 30, 130, 0, 180, 0, 30},
        RowCase{"text_51", textRow(51), 1, InputFieldKind::TextLine, 290, 20, 20, 20, 290, 0, 50},
        RowCase{"text_100", textRow(100), 1, InputFieldKind::TextLine, 290, 20, 20, 20, 290, 0, 50},
        RowCase{"text_101", textRow(101), 1, InputFieldKind::EditBox, 290, 20, 20, 20, 290, 40, 70},
        RowCase{"text_200", textRow(200), 1, InputFieldKind::EditBox, 290, 20, 20, 20, 290, 40, 70},
        RowCase{"text_201", textRow(201), 1, InputFieldKind::EditBox, 290, 20, 20, 20, 290, 90, 114},
        RowCase{"password", {K::Text, O::Text, 0, "*"}, 1, InputFieldKind::Password, 110, 30, 130, 0, 180, 0, 30},
        RowCase{"star_and_colon", {K::Text, O::Text, 0, "hh:*"}, 1, InputFieldKind::Password, 110, 30, 130, 0, 180, 0, 30},
        RowCase{"time", {K::Text, O::Text, 0, "HH:mm"}, 1, InputFieldKind::TimePicker, 190, 30, 210, 0, 100, 0, 30},
        RowCase{"char_mask", {K::Text, O::Text, 0, "999-AAA"}, 1, InputFieldKind::MaskedText, 110, 30, 130, 0, 180, 0, 30},
        RowCase{"button_text", {K::Text, O::Callback}, 1, InputFieldKind::ButtonText, 110, 30, 20, 20, 290, 0, 50},
        RowCase{"text_list_option", {K::Text, O::List, 0, {}, "x"}, 1, InputFieldKind::NoField, 110, 30, 0, 0, 0, 0, 30},
        RowCase{"memo", {K::Memo}, 1, InputFieldKind::EditBox, 110, 30, 20, 0, 290, 90, 94},
        RowCase{"memo_s2", {K::Memo, O::Number, 60}, 2, InputFieldKind::EditBox, 400, 30, 40, 0, 580, 90, 94}),
    [](const auto& info) { return std::string(info.param.name); });

// Scale 2 doubles the horizontal measures but, as the lastRow sum shows, leaves the vertical
// growths as they are at scale 1.
TEST(InputFormLayout, DetailsOfSpecialRows) {
    const InputFormLayout f = inputFormLayout(
        {{}, {K::Date}, textRow(300), textRow(150), {K::Memo}}, 0, 2);
    EXPECT_EQ(f.width, 660);
    const InputRowLayout& h = f.rows[0];
    EXPECT_EQ(h.field, InputFieldKind::Heading);
    EXPECT_TRUE(h.labelCentred);
    // The heading's label spans the width less 10 on each side (660-20=640) and is centred. Its
    // control is only a 1-by-1 placeholder.
    EXPECT_EQ(h.label.x, 10);
    EXPECT_EQ(h.label.width, 640);
    EXPECT_EQ(h.label.height, 20);
    EXPECT_EQ(h.control.x, 1);
    EXPECT_EQ(h.control.width, 1);
    EXPECT_EQ(h.grows, 25);
    const InputRowLayout& d = f.rows[1];
    // Names count rows from 1, so the second row (index 1) is "Control_02". The date's drop button
    // takes the control name plus "D".
    EXPECT_EQ(d.controlName, "Control_02");
    EXPECT_EQ(d.dropName, "Control_02D");
    // The drop button sits at 600 with width 20, and the date field is placed to end exactly where
    // it starts.
    EXPECT_EQ(d.drop.x, 600);
    EXPECT_EQ(d.drop.width, 20);
    EXPECT_EQ(d.control.x + d.control.width, d.drop.x);  // right against it
    // A 300-long text row keeps 300 as its maximum length and scrolls vertically. A 150-long row
    // scrolls horizontally and reports no maximum. A memo scrolls both ways.
    EXPECT_EQ(f.rows[2].maxLength, 300);
    EXPECT_TRUE(f.rows[2].vScroll);
    EXPECT_FALSE(f.rows[2].hScroll);
    EXPECT_FALSE(f.rows[3].vScroll);
    EXPECT_TRUE(f.rows[3].hScroll);
    EXPECT_EQ(f.rows[3].maxLength, 0);
    EXPECT_TRUE(f.rows[4].vScroll && f.rows[4].hScroll);
    // The sum is the first row at 15, then the growths of the heading, date, 300-long text,
    // 150-long text and memo rows.
    EXPECT_EQ(f.lastRow, 15 + 25 + 30 + 114 + 70 + 94);
    // At width 660: 660-125=535 for the second button, and 535-115=420 for the first.
    EXPECT_EQ(f.button1X, 420);
    EXPECT_EQ(f.button2X, 535);
}

TEST(InputFormLayout, ControlNames) {
    // Label names carry the number as it is, while control names are padded to two digits.
    EXPECT_EQ(inputLabelName(1), "Label_1");
    EXPECT_EQ(inputLabelName(12), "Label_12");
    EXPECT_EQ(inputControlName(3), "Control_03");
    EXPECT_EQ(inputControlName(12), "Control_12");
}

} // namespace
