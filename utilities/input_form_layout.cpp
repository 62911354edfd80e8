#include "utilities/input_form_layout.h"

#include <cstdio>

namespace qvkt {

std::string inputLabelName(int row) { return "Label_" + std::to_string(row); }

std::string inputControlName(int row) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Control_%02d", row);
    return buf;
}

namespace {

bool contains(const std::string& text, char ch) { return text.find(ch) != std::string::npos; }

// The prompt's width: wide for a number option above 50 and for a list whose
// first item is longer than 25 characters.
double promptWidth(const InputRowShape& sh, double s) {
    const bool wide =
        (sh.option == InputOptionKind::Number && sh.number > 50) ||
        (sh.option == InputOptionKind::List && sh.firstItem.size() > 25);
    return (wide ? 200 : 110) * s;
}

// A row without a value: a centred heading across the window and a 1 x 1
// placeholder that only holds the row's place.
void placeHeading(InputRowLayout& row, double r, double W) {
    row.field = InputFieldKind::Heading;
    row.label = {10, r, W - 20, 20};
    row.labelCentred = true;
    row.control = {1, r, 1, 1};
    row.grows = 25;
}

// The field on a line of its own under the prompt.
void placeUnder(InputRowLayout& row, double r, double s, double height) {
    row.ownLine = true;
    row.control = {20 * s, r + 20, 290 * s, height};
}

void placeCheckBox(InputRowLayout& row, double r, double s) {
    row.field = InputFieldKind::CheckBox;
    row.control = {295 * s, r - 5, 20, 0};
    row.label.width = 250;
    row.grows = 30;
}

// The date field and, right against its right edge, the calendar drop-down.
void placeDateField(InputRowLayout& row, double r, double s) {
    row.field = InputFieldKind::DateField;
    row.dropName = row.controlName + "D";
    row.control = {210 * s, r, 80 * s + 20 * (s - 1), 0};
    row.drop = {290 * s + 20 * (s - 1), r, 20, 0};
    row.label.width = 190 * s;
    row.grows = 30;
}

// A number value: a list for a list option (under the prompt when its first
// item has 25 characters or more), a number field for a text option (the
// mask), else no field.
void placeNumber(InputRowLayout& row, const InputRowShape& sh, double r, double s) {
    if (sh.option == InputOptionKind::List) {
        row.field = InputFieldKind::List;
        if (sh.firstItem.size() < 25) {
            row.control = {130 * s, r, 180 * s, 0};
            row.grows = 30;
        } else {
            placeUnder(row, r, s, 0);
            row.label.height = 20;
            row.grows = 50;
        }
    } else if (sh.option == InputOptionKind::Text) {
        row.field = InputFieldKind::NumberField;
        row.control = {210 * s, r, 100 * s, 0};
        row.label.width = 190 * s;
        row.grows = 30;
    } else {
        row.grows = 30;
    }
}

// A text value with a number option: the number says how long the text may
// grow, and so which field it gets and whether the field stands under the
// prompt.
void placeTextOfLength(InputRowLayout& row, double o, double r, double s) {
    if (o <= 50) {
        row.field = InputFieldKind::TextLine;
        row.control = {130 * s, r, 180 * s, 0};
        row.grows = 30;
        return;
    }
    row.label.height = 20;
    row.label.width = 290 * s;
    if (o <= 100) {
        row.field = InputFieldKind::TextLine;
        placeUnder(row, r, s, 0);
        row.grows = 50;
    } else if (o <= 200) {
        // Grows vertically with the text; scrolls sideways.
        row.field = InputFieldKind::EditBox;
        placeUnder(row, r, s, 40);
        row.hScroll = true;
        row.grows = 70;
    } else {
        row.field = InputFieldKind::EditBox;
        placeUnder(row, r, s, 90);
        row.maxLength = static_cast<int>(o);
        row.vScroll = true;
        row.grows = 114;
    }
}

// A text value with a text option: a password, a time or a character mask.
void placeTextInMask(InputRowLayout& row, const std::string& mask, double r, double s) {
    // "*" wins over ":": a password is never shown as a time.
    if (contains(mask, '*')) {
        row.field = InputFieldKind::Password;
        row.control = {130 * s, r, 180 * s, 0};
    } else if (contains(mask, ':')) {
        row.field = InputFieldKind::TimePicker;
        row.control = {210 * s, r, 100 * s, 0};
        row.label.width = 190 * s;
    } else {
        row.field = InputFieldKind::MaskedText;
        row.control = {130 * s, r, 180 * s, 0};
    }
    row.grows = 30;
}

void placeText(InputRowLayout& row, const InputRowShape& sh, double r, double s) {
    if (sh.option == InputOptionKind::Number) {
        placeTextOfLength(row, sh.number, r, s);
    } else if (sh.option == InputOptionKind::Text) {
        placeTextInMask(row, sh.text, r, s);
    } else if (sh.option == InputOptionKind::Callback) {
        // The prompt stays 30 high: its lower 10 px lie under the field.
        row.field = InputFieldKind::ButtonText;
        placeUnder(row, r, s, 0);
        row.grows = 50;
    } else {
        row.grows = 30;
    }
}

// A memo: an edit box on the prompt's own row, over the prompt label.
void placeMemo(InputRowLayout& row, double r, double s) {
    row.field = InputFieldKind::EditBox;
    row.control = {20 * s, r, 290 * s, 90};
    row.vScroll = row.hScroll = true;
    row.grows = 94;
}

// Row i (1-based) at the running row r: its prompt and its field.
InputRowLayout rowLayout(const InputRowShape& sh, int i, int r, double W, double s) {
    InputRowLayout row;
    row.labelName = inputLabelName(i);
    row.controlName = inputControlName(i);
    if (sh.value == InputValueKind::None) {
        placeHeading(row, r, W);
        return row;
    }
    row.label = {20, double(r), promptWidth(sh, s), 30};
    switch (sh.value) {
    case InputValueKind::Logical: placeCheckBox(row, r, s); break;
    case InputValueKind::Date: placeDateField(row, r, s); break;
    case InputValueKind::Number: placeNumber(row, sh, r, s); break;
    case InputValueKind::Text: placeText(row, sh, r, s); break;
    case InputValueKind::Memo: placeMemo(row, r, s); break;
    case InputValueKind::None: break;
    }
    return row;
}

} // namespace

InputFormLayout inputFormLayout(const std::vector<InputRowShape>& shapes, int style,
                                double s) {
    InputFormLayout f;
    f.width = 330 * s;
    f.titleBar = style != 0;
    f.frame = style == 1;
    int r = style == 0 ? 15 : 40;
    f.firstRow = r;

    for (std::size_t k = 0; k < shapes.size(); ++k) {
        f.rows.push_back(rowLayout(shapes[k], static_cast<int>(k) + 1, r, f.width, s));
        r += f.rows.back().grows;
    }

    f.lastRow = r;
    f.height = style == 0 ? r + 85 : r + 55;
    f.buttonRow = r + 15;
    f.button1X = f.width - 240;
    f.button2X = f.width - 125;
    return f;
}

} // namespace qvkt
