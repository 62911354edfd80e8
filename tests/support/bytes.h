#pragma once
// Byte helpers shared by the tests and benchmarks of byte formats.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

namespace qvkt::testing_support {

// "02 00 00 00 03 61 62" -> those bytes.
inline std::string hex(const std::string& text) {
    std::istringstream in(text);
    std::string out;
    unsigned v;
    while (in >> std::hex >> v) out.push_back(static_cast<char>(v));
    return out;
}

// A 4-byte little-endian number, as the list file's container header.
inline std::string littleEndian32(std::uint32_t v) {
    std::string h(4, '\0');
    for (int i = 0; i < 4; ++i) h[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    return h;
}

// Long texts are compared by their first difference, to keep failures short.
inline testing::AssertionResult sameBytes(const std::string& got, const std::string& want) {
    if (got == want) return testing::AssertionSuccess();
    std::size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
    return testing::AssertionFailure() << "lengths " << got.size() << " / " << want.size()
                                       << ", first difference at " << i;
}

} // namespace qvkt::testing_support
