#include "platform/gui/controls/date_picker.h"

#include "platform/gui/gui.h"
#include "platform/gui/control_kit.h"
#include "platform/gui/control_accessible.h"

#include "platform/qt/qtext.h"
#include "platform/gui/internal/window.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QLocale>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace platform {
namespace {

DatePicker& asPicker(Control& c) { return static_cast<DatePicker&>(c); }

// The "Date" property: year * 10000 + month * 100 + day, 0 for no date.
int packed(const CalendarDate& d) { return d.valid() ? d.year * 10000 + d.month * 100 + d.day : 0; }
CalendarDate unpacked(int v) { return {v / 10000, v / 100 % 100, v % 100}; }

} // namespace

bool CalendarDate::valid() const { return QDate::isValid(year, month, day); }

QDate toQDate(const CalendarDate& d) { return d.valid() ? QDate(d.year, d.month, d.day) : QDate(); }

CalendarDate fromQDate(const QDate& d) {
    return d.isValid() ? CalendarDate{d.year(), d.month(), d.day()} : CalendarDate{};
}

// The system's locale for the short date format; a machine left on the
// neutral "C" locale gets the Russian one, the language of the program,
// rather than an English month abbreviation.
static QLocale shortDateLocale() {
    const QLocale system = QLocale::system();
    return system.language() == QLocale::C ? QLocale(QLocale::Russian, QLocale::Russia) : system;
}

DatePicker::DatePicker(Window& window, const DatePickerSpec& spec)
    : Field(window, spec.name, "DATEPICKER", spec.font) {
    setDateRange(earliest(), latest());
    if (spec.style == DateStyle::Calendar) {
        setCalendarPopup(true);
        const QLocale locale = shortDateLocale();
        setLocale(locale);
        setDisplayFormat(locale.dateFormat(QLocale::ShortFormat));
    } else {
        setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        setDisplayFormat(toQt(spec.format));
    }
    const QDate start = spec.date ? toQDate(*spec.date) : QDate();
    setDate(start.isValid() && start >= earliest() && start <= latest() ? start
                                                                        : QDate::currentDate());
    applyColours();
    tellDateAsValue(*this);
    lineEdit()->installEventFilter(this);
    if (!spec.tooltip.empty()) setTooltip(spec.tooltip);
    setPlace(QRect(spec.x, spec.y, spec.width, spec.height));
}

const PropertyTable<Control>* DatePicker::kindProperties() const {
    static const PropertyTable<Control> table = {
        {"Date", [](Control& c) { return Value(packed(asPicker(c).value())); },
         [](Control& c, const Value& v) { asPicker(c).setValue(unpacked(intValue(v, "Date"))); }},
        {"Format", [](Control& c) { return Value(fromQt(asPicker(c).displayFormat())); }, nullptr},
    };
    return &table;
}

bool DatePicker::setValue(const CalendarDate& d) {
    const QDate q = toQDate(d);
    if (!q.isValid() || q < earliest() || q > latest()) return false;
    setDate(q);
    return true;
}

std::string DatePicker::text() const { return fromQt(QDateEdit::text()); }

void DatePicker::setText(std::string text) {
    const QDate q = QDate::fromString(toQt(text), displayFormat());
    setValue(fromQDate(q));
}

void DatePicker::applyColours() {
    Field::applyColours();
    colourCalendar();
}

// The calendar is made the first time it drops down (Qt makes it then);
// until then there is nothing to colour. findChild does not make it.
void DatePicker::colourCalendar() {
    if (auto* calendar = findChild<QCalendarWidget*>()) applyFieldColours(*calendar, colours());
}

bool DatePicker::event(QEvent* event) {
    // The calendar's pop-up, a child of the picker, is polished as it is
    // first shown, before its first paint: it takes the colours then.
    if (event->type() == QEvent::ChildPolished) {
        auto* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType() && static_cast<QWidget*>(child)->windowType() == Qt::Popup)
            colourCalendar();
    }
    // Qt walks the fields through focusNextPrevChild, for Tab and for a typed
    // separator alike; only Tab and Shift+Tab are to leave the picker.
    bool tab = false;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        tab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
              !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    }
    const bool was = tabbing_;
    tabbing_ = tab;
    const bool handled = QDateEdit::event(event);
    tabbing_ = was;
    return handled;
}

bool DatePicker::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab: the window's Tab order, not the picker's fields.
    if (tabbing_) return QWidget::focusNextPrevChild(next);
    // A separator: the next field; after the last one the picker stays.
    const int index = currentSectionIndex();
    if (next ? index + 1 >= sectionCount() : index <= 0) return true;
    return QDateEdit::focusNextPrevChild(next);
}

// Drops the calendar down as a click on the field's arrow does: Qt offers
// no other way in, and this way the arrow shows pressed while it is open.
void DatePicker::showCalendar() {
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    option.subControls = QStyle::SC_All;
    const QPointF arrow =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this)
            .center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, mapToGlobal(arrow), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QDateEdit::mousePressEvent(&press);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
    // F4 and Alt+Down drop the calendar down, as in a drop-down list;
    // without a calendar Alt+Down steps the field down as Down does.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (calendarPopup() && ((event->key() == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
                            (event->key() == Qt::Key_Down && modifiers == Qt::AltModifier))) {
        event->accept();
        showCalendar();
        return;
    }
    const QString text = event->text();
    const bool separator = text.size() == 1 && text[0].isPrint() &&
                           !text[0].isLetterOrNumber() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (separator) {
        // A separator moves to the next field, or stands for the move the
        // picker has just made by itself; after the last field it does
        // nothing. It never leaves the picker.
        event->accept();
        const int next = currentSectionIndex() + 1;
        if (!advanced_ && next < sectionCount()) {
            setCurrentSectionIndex(next);
            setSelectedSection(currentSection());
        }
        advanced_ = false;
        return;
    }
    const int before = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    advanced_ = !text.isEmpty() && text[0].isDigit() && currentSectionIndex() == before + 1;
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    // A click into the text selects the field under it, as a double click
    // does, so that the digits typed next replace it. The text places its
    // caret first, so the selection follows once the click is handled; a
    // drag that selected text itself is left alone.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) advanced_ = false;
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!lineEdit()->hasSelectedText() && currentSection() != NoSection)
                    setSelectedSection(currentSection());
            },
            Qt::QueuedConnection);
    return QDateEdit::eventFilter(watched, event);
}

// ---- Operations by name (gui.h) --------------------------------------------

void addDatePicker(std::string_view window, const DatePickerSpec& spec) {
    addControlOfKind<DatePicker>(window, spec, "addDatePicker");
}

CalendarDate getDate(std::string_view window, std::string_view control) {
    return controlOfKind<DatePicker>(window, control, "getDate").value();
}

bool setDate(std::string_view window, std::string_view control, const CalendarDate& date) {
    return controlOfKind<DatePicker>(window, control, "setDate").setValue(date);
}

} // namespace platform
