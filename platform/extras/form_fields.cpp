/*
 * Builds the data-entry control kinds on Qt widgets. Each constructor reads its spec, sets up the
 * widget, applies the field colours and only then places it, with placeOf supplying the widget's
 * preferred height when the spec gives none. Each kind maps text() and setText() between
 * std::string and its widget's own text, time or date. The free functions at the end create a
 * control in a named window, or look one up by window and control name and act on its widget.
 */
#include "platform/extras/form_fields.h"

#include "platform/gui/control_accessible.h"

#include "platform/qt/qcolour.h"
#include "platform/qt/qtext.h"

#include <QCalendarWidget>
#include <QTextCharFormat>
#include <QToolButton>

namespace platform {
namespace {

// A height of 0 takes the widget's own.
QRect placeOf(int x, int y, int width, int height, const QWidget& w) {
    // A height of 30 stays 30, while 0 or less becomes the size hint's height; each constructor
    // calls this last, so the hint already reflects the text and font set before it.
    return QRect(x, y, width, height > 0 ? height : w.sizeHint().height());
}

} // namespace

// ---- Check box -----------------------------------------------------------

CheckBox::CheckBox(Window& window, const CheckBoxSpec& spec)
    : Field(window, spec.name, "CHECKBOX", spec.font) {
    // Qualified to reach QCheckBox's own setter, which the std::string setText declared in this
    // class hides.
    QCheckBox::setText(toQt(spec.caption));
    setChecked(spec.value);
    // Without auto-fill the widget paints no background of its own, so whatever lies beneath shows
    // through.
    setAutoFillBackground(!spec.transparent);
    applyColours();
    setPlace(placeOf(spec.x, spec.y, spec.width, spec.height, *this));
}

std::string CheckBox::text() const { return fromQt(QCheckBox::text()); }
void CheckBox::setText(std::string text) { QCheckBox::setText(toQt(text)); }

const PropertyTable<Control>* CheckBox::kindProperties() const {
    static const PropertyTable<Control> table = {
        {"Value", [](Control& c) { return Value(static_cast<CheckBox&>(c).isChecked()); },
         [](Control& c, const Value& v) {
             static_cast<CheckBox&>(c).setChecked(boolValue(v, "Value"));
         }},
    };
    return &table;
}

FieldColours CheckBox::colours() const {
    FieldColours c = Field::colours();
    // A set background_ replaces only the window colour of the colours Field gives.
    if (background_) c.window = *background_;
    return c;
}

// ---- Text field ----------------------------------------------------------

TextField::TextField(Window& window, const TextFieldSpec& spec)
    : Field(window, spec.name, "TEXTFIELD", spec.font), onButton_(spec.onButton) {
    setMaxLength(spec.maxLength);
    if (spec.echo == TextEcho::Hidden) setEchoMode(QLineEdit::Password);
    // In Qt's mask notation the character after the semicolon is the blank, here a space, so
    // unfilled places show as spaces.
    if (!spec.mask.empty()) setInputMask(toQt(spec.mask) + QStringLiteral("; "));
    QLineEdit::setText(toQt(spec.text));
    if (onButton_) {
        button_ = new QToolButton(this);
        button_->setText(QStringLiteral("..."));
        button_->setCursor(Qt::ArrowCursor);
        // Clicking the button leaves the keyboard focus where it was.
        button_->setFocusPolicy(Qt::NoFocus);
        connect(button_, &QToolButton::clicked, this, [this] { pressButton(); });
    }
    applyColours();
    setPlace(placeOf(spec.x, spec.y, spec.width, spec.height, *this));
}

std::string TextField::text() const { return fromQt(QLineEdit::text()); }
void TextField::setText(std::string text) { QLineEdit::setText(toQt(text)); }

void TextField::pressButton() {
    run(onButton_, "button");
    giveWindowFocus(owner(), this);
}

void TextField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    if (!button_) return;
    // A square button inset by 1 pixel: at a height of 22 the side is 20, placed at x = width -
    // 21, y = 1, and the right text margin of 20 keeps the text from running under it.
    const int side = height() - 2;
    button_->setGeometry(width() - side - 1, 1, side, side);
    setTextMargins(0, 0, side, 0);
}


// ---- Edit box ------------------------------------------------------------

