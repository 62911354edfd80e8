#pragma once
// The system's number: a value plus the two format attributes that decide
// its default text, the width (character places before the point, sign
// included) and the decimals (digits after the point). A number is whole,
// an exact 64-bit integer, or fractional, an IEEE double. Every operation
// gives its result the kind and attributes the system expects, e.g. a
// quotient is always fractional with two decimals, so 10 / 2 reads "5.00".
//
// A division or truncating remainder by zero yields 0; nothing here fails.

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvkt {

class Number {
public:
    // Whole 0, width 10.
    Number() = default;

    // A whole-number constant of the program: `x * 100`, `d + 1`.
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Number(T value) : Number(whole(static_cast<std::int64_t>(value))) {}

    // Whole number with the default width.
    static Number whole(std::int64_t value);
    static Number whole(std::int64_t value, int width);

    // Fractional number with the default width.
    static Number fractional(double value, int decimals);
    static Number fractional(double value, int decimals, int width);

    // A constant as written in the program: "0.5" is fractional with one
    // decimal, "365" whole; the width is 10.
    static Number constant(std::string_view literal);

    // 10 for values from -999,999,999 to 9,999,999,999, else 20.
    static int defaultWidth(double value);

    bool isWhole() const { return whole_; }
    int width() const { return width_; }
    int decimals() const { return decimals_; }

    // The value as a double (exact for whole numbers up to 2^53).
    double value() const { return whole_ ? static_cast<double>(int_) : real_; }
    // The exact value of a whole number; a fractional one is cut toward zero.
    std::int64_t wholeValue() const { return whole_ ? int_ : toInt(); }

    // Emptiness of a number: it is 0.
    bool isEmpty() const { return whole_ ? int_ == 0 : real_ == 0.0; }

    // Hand-over to a platform operation taking a whole number (a pixel
    // position, a size, a range limit): cut toward zero, saturating at the
    // int64 range; not-a-number gives 0.
    std::int64_t toInt() const;

    // Numbers compare by value, whatever their kinds and attributes.
    friend bool operator==(const Number& a, const Number& b);
    friend std::partial_ordering operator<=>(const Number& a, const Number& b);

private:
    bool whole_ = true;
    std::int64_t int_ = 0;
    double real_ = 0.0;
    int width_ = 10;
    int decimals_ = 0;
};

// Whole operands add, subtract and multiply exactly (wrapping at the int64
// range); everything else is double arithmetic.
Number operator+(const Number& a, const Number& b);
Number operator-(const Number& a, const Number& b);
Number operator*(const Number& a, const Number& b);
// Quotient, fractional with 2 decimals; 0 when b is 0.
Number operator/(const Number& a, const Number& b);
// Truncating remainder a - b * trunc(a / b), sign of a, exact; fractional
// with 2 decimals; 0 when b is 0.
Number operator%(const Number& a, const Number& b);

// Modulo with the sign of b (-7 by 3 is 2); b = 0 returns a unchanged.
Number modulo(const Number& a, const Number& b);

// Rounds half away from zero to n decimals (n < 0 rounds to tens,
// hundreds...); whole for n <= 0. Values a few units of the last place
// below a half round as the half.
Number rounded(const Number& x, int n);

// Cuts toward zero after scaling by 1 + 2^-52, so 2.9999999999999996
// gives 3; a whole number comes back unchanged.
Number wholePart(const Number& x);

Number absValue(const Number& x);
// The argument with the larger (smaller) value, the first one on a tie.
const Number& larger(const Number& a, const Number& b);
const Number& smaller(const Number& a, const Number& b);

Number sine(const Number& radians);
Number pi();

// The default text: `width` places (blanks, sign, digits) and, with
// decimals, a point and the decimals; asterisks when the digits do not fit.
std::string numberText(const Number& x);
// The number rounded to a whole number in `width` places (width < 1 counts
// as 10): 88 in 4 places is "  88", -74 is " -74".
std::string numberText(const Number& x, int width);
// The default text without its leading blanks: "57", "0.5", "28.42612500".
std::string plainText(const Number& x);
// The digits of the number rounded to a whole number, without blanks.
std::string wholeText(const Number& x);
// The text in `width` places with `decimals` decimals, blanks as "0" and
// the minus sign first: -5 in 4 places is "-005".
std::string zeroPadded(const Number& x, int width, int decimals = 0);

// The number at the start of a text; its width and decimals come from the
// layout of the text ("28.4261250" has width 2 and 7 decimals).
Number toNumber(std::string_view text);
// The value of a number field with the input mask "999.99999999": width 3,
// 8 decimals.
Number fieldNumber(std::string_view text);

} // namespace qvkt
