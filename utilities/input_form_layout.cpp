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

} // namespace

InputFormLayout inputFormLayout(const std::vector<InputRowShape>& shapes, int style,
                                double s) {
    InputFormLayout f;
    f.width = 330 * s;
    const double W = f.width;
    f.titleBar = style != 0;
    f.frame = style == 1;
    int r = style == 0 ? 15 : 40;
    f.firstRow = r;

    for (std::size_t k = 0; k < shapes.size(); ++k) {
        const InputRowShape& sh = shapes[k];
        const int i = static_cast<int>(k) + 1;
        InputRowLayout row;
        row.labelName = inputLabelName(i);
        row.controlName = inputControlName(i);

        const bool wide =
            (sh.option == InputOptionKind::Number && sh.number > 50) ||
            (sh.option == InputOptionKind::List && sh.firstItem.size() > 25);
        const double w = (wide ? 200 : 110) * s;

        if (sh.value == InputValueKind::None) {
            row.field = InputFieldKind::Heading;
            row.label = {10, double(r), W - 20, 20};
            row.labelCentred = true;
            row.control = {1, double(r), 1, 1};
            row.grows = 25;
            r += row.grows;
            f.rows.push_back(std::move(row));
            continue;
        }

        row.label = {20, double(r), w, 30};
        const double rr = r;
        const auto under = [&](double height) {
            row.ownLine = true;
            row.control = {20 * s, rr + 20, 290 * s, height};
        };
        switch (sh.value) {
        case InputValueKind::Logical:
            row.field = InputFieldKind::CheckBox;
            row.control = {295 * s, rr - 5, 20, 0};
            row.label.width = 250;
            row.grows = 30;
            break;
        case InputValueKind::Date:
            row.field = InputFieldKind::DateField;
            row.dropName = row.controlName + "D";
            row.control = {210 * s, rr, 80 * s + 20 * (s - 1), 0};
            row.drop = {290 * s + 20 * (s - 1), rr, 20, 0};
            row.label.width = 190 * s;
            row.grows = 30;
            break;
        case InputValueKind::Number:
            if (sh.option == InputOptionKind::List) {
                row.field = InputFieldKind::List;
                if (sh.firstItem.size() < 25) {
                    row.control = {130 * s, rr, 180 * s, 0};
                    row.grows = 30;
                } else {
                    under(0);
                    row.label.height = 20;
                    row.grows = 50;
                }
            } else if (sh.option == InputOptionKind::Text) {
                row.field = InputFieldKind::NumberField;
                row.control = {210 * s, rr, 100 * s, 0};
                row.label.width = 190 * s;
                row.grows = 30;
            } else {
                row.grows = 30;
            }
            break;
        case InputValueKind::Text:
            if (sh.option == InputOptionKind::Number) {
                const double o = sh.number;
                if (o <= 50) {
                    row.field = InputFieldKind::TextLine;
                    row.control = {130 * s, rr, 180 * s, 0};
                    row.grows = 30;
                } else {
                    row.label.height = 20;
                    row.label.width = 290 * s;
                    if (o <= 100) {
                        row.field = InputFieldKind::TextLine;
                        under(0);
                        row.grows = 50;
                    } else if (o <= 200) {
                        // Grows vertically with the text; scrolls sideways.
                        row.field = InputFieldKind::EditBox;
                        under(40);
                        row.hScroll = true;
                        row.grows = 70;
                    } else {
                        row.field = InputFieldKind::EditBox;
                        under(90);
                        row.maxLength = static_cast<int>(o);
                        row.vScroll = true;
                        row.grows = 114;
                    }
                }
            } else if (sh.option == InputOptionKind::Text) {
                // "*" wins over ":": a password is never shown as a time.
                if (contains(sh.text, '*')) {
                    row.field = InputFieldKind::Password;
                    row.control = {130 * s, rr, 180 * s, 0};
                } else if (contains(sh.text, ':')) {
                    row.field = InputFieldKind::TimePicker;
                    row.control = {210 * s, rr, 100 * s, 0};
                    row.label.width = 190 * s;
                } else {
                    row.field = InputFieldKind::MaskedText;
                    row.control = {130 * s, rr, 180 * s, 0};
                }
                row.grows = 30;
            } else if (sh.option == InputOptionKind::Callback) {
                // The prompt stays 30 high: its lower 10 px lie under the field.
                row.field = InputFieldKind::ButtonText;
                under(0);
                row.grows = 50;
            } else {
                row.grows = 30;
            }
            break;
        case InputValueKind::Memo:
            row.field = InputFieldKind::EditBox;
            row.control = {20 * s, rr, 290 * s, 90};
            row.vScroll = row.hScroll = true;
            row.grows = 94;
            break;
        case InputValueKind::None:
            break;
        }
        r += row.grows;
        f.rows.push_back(std::move(row));
    }

    f.lastRow = r;
    f.height = style == 0 ? r + 85 : r + 55;
    f.buttonRow = r + 15;
    f.button1X = W - 240;
    f.button2X = W - 125;
    return f;
}

} // namespace qvkt
