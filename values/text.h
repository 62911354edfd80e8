#pragma once
// Text rules of the program. A text is a std::string of Windows-1251 bytes:
// one character is one byte, lengths and positions count bytes and positions
// start at 1. Every routine here works on bytes only, so a text may hold any
// byte, zero included.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qvkt {

// Removes trailing blanks (byte 32 only), then leading blanks, TAB, LF and
// CR. A trailing TAB, LF or CR stays.
std::string trim(std::string_view text);

// Removes leading blanks, TAB, LF and CR.
std::string trimLeft(std::string_view text);

// True when the text has no byte or only blanks, TAB, LF and CR.
bool isEmptyText(std::string_view text);

// 1-based position of the first occurrence of `sought` in `text`; 0 when
// there is none or `sought` is empty.
std::int64_t position(std::string_view text, std::string_view sought);

// Replaces every occurrence of `sought`, scanning left to right without
// overlap. An empty `sought` leaves the text unchanged.
std::string replaceAll(std::string_view text, std::string_view sought,
                       std::string_view replacement);

// Pads on the left to n bytes with blanks, or with the first byte of `fill`
// when it is not empty; a longer text is cut to its first n bytes.
std::string padLeft(std::string_view text, std::int64_t n,
                    std::string_view fill = " ");

std::string repeat(std::string_view text, std::int64_t n);

// First and last n bytes; n <= 0 gives the empty text.
std::string left(std::string_view text, std::int64_t n);
std::string right(std::string_view text, std::int64_t n);

// Part from a 1-based start (0 counts as 1, a negative start counts back
// from the end) to the end of the text, or for `count` bytes.
std::string part(std::string_view text, std::int64_t start);
std::string part(std::string_view text, std::int64_t start,
                 std::int64_t count);

// The comparison of the program's text conditions: `left` equals `right`
// when `right` is empty or `left` begins with it. Not symmetric.
bool prefixEquals(std::string_view left, std::string_view right);

// Same length and same bytes.
bool exactEquals(std::string_view left, std::string_view right);

// 1-based index of the first element that begins with `sought` (prefix
// equality), 0 when none does.
std::int64_t findText(const std::vector<std::string>& list,
                      std::string_view sought);

// Splits at every occurrence of the whole delimiter: the result always has
// one field more than there are delimiters, empty fields included.
std::vector<std::string> split(std::string_view text,
                               std::string_view delimiter);

// Tokens separated by any byte of `delimiters`; runs of separators count as
// one and separators at either end make no token. Token n counts from 1
// and is empty when there are fewer than n tokens.
std::string token(std::string_view text, std::string_view delimiters,
                  std::int64_t n);
std::int64_t tokenCount(std::string_view text, std::string_view delimiters);

} // namespace qvkt
