/*
 * Provides a right-aligned number entry whose mask of '9' places and at most one point becomes a
 * Qt input mask with the blank as its empty place. The program's text, and the text left when
 * focus goes, both pass through placeInMask. Keys and user edits keep non-ASCII digits out. Both
 * colours live in fields that applyPalette writes into the palette after either changes.
 */
#include "platform/number_field.h"

#include "platform/gui_registry.h"
#include "platform/qtext.h"
#include "platform/window.h"

#include <QApplication>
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

// Counts the digit places on each side of the point: "999.99" gives 3, 2 and a point, and an empty
// mask gives none. A second point or any other character raises the error.
MaskShape shapeOf(std::string_view mask) {
    MaskShape s;
    for (char c : mask) {
        if (c == '9') ++(s.point ? s.decimals : s.whole);
        else if (c == '.' && !s.point) s.point = true;
        else
            raiseGuiError(kErrPropertyType,
                          "Number field mask " + std::string(mask) +
                              " holds more than digit places and one point",
                          "addNumberField");
    }
    return s;
}

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool isSign(QChar c) { return c == QLatin1Char('-') || c == QLatin1Char('+'); }

} // namespace

// Keeps digits and signs before the point, up to the whole places, and digits after it, up to the
// decimals, dropping everything else. The whole part is right-justified with blanks and the
// decimals are padded on the right: "12.5" in "999.99" gives " 12.5 ", and "1234.567" gives
// "123.56".
std::string placeInMask(std::string_view text, std::string_view mask) {
    const MaskShape shape = shapeOf(mask);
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

QString qtInputMask(std::string_view mask) {
    // '#': a digit, a sign or a blank; '0': a digit or a blank.
    const MaskShape shape = shapeOf(mask);
    QString out(shape.whole, QLatin1Char('#'));
    if (shape.point) out += QLatin1Char('.') + QString(shape.decimals, QLatin1Char('0'));
    return out;
}

NumberField::NumberField(Window& window, const NumberFieldSpec& spec)
    : QLineEdit(&window),
      Control(window, spec.name, "NUMBERFIELD", resolveFont(window.fontSpec(), spec.font)),
      mask_(spec.mask),
      background_(spec.background) {
    setFocusPolicy(Qt::StrongFocus);
    // The "; " makes the blank Qt's empty-place character, so unfilled places read as spaces, as
    // placeInMask writes them. The mask is set before the text so that the text is laid into it.
    setInputMask(qtInputMask(mask_) + QStringLiteral("; "));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFont(toQFont(fontSpec()));
    setText(spec.text);
    // textEdited fires only for the user's edits, never for setText, so the program's own texts
    // skip userEdited.
    connect(this, &QLineEdit::textEdited, this, [this] { userEdited(); });
    applyPalette();
    if (!spec.tooltip.empty()) setTooltip(spec.tooltip);
    setPlace(QRect(spec.x, spec.y, spec.width, spec.height));
}

const PropertyTable<Control>* NumberField::kindProperties() const {
    // InputMask is read-only: it has no setter.
    static const PropertyTable<Control> table = {
        {"InputMask", [](Control& c) { return Value(asField(c).mask()); }, nullptr},
    };
    return &table;
}

std::string NumberField::text() const { return fromQt(displayText()); }

void NumberField::setText(std::string text) {
    QLineEdit::setText(toQt(placeInMask(text, mask_)));
}

void NumberField::userEdited() {
    // What comes in other than by a key (pasted, from an input method): a
    // digit of another script, which Qt's digit places take, is a blank.
    const int point = static_cast<int>(mask_.find('.'));
    // Each mask character is one shown character, so the point's mask index is its index here.
    // Without a point the index is negative, and signs pass everywhere.
    QString shown = displayText();
    bool changed = false;
    for (int i = 0; i < shown.size(); ++i) {
        const QChar c = shown[i];
        if (i == point || c == QLatin1Char(' ') || isAsciiDigit(c)) continue;
        if (isSign(c) && (point < 0 || i < point)) continue;
        shown[i] = QLatin1Char(' ');
        changed = true;
    }
    if (!changed) return;
    // QLineEdit::setText moves the cursor to the end, so its place is kept and restored.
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
    QLineEdit::keyPressEvent(event);
}

void NumberField::setFontColour(Colour colour) {
    textColour_ = colour;
    applyPalette();
}

void NumberField::setBackColour(std::optional<Colour> colour) {
    background_ = colour;
    applyPalette();
}

void NumberField::applyPalette() {
    QPalette p = palette();
    p.setColor(QPalette::Text, toQColor(textColour_));
    p.setColor(QPalette::Base, background_ ? toQColor(*background_)
                                           : QApplication::palette(this).color(QPalette::Base));
    setPalette(p);
}

void NumberField::applyGeometry() { QWidget::setGeometry(place()); }

void NumberField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Focus coming back from a popup such as the context menu is no new arrival, so gotFocus is
    // skipped.
    if (event->reason() != Qt::PopupFocusReason) gotFocus();
}

void NumberField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu opening is no leaving.
    if (event->reason() == Qt::PopupFocusReason) return;
    // Closes up the blanks that editing left: " 5 .3 " in "999.99" becomes "  5.3 ". The text is
    // only reset when it differs, since setText moves the cursor and clears the undo history.
    const std::string placed = placeInMask(text(), mask_);
    if (placed != text()) QLineEdit::setText(toQt(placed));
}

} // namespace platform
