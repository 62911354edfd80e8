/*
 * Byte-level text routines that trim, search, replace, pad, cut, compare, split and tokenize
 * string_view input into new std::strings, with positions reported from 1 and 0 meaning not found.
 * The private helpers isSpace and skipLeadingSpace serve the trimming and emptiness checks.
 * forEachToken drives both token and tokenCount, so the two agree on what a token is. No routine
 * keeps state between calls.
 */
#include "values/text.h"

#include <algorithm>

namespace qvkt {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Returns a view into the caller's buffer rather than a copy; trim and trimLeft turn it into a
// std::string before returning.
std::string_view skipLeadingSpace(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    return text.substr(i);
}

} // namespace

std::string trim(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    return std::string(skipLeadingSpace(text.substr(0, end)));
}

std::string trimLeft(std::string_view text) {
    return std::string(skipLeadingSpace(text));
}

bool isEmptyText(std::string_view text) {
    // all_of is true on an empty range, so "" counts as empty text.
    return std::all_of(text.begin(), text.end(), isSpace);
}

std::int64_t position(std::string_view text, std::string_view sought) {
    if (sought.empty()) return 0;
    std::size_t at = text.find(sought);
    // find counts from 0, hence the + 1: "b" in "abc" is found at 1 and returned as 2.
    return at == std::string_view::npos ? 0 : static_cast<std::int64_t>(at) + 1;
}

std::string replaceAll(std::string_view text, std::string_view sought,
                       std::string_view replacement) {
    if (sought.empty()) return std::string(text);
    std::string out;
    std::size_t from = 0;
    // Each search resumes after the whole match, so matches never overlap: replacing "aa" in "aaa"
    // with "b" gives "ba".
    for (std::size_t at; (at = text.find(sought, from)) != std::string_view::npos;
         from = at + sought.size()) {
        out.append(text.substr(from, at - from));
        out.append(replacement);
    }
    // Appends the tail after the last match, or the whole text when nothing matched.
    out.append(text.substr(from));
    return out;
}

std::string padLeft(std::string_view text, std::int64_t n,
                    std::string_view fill) {
    if (n <= 0) return {};
    auto size = static_cast<std::size_t>(n);
    // A text of at least n bytes is cut, not padded: padLeft("12345", 3) gives "123".
    if (text.size() >= size) return std::string(text.substr(0, size));
    char pad = fill.empty() ? ' ' : fill.front();
    // padLeft("42", 5, "0") builds three '0' bytes and then "42", giving "00042".
    return std::string(size - text.size(), pad) + std::string(text);
}

std::string repeat(std::string_view text, std::int64_t n) {
    std::string out;
    if (n <= 0 || text.empty()) return out;
    out.reserve(text.size() * static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) out.append(text);
    return out;
}

std::string left(std::string_view text, std::int64_t n) {
    if (n <= 0) return {};
    // substr clamps the count to the text's size, so an n beyond the length returns the whole
    // text.
    return std::string(text.substr(0, static_cast<std::size_t>(n)));
}

std::string right(std::string_view text, std::int64_t n) {
    if (n <= 0) return {};
    auto size = static_cast<std::size_t>(n);
    // Checked first because text.size() - size would wrap around when n exceeds the length.
    if (size >= text.size()) return std::string(text);
    return std::string(text.substr(text.size() - size));
}

std::string part(std::string_view text, std::int64_t start) {
    // Passing the full length as the count always reaches the end, whatever the start, since
    // substr clamps the count.
    return part(text, start, static_cast<std::int64_t>(text.size()));
}

std::string part(std::string_view text, std::int64_t start,
                 std::int64_t count) {
    auto length = static_cast<std::int64_t>(text.size());
    if (count <= 0) return {};
    std::int64_t from; // 0-based
    if (start < 0)
        from = std::max<std::int64_t>(length + start, 0); // back from the end, never before the first byte
    else
        from = start == 0 ? 0 : start - 1;
    // A from beyond the size would make substr throw std::out_of_range, so such a start yields the
    // empty text instead.
    if (from >= length) return {};
    // part("abcdef", 2, 3) takes from 1 and gives "bcd"; a count past the end is clamped by
    // substr.
    return std::string(text.substr(static_cast<std::size_t>(from),
                                   static_cast<std::size_t>(count)));
}

bool prefixEquals(std::string_view left, std::string_view right) {
    // substr clamps to left's size, so a left shorter than right never matches, and an empty right
    // always does.
    return left.substr(0, right.size()) == right;
}

bool exactEquals(std::string_view left, std::string_view right) {
    return left == right;
}

std::int64_t findText(const std::vector<std::string>& list,
                      std::string_view sought) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (prefixEquals(list[i], sought)) return static_cast<std::int64_t>(i) + 1;
    return 0;
}

std::vector<std::string> split(std::string_view text,
                               std::string_view delimiter) {
    std::vector<std::string> fields;
    // An empty delimiter would match at every position, so the whole text becomes the only field.
    if (delimiter.empty()) {
        fields.emplace_back(text);
        return fields;
    }
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(delimiter, from)) != std::string_view::npos;
         from = at + delimiter.size())
        fields.emplace_back(text.substr(from, at - from));
    // Adds the field after the last delimiter: "a,,b" split at "," gives "a", "" and "b", and ""
    // gives one empty field.
    fields.emplace_back(text.substr(from));
    return fields;
}

namespace {

// Calls `visit(piece)` for each token until it returns false.
template <typename Visit>
void forEachToken(std::string_view text, std::string_view delimiters,
                  Visit visit) {
    std::size_t i = 0;
    while (true) {
        // Skips a whole run of delimiter bytes, so leading or repeated separators make no empty
        // token; npos means only separators remain.
        i = text.find_first_not_of(delimiters, i);
        if (i == std::string_view::npos) return;
        std::size_t end = text.find_first_of(delimiters, i);
        if (end == std::string_view::npos) end = text.size();
        // A false return from visit stops the scan early, which token relies on once it reaches
        // token n.
        if (!visit(text.substr(i, end - i))) return;
        i = end;
    }
}

} // namespace

std::string token(std::string_view text, std::string_view delimiters,
                  std::int64_t n) {
    std::string found;
    if (n <= 0) return found;
    std::int64_t index = 0;
    forEachToken(text, delimiters, [&](std::string_view piece) {
        // token("a  b c", " ", 2) passes over "a" at index 1, then stores "b" at index 2 and
        // stops.
        if (++index < n) return true;
        found = piece;
        return false;
    });
    return found;
}

std::int64_t tokenCount(std::string_view text, std::string_view delimiters) {
    std::int64_t count = 0;
    // The visitor never stops early, so every token is counted; a text of only delimiters counts
    // 0.
    forEachToken(text, delimiters, [&](std::string_view) {
        ++count;
        return true;
    });
    return count;
}

} // namespace qvkt
