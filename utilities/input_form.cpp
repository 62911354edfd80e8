#include "utilities/input_form.h"

#include "utilities/input_form_layout.h"
#include "values/text.h"
#include "platform/base/cp1251.h"
#include "platform/extras/form_fields.h"
#include "platform/gui/gui.h"
#include "ui/calendar_dates.h"
#include "ui/greys.h"
#include "ui/label_frame.h"

#include <cstdlib>
#include <ctime>

namespace qvkt {
namespace {

const char* const kForm = "WinInPut";

// The field kinds of the open form, by row; the form is one at a time.
std::vector<InputFieldKind>& openFields() {
    static std::vector<InputFieldKind> fields;
    return fields;
}

int cut(double v) { return static_cast<int>(v); }  // toward zero

InputRowShape shapeOf(const InputValue& v, const InputOption& o) {
    InputRowShape s;
    switch (v.index()) {
    case 0: s.value = InputValueKind::None; break;
    case 1: s.value = InputValueKind::Logical; break;
    case 2: s.value = InputValueKind::Date; break;
    case 3: s.value = InputValueKind::Number; break;
    case 4: s.value = InputValueKind::Text; break;
    case 5: s.value = InputValueKind::Memo; break;
    }
    if (const auto* n = std::get_if<Number>(&o)) {
        s.option = InputOptionKind::Number;
        s.number = n->value();
    } else if (const auto* t = std::get_if<std::string>(&o)) {
        s.option = InputOptionKind::Text;
        s.text = *t;
    } else if (const auto* l = std::get_if<std::vector<std::string>>(&o)) {
        s.option = InputOptionKind::List;
        if (!l->empty()) s.firstItem = l->front();
    } else if (const auto* f = std::get_if<InputButtonAction>(&o)) {
        s.option = *f ? InputOptionKind::Callback : InputOptionKind::None;
    }
    return s;
}

std::string textOf(const InputValue& v) {
    if (const auto* t = std::get_if<std::string>(&v)) return *t;
    if (const auto* m = std::get_if<MemoText>(&v)) return m->text;
    return {};
}

int twoDigits(const std::string& text, std::size_t at) {
    return at < text.size() ? std::atoi(text.substr(at, 2).c_str()) : 0;
}

bool isLineEdit(InputFieldKind k) {
    switch (k) {
    case InputFieldKind::DateField:
    case InputFieldKind::NumberField:
    case InputFieldKind::TextLine:
    case InputFieldKind::Password:
    case InputFieldKind::MaskedText:
    case InputFieldKind::ButtonText: return true;
    default: return false;
    }
}

// The number of a number field, read through its mask: the field's places
// (its text without the mask's fixed characters) give the layout.
Number fieldValue(const std::string& name) {
    const std::string places = platform::getString(kForm, name, "Places");
    const int size = static_cast<int>(places.size());
    const std::size_t point = places.find('.');
    if (point == std::string::npos) return fieldNumber(places, size, 0);
    return fieldNumber(places, static_cast<int>(point), size - static_cast<int>(point) - 1);
}

InputValue readField(InputFieldKind kind, const std::string& name) {
    switch (kind) {
    case InputFieldKind::Heading: return std::string();
    case InputFieldKind::CheckBox: return platform::getBool(kForm, name, "Value");
    case InputFieldKind::DateField: return toDate(trim(platform::getString(kForm, name, "Text")));
    case InputFieldKind::List: return Number(platform::getInt(kForm, name, "Value"));
    case InputFieldKind::NumberField: return fieldValue(name);
    case InputFieldKind::TimePicker: return platform::timeText(kForm, name);
    case InputFieldKind::TextLine:
    case InputFieldKind::EditBox:
    case InputFieldKind::Password:
    case InputFieldKind::MaskedText:
    case InputFieldKind::ButtonText: return platform::getString(kForm, name, "Text");
    case InputFieldKind::NoField: break;
    }
    return std::monostate{};
}

void addField(const InputRowLayout& row, const InputValue& v, const InputOption& o) {
    const std::string& name = row.controlName;
    const int x = cut(row.control.x), y = cut(row.control.y), w = cut(row.control.width),
              h = cut(row.control.height);
    switch (row.field) {
    case InputFieldKind::Heading: {
        platform::LabelSpec p;
        p.name = name;
        p.x = x, p.y = y, p.width = w, p.height = h;
        p.transparent = true;
        platform::addLabel(kForm, p);
        break;
    }
    case InputFieldKind::CheckBox: {
        platform::CheckBoxSpec c;
        c.name = name;
        c.x = x, c.y = y, c.width = w, c.height = h;
        c.value = std::get<bool>(v);
        c.transparent = true;
        platform::addCheckBox(kForm, c);
        break;
    }
    case InputFieldKind::DateField: {
        const Date d = std::get<Date>(v);
        platform::TextFieldSpec t;
        t.name = name;
        t.x = x, t.y = y, t.width = w, t.height = h;
        t.mask = "99.99.9999";  // the program's date format "dd.mm.yyyy"
        t.text = dateText(d);
        platform::addTextField(kForm, t);
        platform::CalendarDropSpec c;
        c.name = row.dropName;
        c.x = cut(row.drop.x), c.y = cut(row.drop.y), c.width = cut(row.drop.width);
        if (!d.isEmpty()) c.date = calendarDate(d);
        c.onPick = [drop = row.dropName] {
            std::string field;
            for (char ch : drop)
                if (ch != 'D') field += ch;
            const platform::CalendarDate p = platform::pickedDate(kForm, drop);
            platform::setProperty(kForm, field, "Text",
                                  dateText(dateOf(p)));
            platform::setFocus(kForm, field);
            platform::caretToStart(kForm, field);
        };
        platform::addCalendarDrop(kForm, c);
        break;
    }
    case InputFieldKind::List: {
        platform::ComboSpec c;
        c.name = name;
        c.x = x, c.y = y, c.width = w;
        c.listHeight = 500;
        c.items = std::get<std::vector<std::string>>(o);
        c.value = static_cast<int>(std::get<Number>(v).value());
        platform::addComboBox(kForm, c);
        break;
    }
    case InputFieldKind::NumberField: {
        platform::NumberFieldSpec n;
        n.name = name;
        n.x = x, n.y = y, n.width = w;
        n.height = 24;
        n.mask = std::get<std::string>(o);
        n.text = plainText(std::get<Number>(v));
        platform::addNumberField(kForm, n);
        break;
    }
    case InputFieldKind::TextLine:
    case InputFieldKind::Password:
    case InputFieldKind::MaskedText:
    case InputFieldKind::ButtonText: {
        platform::TextFieldSpec t;
        t.name = name;
        t.x = x, t.y = y, t.width = w, t.height = h;
        t.text = textOf(v);
        if (row.field == InputFieldKind::Password) t.echo = platform::TextEcho::Hidden;
        if (row.field == InputFieldKind::MaskedText) t.mask = std::get<std::string>(o);
        if (row.field == InputFieldKind::ButtonText) {
            t.onButton = [action = std::get<InputButtonAction>(o), name] {
                if (const std::optional<std::string> r = action())
                    platform::setProperty(kForm, name, "Text", *r);
            };
        }
        platform::addTextField(kForm, t);
        break;
    }
    case InputFieldKind::EditBox: {
        platform::EditBoxSpec e;
        e.name = name;
        e.x = x, e.y = y, e.width = w, e.height = h;
        e.text = textOf(v);
        if (row.maxLength > 0) e.maxLength = row.maxLength;
        e.vScroll = row.vScroll;
        e.hScroll = row.hScroll;
        platform::addEditBox(kForm, e);
        break;
    }
    case InputFieldKind::TimePicker: {
        platform::TimePickerSpec t;
        t.name = name;
        t.x = x, t.y = y, t.width = w, t.height = h;
        t.format = std::get<std::string>(o);
        const std::string value = textOf(v);
        if (value.empty()) {
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            t.hour = local.tm_hour, t.minute = local.tm_min, t.second = local.tm_sec;
        } else {
            t.hour = twoDigits(value, 0), t.minute = twoDigits(value, 3),
            t.second = twoDigits(value, 6);
        }
        platform::addTimePicker(kForm, t);
        break;
    }
    case InputFieldKind::NoField: break;
    }

}

} // namespace

void INPUTRECOK(std::vector<InputValue>& result, const std::optional<std::vector<InputCheck>>& checks,
                const std::vector<std::string>& names, const std::optional<InputErrors>& errors,
                InputVariables* variables, const InputMessageBox& messageBox) {
    const std::vector<InputFieldKind>& fields = openFields();
    const std::size_t n = result.size();
    for (std::size_t i = 0; i < n && i < fields.size(); ++i)
        result[i] = readField(fields[i], inputControlName(static_cast<int>(i) + 1));

    if (checks) {
        InputVariables local;
        InputVariables& vars = variables ? *variables : local;
        std::vector<std::string> added;  // present only for this press
        for (std::size_t i = 0; i < n && i < names.size(); ++i) {
            if (!vars.count(names[i])) added.push_back(names[i]);
            vars[names[i]] = result[i];
        }
        const auto dropAdded = [&] {
            for (const std::string& name : added) vars.erase(name);
        };
        for (std::size_t i = 0; i < n && i < checks->size(); ++i) {
            const InputCheck& check = (*checks)[i];
            if (!check || check()) continue;
            dropAdded();
            if (errors && i < errors->size() && (*errors)[i] && messageBox)
                messageBox(platform::cp1251("Ошибка ввода "), *(*errors)[i], std::nullopt, 1,
                           false);
            const std::string field = inputControlName(static_cast<int>(i) + 1);
            if (platform::windowExists(kForm) && platform::controlExists(kForm, field)) {
                platform::setFocus(kForm, field);
                if (i < fields.size() && isLineEdit(fields[i])) platform::selectAllText(kForm, field);
            }
            return;
        }
        dropAdded();
    }
    platform::releaseWindow(kForm);
}

std::vector<InputValue> INPUTREC(const std::string& title, const std::vector<std::string>& prompts,
                                 const std::vector<InputValue>& values,
                                 const std::vector<InputOption>& options,
                                 const std::optional<std::vector<InputCheck>>& checks,
                                 const std::vector<std::string>& names,
                                 const std::optional<InputErrors>& errors, int style,
                                 const std::vector<std::string>& captions, double scale,
                                 InputVariables* variables, const InputMessageBox& messageBox) {
    const std::vector<std::string> caps =
        captions.size() >= 2 ? captions
                             : std::vector<std::string>{platform::cp1251("Сохранить"),
                                                        platform::cp1251("Отмена")};
    const std::size_t n = prompts.size();
    std::vector<InputValue> result(n);

    std::vector<InputRowShape> shapes;
    for (std::size_t i = 0; i < n; ++i)
        shapes.push_back(shapeOf(i < values.size() ? values[i] : InputValue{},
                                 i < options.size() ? options[i] : InputOption{}));
    const InputFormLayout f = inputFormLayout(shapes, style, scale);
    const int W = cut(f.width);

    platform::WindowSpec w;
    w.name = kForm;
    w.kind = platform::WindowKind::Modal;
    w.width = W;
    w.height = 50;  // the height follows once the rows stand
    if (style == 0) {
        w.captionBar = true;
        w.title = "   " + title;
    } else {
        w.title = title;
    }
    w.background = ACLR[1];
    w.font = platform::FontSpec{"Arial", 10};
    platform::defineWindow(w);

    if (f.titleBar) {
        platform::LabelSpec t;
        t.name = "lblTit";
        t.y = 2;
        t.width = W;
        t.height = 20;
        t.text = title;
        t.align = platform::Align::Centre;
        t.textColour = platform::rgb(255, 255, 255);
        t.background = ACLR[2];
        t.onClick = [] { MOVEACTIVEWINDOW(); };
        platform::addLabel(kForm, t);
        platform::LabelSpec line;
        line.name = "Line1";
        line.y = 23;
        line.width = W;
        line.height = 1;
        line.background = ACLR[2];
        platform::addLabel(kForm, line);
    }

    std::vector<InputFieldKind>& fields = openFields();
    fields.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const InputRowLayout& row = f.rows[i];
        fields.push_back(row.field);
        platform::LabelSpec p;
        p.name = row.labelName;
        p.x = cut(row.label.x), p.y = cut(row.label.y);
        p.width = cut(row.label.width), p.height = cut(row.label.height);
        p.text = prompts[i];
        if (row.labelCentred) {
            p.align = platform::Align::Centre;
            p.transparent = true;
        } else {
            p.background = ACLR[1];
        }
        platform::addLabel(kForm, p);
        addField(row, i < values.size() ? values[i] : InputValue{},
                 i < options.size() ? options[i] : InputOption{});
    }

