#include "values/number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

namespace qvkt {

namespace {

using number_detail::magnitudeOf;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The decimal digits of |x| rounded to `k` decimals, as the digit string of
// the integer round(|x| * 10^k) without leading zeros ("0" for zero).
//
// The rounding works on the decimal expansion of the double: only its
// first 16 significant digits count (later ones read as 0), the digit after
// the last shown place decides half away from zero, and a 4 followed by 9s
// up to the 16th significant digit (which may be any of 2 to 9) counts as
// a 5. That way 1.005 and 8.995, held a hair below those values, round up
// at two decimals as the user expects.
std::string roundedDigits(double magnitude, int k) {
    if (magnitude == 0.0) return "0";
    // Exact expansion: no double needs more than 767 significant digits.
    char buf[800];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude,
                             std::chars_format::scientific, 770);
    std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    std::size_t e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1),
                    text.data() + text.size(), exponent);
    char sig[16];
    sig[0] = text[0];
    for (int i = 1; i < 16; ++i) sig[i] = text[static_cast<std::size_t>(i) + 1];
    auto digitAt = [&](long long i) { return i >= 0 && i < 16 ? sig[i] : '0'; };

    // sig[i] stands at the place 10^(exponent - i).
    long long last = static_cast<long long>(exponent) + k; // index of the 10^-k place
    long long next = last + 1;
    char decider = digitAt(next);
    bool up = decider >= '5';
    if (decider == '4' && next >= 0 && next <= 14 && sig[15] >= '2') {
        up = true;
        for (long long i = next + 1; i < 15; ++i)
            if (sig[i] != '9') up = false;
    }
    std::string digits;
    if (last >= 0) {
        digits.reserve(static_cast<std::size_t>(last) + 2);
        for (long long i = 0; i <= last; ++i) digits.push_back(digitAt(i));
    } else {
        digits = "0";
    }
    if (up) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    std::size_t nonZero = digits.find_first_not_of('0');
    return nonZero == std::string::npos ? "0" : digits.substr(nonZero);
}

std::string unsignedDigits(std::uint64_t magnitude) {
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude);
    return std::string(buf, res.ptr);
}

struct Shown {
    bool negative = false;
    bool finite = true;
    std::string digits; // round(|x| * 10^k), at least k + 1 digits
};

Shown shown(const Number& x, int k) {
    Shown s;
    if (x.isWhole()) {
        std::int64_t v = x.wholeValue();
        s.negative = v < 0;
        s.digits = unsignedDigits(magnitudeOf(v));
        if (s.digits != "0") s.digits.append(static_cast<std::size_t>(k), '0');
    } else {
        double v = x.value();
        if (!std::isfinite(v)) {
            s.finite = false;
            return s;
        }
        s.digits = roundedDigits(std::fabs(v), k);
        s.negative = v < 0 && s.digits != "0"; // no sign for a value that rounds to zero
    }
    if (s.digits.size() < static_cast<std::size_t>(k) + 1)
        s.digits.insert(0, static_cast<std::size_t>(k) + 1 - s.digits.size(), '0');
    return s;
}

std::string formatted(const Number& x, int width, int k) {
    if (k < 0) k = 0;
    std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
    std::size_t total = k > 0 ? w + 1 + static_cast<std::size_t>(k) : w;
    Shown s = shown(x, k);
    std::size_t intDigits = s.digits.size() - static_cast<std::size_t>(k);
    if (!s.finite || intDigits + (s.negative ? 1 : 0) > w)
        return std::string(total, '*');
    std::string out(w - intDigits - (s.negative ? 1 : 0), ' ');
    if (s.negative) out.push_back('-');
    out.append(s.digits, 0, intDigits);
    if (k > 0) {
        out.push_back('.');
        out.append(s.digits, intDigits);
    }
    return out;
}

// The parts of a text as read by the text-to-number rule.
struct Reading {
    double real = 0.0;
    std::int64_t integer = 0;
    bool whole = true;
    int width = 0;
    int decimals = 0;
};

