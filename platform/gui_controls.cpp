// The name-addressed operations of gui.h for lists, date pickers, number
// fields, sliders and pictures.

#include "platform/combo.h"
#include "platform/date_picker.h"
#include "platform/gui.h"
#include "platform/gui_registry.h"
#include "platform/number_field.h"
#include "platform/picture.h"
#include "platform/slider.h"
#include "platform/window.h"

namespace platform {
namespace {

template <class C, class Spec>
void addOne(std::string_view window, const Spec& spec, std::string_view operation) {
    Window& w = lookupWindow(window, operation);
    if (w.findControl(spec.name))
        raiseGuiError(kErrControlDefined,
                      "Control " + spec.name + " of window " + w.name() + " is already defined",
                      operation);
    auto* c = new C(w, spec);  // owned by the window's widget
    w.addControl(c);
    if (w.isVisible()) c->show();
}

// The control of that name, which must be of kind C.
template <class C>
C& controlOfKind(std::string_view window, std::string_view control, std::string_view operation) {
    Control& c = lookupWindow(window, operation).control(control, operation);
    if (auto* k = dynamic_cast<C*>(&c)) return *k;
    raiseGuiError(kErrPropertyType,
                  "Control " + c.owner().name() + "." + c.name() + " is a " + c.kind() +
                      ", not for " + std::string(operation),
                  operation);
}

} // namespace

void addComboBox(std::string_view window, const ComboSpec& spec) {
    addOne<ComboBox>(window, spec, "addComboBox");
}

void addComboItem(std::string_view window, std::string_view control, const std::string& text) {
    controlOfKind<ComboBox>(window, control, "addComboItem").appendEntry(text);
}

void removeAllComboItems(std::string_view window, std::string_view control) {
    controlOfKind<ComboBox>(window, control, "removeAllComboItems").removeAllEntries();
}

std::vector<std::string> comboItems(std::string_view window, std::string_view control) {
    return controlOfKind<ComboBox>(window, control, "comboItems").entries();
}

void addDatePicker(std::string_view window, const DatePickerSpec& spec) {
    addOne<DatePicker>(window, spec, "addDatePicker");
}

CalendarDate getDate(std::string_view window, std::string_view control) {
    return controlOfKind<DatePicker>(window, control, "getDate").value();
}

bool setDate(std::string_view window, std::string_view control, const CalendarDate& date) {
    return controlOfKind<DatePicker>(window, control, "setDate").setValue(date);
}

void addNumberField(std::string_view window, const NumberFieldSpec& spec) {
    addOne<NumberField>(window, spec, "addNumberField");
}

void addSlider(std::string_view window, const SliderSpec& spec) {
    addOne<Slider>(window, spec, "addSlider");
}

void addPicture(std::string_view window, const PictureSpec& spec) {
    addOne<Picture>(window, spec, "addPicture");
}

void setPicture(std::string_view window, std::string_view control, const QImage& image) {
    controlOfKind<Picture>(window, control, "setPicture").setImage(image);
}

} // namespace platform
