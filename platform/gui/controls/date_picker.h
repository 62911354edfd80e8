#pragma once
// A date picker, day precision. The up-down style shows its date in a
// display format of its own ("dd.MM.yyyy": two-digit day and month, four-
// digit year) and is edited field by field with the up and down arrows; the
// calendar style shows the system's short date format (QLocale::system()'s
// ShortFormat) and drops down a calendar, on a click on its arrow or with
// F4 or Alt+Down.
//
// A picker always holds a date from 1 January 1601 to 31 December 9999;
// setting an impossible date, or one outside that range, leaves it as it
// is. Tab and Shift+Tab leave the picker for the next or previous control
// rather than walk its fields (the left and right arrows do that). A typed
// separator moves to the next field and never out of the picker, so a date
// typed with its dots ("05.03.1990") fills day, month and year. A click
// into a field selects it, so that digits typed then replace it, as after a
// double click.

#include "platform/gui/control_kit.h"

#include <QDate>
#include <QDateEdit>

namespace platform {

class DatePicker : public Field<QDateEdit> {
public:
    DatePicker(Window& window, const DatePickerSpec& spec);

    static QDate earliest() { return earliestDate(); }
    static QDate latest() { return latestDate(); }

    // The date as shown.
    std::string text() const override;
    // A text in the display format; one that reads as no date leaves it.
    void setText(std::string text) override;

    CalendarDate value() const { return fromQDate(date()); }
    // False, and nothing changes, for a date the picker cannot hold.
    bool setValue(const CalendarDate& date);

    const PropertyTable<Control>* kindProperties() const override;

protected:
    // The calendar takes the field's colours too.
    void applyColours() override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void colourCalendar();
    void showCalendar();

    bool tabbing_ = false;  // set while a Tab or Shift+Tab key is handled
    // The last key filled a field and the picker moved on to the next by
    // itself: a separator typed now is the one the user sees passed.
    bool advanced_ = false;
};

} // namespace platform