Reading read(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    auto isDigit = [&](std::size_t at) { return at < text.size() && text[at] >= '0' && text[at] <= '9'; };
    std::string digits;
    while (isDigit(i)) digits.push_back(text[i++]);
    std::size_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        for (; isDigit(i); ++i, ++fraction) digits.push_back(text[i]);
    }

    Reading r;
    std::size_t point = text.find('.');
    if (point == std::string_view::npos) {
        std::uint64_t magnitude = 0;
        auto res = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
        bool fits = res.ec == std::errc() &&
                    magnitude <= (negative ? (std::uint64_t{1} << 63)
                                           : std::uint64_t(std::numeric_limits<std::int64_t>::max()));
        if (digits.empty() || fits) {
            r.integer = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
        } else {
            r.whole = false; // beyond the int64 range: the nearest double
            std::from_chars(digits.data(), digits.data() + digits.size(), r.real);
            if (negative) r.real = -r.real;
        }
        r.width = static_cast<int>(std::min<std::size_t>(text.size(), 1000));
    } else {
        r.whole = false;
        if (!digits.empty()) {
            // digits / 10^fraction, correctly rounded to the nearest double
            std::string scaled = digits + "e-" + std::to_string(fraction);
            std::from_chars(scaled.data(), scaled.data() + scaled.size(), r.real);
            if (negative) r.real = -r.real;
        }
        r.width = static_cast<int>(std::min<std::size_t>(point, 1000));
        r.decimals = static_cast<int>(std::min<std::size_t>(text.size() - point - 1, 100000));
    }
    return r;
}

} // namespace

Number Number::constant(std::string_view literal) {
    Reading r = read(literal);
    return r.whole ? whole(r.integer, 10) : fractional(r.real, r.decimals, 10);
}

bool operator==(const Number& a, const Number& b) {
    return (a <=> b) == 0;
}

std::partial_ordering operator<=>(const Number& a, const Number& b) {
    if (a.whole_ && b.whole_) return a.int_ <=> b.int_;
    // long double holds every int64 exactly on the machines we build for
    auto exact = [](const Number& n) {
        return n.whole_ ? static_cast<long double>(n.int_) : static_cast<long double>(n.real_);
    };
    return exact(a) <=> exact(b);
}

Number modulo(const Number& a, const Number& b) {
    if (b.isEmpty()) return a;
    double r;
    if (a.isWhole() && b.isWhole()) {
        std::int64_t divisor = b.wholeValue();
        std::int64_t ri = divisor == -1 ? 0 : a.wholeValue() % divisor;
        if (ri != 0 && ((ri < 0) != (divisor < 0))) ri += divisor; // opposite signs: cannot overflow
        r = static_cast<double>(ri);
    } else {
        r = std::fmod(a.value(), b.value());
        bool otherSign = a.value() > 0 ? b.value() < 0 : b.value() > 0;
        if (r != 0.0 && otherSign) r += b.value();
    }
    return Number::fractional(r, 2);
}

const Number& larger(const Number& a, const Number& b) {
    return b > a ? b : a;
}

const Number& smaller(const Number& a, const Number& b) {
    return b < a ? b : a;
}

std::string numberText(const Number& x) {
    return formatted(x, x.width(), x.decimals());
}

std::string numberText(const Number& x, int width) {
    return formatted(x, width < 1 ? 10 : width, 0);
}

std::string plainText(const Number& x) {
    std::string text = numberText(x);
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string wholeText(const Number& x) {
    Shown s = shown(x, 0);
    if (!s.finite) return "*";
    return s.negative ? "-" + s.digits : s.digits;
}

std::string zeroPadded(const Number& x, int width, int decimals) {
    // The number text in a width, in which a width below 1 counts as 10.
    std::string text = formatted(x, width < 1 ? 10 : width, decimals);
    std::size_t minus = text.find('-');
    for (char& c : text)
        if (c == ' ' || c == '-') c = '0';
    if (minus != std::string::npos) text[0] = '-';
    return text;
}

Number toNumber(std::string_view text) {
    Reading r = read(text);
    double value = r.whole ? static_cast<double>(r.integer) : r.real;
    int width = r.width;
    if (width >= 11) width = Number::defaultWidth(value);
    if (width == 0) width = 1;
    if (width == 1 && value < 0) width = 2;
    return r.whole ? Number::whole(r.integer, width) : Number::fractional(r.real, r.decimals, width);
}

Number fieldNumber(std::string_view text) { return fieldNumber(text, 3, 8); }

Number fieldNumber(std::string_view text, int width, int decimals) {
    std::string kept;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') kept.push_back(c);
    // A value too wide for the mask shows as asterisks and reads back as 0;
    // the field's number keeps the mask's layout either way.
    std::string shown = formatted(toNumber(kept), width, decimals);
    if (shown.find('*') != std::string::npos) shown = formatted(Number(), width, decimals);
    return toNumber(shown);
}

} // namespace qvkt
