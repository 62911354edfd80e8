// The name-addressed operations of gui.h for lists, date pickers, number
// fields, sliders and pictures.

#include "platform/combo.h"
#include "platform/date_picker.h"
#include "platform/control_kinds.h"
#include "platform/gui.h"
#include "platform/gui_registry.h"
#include "platform/number_field.h"
#include "platform/picture.h"
#include "platform/slider.h"
#include "platform/window.h"

namespace platform {

// Each operation hands addControlOfKind or controlOfKind its own gui.h name as the operation
// string, as the window operations do with lookupWindow.
void addComboBox(std::string_view window, const ComboSpec& spec) {
    addControlOfKind<ComboBox>(window, spec, "addComboBox");
}

void addComboItem(std::string_view window, std::string_view control, const std::string& text) {
    // The text goes after the entries already there, so comboItems returns entries in the order
    // they were added.
    controlOfKind<ComboBox>(window, control, "addComboItem").appendEntry(text);
}

void removeAllComboItems(std::string_view window, std::string_view control) {
    // Clears every entry of the list; the control itself stays defined.
    controlOfKind<ComboBox>(window, control, "removeAllComboItems").removeAllEntries();
}

std::vector<std::string> comboItems(std::string_view window, std::string_view control) {
    return controlOfKind<ComboBox>(window, control, "comboItems").entries();
}

void addDatePicker(std::string_view window, const DatePickerSpec& spec) {
    addControlOfKind<DatePicker>(window, spec, "addDatePicker");
}

CalendarDate getDate(std::string_view window, std::string_view control) {
    // Gives the picker's value as a CalendarDate, not the packed year * 10000 + month * 100 + day
    // number that the Date property uses.
    return controlOfKind<DatePicker>(window, control, "getDate").value();
}

bool setDate(std::string_view window, std::string_view control, const CalendarDate& date) {
    // The picker's own bool result from setValue is passed back unchanged.
    return controlOfKind<DatePicker>(window, control, "setDate").setValue(date);
}

void addNumberField(std::string_view window, const NumberFieldSpec& spec) {
    addControlOfKind<NumberField>(window, spec, "addNumberField");
}

void addSlider(std::string_view window, const SliderSpec& spec) {
    addControlOfKind<Slider>(window, spec, "addSlider");
}

void addPicture(std::string_view window, const PictureSpec& spec) {
    addControlOfKind<Picture>(window, spec, "addPicture");
}

void setPicture(std::string_view window, std::string_view control, const QImage& image) {
    // The image is handed to the picture control as given; the look-up by kind comes before any
    // change.
    controlOfKind<Picture>(window, control, "setPicture").setImage(image);
}

} // namespace platform
