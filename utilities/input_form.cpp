/*
 * Builds and runs a modal data-entry form: one row per prompt, each a prompt label plus a field
 * whose kind follows from the row's value and option. INPUTREC turns values and options into row
 * shapes, takes places from inputFormLayout, defines the window, adds rows and two buttons, and
 * blocks in execModal. The save button runs INPUTRECOK, which reads each field back by the kind
 * recorded in openFields and runs the checks. It then either refocuses the failing field or
 * releases the window; cancel empties the result. addRows fills openFields and INPUTREC clears it
 * after the loop, so only one form can be open at a time.
 */
#include "utilities/input_form.h"

#include "utilities/input_form_layout.h"
#include "values/text.h"
#include "platform/base/cp1251.h"
#include "platform/extras/form_fields.h"
#include "platform/gui/gui.h"
#include "ui/calendar_dates.h"
#include "ui/greys.h"
#include "ui/label_frame.h"
#include "ui/labels.h"

#include <cstdlib>
#include <ctime>

namespace qvkt {
namespace {

const char* const kForm = "WinInPut";

// The field kinds of the open form, by row; the form is one at a time.
std::vector<InputFieldKind>& openFields() {
    // Shared by INPUTREC, which fills and clears it, and INPUTRECOK, which reads it. A second form
    // opened meanwhile would overwrite it.
    static std::vector<InputFieldKind> fields;
    return fields;
}

// For example, 12.9 gives 12 and −0.7 gives 0.
int cut(double v) { return static_cast<int>(v); }  // toward zero

InputRowShape shapeOf(const InputValue& v, const InputOption& o) {
    InputRowShape s;
    // The case numbers follow the order of InputValue's alternatives; reordering that variant
    // changes this mapping without a compile error.
    switch (v.index()) {
    case 0: s.value = InputValueKind::None; break;
    case 1: s.value = InputValueKind::Logical; break;
    case 2: s.value = InputValueKind::Date; break;
    case 3: s.value = InputValueKind::Number; break;
    case 4: s.value = InputValueKind::Text; break;
    case 5: s.value = InputValueKind::Memo; break;
    }
    // A list yields only its first item, and an empty list leaves firstItem unset. A button action
    // counts as a callback only when it is non-empty.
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
    // Reads up to two characters at `at`: "07:45:30" at 3 gives 45. Past the end it gives 0, and
    // non-digits give 0 through atoi.
    return at < text.size() ? std::atoi(text.substr(at, 2).c_str()) : 0;
}

// The kinds whose text is selected when a check fails on them.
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
    // Places "12345.67" (size 8, point 5) give fieldNumber(places, 5, 2); "42" gives
    // fieldNumber("42", 2, 0).
    const std::string places = platform::getString(kForm, name, "Places");
    const int size = static_cast<int>(places.size());
    const std::size_t point = places.find('.');
    if (point == std::string::npos) return fieldNumber(places, size, 0);
    return fieldNumber(places, static_cast<int>(point), size - static_cast<int>(point) - 1);
}

InputValue readField(InputFieldKind kind, const std::string& name) {
    switch (kind) {
    // A heading reads as an empty string, unlike NoField's monostate; a List reads as the chosen
    // index in a Number.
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

// A field's place in whole pixels.
struct FieldPlace {
    int x, y, width, height;
};

FieldPlace placeOf(const InputRect& r) {
    return {cut(r.x), cut(r.y), cut(r.width), cut(r.height)};
}

template <class Spec>
Spec specAt(const std::string& name, const FieldPlace& at) {
    Spec spec;
    spec.name = name;
    spec.x = at.x, spec.y = at.y, spec.width = at.width, spec.height = at.height;
    return spec;
}

// The placeholder of a heading row: it only holds the row's place.
void addPlaceholder(const std::string& name, const FieldPlace& at) {
    platform::addLabel(kForm, fixedLabel(name, at.x, at.y, at.width, at.height, "").seeThrough());
}

void addCheckBoxField(const std::string& name, const FieldPlace& at, bool value) {
    platform::CheckBoxSpec c = specAt<platform::CheckBoxSpec>(name, at);
    c.value = value;
    c.transparent = true;
    platform::addCheckBox(kForm, c);
}

// A date picked in the drop-down goes to the date field of its row (the
// drop-down's name without its "D"), with the focus and the caret at its
// start.
platform::Handler pickIntoDateField(const std::string& drop) {
    return [drop] {
        // The field name is the drop-down name with every 'D' character removed.
        std::string field;
        for (char ch : drop)
            if (ch != 'D') field += ch;
        const platform::CalendarDate p = platform::pickedDate(kForm, drop);
        // The picked calendar date goes through dateOf and dateText, so it lands in the field in
        // the program's date text.
        platform::setProperty(kForm, field, "Text", dateText(dateOf(p)));
        platform::setFocus(kForm, field);
        platform::caretToStart(kForm, field);
    };
}

// The date field, a text field in the date mask, and its calendar drop-down.
void addDateField(const InputRowLayout& row, const FieldPlace& at, const Date& d) {
    platform::TextFieldSpec t = specAt<platform::TextFieldSpec>(row.controlName, at);
    t.mask = "99.99.9999";  // the program's date format "dd.mm.yyyy"
    t.text = dateText(d);
    platform::addTextField(kForm, t);
    platform::CalendarDropSpec c;
    c.name = row.dropName;
    c.x = cut(row.drop.x), c.y = cut(row.drop.y), c.width = cut(row.drop.width);
    // An empty date leaves the drop-down at its own default date.
    if (!d.isEmpty()) c.date = calendarDate(d);
    c.onPick = pickIntoDateField(row.dropName);
    platform::addCalendarDrop(kForm, c);
}

void addList(const std::string& name, const FieldPlace& at, const std::vector<std::string>& items,
             const Number& chosen) {
    platform::ComboSpec c;
    c.name = name;
    c.x = at.x, c.y = at.y, c.width = at.width;
    c.listHeight = 500;
    c.items = items;
    // The Number's value is truncated to an int index.
    c.value = static_cast<int>(chosen.value());
    platform::addComboBox(kForm, c);
}

void addMaskedNumber(const std::string& name, const FieldPlace& at, const std::string& mask,
                     const Number& value) {
    platform::NumberFieldSpec n;
    n.name = name;
    n.x = at.x, n.y = at.y, n.width = at.width;
    // The height is always 24, whatever height the layout gives the row.
    n.height = 24;
    n.mask = mask;
    n.text = plainText(value);
    platform::addNumberField(kForm, n);
}

// A one-line text field: plain, hiding its characters, in a character mask,
// or with a button whose action's result, when there is one, becomes its text.
void addTextLine(const InputRowLayout& row, const FieldPlace& at, const InputValue& v,
                 const InputOption& o) {
    const std::string& name = row.controlName;
    platform::TextFieldSpec t = specAt<platform::TextFieldSpec>(name, at);
    t.text = textOf(v);
    if (row.field == InputFieldKind::Password) t.echo = platform::TextEcho::Hidden;
    // std::get requires a string option here; any other alternative throws
    // std::bad_variant_access.
    if (row.field == InputFieldKind::MaskedText) t.mask = std::get<std::string>(o);
    if (row.field == InputFieldKind::ButtonText) {
        // The action is copied into the handler, so it outlives the option list. An empty result
        // leaves the text as it is.
        t.onButton = [action = std::get<InputButtonAction>(o), name] {
            if (const std::optional<std::string> r = action())
                platform::setProperty(kForm, name, "Text", *r);
        };
    }
    platform::addTextField(kForm, t);
}

void addEditBoxField(const InputRowLayout& row, const FieldPlace& at, const InputValue& v) {
    platform::EditBoxSpec e = specAt<platform::EditBoxSpec>(row.controlName, at);
    e.text = textOf(v);
    // A zero or negative maxLength leaves the edit box's own limit.
    if (row.maxLength > 0) e.maxLength = row.maxLength;
    e.vScroll = row.vScroll;
    e.hScroll = row.hScroll;
    platform::addEditBox(kForm, e);
}

// A time picker in the option's display format, at the value's "hh:mm:ss"
// or, for an empty value, at the time it is made.
void addTimeField(const std::string& name, const FieldPlace& at, const std::string& format,
                  const std::string& value) {
    platform::TimePickerSpec t = specAt<platform::TimePickerSpec>(name, at);
    t.format = format;
    if (value.empty()) {
        // localtime_r is the POSIX reentrant form; the picker starts at the local time of the
        // moment it is added.
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        t.hour = local.tm_hour, t.minute = local.tm_min, t.second = local.tm_sec;
    } else {
        // Positions 0, 3 and 6 follow "hh:mm:ss". A shorter value such as "09:05" gets second 0.
        t.hour = twoDigits(value, 0), t.minute = twoDigits(value, 3),
        t.second = twoDigits(value, 6);
    }
    platform::addTimePicker(kForm, t);
}

void addField(const InputRowLayout& row, const InputValue& v, const InputOption& o) {
    const std::string& name = row.controlName;
    const FieldPlace at = placeOf(row.control);
    // Each std::get assumes the value and option hold the types this kind needs; a mismatch
    // throws.
    switch (row.field) {
    case InputFieldKind::Heading: addPlaceholder(name, at); break;
    case InputFieldKind::CheckBox: addCheckBoxField(name, at, std::get<bool>(v)); break;
    case InputFieldKind::DateField: addDateField(row, at, std::get<Date>(v)); break;
    case InputFieldKind::List:
        addList(name, at, std::get<std::vector<std::string>>(o), std::get<Number>(v));
        break;
    case InputFieldKind::NumberField:
        addMaskedNumber(name, at, std::get<std::string>(o), std::get<Number>(v));
        break;
    case InputFieldKind::TextLine:
    case InputFieldKind::Password:
    case InputFieldKind::MaskedText:
    case InputFieldKind::ButtonText: addTextLine(row, at, v, o); break;
    case InputFieldKind::EditBox: addEditBoxField(row, at, v); break;
    case InputFieldKind::TimePicker:
        addTimeField(name, at, std::get<std::string>(o), textOf(v));
        break;
    case InputFieldKind::NoField: break;
    }
}

} // namespace

void INPUTRECOK(std::vector<InputValue>& result, const std::optional<std::vector<InputCheck>>& checks,
                const std::vector<std::string>& names, const std::optional<InputErrors>& errors,
                InputVariables* variables, const InputMessageBox& messageBox) {
    // Only the first min(result size, recorded kinds) rows are read; any row beyond keeps its
    // earlier value.
    const std::vector<InputFieldKind>& fields = openFields();
    const std::size_t n = result.size();
    for (std::size_t i = 0; i < n && i < fields.size(); ++i)
        result[i] = readField(fields[i], inputControlName(static_cast<int>(i) + 1));

    if (checks) {
        // With no caller map, a local one takes the names just for this press.
        InputVariables local;
        InputVariables& vars = variables ? *variables : local;
        std::vector<std::string> added;  // present only for this press
        for (std::size_t i = 0; i < n && i < names.size(); ++i) {
            // Names already in the map keep the new values afterwards. Names added here are erased
            // again on success and on failure alike.
            if (!vars.count(names[i])) added.push_back(names[i]);
            vars[names[i]] = result[i];
        }
        const auto dropAdded = [&] {
            for (const std::string& name : added) vars.erase(name);
        };
        for (std::size_t i = 0; i < n && i < checks->size(); ++i) {
            const InputCheck& check = (*checks)[i];
            // An empty check passes, and so does a check that returns true.
            if (!check || check()) continue;
            dropAdded();
            // A message goes out only when an error text exists for row i and a message box was
            // given; otherwise the failure is silent except for the focus move.
            if (errors && i < errors->size() && (*errors)[i] && messageBox)
                messageBox(platform::cp1251("Ошибка ввода "), *(*errors)[i], std::nullopt, 1,
                           false);
            const std::string field = inputControlName(static_cast<int>(i) + 1);
            // The form may be gone if a check or the message box closed it, so the focus is moved
            // only while both the window and the field exist.
            if (platform::windowExists(kForm) && platform::controlExists(kForm, field)) {
                platform::setFocus(kForm, field);
                if (i < fields.size() && isLineEdit(fields[i])) platform::selectAllText(kForm, field);
            }
            // Returning here keeps the form open with `result` already holding the read values.
            return;
        }
        dropAdded();
    }
    // Reached with no checks or when every check passed; releasing the window ends execModal in
    // INPUTREC.
    platform::releaseWindow(kForm);
}

namespace {

// The save and cancel captions: the caller's two, else "Сохранить" and "Отмена".
std::vector<std::string> buttonCaptions(const std::vector<std::string>& captions) {
    // Fewer than two captions gives both defaults. Extra captions are ignored, because only the
    // first two are used.
    return captions.size() >= 2 ? captions
                                : std::vector<std::string>{platform::cp1251("Сохранить"),
                                                           platform::cp1251("Отмена")};
}

// The value and option of row i (0-based); a list too short gives nothing.
const InputValue& valueOf(const std::vector<InputValue>& values, std::size_t i) {
    // A shared empty value and option stand in for rows past the end of a short list.
    static const InputValue none;
    return i < values.size() ? values[i] : none;
}
const InputOption& optionOf(const std::vector<InputOption>& options, std::size_t i) {
    static const InputOption none;
    return i < options.size() ? options[i] : none;
}

InputFormLayout formLayout(std::size_t n, const std::vector<InputValue>& values,
                           const std::vector<InputOption>& options, int style, double scale) {
    std::vector<InputRowShape> shapes;
    for (std::size_t i = 0; i < n; ++i)
        shapes.push_back(shapeOf(valueOf(values, i), optionOf(options, i)));
    return inputFormLayout(shapes, style, scale);
}

// The modal window, 50 high until the rows stand: style 0 with a caption
// bar, the others captionless.
void defineForm(const std::string& title, int style, int width) {
    platform::WindowSpec w;
    w.name = kForm;
    w.kind = platform::WindowKind::Modal;
    w.width = width;
    w.height = 50;  // the height follows once the rows stand
    // Style 0 pads the title with three spaces; the other styles show the title through their own
    // title label.
    if (style == 0) {
        w.captionBar = true;
        w.title = "   " + title;
    } else {
        w.title = title;
    }
    w.background = ACLR[1];
    w.font = font("Arial", 10);
    platform::defineWindow(w);
}

// The title label that drags the captionless form, and the line under it.
void addTitleBar(const std::string& title, int width) {
    // White text on the dark grey; a click on it starts dragging the form, which has no caption
    // bar.
    Label t = fixedLabel("lblTit", 0, 2, width, 20, title)
                  .centred()
                  .colours(platform::rgb(255, 255, 255), ACLR[2]);
    t.onClick = [] { MOVEACTIVEWINDOW(); };
    platform::addLabel(kForm, t);
    // A 1-px dark line at y 23, just under the 20-px title label that starts at y 2.
    platform::addLabel(kForm, fixedLabel("Line1", 0, 23, width, 1, "").onBackground(ACLR[2]));
}

void addPrompt(const InputRowLayout& row, const std::string& prompt) {
    const FieldPlace at = placeOf(row.label);
    Label p = fixedLabel(row.labelName, at.x, at.y, at.width, at.height, prompt);
    // Centred prompts let the window show through; the others are opaque on ACLR[1], the form's
    // own background.
    if (row.labelCentred)
        p.centred().seeThrough();
    else
        p.onBackground(ACLR[1]);
    platform::addLabel(kForm, p);
}

// Every row's prompt and field; the open form's field kinds, by row, for
// its save button.
void addRows(const InputFormLayout& f, const std::vector<std::string>& prompts,
             const std::vector<InputValue>& values, const std::vector<InputOption>& options) {
    std::vector<InputFieldKind>& fields = openFields();
    // Cleared first so kinds from an earlier form never remain. f.rows has one entry per prompt,
    // because formLayout was built with n = prompts.size().
    fields.clear();
    for (std::size_t i = 0; i < prompts.size(); ++i) {
        const InputRowLayout& row = f.rows[i];
        fields.push_back(row.field);
        addPrompt(row, prompts[i]);
        addField(row, valueOf(values, i), optionOf(options, i));
    }
}

void addFormButton(const char* name, double x, int y, const std::string& caption,
                   platform::Handler onClick) {
    platform::ButtonSpec b;
    b.name = name;
    b.x = cut(x);
    b.y = y;
    b.width = 110;
    b.height = 25;
    b.caption = caption;
    b.background = ACLR[0];
    b.onClick = std::move(onClick);
    platform::addButton(kForm, b);
}

// Style 1's 2-px ring along the window's edges, of the size the window has
// once its height is set.
void addFrame() {
    // Reads the size the window has after OuterHeight was set, so this must run after that. A 400
    // × 300 window gives LBLBOX(0, 0, 298, 398, 2), a 2-px ring ending at the window's last
    // pixels.
    const int height = platform::getInt(kForm, "Height");
    const int width = platform::getInt(kForm, "Width");
    LBLBOX(kForm, "lblW", 0, 0, height - 2, width - 2, 2, {ACLR[2], ACLR[2]});
}

} // namespace

std::vector<InputValue> INPUTREC(const std::string& title, const std::vector<std::string>& prompts,
                                 const std::vector<InputValue>& values,
                                 const std::vector<InputOption>& options,
                                 const std::optional<std::vector<InputCheck>>& checks,
                                 const std::vector<std::string>& names,
                                 const std::optional<InputErrors>& errors, int style,
                                 const std::vector<std::string>& captions, double scale,
                                 InputVariables* variables, const InputMessageBox& messageBox) {
    const std::vector<std::string> caps = buttonCaptions(captions);
    const std::size_t n = prompts.size();
    // Starts as n empty values; it stays empty on cancel.
    std::vector<InputValue> result(n);
    const InputFormLayout f = formLayout(n, values, options, style, scale);

    defineForm(title, style, cut(f.width));
    if (f.titleBar) addTitleBar(title, cut(f.width));
    addRows(f, prompts, values, options);
    // Style 0 counts its caption bar and border in the height.
    platform::setProperty(kForm, "OuterHeight", f.height);

    // The handlers capture locals by reference. That holds only because execModal blocks until the
    // window is released, before those locals end.
    addFormButton("BUTTON_1", f.button1X, f.buttonRow, caps[0],
                  [&] { INPUTRECOK(result, checks, names, errors, variables, messageBox); });
    addFormButton("BUTTON_2", f.button2X, f.buttonRow, caps[1], [&] {
        // Cancel discards even values an earlier failed save had read in.
        for (InputValue& v : result) v = std::monostate{};
        platform::releaseWindow(kForm);
    });
    // Added after OuterHeight, because addFrame sizes the ring from the final height.
    if (f.frame) addFrame();

    // The first prompt label takes the focus, so no field starts out focused or selected.
    if (n > 0) platform::setFocus(kForm, inputLabelName(1));  // no field holds the focus at first
    platform::centreWindow(kForm);
    platform::execModal(kForm);
    // Cleared after the loop so a later INPUTRECOK call finds no field kinds from this form.
    openFields().clear();
    return result;
}

} // namespace qvkt