EditBox::EditBox(Window& window, const EditBoxSpec& spec)
    : Field(window, spec.name, "EDITBOX", spec.font), maxLength_(spec.maxLength) {
    setTabChangesFocus(true);
    setVerticalScrollBarPolicy(spec.vScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(spec.hScroll ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // With a horizontal scroll bar lines run on; without one they wrap.
    setLineWrapMode(spec.hScroll ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    setPlainText(toQt(spec.text));
    // The textChanged connection below is made after the initial text is set, so that text is
    // trimmed here.
    limit();
    connect(this, &QPlainTextEdit::textChanged, this, [this] { limit(); });
    applyColours();
    // An edit box takes its height from the spec exactly as given, with no preferred height
    // substituted for 0.
    setPlace(QRect(spec.x, spec.y, spec.width, spec.height));
}

void EditBox::limit() {
    const QString t = toPlainText();
    // A maximum of 0 or less means no limit.
    if (maxLength_ <= 0 || t.size() <= maxLength_) return;
    // Blocks textChanged while trimming, so setPlainText does not call limit again; with a limit
    // of 5, pasting "abcdefg" leaves "abcde".
    const QSignalBlocker block(this);
    setPlainText(t.left(maxLength_));
    // Puts the caret back at the end of the trimmed text.
    moveCursor(QTextCursor::End);
}

std::string EditBox::text() const { return fromQt(toPlainText()); }
void EditBox::setText(std::string text) { setPlainText(toQt(text)); }


// ---- Time picker ---------------------------------------------------------

TimePicker::TimePicker(Window& window, const TimePickerSpec& spec)
    : Field(window, spec.name, "TIMEPICKER", spec.font) {
    setDisplayFormat(toQt(spec.format));
    setTime(QTime(spec.hour, spec.minute, spec.second));
    applyColours();
    setPlace(placeOf(spec.x, spec.y, spec.width, spec.height, *this));
}

std::string TimePicker::text() const {
    const QTime t = time();
    // The result is always 24-hour HH:mm:ss, whatever the display format; an invalid time gives an
    // empty string.
    return t.isValid() ? fromQt(t.toString(QStringLiteral("HH:mm:ss"))) : std::string();
}

void TimePicker::setText(std::string text) {
    const QTime t = QTime::fromString(toQt(text), QStringLiteral("HH:mm:ss"));
    // Text that does not parse as HH:mm:ss leaves the time unchanged.
    if (t.isValid()) setTime(t);
}


// ---- Calendar drop-down --------------------------------------------------

CalendarDrop::CalendarDrop(Window& window, const CalendarDropSpec& spec)
    : Field(window, spec.name, "CALENDARDROP", std::nullopt), onPick_(spec.onPick) {
    setFocusPolicy(Qt::WheelFocus);  // the spin box's own, as it is no Tab stop
    setCalendarPopup(true);
    setDateRange(earliestDate(), latestDate());
    // A missing or invalid date starts the field at the current date.
    setDate(spec.date && spec.date->valid() ? toQDate(*spec.date) : QDate::currentDate());
    QCalendarWidget* cal = calendarWidget();
    if (spec.calendarText) {
        QTextCharFormat f;
        f.setForeground(toQColor(*spec.calendarText));
        cal->setWeekdayTextFormat(Qt::Monday, f);
        // Qt numbers Monday 1 through Sunday 7, so this loop covers every weekday.
        for (int d = Qt::Monday; d <= Qt::Sunday; ++d)
            cal->setWeekdayTextFormat(static_cast<Qt::DayOfWeek>(d), f);
    }
    // The header format is set only when at least one title colour is given, and either may be
    // given alone.
    if (spec.calendarTitleText || spec.calendarTitleBack) {
        QTextCharFormat f;
        if (spec.calendarTitleText) f.setForeground(toQColor(*spec.calendarTitleText));
        if (spec.calendarTitleBack) f.setBackground(toQColor(*spec.calendarTitleBack));
        cal->setHeaderTextFormat(f);
    }
    // Only a date the user picks counts, not one set by the program.
    connect(cal, &QCalendarWidget::clicked, this, [this](const QDate& d) {
        // The date is set before the handler runs, so the handler reads the picked date.
        setDate(d);
        run(onPick_, "pick");
    });
    // Activation, by double-click or Enter, also picks a date.
    connect(cal, &QCalendarWidget::activated, this, [this](const QDate& d) {
        setDate(d);
        run(onPick_, "pick");
    });
    applyColours();
    tellDateAsValue(*this);
    setPlace(placeOf(spec.x, spec.y, spec.width, spec.height, *this));
}

void CalendarDrop::applyColours() {
    // The popup calendar is a widget of its own, so it gets the same colours after the field.
    Field::applyColours();
    applyFieldColours(*calendarWidget(), colours());
}

std::string CalendarDrop::text() const { return fromQt(QDateEdit::text()); }

void CalendarDrop::pick(const CalendarDate& date) {
    // An invalid date changes nothing and runs no handler.
    if (!date.valid()) return;
    setDate(toQDate(date));
    run(onPick_, "pick");
}


// ---- Operations by name --------------------------------------------------

void addCheckBox(std::string_view window, const CheckBoxSpec& spec) {
    addControlOfKind<CheckBox>(window, spec, "addCheckBox");
}
void addTextField(std::string_view window, const TextFieldSpec& spec) {
    addControlOfKind<TextField>(window, spec, "addTextField");
}
void addEditBox(std::string_view window, const EditBoxSpec& spec) {
    addControlOfKind<EditBox>(window, spec, "addEditBox");
}
void addTimePicker(std::string_view window, const TimePickerSpec& spec) {
    addControlOfKind<TimePicker>(window, spec, "addTimePicker");
}
void addCalendarDrop(std::string_view window, const CalendarDropSpec& spec) {
    addControlOfKind<CalendarDrop>(window, spec, "addCalendarDrop");
}

std::string timeText(std::string_view window, std::string_view control) {
    // Looked up as a TimePicker, so the answer has the fixed HH:mm:ss form of its text().
    return controlOfKind<TimePicker>(window, control, "timeText").text();
}

CalendarDate pickedDate(std::string_view window, std::string_view control) {
    return fromQDate(controlOfKind<CalendarDrop>(window, control, "pickedDate").date());
}

void caretToStart(std::string_view window, std::string_view control) {
    Control& c = lookupControl(window, control, "caretToStart");
    // Text fields are QLineEdits and edit boxes are QPlainTextEdits; any other control is left as
    // it is.
    if (auto* t = dynamic_cast<QLineEdit*>(c.widget())) {
        // Deselecting first leaves a bare caret at position 0.
        t->deselect();
        t->setCursorPosition(0);
    } else if (auto* e = dynamic_cast<QPlainTextEdit*>(c.widget())) {
        e->moveCursor(QTextCursor::Start);
    }
}

void selectAllText(std::string_view window, std::string_view control) {
    Control& c = lookupControl(window, control, "selectAllText");
    if (auto* t = dynamic_cast<QLineEdit*>(c.widget())) t->selectAll();
    else if (auto* e = dynamic_cast<QPlainTextEdit*>(c.widget())) e->selectAll();
}

} // namespace platform
