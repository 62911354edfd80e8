#pragma once
// A date picker, day precision. The up-down style shows its date in a
// display format of its own ("dd.MM.yyyy": two-digit day and month, four-
// digit year) and is edited field by field with the up and down arrows; the
// calendar style shows the system's short date format (QLocale::system()'s
// ShortFormat) and drops down a calendar.
//
// A picker always holds a date from 1 January 1601 to 31 December 9999;
// setting an impossible date, or one outside that range, leaves it as it
// is. Tab and Shift+Tab leave the picker for the next or previous control
// rather than walk its fields (the left and right arrows do that).

#include "platform/control.h"

#include <QDate>
#include <QDateEdit>

namespace platform {

QDate toQDate(const CalendarDate& date);  // null when not valid
CalendarDate fromQDate(const QDate& date);

class DatePicker : public QDateEdit, public Control {
public:
    DatePicker(Window& window, const DatePickerSpec& spec);

    static QDate earliest() { return QDate(1601, 1, 1); }
    static QDate latest() { return QDate(9999, 12, 31); }

    QWidget* widget() override { return this; }
    bool tabStop() const override { return true; }

    // The date as shown.
    std::string text() const override;
    // A text in the display format; one that reads as no date leaves it.
    void setText(std::string text) override;
    Colour fontColour() const override { return textColour_; }
    void setFontColour(Colour colour) override;
    std::optional<Colour> backColour() const override { return background_; }
    void setBackColour(std::optional<Colour> colour) override;

    CalendarDate value() const { return fromQDate(date()); }
    // False, and nothing changes, for a date the picker cannot hold.
    bool setValue(const CalendarDate& date);

    const PropertyTable<Control>* kindProperties() const override;

protected:
    void applyGeometry() override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void applyPalette();

    Colour textColour_ = rgb(0, 0, 0);
    std::optional<Colour> background_;
};

} // namespace platform
