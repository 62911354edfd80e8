#pragma once
// The further control kinds of data-entry forms: a check box, a one-line
// text field (plain, hiding its characters, or in a character mask), a
// multi-line edit box, a time picker, a text field with a button at its
// right end, and a calendar drop-down that only picks a date. Each is a Qt
// widget that also is a Control, addressed by window and control name like
// every other control; "Text" reads and sets each one's text, and the check
// box answers to "Value" (true or false).

#include "platform/gui/control_kit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>

class QToolButton;

namespace platform {

struct CheckBoxSpec {
    std::string name;
    int x = 0, y = 0;
    int width = 0, height = 0;  // height 0: the platform's
    std::string caption;
    bool value = false;
    bool transparent = false;   // the window's pixels show through
    std::optional<FontSpec> font;
};

enum class TextEcho { Normal, Hidden };

struct TextFieldSpec {
    std::string name;
    int x = 0, y = 0;
    int width = 0, height = 0;  // height 0: the platform's
    std::string text;
    TextEcho echo = TextEcho::Normal;
    // A character mask in the toolkit's input-mask notation ("99.99.9999":
    // digit places and fixed characters); empty: none.
    std::string mask;
    int maxLength = 255;
    std::optional<FontSpec> font;
    Handler onButton;           // set: a button at the right end runs it
};

struct EditBoxSpec {
    std::string name;
    int x = 0, y = 0;
    int width = 0, height = 0;
    std::string text;
    int maxLength = 64738;
    bool vScroll = true, hScroll = true;  // false: never that scroll bar
    std::optional<FontSpec> font;
};

struct TimePickerSpec {
    std::string name;
    int x = 0, y = 0;
    int width = 0, height = 0;
    std::string format = "HH:mm:ss";   // the display format
    int hour = 0, minute = 0, second = 0;
    std::optional<FontSpec> font;
};

struct CalendarDropSpec {
    std::string name;
    int x = 0, y = 0;
    int width = 0, height = 0;
    std::optional<CalendarDate> date;  // none: today
    std::optional<Colour> calendarText, calendarTitleText, calendarTitleBack;
    Handler onPick;                    // the user picked a date
};

void addCheckBox(std::string_view window, const CheckBoxSpec& spec);
void addTextField(std::string_view window, const TextFieldSpec& spec);
void addEditBox(std::string_view window, const EditBoxSpec& spec);
void addTimePicker(std::string_view window, const TimePickerSpec& spec);
void addCalendarDrop(std::string_view window, const CalendarDropSpec& spec);

// The picker's time as "hh:mm:ss", 24-hour clock, whatever its display format.
std::string timeText(std::string_view window, std::string_view control);
// The date picked in a calendar drop-down.
CalendarDate pickedDate(std::string_view window, std::string_view control);
// Text fields and edit boxes: the caret to the start, or all text selected.
void caretToStart(std::string_view window, std::string_view control);
void selectAllText(std::string_view window, std::string_view control);

class CheckBox : public Field<QCheckBox> {
public:
    CheckBox(Window& window, const CheckBoxSpec& spec);
    std::string text() const override;
    void setText(std::string text) override;
    const PropertyTable<Control>* kindProperties() const override;

protected:
    // A check box stands on its background, the window's unless set.
    FieldColours colours() const override;
};

class TextField : public Field<QLineEdit> {
public:
    TextField(Window& window, const TextFieldSpec& spec);
    std::string text() const override;
    void setText(std::string text) override;
    // Runs the button's action, then gives the focus back to the text.
    void pressButton();
    QToolButton* button() const { return button_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* button_ = nullptr;
    Handler onButton_;
};

class EditBox : public Field<QPlainTextEdit> {
public:
    EditBox(Window& window, const EditBoxSpec& spec);
    std::string text() const override;
    void setText(std::string text) override;

private:
    void limit();
    int maxLength_;
};

class TimePicker : public Field<QTimeEdit> {
public:
    TimePicker(Window& window, const TimePickerSpec& spec);
    std::string text() const override;  // "hh:mm:ss"
    void setText(std::string text) override;
};

class CalendarDrop : public Field<QDateEdit> {
public:
    CalendarDrop(Window& window, const CalendarDropSpec& spec);
    bool tabStop() const override { return false; }
    std::string text() const override;
    void setText(std::string) override {}
    // Picks a date as the user does in the calendar: the pick action runs.
    void pick(const CalendarDate& date);

protected:
    // The calendar takes the field's colours too.
    void applyColours() override;

private:
    Handler onPick_;
};

} // namespace platform