    // Style 0 counts its caption bar and border in the height.
    platform::setProperty(kForm, "OuterHeight", f.height);

    const auto button = [&](const char* name, double x, const std::string& caption,
                            platform::Handler onClick) {
        platform::ButtonSpec b;
        b.name = name;
        b.x = cut(x);
        b.y = f.buttonRow;
        b.width = 110;
        b.height = 25;
        b.caption = caption;
        b.background = ACLR[0];
        b.onClick = std::move(onClick);
        platform::addButton(kForm, b);
    };
    button("BUTTON_1", f.button1X, caps[0],
           [&] { INPUTRECOK(result, checks, names, errors, variables, messageBox); });
    button("BUTTON_2", f.button2X, caps[1], [&] {
        for (InputValue& v : result) v = std::monostate{};
        platform::releaseWindow(kForm);
    });

    if (f.frame) {
        const int height = platform::getInt(kForm, "Height");
        const int width = platform::getInt(kForm, "Width");
        LBLBOX(kForm, "lblW", 0, 0, height - 2, width - 2, 2, {ACLR[2], ACLR[2]});
    }

    if (n > 0) platform::setFocus(kForm, inputLabelName(1));  // no field holds the focus at first
    platform::centreWindow(kForm);
    platform::execModal(kForm);
    fields.clear();
    return result;
}

} // namespace qvkt
