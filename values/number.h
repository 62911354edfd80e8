#pragma once
// The program's number: a value plus the two format attributes that decide
// its default text, the width (character places before the point, sign
// included) and the decimals (digits after the point). A number is whole,
// an exact 64-bit integer, or fractional, an IEEE double. Every operation
// gives its result the kind and attributes the program expects, e.g. a
// quotient is always fractional with two decimals, so 10 / 2 reads "5.00".
//
// A division or truncating remainder by zero yields 0; nothing here fails.

#include <algorithm>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <numbers>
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
    static int defaultWidth(double value) {
        return value >= -999999999.0 && value <= 9999999999.0 ? 10 : 20;
    }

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
    inline std::int64_t toInt() const;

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
inline Number operator+(const Number& a, const Number& b);
inline Number operator-(const Number& a, const Number& b);
inline Number operator*(const Number& a, const Number& b);
// Quotient, fractional with 2 decimals; 0 when b is 0.
inline Number operator/(const Number& a, const Number& b);
// Truncating remainder a - b * trunc(a / b), sign of a, exact; fractional
// with 2 decimals; 0 when b is 0.
inline Number operator%(const Number& a, const Number& b);

// Modulo with the sign of b (-7 by 3 is 2); b = 0 returns a unchanged.
Number modulo(const Number& a, const Number& b);

// Rounds half away from zero to n decimals (n < 0 rounds to tens,
// hundreds...); whole for n <= 0. Values a few units of the last place
// below a half round as the half.
inline Number rounded(const Number& x, int n);

// Cuts toward zero after scaling by 1 + 2^-52, so 2.9999999999999996
// gives 3; a whole number comes back unchanged.
inline Number wholePart(const Number& x);

inline Number absValue(const Number& x);
// The argument with the larger (smaller) value, the first one on a tie.
const Number& larger(const Number& a, const Number& b);
const Number& smaller(const Number& a, const Number& b);

inline Number sine(const Number& radians);
inline Number pi();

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
// The text in `width` places (width < 1 counts as 10) with `decimals`
// decimals, blanks as "0" and the minus sign first: -5 in 4 places is "-005".
std::string zeroPadded(const Number& x, int width, int decimals = 0);

// The number at the start of a text; its width and decimals come from the
// layout of the text ("28.4261250" has width 2 and 7 decimals).
Number toNumber(std::string_view text);
// The value of a number field with the input mask "999.99999999": width 3,
// 8 decimals.
Number fieldNumber(std::string_view text);
// The same for a mask of `width` places before its point and `decimals`
// after it (0: no point): the text's digits, points and minus signs in
// order read as a number, written in those places and read again, so
// " 12.50" gives width 3 and 2 decimals.
Number fieldNumber(std::string_view text, int width, int decimals);

// The hot paths, inline: every view works through them day by day.
namespace number_detail {

constexpr double kTruncScale = 1.0 + 0x1p-52; // nudges a value a hair below a whole number up to it

inline std::int64_t wrapAdd(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
inline std::int64_t wrapSub(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
inline std::int64_t wrapMul(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

// A double cut toward zero that fits an int64.
inline bool fitsInt64(double v) { return v >= -0x1p63 && v < 0x1p63; }

inline double powerOfTen(int n) {
    static constexpr double exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,
                                       1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17,
                                       1e18, 1e19, 1e20, 1e21, 1e22};
    if (n >= 0 && n <= 22) return exact[n];
    return std::pow(10.0, n);
}

inline std::uint64_t magnitudeOf(std::int64_t v) {
    return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

} // namespace number_detail

inline Number Number::whole(std::int64_t value) {
    return whole(value, defaultWidth(static_cast<double>(value)));
}

inline Number Number::whole(std::int64_t value, int width) {
    Number n;
    n.int_ = value;
    n.width_ = width;
    return n;
}

inline Number Number::fractional(double value, int decimals) {
    return fractional(value, decimals, defaultWidth(value));
}

inline Number Number::fractional(double value, int decimals, int width) {
    Number n;
    n.whole_ = false;
    n.real_ = value;
    n.decimals_ = decimals;
    n.width_ = width;
    return n;
}

inline std::int64_t Number::toInt() const {
    if (whole_) return int_;
    if (std::isnan(real_)) return 0;
    if (real_ >= 0x1p63) return std::numeric_limits<std::int64_t>::max();
    if (real_ < -0x1p63) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(real_);
}

inline Number operator+(const Number& a, const Number& b) {
    if (a.isWhole() && b.isWhole())
        return Number::whole(number_detail::wrapAdd(a.wholeValue(), b.wholeValue()));
    return Number::fractional(a.value() + b.value(), std::max(a.decimals(), b.decimals()));
}

inline Number operator-(const Number& a, const Number& b) {
    if (a.isWhole() && b.isWhole())
        return Number::whole(number_detail::wrapSub(a.wholeValue(), b.wholeValue()));
    return Number::fractional(a.value() - b.value(), std::max(a.decimals(), b.decimals()));
}

inline Number operator*(const Number& a, const Number& b) {
    if (a.isWhole() && b.isWhole())
        return Number::whole(number_detail::wrapMul(a.wholeValue(), b.wholeValue()));
    return Number::fractional(a.value() * b.value(), a.decimals() + b.decimals());
}

inline Number operator/(const Number& a, const Number& b) {
    if (b.isEmpty()) return Number::fractional(0.0, 2);
    return Number::fractional(a.value() / b.value(), 2);
}

inline Number operator%(const Number& a, const Number& b) {
    if (b.isEmpty()) return Number::fractional(0.0, 2);
    if (a.isWhole() && b.isWhole()) {
        std::int64_t divisor = b.wholeValue();
        std::int64_t r = divisor == -1 ? 0 : a.wholeValue() % divisor;
        return Number::fractional(static_cast<double>(r), 2);
    }
    return Number::fractional(std::fmod(a.value(), b.value()), 2);
}

inline Number rounded(const Number& x, int n) {
    using number_detail::powerOfTen;
    if (x.isWhole() && n >= 0) // already exact at any number of decimals
        return n == 0 ? Number::whole(x.wholeValue()) : Number::fractional(x.value(), n);
    double v = x.value();
    double c = 0.0;
    if (v != 0.0) {
        c = n >= 0 ? v * powerOfTen(n) : v / powerOfTen(-n);
        c = c * 10.0;
        c = v > 0 ? c + 5.0 : c - 5.0;
        c = c / 10.0;
        c = c * number_detail::kTruncScale;
        c = std::trunc(c);
        c = n >= 0 ? c / powerOfTen(n) : c * powerOfTen(-n);
    }
    if (n > 0) return Number::fractional(c, n);
    if (number_detail::fitsInt64(c)) return Number::whole(static_cast<std::int64_t>(c));
    return Number::fractional(c, 0);
}

inline Number wholePart(const Number& x) {
    if (x.isWhole()) return x;
    double c = std::trunc(x.value() * number_detail::kTruncScale);
    if (number_detail::fitsInt64(c)) return Number::whole(static_cast<std::int64_t>(c), x.width());
    return Number::fractional(c, 0, x.width());
}

inline Number absValue(const Number& x) {
    if (x.isWhole()) {
        if (x.wholeValue() >= 0) return x;
        return Number::whole(static_cast<std::int64_t>(number_detail::magnitudeOf(x.wholeValue())));
    }
    return Number::fractional(std::fabs(x.value()), x.decimals());
}

inline Number sine(const Number& radians) { return Number::fractional(std::sin(radians.value()), 2); }

inline Number pi() { return Number::fractional(std::numbers::pi, 2); }

} // namespace qvkt
