/*
 * Builds the date picker control on QDateEdit. The constructor sets the range, then the style (a
 * calendar popup in the locale's short format, or up-down arrows with the spec's format), the
 * font, the start date and the place. The "Date" property packs a date into one integer and
 * unpacks it again. Every set of a date goes through setValue, which holds the range. The two
 * colours are kept in fields and applied together.
 */
#include "platform/date_picker.h"

#include "platform/qtext.h"
#include "platform/window.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLocale>

namespace platform {
namespace {

// A static_cast: the control must really be a DatePicker.
DatePicker& asPicker(Control& c) { return static_cast<DatePicker&>(c); }

// The "Date" property: year * 10000 + month * 100 + day, 0 for no date.
int packed(const CalendarDate& d) { return d.valid() ? d.year * 10000 + d.month * 100 + d.day : 0; }
// v / 10000 is the year, v / 100 % 100 the month, v % 100 the day; 16010101 gives 1601, 1, 1. A 0
// gives {0, 0, 0}, which is not valid, so setValue refuses it and the picker keeps its date.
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
    : QDateEdit(&window),
      Control(window, spec.name, "DATEPICKER", resolveFont(window.fontSpec(), spec.font)) {
    setFocusPolicy(Qt::StrongFocus);
    // The range comes first, so the date set below and every later one stay inside it.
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
    setFont(toQFont(fontSpec()));
    // A missing, invalid or out-of-range spec date starts the picker on today's date.
    const QDate start = spec.date ? toQDate(*spec.date) : QDate();
    setDate(start.isValid() && start >= earliest() && start <= latest() ? start
                                                                        : QDate::currentDate());
    if (!spec.tooltip.empty()) setTooltip(spec.tooltip);
    setPlace(QRect(spec.x, spec.y, spec.width, spec.height));
}

const PropertyTable<Control>* DatePicker::kindProperties() const {
    // One table serves every picker; each accessor gets the Control and casts it. "Format" has no
    // setter, so it can only be read.
    static const PropertyTable<Control> table = {
        {"Date", [](Control& c) { return Value(packed(asPicker(c).value())); },
         [](Control& c, const Value& v) { asPicker(c).setValue(unpacked(intValue(v, "Date"))); }},
        {"Format", [](Control& c) { return Value(fromQt(asPicker(c).displayFormat())); }, nullptr},
    };
    return &table;
}

bool DatePicker::setValue(const CalendarDate& d) {
    const QDate q = toQDate(d);
    // The refusal comes before setDate, so QDateEdit never moves an out-of-range date to its
    // bound.
    if (!q.isValid() || q < earliest() || q > latest()) return false;
    setDate(q);
    return true;
}

std::string DatePicker::text() const { return fromQt(QDateEdit::text()); }

void DatePicker::setText(std::string text) {
    // The text is read in the current display format. A text that does not match gives a null
    // QDate, which becomes an invalid CalendarDate, and setValue then refuses it.
    const QDate q = QDate::fromString(toQt(text), displayFormat());
    setValue(fromQDate(q));
}

void DatePicker::setFontColour(Colour colour) {
    textColour_ = colour;
    applyPalette();
}

void DatePicker::setBackColour(std::optional<Colour> colour) {
    background_ = colour;
    applyPalette();
}

void DatePicker::applyPalette() {
    // Both colours are applied from their fields, so changing one keeps the other. Without a
    // background, the application palette's Base colour for this widget is used.
    QPalette p = palette();
    p.setColor(QPalette::Text, toQColor(textColour_));
    p.setColor(QPalette::Base, background_ ? toQColor(*background_)
                                           : QApplication::palette(this).color(QPalette::Base));
    setPalette(p);
}

void DatePicker::applyGeometry() { QWidget::setGeometry(place()); }

void DatePicker::focusInEvent(QFocusEvent* event) {
    // The base runs first, so QDateEdit's own focus handling always happens.
    QDateEdit::focusInEvent(event);
    // The calendar closing hands the focus back: no new focus entry.
    if (event->reason() != Qt::PopupFocusReason) gotFocus();
}

bool DatePicker::focusNextPrevChild(bool next) {
    // The window's Tab order, not the picker's fields.
    return QWidget::focusNextPrevChild(next);
}

} // namespace platform
