#include "platform/gui/controls/combo.h"

#include "platform/gui/gui.h"
#include "platform/gui/control_kit.h"

#include "platform/qt/qtext.h"
#include "platform/gui/internal/window.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace platform {
namespace {

ComboBox& asCombo(Control& c) { return static_cast<ComboBox&>(c); }

// Marks the toolkit's own changes of the selection, so that Qt's signal of
// them does not count as the user's.
class Quiet {
public:
    explicit Quiet(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~Quiet() { flag_ = was_; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    bool& flag_;
    bool was_;
};

} // namespace

int ComboBox::fieldHeight(const FontSpec& font) {
    return QFontMetrics(toQFont(font)).height() + 8;
}

ComboBox::ComboBox(Window& window, const ComboSpec& spec)
    : Field(window, spec.name, "COMBOBOX", spec.font), onChange_(spec.onChange) {
    background_ = spec.background;
    if (spec.editable) {
        setEditable(true);
        setInsertPolicy(QComboBox::NoInsert);  // Enter adds nothing
        setCompleter(nullptr);                 // the field completes nothing by itself
        // Qt picks the entry that matches the field's text when the field is
        // left or Enter is pressed in it; a typed name selects nothing here.
        disconnect(lineEdit(), SIGNAL(editingFinished()), this, nullptr);
        disconnect(lineEdit(), SIGNAL(returnPressed()), this, nullptr);
        connect(lineEdit(), &QLineEdit::textEdited, this, [this] { userTyped(); });
    }
    {
        Quiet q(quiet_);
        for (const std::string& item : spec.items) addItem(toQt(item));
        const int start = spec.value >= 1 && spec.value <= count() ? spec.value - 1 : -1;
        setCurrentIndex(start);
    }
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!quiet_) userChanged();
    });
    applyColours();
    setListHeight(spec.listHeight);
    if (!spec.tooltip.empty()) setTooltip(spec.tooltip);
    setPlace(QRect(spec.x, spec.y, spec.width, fieldHeight(fontSpec())));
}

const PropertyTable<Control>* ComboBox::kindProperties() const {
    static const PropertyTable<Control> table = {
        {"Value", [](Control& c) { return Value(asCombo(c).entryNumber()); },
         [](Control& c, const Value& v) { asCombo(c).setEntryNumber(intValue(v, "Value")); }},
        {"DisplayValue", [](Control& c) { return Value(asCombo(c).text()); }, nullptr},
        {"ItemCount", [](Control& c) { return Value(asCombo(c).count()); }, nullptr},
        {"ListHeight", [](Control& c) { return Value(asCombo(c).listHeight()); },
         [](Control& c, const Value& v) { asCombo(c).setListHeight(intValue(v, "ListHeight")); }},
    };
    return &table;
}

std::string ComboBox::text() const {
    if (isEditable()) return fromQt(lineEdit()->text());
    return currentIndex() >= 0 ? fromQt(itemText(currentIndex())) : std::string();
}

void ComboBox::setText(std::string text) {
    if (!isEditable()) return;
    Quiet q(quiet_);
    setCurrentIndex(-1);
    lineEdit()->setText(toQt(text));
}

void ComboBox::setTooltip(std::string text) {
    Control::setTooltip(text);
    if (isEditable()) lineEdit()->setToolTip(toQt(tooltip()));
}

void ComboBox::setSpokenName(std::string name) {
    Control::setSpokenName(name);
    if (isEditable()) lineEdit()->setAccessibleName(toQt(name));
}

FieldColours ComboBox::colours() const {
    FieldColours c = Field::colours();
    if (background_) c.button = *background_;
    return c;
}

void ComboBox::setListHeight(int pixels) {
    listHeight_ = pixels;
    if (pixels <= 0) {
        setMaxVisibleItems(10);
        return;
    }
    const int entryHeight = QFontMetrics(font()).height() + 2;
    setMaxVisibleItems(std::max(1, pixels / entryHeight));
}

void ComboBox::quietSelect(int index, bool keepText) {
    Quiet q(quiet_);
    const bool keep = keepText && isEditable();
    const QString field = keep ? lineEdit()->text() : QString();
    const int cursor = keep ? lineEdit()->cursorPosition() : 0;
    if (currentIndex() != index) setCurrentIndex(index);
    if (keep && lineEdit()->text() != field) {
        lineEdit()->setText(field);
        lineEdit()->setCursorPosition(cursor);
    }
}

void ComboBox::setEntryNumber(int number) {
    if (number == entryNumber()) return;
    const bool exists = number >= 1 && number <= count();
    quietSelect(exists ? number - 1 : -1, false);
    if (!exists && isEditable()) {
        Quiet q(quiet_);
        lineEdit()->clear();  // no entry selected: the field is emptied too
    }
    userChanged();
}

void ComboBox::appendEntry(const std::string& text) {
    // Qt selects the first entry put into an empty list; the toolkit's lists
    // keep their selection and their field as they are.
    Quiet q(quiet_);
    const int keep = currentIndex();
    const QString field = isEditable() ? lineEdit()->text() : QString();
    addItem(toQt(text));
    if (currentIndex() != keep) setCurrentIndex(keep);
    if (isEditable() && lineEdit()->text() != field) lineEdit()->setText(field);
}

void ComboBox::removeAllEntries() {
    Quiet q(quiet_);
    clear();
    if (isEditable()) lineEdit()->clear();
}

std::vector<std::string> ComboBox::entries() const {
    std::vector<std::string> out;
    out.reserve(static_cast<size_t>(count()));
    for (int i = 0; i < count(); ++i) out.push_back(fromQt(itemText(i)));
    return out;
}

void ComboBox::userChanged() {
    const Handler h = onChange_;  // the handler may release the list
    run(h, "selection changed");
}

void ComboBox::userTyped() {
    // Typing makes the field's text the list's value: no entry is selected
    // any more, and the selection-changed handler does not run.
    if (currentIndex() != -1) quietSelect(-1, true);
}

void ComboBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// ---- Operations by name (gui.h) --------------------------------------------

void addComboBox(std::string_view window, const ComboSpec& spec) {
    addControlOfKind<ComboBox>(window, spec, "addComboBox");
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

} // namespace platform
