#pragma once
// The arithmetic of the data-entry form: which field each row gets, every
// position and size, and the window's height. It depends only on the
// arguments, so it is computed and checked without a window. Scaled
// positions stay fractional here; they are cut toward zero only when they
// reach a window or control.

#include <string>
#include <vector>

namespace qvkt {

// The kind of a row's initial value.
enum class InputValueKind { None, Logical, Date, Number, Text, Memo };
// The kind of a row's option.
enum class InputOptionKind { None, Number, Text, List, Callback };

// What the layout needs of one row's value and option.
struct InputRowShape {
    InputValueKind value = InputValueKind::None;
    InputOptionKind option = InputOptionKind::None;
    double number = 0;      // a number option
    std::string text;       // a text option (Windows-1251)
    std::string firstItem;  // a list option's first item (Windows-1251)
};

enum class InputFieldKind {
    Heading,      // no value: a centred heading label and a 1 x 1 placeholder
    CheckBox,     // logical
    DateField,    // date: a date-masked text field and a calendar drop-down
    List,         // number with a list option
    NumberField,  // number with a text option: the option is the input mask
    TextLine,     // text with a number option up to 100
    EditBox,      // text with a number option above 100, or a memo value
    Password,     // text with a text option containing "*"
    TimePicker,   // text with a text option containing ":" and no "*"
    MaskedText,   // text with any other text option: a character mask
    ButtonText,   // text with a callback option: a text field with a button
    NoField,      // a prompt without a field
};

struct InputRect {
    double x = 0, y = 0, width = 0, height = 0;  // height 0: the platform's default
};

struct InputRowLayout {
    InputFieldKind field = InputFieldKind::NoField;
    std::string labelName;    // Label_1, Label_12
    std::string controlName;  // Control_03, Control_12
    std::string dropName;     // a date row's calendar drop-down: Control_03D
    InputRect label;
    bool labelCentred = false;  // a heading: centred and transparent
    InputRect control;          // none for NoField
    InputRect drop;             // DateField only
    int maxLength = 0;          // EditBox: 0 = the platform's default
    bool vScroll = false, hScroll = false;  // EditBox
    bool ownLine = false;       // the field stands under its prompt
    int grows = 0;              // what the running row grows by
};

struct InputFormLayout {
    double width = 0;      // W = 330 x scale
    int firstRow = 0;      // 15 in style 0, 40 in the others
    int lastRow = 0;       // r after the last row
    int height = 0;        // the window's outer height
    int buttonRow = 0;
    double button1X = 0;   // save
    double button2X = 0;   // cancel
    bool titleBar = false; // styles other than 0: lblTit and Line1
    bool frame = false;    // style 1: a 2-px frame along the edges
    std::vector<InputRowLayout> rows;
};

InputFormLayout inputFormLayout(const std::vector<InputRowShape>& rows, int style = 0,
                                double scale = 1);

// Control names of row i (1-based).
std::string inputLabelName(int row);
std::string inputControlName(int row);

} // namespace qvkt
