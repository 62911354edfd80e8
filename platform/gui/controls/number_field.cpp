#include "platform/gui/controls/number_field.h"

#include "platform/gui/gui.h"
#include "platform/gui/control_kit.h"

#include "platform/gui/internal/window_registry.h"
#include "platform/qt/qtext.h"
#include "platform/gui/internal/window.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace platform {
namespace {

NumberField& asField(Control& c) { return static_cast<NumberField&>(c); }

struct MaskShape {
    int whole = 0;     // places before the point
    int decimals = 0;  // places after it
    bool point = false;
};

// '9' is a digit place, the first '.' the point; any other character of
// the mask is fixed: it shows as it stands and is no part of the number.
bool isPlace(char c) { return c == '9'; }

MaskShape shapeOf(std::string_view mask) {
    MaskShape s;
    for (char c : mask) {
        if (isPlace(c)) ++(s.point ? s.decimals : s.whole);
        else if (c == '.' && !s.point) s.point = true;
    }
    return s;
}

// Qt's masks end at their first ';', escaped or not: a fixed ';' stands in
// the field as the Greek question mark, which looks the same.
constexpr QChar kShownSemicolon(0x037E);

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isSign(QChar c) { return c == QLatin1Char('-') || c == QLatin1Char('+'); }

// The text in the mask's places alone: the whole places, then the point and
// the decimal places when the mask has a point.
std::string placesOf(std::string_view text, const MaskShape& shape) {
    const size_t point = text.find('.');
    const std::string_view before = text.substr(0, point);
    const std::string_view after =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);

    std::string whole;
    for (char c : before)
        if (((c >= '0' && c <= '9') || c == '-' || c == '+') &&
            static_cast<int>(whole.size()) < shape.whole)
            whole += c;
    std::string decimals;
    for (char c : after)
        if (c >= '0' && c <= '9' && static_cast<int>(decimals.size()) < shape.decimals)
            decimals += c;

    std::string out(static_cast<size_t>(shape.whole) - whole.size(), ' ');
    out += whole;
    if (shape.point) {
        out += '.';
        out += decimals;
        out.append(static_cast<size_t>(shape.decimals) - decimals.size(), ' ');
    }
    return out;
}

// The places set into the mask, between its fixed characters.
std::string laidOut(std::string_view places, std::string_view mask) {
    std::string out;
    size_t next = 0;
    bool point = false;
    for (char c : mask) {
        const bool isPoint = c == '.' && !point;
        if (isPlace(c) || isPoint) out += next < places.size() ? places[next++] : ' ';
        else out += c;
        point |= isPoint;
    }
    return out;
}

} // namespace

std::string placeInMask(std::string_view text, std::string_view mask) {
    return laidOut(placesOf(text, shapeOf(mask)), mask);
}

std::string settleInMask(std::string_view text, std::string_view mask) {
    const MaskShape shape = shapeOf(mask);
    std::string out = placesOf(text, shape);
    const auto whole = out.substr(0, static_cast<size_t>(shape.whole));
    if (shape.whole > 0 && whole.find_first_of("0123456789") == std::string::npos) {
        // "-" alone becomes "-0", nothing at all "0"; a sign in the last
        // place moves left to make room when it can.
        const size_t last = static_cast<size_t>(shape.whole) - 1;
        if (out[last] == ' ') out[last] = '0';
        else if (last > 0 && out[last - 1] == ' ') {
            out[last - 1] = out[last];
            out[last] = '0';
        }
    }
    if (shape.point)
        for (size_t i = static_cast<size_t>(shape.whole) + 1; i < out.size(); ++i)
            if (out[i] == ' ') out[i] = '0';
    return laidOut(out, mask);
}

std::string placesInMask(std::string_view shown, std::string_view mask) {
    std::string out;
    bool point = false;
    for (size_t i = 0; i < mask.size() && i < shown.size(); ++i) {
        const bool isPoint = mask[i] == '.' && !point;
        if (isPlace(mask[i]) || isPoint) out += shown[i];
        point |= isPoint;
    }
    return out;
}

QString qtInputMask(std::string_view mask) {
    // '#': a digit, a sign or a blank; '0': a digit or a blank; a fixed
    // character escaped, so that none of Qt's own mask characters counts.
    QString out;
    bool point = false;
    for (char c : mask) {
        if (isPlace(c)) out += QLatin1Char(point ? '0' : '#');
        else if (c == '.' && !point) out += QLatin1Char('.'), point = true;
        else if (c == ';') out += kShownSemicolon;
        else out += QLatin1Char('\\') + toQt(std::string(1, c));
    }
    return out;
}

NumberField::NumberField(Window& window, const NumberFieldSpec& spec)
    : Field(window, spec.name, "NUMBERFIELD", spec.font), mask_(spec.mask) {
    background_ = spec.background;
    setInputMask(qtInputMask(mask_) + QStringLiteral("; "));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(spec.text);
    connect(this, &QLineEdit::textEdited, this, [this] { userEdited(); });
    applyColours();
    if (!spec.tooltip.empty()) setTooltip(spec.tooltip);
    setPlace(QRect(spec.x, spec.y, spec.width, spec.height));
}

const PropertyTable<Control>* NumberField::kindProperties() const {
    static const PropertyTable<Control> table = {
        {"InputMask", [](Control& c) { return Value(asField(c).mask()); }, nullptr},
        {"Places", [](Control& c) { return Value(placesInMask(c.text(), asField(c).mask())); },
         nullptr},
    };
    return &table;
}

std::string NumberField::text() const {
    return fromQt(displayText().replace(kShownSemicolon, QLatin1Char(';')));
}

void NumberField::setText(std::string text) {
    QLineEdit::setText(toQt(settleInMask(text, mask_)));
}

void NumberField::userEdited() {
    // What comes in other than by a key (pasted, from an input method): a
    // digit of another script, which Qt's digit places take, is a blank.
    const int point = static_cast<int>(mask_.find('.'));
    QString shown = displayText();
    bool changed = false;
    for (int i = 0; i < shown.size() && i < static_cast<int>(mask_.size()); ++i) {
        const QChar c = shown[i];
        if (!isPlace(mask_[static_cast<size_t>(i)])) continue;  // the point, a fixed character
        if (c == QLatin1Char(' ') || isAsciiDigit(c)) continue;
        if (isSign(c) && (point < 0 || i < point)) continue;
        shown[i] = QLatin1Char(' ');
        changed = true;
    }
    if (!changed) return;
    const int cursor = cursorPosition();
    QLineEdit::setText(shown);
    setCursorPosition(cursor);
}

void NumberField::keyPressEvent(QKeyEvent* event) {
    // Qt's digit places would take a digit of another script, in place of
    // the character under the cursor.
    for (QChar c : event->text())
        if (c.isNumber() && !isAsciiDigit(c)) {
            event->accept();
            return;
        }
    // Enter shows the number as it stands when the field is left; the key
    // itself goes on to the window.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) settle();
    QLineEdit::keyPressEvent(event);
}

void NumberField::settle() {
    const std::string settled = settleInMask(placesInMask(text(), mask_), mask_);
    if (settled != text()) QLineEdit::setText(toQt(settled));
}

void NumberField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu opening is no leaving.
    if (event->reason() == Qt::PopupFocusReason) return;
    settle();
}

// ---- Operations by name (gui.h) --------------------------------------------

void addNumberField(std::string_view window, const NumberFieldSpec& spec) {
    addControlOfKind<NumberField>(window, spec, "addNumberField");
}

} // namespace platform
