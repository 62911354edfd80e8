#pragma once
// A number field: a text edited in a template of digit places around a
// decimal point, right-aligned in the field. The mask of the program's
// period fields, "999.99999999", has three places before the point and
// eight after; a place without a digit shows as a blank. Any other
// character of a mask is fixed: it shows where the mask puts it, the cursor
// passes over it, and it is no part of the number ("9,999.99" shows 1234.5
// as "1,234.50").
//
// The field knows no numbers: the program writes its number as a text and
// reads the text back (its own field-number rule makes the value). A text
// put into the field is placed through the mask: the part before its first
// point goes right-aligned into the places before the field's point (its
// digits and signs, the first ones when there are too many), the part after
// it left-aligned into the places after (its digits, the first ones). So
// "28.42612500" and " 28.42612500" both show as " 28.42612500", "28.4261250"
// as " 28.4261250 ", and an empty text as "   .        ". The text read is
// the field's text as shown, blanks included.
//
// While typing, the places before the point take digits, "+" and "-", those
// after it digits; a key of another character (a letter, a digit of another
// script) changes nothing, and such a character pasted in becomes a blank.
// When the field is left, and on Enter, its text is placed through the mask
// again and then settled: the number stands right-aligned before the point
// with a digit at least, and every place after the point holds a digit, so
// "30 .5       " shows as " 30.50000000" and an emptied field as
// "  0.00000000". A text the program puts into the field is settled too.

#include "platform/gui/field.h"

#include <QLineEdit>

namespace platform {

// The text placed through a mask: its '9' places, its first '.' and its
// fixed characters.
std::string placeInMask(std::string_view text, std::string_view mask);
// The text placed through the mask, its empty decimal places as zeros and,
// when no digit stands before the point, a "0" in its last place there.
std::string settleInMask(std::string_view text, std::string_view mask);
// A text as the field shows it without the mask's fixed characters: its
// places and its point.
std::string placesInMask(std::string_view shown, std::string_view mask);
// The mask in Qt's input-mask notation.
QString qtInputMask(std::string_view mask);

class NumberField : public Field<QLineEdit> {
public:
    NumberField(Window& window, const NumberFieldSpec& spec);

    std::string text() const override;
    void setText(std::string text) override;
    const std::string& mask() const { return mask_; }

    const PropertyTable<Control>* kindProperties() const override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void userEdited();
    void settle();

    std::string mask_;
};

} // namespace platform
